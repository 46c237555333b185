#include "air/GuidedMissileControl.h"

#include "air/AirplaneControl.h"
#include "platform/Describe.h"

void GuidedMissileControl::Describe(TypeInfo<GuidedMissileControl>& t) {
    t.Field("TargetMainAirplaneControl", &GuidedMissileControl::TargetMainAirplaneControl);
}

REGISTER_COMPONENT(GuidedMissileControl);
