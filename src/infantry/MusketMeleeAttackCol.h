#pragma once
#include "platform/Component.h"

// The player's rifle butt: a collider his rifle switches on for a stroke. It wounds people (50 a
// stroke) and kills them at 0, paying the kill a second later; it counts no kills and draws no
// blood. Switching it on and off is the rifle's.
class MusketMeleeAttackCol : public Component {
public:
    void OnCollisionEnter(const Collision& collision) override;
    void SkillGain();
    void NegativeSkillGain();

    static void Describe(TypeInfo<MusketMeleeAttackCol>& t);
};
