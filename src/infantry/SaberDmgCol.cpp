/*
 * Resolves what the player's sabre meets during a swing. A soldier is struck through melee::Strike
 * with the force read from SaberToolControl, and the Blow it returns decides the message, the
 * blood, the kill count and the delayed skill change. A horse is handled here directly, losing a
 * fixed 50 whatever the force. SkillGain and NegativeSkillGain are reached by name through Invoke,
 * so Describe has to list them.
 */
#include "infantry/SaberDmgCol.h"

#include <algorithm>

#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "infantry/MeleeHits.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "player/SaberToolControl.h"
#include "player/SkillManager.h"
#include "vehicles/HorseControl.h"

void SaberDmgCol::OnCollisionEnter(const Collision& collision) {
    Object& victim = collision.GetObject();
    const std::string tag = victim.Tag;   // a copy: the death retags him "Corpse"
    if (tag == "SoldierS" || tag == "SoldierN") {
        const SaberToolControl* saber = FromSaberToolControl.Get();
        if (!saber) return;                    // no swing, no blow
        const float force = saber->StrikingForce;
        SoldierMotor* body = nullptr;
        // The damage grows with the swing: a force of 0.5 takes 35, a full 1.0 takes 70.
        const melee::Blow blow = melee::Strike(victim, 70.f * force, &body);
        // Has to stay ahead of the lines below, which use body without testing it.
        if (blow == melee::Blow::None) return;
        FromSoldierMotor = body;
        const bool side1 = tag == "SoldierS";
        if (const SoundClips* clips = SoundClips::Instance; clips && SoundSources2D::Instance) {
            // A blow on the other side sounds softer, but never below half volume: a force of 0.6
            // gives 0.6 for side one, and 0.42 raised to 0.5 for the other.
            const float volume = std::clamp(side1 ? force : 0.7f * force, 0.5f, 1.f);
            SoundSources2D::Instance->PlaySound(Random::Value() > 0.6f ? clips->SaberFleshHit : clips->SaberFleshHitAlt,
                                                volume, Random::Range(0.95f, 1.5f));
        }
        melee::Cry(body->MainAudioSource.Get(), 0.4f, 4);
        QuickTextUI* text = QuickTextUI::Instance;
        if (blow == melee::Blow::Wounded) {
            if (text) text->SetText(side1 ? "Axis Soldier Wounded!" : "Soviet Soldier Wounded!");
        } else if (blow == melee::Blow::Killed) {
            melee::ShowBlood(body->BloodSplatterParticles, GetTransform());
            if (text) text->SetText(side1 ? "Axis Soldier Killed!" : "Soviet Soldier Killed!");
            const bool enemy = melee::EnemyOfPlayer(tag);
            Invoke(enemy ? "SkillGain" : "NegativeSkillGain", 1.f);
            melee::CountKill(enemy);
        }
        return;
    }
    if (tag != "Horse") return;
    HorseControl* horse = victim.GetComponentInParent<HorseControl>();
    if (!horse) return;
    FromHorseControl = horse;
    // Leaves before any damage, so the player cannot wound his own mount.
    if (horse->PlayerIsRiding) return;
    horse->Health -= 50.f;
    melee::ShowBlood(horse->BloodSplatterParticles, GetTransform());
    melee::FleshSound();
    if (horse->Health > 0.f) return;
    horse->HorseDeath();
    const PlayerMotor* player = PlayerMotor::Instance;
    // The horse panel is hidden only while the player is not mounted; a rider keeps the panel when
    // another horse dies.
    if ((!player || !player->Mounted) && GameMainUI::Instance) Show(GameMainUI::Instance->HorseUI, false);
}

void SaberDmgCol::SkillGain() { melee::BladeSkillGain(&SkillManager::Saber, "Saber skill+"); }

void SaberDmgCol::NegativeSkillGain() { melee::BladeNegativeSkillGain(); }

void SaberDmgCol::Describe(TypeInfo<SaberDmgCol>& t) {
    t.Field("FromSaberToolControl", &SaberDmgCol::FromSaberToolControl).Field("FromSoldierMotor", &SaberDmgCol::FromSoldierMotor)
        .Field("FromHorseControl", &SaberDmgCol::FromHorseControl);
    t.Method("SkillGain", &SaberDmgCol::SkillGain).Method("NegativeSkillGain", &SaberDmgCol::NegativeSkillGain);
}

REGISTER_COMPONENT(SaberDmgCol);
