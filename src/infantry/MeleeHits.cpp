/*
 * Shared steps of a close-range hit, used by the blades and in part by the mine's blast. Strike
 * deals the wound and reports it as a Blow, and callers choose the blood, cry, kill count and
 * skill change from that result. Nothing is stored here: the functions work on the victim passed
 * in and on the game's singletons, which they check before use.
 */
#include "infantry/MeleeHits.h"

#include <algorithm>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "infantry/HumanStats.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"

namespace melee {

Blow Strike(Object& victim, float amount, SoldierMotor** body) {
    SoldierMotor* person = victim.GetComponent<SoldierMotor>();
    HumanStats* sheet = victim.GetComponent<HumanStats>();
    // Filled before the check below, so the caller's pointer is set even when the result is None;
    // it is null if the victim has no SoldierMotor.
    if (body) *body = person;
    if (!person || !sheet) return Blow::None;
    // Read before Damage, which may run the death step; afterwards a fresh kill and an old body
    // would look alike. At 100 Health a blow of 100 gives Killed, and a further blow gives
    // AlreadyDead once Dead is set.
    const bool wasDead = person->Dead;
    sheet->Damage(amount);
    if (sheet->Health > 0.f) return Blow::Wounded;
    return wasDead ? Blow::AlreadyDead : Blow::Killed;
}

bool PlayerIsSoviet() { return !GameManager::Instance || GameManager::Instance->UnionFaction; }

// Without a GameManager the player counts as Soviet, so SoldierS is then the enemy.
bool EnemyOfPlayer(const std::string& tag) { return PlayerIsSoviet() ? tag == "SoldierS" : tag == "SoldierN"; }

void ShowBlood(const ObjectRef& blood, const Transform& collider) {
    if (!blood) return;
    Transform& t = blood->GetTransform();
    // Placed 0.05 in front of the weapon's collider, and before it is switched on, so the effect
    // does not start at its last place.
    t.SetPosition(collider.Position() + collider.Forward() * 0.05f);
    t.SetRotation(collider.Rotation());
    blood->SetActive(true);
}

void FleshSound() {
    const SoundClips* clips = SoundClips::Instance;
    if (clips && SoundSources2D::Instance) SoundSources2D::Instance->PlaySound(clips->SaberFleshHitAlt, 0.8f, Random::Range(0.95f, 1.5f));
}

void PlayerHitSound() {
    const SoundClips* clips = SoundClips::Instance;
    const PlayerStats* stats = PlayerStats::Instance;
    if (!clips || !stats || !SoundSources2D::Instance) return;
    // Goes by the Health that is left, so the harm must be taken off before this call, or a deadly
    // blow gets a wounded sound.
    const auto& sounds = stats->Health < 1 ? clips->PlayerDeathSounds : clips->PlayerWoundedSounds;
    if (sounds.empty()) return;
    SoundSources2D::Instance->PlayBugleSound(sounds[Random::Range(0, static_cast<int>(sounds.size()))], 1.f, 1.f);
}

void Cry(AudioSource* voice, float threshold, int screams) {
    const SoundClips* clips = SoundClips::Instance;
    if (!voice || !clips) return;
    // A threshold of 0.2 gives the wounded list about four times in five. Otherwise the choice is
    // limited to the first entries of the scream list, fewer if the list is shorter, and a count
    // of 0 means silence.
    const bool wounded = Random::Value() > threshold;
    const auto& list = wounded ? clips->WoundedAndDeathVoices : clips->DeathScreamVoices;
    const int count = wounded ? static_cast<int>(list.size()) : std::min(screams, static_cast<int>(list.size()));
    if (count > 0) voice->PlayOneShot(list[Random::Range(0, count)]);
}

void HurtPlayer(Object& player, int amount, bool hudFirst) {
    PlayerStats* stats = player.GetComponent<PlayerStats>();
    if (!stats) return;
    stats->Health -= amount;
    // hudFirst only swaps the order of the two updates; both come after the loss, so both see the
    // new Health.
    if (hudFirst && GameMainUI::Instance) GameMainUI::Instance->HealthUpdate();
    stats->HealthUpdate();
    if (!hudFirst && GameMainUI::Instance) GameMainUI::Instance->HealthUpdate();
}

void SkillGain(float SkillManager::*weaponSkill, const GainTexts& texts) {
    SkillManager* skills = SkillManager::Instance;
    if (!skills) return;
    skills->Xp += 10.f;
    const float fraction = skills->SkillGainFraction;
    // The second draw is made only when the first fails. With a fraction of 0.2 the weapon's skill
    // rises in 30% of cases, patriotism in 0.7 * 0.6 = 42% and reputation in the other 28%.
    if (Random::Value() < 1.5f * fraction) {
        skills->*weaponSkill += skills->SkillGain;
        QuickTextUI::Say(texts.Weapon, texts.WeaponRussian);
    } else if (Random::Value() < 3.f * fraction) {
        skills->Patriotism += skills->SkillGain;
        QuickTextUI::Say(texts.Patriotism, texts.PatriotismRussian);
    } else {
        skills->Reputation += skills->SkillGain;
        QuickTextUI::Say(texts.Reputation, texts.ReputationRussian);
    }
}

void BladeSkillGain(float SkillManager::*weaponSkill, const char* text) {
    SkillGain(weaponSkill, {text, text, "Patriotism skill+", "Patriotism skill+", "Reputation+", "Reputation+"});
}

void BladeNegativeSkillGain() {
    SkillManager* skills = SkillManager::Instance;
    if (!skills) return;
    const float chance = 1.5f * skills->SkillGainFraction;
    // With a fraction of 0.2 reputation falls in 30% of cases, patriotism in 0.7 * 0.3 = 21%, and
    // nothing happens in 49%.
    if (Random::Value() < chance) {
        skills->Reputation -= skills->SkillGain;
        QuickTextUI::Say("Reputaion-", "Reputaion-");
    } else if (Random::Value() < chance) {
        skills->Patriotism -= skills->SkillGain;
        QuickTextUI::Say("Patriotism-", "Patriotism-");
    }
}

void SideBlow(const Collision& collision, int side, bool commandedByPlayer, float damage, int playerDamage) {
    if (side != 1 && side != 2) return;
    Object& victim = collision.GetObject();
    const std::string tag = victim.Tag;   // a copy: the death retags him "Corpse"
    if ((tag == "SoldierS" && side == 2) || (tag == "SoldierN" && side == 1)) {
        // Strike stands first in the condition because it deals the wound; the tests after it
        // decide only the reward.
        if (Strike(victim, damage) == Blow::Killed && commandedByPlayer && SkillManager::Instance)
            SkillManager::Instance->OfficerSaberCommandSkillGain();
    } else if (tag == "Player" && side == (PlayerIsSoviet() ? 1 : 2)) {
        // Reached by a wielder of side 1 when the player is Soviet, and by one of side 2 when he
        // is not.
        HurtPlayer(victim, playerDamage, false);
    }
}

void CountKill(bool enemy) {
    PlayerStats* stats = PlayerStats::Instance;
    GameManager* game = GameManager::Instance;
    if (enemy) {
        if (stats) ++stats->Kills, ++stats->KillStreak;
        if (game) ++game->TotalKills;
    } else {
        // A friendly kill leaves KillStreak as it is.
        if (stats) ++stats->FriendlyKills;
        if (game) ++game->TotalFriendlyKills;
    }
}

} // namespace melee
