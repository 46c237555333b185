#pragma once
#include "platform/Component.h"

class HorseControl;
class SoldierMotor;

// The player's bayonet: a trigger his rifle switches on for a thrust. It wounds or kills the
// people it enters and wounds horses, the one he rides or stands at excepted, and pays the kill a
// second later. Switching it on and off is the rifle's.
class MusketBayonetAttackCol : public Component {
public:
    Ref<SoldierMotor> FromSoldierMotor;        // the last soldier hit
    Ref<HorseControl> FromHorseControl;        // the last horse hit

    void OnTriggerEnter(Collider& other) override;
    void SkillGain();
    void NegativeSkillGain();

    static void Describe(TypeInfo<MusketBayonetAttackCol>& t);
};
