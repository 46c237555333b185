#include "rivals/RoadCheckpointControl.h"

#include "platform/Describe.h"
#include "rivals/RoadControl.h"

void RoadCheckpointControl::Describe(TypeInfo<RoadCheckpointControl>& t) {
    t.Field("Faction", &RoadCheckpointControl::Faction).Field("RefRoadControl", &RoadCheckpointControl::RefRoadControl);
}

REGISTER_COMPONENT(RoadCheckpointControl);
