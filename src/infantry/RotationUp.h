#pragma once
#include "platform/MathTypes.h"

// A rotation's up, (0, 1, 0) turned by it, as glm's product (Transform::Up) works it out, to the
// bit: that product's terms by the zeros of (0, 1, 0) are zeros, which leave every sum as it was
// (each sum ends on 0 or 1, where a zero's sign goes), so only the rest is worked out. Sight lines
// ask it of both their ends, many thousand times a frame in a battle.
inline Vector3 RotationUp(const Quaternion& q) {
    return Vector3(0.f + ((-q.z * q.w) + q.y * q.x) * 2.f, 1.f + ((q.z * -q.z) - q.x * q.x) * 2.f,
                   0.f + ((q.x * q.w) + q.z * q.y) * 2.f);
}
