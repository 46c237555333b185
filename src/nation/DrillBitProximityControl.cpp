/*
 * Turns contacts of the rig's sensor into OilFieldNear and WaterFieldNear calls by way of
 * DrillBitControl::Route, which ignores colliders with other tags and an unset rig.
 */
#include "nation/DrillBitProximityControl.h"

#include "nation/DrillBitControl.h"
#include "nation/OilDrillingRig.h"
#include "platform/Describe.h"

void DrillBitProximityControl::OnTriggerEnter(Collider& other) {
    DrillBitControl::Route(other, RefOilDrillingRig.Get(), &OilDrillingRig::OilFieldNear, &OilDrillingRig::WaterFieldNear);
}

void DrillBitProximityControl::Describe(TypeInfo<DrillBitProximityControl>& t) {
    t.Field("RefOilDrillingRig", &DrillBitProximityControl::RefOilDrillingRig);
}

REGISTER_COMPONENT(DrillBitProximityControl);
