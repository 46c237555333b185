/*
 * Holds the small steps of a hit or burst as free functions without state of their own, each of
 * which does nothing when the singleton, template or object it needs is absent.
 */
#include "artillery/ProjectileHits.h"

#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "infantry/MeleeHits.h"
#include "platform/AudioSource.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"

namespace projectile {

bool PlayersSide(int faction) { return melee::PlayerIsSoviet() ? faction != 1 : faction == 1; }

void SayInEveryLanguage(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(text);
}

// The caller names the skill by member pointer, so one function serves them all and the step is
// the manager's SkillGain.
void Gain(float SkillManager::*skill) {
    if (SkillManager* s = SkillManager::Instance) s->*skill += s->SkillGain;
}

void GainXp(float xp) {
    if (SkillManager::Instance) SkillManager::Instance->Xp += xp;
}

void StrikePlayer(int amount) {
    PlayerStats* stats = PlayerStats::Instance;
    if (!stats) return;
    stats->Health -= amount;
    stats->HealthUpdate();
    if (SoundSources2D::Instance && SoundClips::Instance) {
        // Health is judged after the loss: 10 points less a blow of 10 leaves 0, which is below 1
        // and picks a death cry.
        const auto& clips = stats->Health < 1 ? SoundClips::Instance->PlayerDeathSounds : SoundClips::Instance->PlayerWoundedSounds;
        if (!clips.empty()) SoundSources2D::Instance->PlayBugleSound(clips[Random::Range(0, static_cast<int>(clips.size()))], 1.f, 1.f);
    }
}

Object* Make(const TemplateRef& what, const Vector3& at, const Quaternion& rotation) {
    return what ? Instantiate(what, at, rotation) : nullptr;
}

// An effect that was not made, or is already gone, gives null here and is passed over.
void RemoveIn(const ObjectRef& made, float seconds) {
    if (Object* object = made.Get()) Destroy(object, seconds);
}

void PlayOnce(const Ref<AudioSource>& source, ClipRef SoundClips::*clip) {
    if (source && SoundClips::Instance && SoundClips::Instance->*clip) source->PlayOneShot(SoundClips::Instance->*clip);
}

} // namespace projectile
