#pragma once
#include "platform/Component.h"

class CavalryMotor;
class HumanStats;
class SoldierAI;
class SoldierMotor;

// A rifleman's bayonet, switched on for his bayonet charge. It tests no side: it takes 100 from a
// soldier, kills a rider outright and ends the charge on either, takes 40 from the player and
// charges on, and ends the charge on a horse after wounding it.
class MusketBayonetAttackColNPC : public Component {
public:
    Ref<SoldierAI> FromSoldierAI;              // the wielder
    Ref<SoldierMotor> FromSoldierMotor;        // the last victim's body, a soldier's
    Ref<CavalryMotor> FromCavalryMotor;        // or a rider's
    Ref<HumanStats> FromHumanStats;            // and his sheet

    void OnCollisionEnter(const Collision& collision) override;

    static void Describe(TypeInfo<MusketBayonetAttackColNPC>& t);
};
