#pragma once
// Small rules the convoy's topics and the infantry groups share.
#include <string>

#include "platform/MathTypes.h"

class CityControl;
class StrongpointControl;

namespace armies {

inline float DistanceSqr(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

// A town the rebels have stormed changes hands: its simulated garrison falls, its point and the
// town pass to them, and its garrison is raised anew. Returns the intel report of its fall.
std::string RebelsTakeTown(CityControl& city, StrongpointControl* point);

} // namespace armies
