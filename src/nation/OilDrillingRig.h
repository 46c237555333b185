#pragma once
#include "platform/Component.h"

class OilField;
class RotatorGeneric;
class WaterField;

// A drilling rig, as far as the oil registry acts on it: what its bit struck, whether it drills,
// and its removal. The bit's descent, its crew and its panel come with the rigs' own work.
class OilDrillingRig : public Component {
public:
    bool ProductionDrillRig = false;           // else an exploration rig
    bool Drilling = false;
    bool Damaged = false;                      // set by its link when destroyed
    bool ConnectedToNetwork = false;
    float Depth = 0.f;                         // metres the bit has gone down
    int RockType = 0;                          // 0 sand .. 4 shale, as the sensor reads it
    Ref<RotatorGeneric> DrillRotator;
    Ref<OilField> RefOilFieldHit;
    Ref<WaterField> RefWaterFieldHit;

    void OnStart() override;

    // Leaves the registry and the game.
    void SelfDestruct();

    static void Describe(TypeInfo<OilDrillingRig>& t);
};
