#pragma once
// Small rules the convoy's topics and the infantry groups share.
#include <string>

#include "platform/MathTypes.h"

class CityControl;
class RoadControl;
class StrongpointControl;

namespace armies {

inline float DistanceSqr(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

// A town the rebels have stormed changes hands: its simulated garrison falls, its point and the
// town pass to them, and its garrison is raised anew. Returns the intel report of its fall.
std::string RebelsTakeTown(CityControl& city, StrongpointControl* point);

// Where a road walker starts: the last registered node closer than the reach, or none.
RoadControl* LastRoadNodeWithin(const Vector3& at, float reachSqr);

} // namespace armies
