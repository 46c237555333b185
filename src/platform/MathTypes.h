#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The game's space: x right, y up, z forward, metres and degrees. A positive turn about y takes +z
// towards +x. Euler angles apply roll (z), then pitch (x), then yaw (y).
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
    float R = 1.f, G = 1.f, B = 1.f, A = 1.f;
    bool operator==(const Color&) const = default;
};

namespace Math {
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);    // each angle in [0, 360)
float Repeat360(float degrees);              // [0, 360)
float SignedAngle(float degrees);            // (-180, 180]
// The direction turned towards another by at most maxRadians, keeping its length; a zero direction
// either way is returned as it is.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians);
// The rotation whose forward (+z) is the direction given and whose up lies as near the up given as
// it can; looking along up itself, the world's forward serves as up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
// The rotation's up, (0, 1, 0) turned by it, to the bit as glm's product gives it for a finite
// rotation: that product's terms by up's zeros are zeros, which leave every sum as it was (each
// sum ends on 0 or 1, where a zero's sign goes), so only the rest is worked out. Sight lines ask
// it of both their ends many thousand times a frame in a battle.
inline Vector3 UpOf(const Quaternion& q) {
    return Vector3(0.f + ((-q.z * q.w) + q.y * q.x) * 2.f, 1.f + ((q.z * -q.z) - q.x * q.x) * 2.f,
                   0.f + ((q.x * q.w) + q.z * q.y) * 2.f);
}
} // namespace Math
