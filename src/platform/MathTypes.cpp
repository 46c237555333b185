/*
 * Converts between Euler angles and quaternions, wraps angles and turns directions. EulerAngles
 * undoes Euler by reading the angles off the rotated axes, and its results pass through Repeat360.
 */
#include "platform/MathTypes.h"

#include <cmath>

namespace Math {

Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion yaw = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion pitch = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion roll = glm::angleAxis(r.z, Vector3(0, 0, 1));
    // The rightmost factor acts first: roll, then pitch, then yaw.
    return yaw * pitch * roll;
}

Vector3 EulerAngles(const Quaternion& q) {
    const Vector3 forward = q * Vector3(0, 0, 1);
    const Vector3 right = q * Vector3(1, 0, 0);
    const Vector3 up = q * Vector3(0, 1, 0);
    // Rounding can carry the value just past 1, where asin gives NaN.
    const float sinPitch = glm::clamp(-forward.y, -1.f, 1.f);
    const float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) > 0.99999f) {        // looking straight up or down: fold roll into yaw
        roll = 0.f;
        // With roll zero, right is (cos yaw, 0, -sin yaw), so yaw can be read from it; forward has
        // almost no horizontal part left here.
        yaw = std::atan2(-right.z, right.x);
    } else {
        yaw = std::atan2(forward.x, forward.z);
        // Both terms carry the factor cos(pitch), which is positive and cancels out.
        roll = std::atan2(right.y, up.y);
    }
    return {Repeat360(glm::degrees(pitch)), Repeat360(glm::degrees(yaw)), Repeat360(glm::degrees(roll))};
}

float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0.f) r += 360.f;
    if (r >= 360.f) r -= 360.f;     // fmod of a tiny negative can round up to 360
    return r;
}

float SignedAngle(float degrees) {
    float r = Repeat360(degrees);
    // 270 becomes -90, while 180 stays 180.
    return r > 180.f ? r - 360.f : r;
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadians) {
    const float length = glm::length(current);
    const float targetLength = glm::length(target);
    if (length <= 0.f || targetLength <= 0.f) return current;
    const Vector3 from = current / length;
    const Vector3 to = target / targetLength;
    const float angle = std::acos(glm::clamp(glm::dot(from, to), -1.f, 1.f));
    // Within reach it lands exactly on the target direction, so repeated calls settle instead of
    // overshooting.
    if (angle <= maxRadians) return to * length;
    Vector3 axis = glm::cross(from, to);
    if (glm::dot(axis, axis) < 1e-12f) {        // opposite: any axis across the direction will do
        axis = glm::cross(from, Vector3(0, 1, 0));
        if (glm::dot(axis, axis) < 1e-12f) axis = glm::cross(from, Vector3(1, 0, 0));
    }
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * from * length;
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float length = glm::length(forward);
    if (length <= 0.f) return Quaternion(1.f, 0.f, 0.f, 0.f);
    const Vector3 dir = forward / length;
    const Vector3 upDir = glm::length(up) > 0.f ? glm::normalize(up) : Vector3(0, 1, 0);
    // With forward along up their cross product vanishes and no right axis could be found.
    const bool alongUp = std::abs(glm::dot(dir, upDir)) > 0.99999f;
    return glm::quatLookAtLH(dir, alongUp ? Vector3(0, 0, 1) : upDir);
}

} // namespace Math
