/*
 * Deals the player's bayonet thrust for each collider entering the trigger. People lose health
 * through melee::Strike, and its result chooses the text, blood, kill count and the reward or
 * penalty; horses lose health directly on their HorseControl. SkillGain and NegativeSkillGain are
 * called later by name, so they use nothing from the hit and change only the player's skills.
 */
#include "infantry/MusketBayonetAttackCol.h"

#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "infantry/MeleeHits.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "player/SkillManager.h"
#include "vehicles/HorseControl.h"
#include "vehicles/HorseManager.h"

void MusketBayonetAttackCol::OnTriggerEnter(Collider& other) {
    Object& victim = other.GetObject();
    const std::string tag = victim.Tag;   // a copy: the death retags him "Corpse"
    if (tag == "SoldierS" || tag == "SoldierN") {
        SoldierMotor* body = nullptr;
        // A person's Health is 100 unless something sets or lowers it, so a thrust brings an
        // unhurt one to exactly 0, which counts as killed.
        const melee::Blow blow = melee::Strike(victim, 100.f, &body);
        // Past this line body is not null, because Strike returns None without one; the uses below
        // rely on that.
        if (blow == melee::Blow::None) return;
        FromSoldierMotor = body;
        const bool side1 = tag == "SoldierS";
        if (blow == melee::Blow::Wounded) {
            if (side1) QuickTextUI::Say("Enemy Wounded!", "Раненый финский солдат!");
            else QuickTextUI::Say("Friendly Wounded!", "Советский солдат ранен!");
        } else if (blow == melee::Blow::Killed) {
            melee::ShowBlood(body->BloodSplatterParticles, GetTransform());
            const bool enemy = melee::EnemyOfPlayer(tag);
            melee::CountKill(enemy);
            if (enemy) {
                // A high-rank officer is paid through SkillManager's own delayed call in place of
                // SkillGain, so one kill does not book both.
                if (body->HighRankOfficer) {
                    if (SkillManager::Instance) SkillManager::Instance->HighRankOfficerMusketSkillGainDelayed();
                } else {
                    Invoke("SkillGain", 1.f);
                }
            } else {
                Invoke("NegativeSkillGain", 1.f);
            }
            // The text names the victim's side, whoever struck.
            if (side1) {
                if (body->HighRankOfficer) QuickTextUI::Say("Axis High Rank Officer Killed!", "Финский офицер убит!");
                else QuickTextUI::Say("Enemy Killed!", "Финский солдат убит!");
            } else if (body->HighRankOfficer) {
                QuickTextUI::Say("Soviet High Rank Officer Killed!", "Советский офицер убит!");
            } else {
                QuickTextUI::Say("Friendly Killed!", "Советский солдат убит!");
            }
        }
        // An AlreadyDead result comes here too: it gives the flesh sound and a cry, but no text,
        // count or reward.
        melee::FleshSound();
        melee::Cry(body->MainAudioSource.Get(), 0.2f, 3);
        return;
    }
    if (tag != "Horse") return;
    HorseControl* horse = victim.GetComponentInParent<HorseControl>();
    if (!horse) return;
    FromHorseControl = horse;
    // FromHorseControl is already set at this point, so it can name the active horse although that
    // horse is spared.
    if (HorseManager::Instance && HorseManager::Instance->Activehorse.Get() == &horse->GetObject()) return;
    horse->Health -= 50.f;
    melee::ShowBlood(horse->BloodSplatterParticles, GetTransform());
    melee::FleshSound();
    // A horse at 80 is left with 30 by the first thrust and dies at -20 on the second.
    if (horse->Health > 0.f) return;
    horse->HorseDeath();
    if (GameMainUI::Instance) Show(GameMainUI::Instance->HorseUI, false);
}

void MusketBayonetAttackCol::SkillGain() {
    // The skill goes in as a pointer to member, so the shared draw can raise Musket without
    // knowing the weapon.
    melee::SkillGain(&SkillManager::Musket, {"Rifle skill+", "Винтовка Навык+", "Patriotism+", "Патриотизм+", "Reputation+", "репутации+"});
}

void MusketBayonetAttackCol::NegativeSkillGain() {
    SkillManager* skills = SkillManager::Instance;
    if (!skills) return;
    // One of the two is lost each time, whereas the blade's penalty can also take nothing.
    if (Random::Value() < 0.5f) {
        skills->Reputation -= skills->SkillGain;
        QuickTextUI::Say("Reputation-", "репутации-");
    } else {
        skills->Patriotism -= skills->SkillGain;
        QuickTextUI::Say("Patriotism-", "Патриотизм-");
    }
}

void MusketBayonetAttackCol::Describe(TypeInfo<MusketBayonetAttackCol>& t) {
    t.Field("FromSoldierMotor", &MusketBayonetAttackCol::FromSoldierMotor)
        .Field("FromHorseControl", &MusketBayonetAttackCol::FromHorseControl);
    // Invoke above uses these names, so a rename has to be made in both places.
    t.Method("SkillGain", &MusketBayonetAttackCol::SkillGain).Method("NegativeSkillGain", &MusketBayonetAttackCol::NegativeSkillGain);
}

REGISTER_COMPONENT(MusketBayonetAttackCol);
