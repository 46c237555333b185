#pragma once
// Small rules the convoy's topics share.
#include "platform/MathTypes.h"

namespace armies {

inline float DistanceSqr(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

} // namespace armies
