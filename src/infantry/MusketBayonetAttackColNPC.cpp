/*
 * Handles the contact of a soldier's bayonet, branching on the victim's tag. Soldiers and riders
 * share one path that fills the From fields, takes the harm, ends the wielder's charge and then
 * runs the death step and cry; the player and horses have short paths of their own. Health is
 * lowered here and not through melee::Strike, and no kill is counted or rewarded.
 */
#include "infantry/MusketBayonetAttackColNPC.h"

#include "infantry/HumanStats.h"
#include "infantry/MeleeHits.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "squad/CavalryMotor.h"
#include "vehicles/HorseControl.h"

void MusketBayonetAttackColNPC::OnCollisionEnter(const Collision& collision) {
    Object& victim = collision.GetObject();
    const std::string tag = victim.Tag;   // a copy: the death retags him "Corpse"
    const bool soldierTag = tag == "SoldierS" || tag == "SoldierN";
    const bool riderTag = tag == "CavalryS" || tag == "CavalryN";
    if (soldierTag || riderTag) {
        // This contact's victim only: a body left from an earlier thrust is not this one.
        FromSoldierMotor = nullptr;
        FromCavalryMotor = nullptr;
        FromHumanStats = victim.GetComponent<HumanStats>();
        if (soldierTag) {
            FromSoldierMotor = victim.GetComponent<SoldierMotor>();
            // With the SoldierS tag the victim may be a rider, so a CavalryMotor is tried when
            // there is no SoldierMotor.
            if (!FromSoldierMotor && tag == "SoldierS") FromCavalryMotor = victim.GetComponent<CavalryMotor>();
            // Taken off directly and not through Damage, which knows only SoldierMotor; the death
            // step further down serves both kinds of body.
            if ((FromSoldierMotor || FromCavalryMotor) && FromHumanStats) FromHumanStats->Health -= 100.f;
        } else if ((FromCavalryMotor = victim.GetComponent<CavalryMotor>())) {
            // A victim with a rider's tag dies at the first contact whatever his Health, which
            // this branch does not lower.
            if (!FromCavalryMotor->Dead) FromCavalryMotor->SoldierDeath();
        }
        // Stands before the health check, so the charge ends on a wound and on a victim without a
        // sheet as well as on a kill.
        if (SoldierAI* wielder = FromSoldierAI.Get()) wielder->StopBayonetCharge();
        HumanStats* sheet = FromHumanStats.Get();
        if (!sheet || sheet->Health > 0.f) return;
        AudioSource* voice = nullptr;
        if (SoldierMotor* body = FromSoldierMotor.Get()) {
            if (!body->Dead) body->SoldierDeath();
            voice = body->MainAudioSource.Get();
        } else if (CavalryMotor* rider = FromCavalryMotor.Get()) {
            if (!rider->Dead) rider->SoldierDeath();
            voice = rider->MainAudioSource.Get();
        }
        melee::Cry(voice, 0.2f, 3);
        return;
    }
    if (tag == "Player") {
        // The loss comes before the sound, which is chosen by the Health left: from 60 to 20 gives
        // a wounded sound, from 40 to 0 a death sound.
        melee::HurtPlayer(victim, 40, true);
        melee::PlayerHitSound();
        return;                                // the charge goes on
    }
    if (tag != "Horse") return;
    if (HorseControl* horse = victim.GetComponent<HorseControl>()) {
        Log::Write("horse bayonet hit");
        horse->Health -= 50.f;
        if (horse->Health <= 0.f) horse->HorseDeath();
    }
    // Outside the block above, so the charge also ends when the object tagged Horse has no
    // HorseControl.
    if (SoldierAI* wielder = FromSoldierAI.Get()) wielder->StopBayonetCharge();
}

void MusketBayonetAttackColNPC::Describe(TypeInfo<MusketBayonetAttackColNPC>& t) {
    t.Field("FromSoldierAI", &MusketBayonetAttackColNPC::FromSoldierAI)
        .Field("FromSoldierMotor", &MusketBayonetAttackColNPC::FromSoldierMotor)
        .Field("FromCavalryMotor", &MusketBayonetAttackColNPC::FromCavalryMotor)
        .Field("FromHumanStats", &MusketBayonetAttackColNPC::FromHumanStats);
}

REGISTER_COMPONENT(MusketBayonetAttackColNPC);
