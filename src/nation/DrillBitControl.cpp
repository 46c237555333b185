/*
 * Passes trigger contacts with oil and water fields on to the drilling rig, through one static
 * router that the bit and the proximity sensor both call with their own pair of handlers.
 */
#include "nation/DrillBitControl.h"

#include "nation/OilDrillingRig.h"
#include "nation/OilField.h"
#include "nation/WaterField.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"

void DrillBitControl::Route(Collider& other, OilDrillingRig* rig, void (OilDrillingRig::*oil)(OilField&),
                            void (OilDrillingRig::*water)(WaterField&)) {
    if (!rig) return;
    const Object& what = other.GetObject();
    // The tag picks the kind and the component lookup confirms it, so a handler gets a real field;
    // other tags are ignored.
    if (what.Tag == "Oilfield") {
        if (OilField* field = what.GetComponent<OilField>()) (rig->*oil)(*field);
    } else if (what.Tag == "Waterfield") {
        if (WaterField* field = what.GetComponent<WaterField>()) (rig->*water)(*field);
    }
}

void DrillBitControl::OnTriggerEnter(Collider& other) {
    Route(other, RefOilDrillingRig.Get(), &OilDrillingRig::OilFieldDetected, &OilDrillingRig::WaterFieldDetected);
}

void DrillBitControl::Describe(TypeInfo<DrillBitControl>& t) {
    t.Field("RefOilDrillingRig", &DrillBitControl::RefOilDrillingRig);
}

REGISTER_COMPONENT(DrillBitControl);
