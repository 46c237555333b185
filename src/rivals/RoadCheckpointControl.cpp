#include "rivals/RoadCheckpointControl.h"

#include "platform/Describe.h"

void RoadCheckpointControl::Describe(TypeInfo<RoadCheckpointControl>& t) {
    t.Field("Faction", &RoadCheckpointControl::Faction);
}

REGISTER_COMPONENT(RoadCheckpointControl);
