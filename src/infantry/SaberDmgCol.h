#pragma once
#include "platform/Component.h"

class HorseControl;
class SaberToolControl;
class SoldierMotor;

// The player's sabre blade: a collider his sabre switches on for a swing. It takes 70 times the
// swing's striking force from a person, kills at 0 and pays the kill a second later, and wounds
// horses but the one he rides. Switching it on and off is the sabre's.
class SaberDmgCol : public Component {
public:
    Ref<SaberToolControl> FromSaberToolControl;
    Ref<SoldierMotor> FromSoldierMotor;        // the last soldier hit
    Ref<HorseControl> FromHorseControl;        // the last horse hit

    void OnCollisionEnter(const Collision& collision) override;
    void SkillGain();
    void NegativeSkillGain();

    static void Describe(TypeInfo<SaberDmgCol>& t);
};
