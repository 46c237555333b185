#pragma once
#include "platform/Component.h"

class Animator;

// The player's sabre (tool 3, carried with the revolver): charges the swing while the HUD's strike
// button is held, plays the raise and strike, switches the blade's hit collider on for 1 s at the
// strike, and plays the parry and charge-order gestures. The blow itself is the collider's
// (SaberDmgCol); the swing sound is the HUD's.
class SaberToolControl : public Component {
public:
    static SaberToolControl* Instance;

    Ref<Animator> SaberAnimator;               // "AttackRaise", "AttackRaiseAlt", "AttackStrike", "AttackStrikeAlt",
                                               // "Parry", "CommandCharge"; float "AttackSpeed"
    bool SaberButtonIsDown = false;
    float StrikingForce = 0.f;                 // 0.5 .. 1.5 once a swing has begun; kept after the strike
    ObjectRef SaberDmgCol;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void SaberButtonDownClick();
    void SaberButtonUpClick();
    void AttackRaise();
    void AttackRaiseAlt();
    void AttackStrike();
    void AttackStrikeAlt();
    void ResetAttackStrike();
    void ResetAttackStrikeAlt();
    void DmgColOff();
    void Parry();
    void ResetParry();
    void CommandCharge();
    void ResetCommandCharge();

    static void Describe(TypeInfo<SaberToolControl>& t);
};
