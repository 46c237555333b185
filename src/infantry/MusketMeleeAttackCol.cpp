/*
 * Turns a contact of the butt with a tagged soldier into one melee::Strike, then acts on the Blow
 * it returns: a message for a wound, a message and a delayed reward for a kill. The reward is
 * started by method name through Invoke, so SkillGain and NegativeSkillGain have to keep the names
 * they have in Describe.
 */
#include "infantry/MusketMeleeAttackCol.h"

#include "frame/QuickTextUI.h"
#include "infantry/MeleeHits.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "player/SkillManager.h"

void MusketMeleeAttackCol::OnCollisionEnter(const Collision& collision) {
    Object& victim = collision.GetObject();
    const std::string tag = victim.Tag;   // a copy: the death retags him "Corpse"
    if (tag != "SoldierS" && tag != "SoldierN") return;
    const bool side1 = tag == "SoldierS";
    switch (melee::Strike(victim, 50.f)) {
    case melee::Blow::Wounded:
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(side1 ? "Axis Soldier Wounded!" : "Soviet Soldier Wounded!");
        break;
    case melee::Blow::Killed:
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(side1 ? "Finnish Soldier Killed!" : "Soviet Soldier Killed!");
        // The copied tag still tells his side here, although the dead man no longer carries it.
        Invoke(melee::EnemyOfPlayer(tag) ? "SkillGain" : "NegativeSkillGain", 1.f);
        break;
    default: break;
    }
}

void MusketMeleeAttackCol::SkillGain() { melee::BladeSkillGain(&SkillManager::Musket, "Musket skill+"); }

void MusketMeleeAttackCol::NegativeSkillGain() { melee::BladeNegativeSkillGain(); }

void MusketMeleeAttackCol::Describe(TypeInfo<MusketMeleeAttackCol>& t) {
    t.Method("SkillGain", &MusketMeleeAttackCol::SkillGain).Method("NegativeSkillGain", &MusketMeleeAttackCol::NegativeSkillGain);
}

REGISTER_COMPONENT(MusketMeleeAttackCol);
