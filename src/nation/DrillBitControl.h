#pragma once
#include "platform/Component.h"

class OilDrillingRig;
class OilField;
class WaterField;

// The rig's drill bit, a trigger the rig lowers: entering a field strikes it.
class DrillBitControl : public Component {
public:
    Ref<OilDrillingRig> RefOilDrillingRig;

    void OnTriggerEnter(Collider& other) override;

    // Hands a field the collider belongs to ("Oilfield" or "Waterfield") to the rig's handler of
    // its kind; the sensor routes its contacts the same way.
    static void Route(Collider& other, OilDrillingRig* rig, void (OilDrillingRig::*oil)(OilField&),
                      void (OilDrillingRig::*water)(WaterField&));

    static void Describe(TypeInfo<DrillBitControl>& t);
};
