#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;
class SkillManager;
class SoundClips;

// What the projectiles share of a direct hit and a burst: whose side a machine is on, the player's
// messages and skill gains, the blow a projectile deals him, and the effects a burst makes.
namespace projectile {

// A machine of the player's own side: faction 1 while he is Finnish, any other while he is Soviet.
bool PlayersSide(int faction);
void SayInEveryLanguage(const char* text);
void Gain(float SkillManager::*skill);
void GainXp(float xp);
// The player loses the amount and cries out, wounded or dying.
void StrikePlayer(int amount);
// An effect or blast the template leaves out is simply not made.
Object* Make(const TemplateRef& what, const Vector3& at, const Quaternion& rotation);
// Removes what a burst made at its time, as the projectile's own delayed call does, but also when
// the projectile goes first: a late burst would leave its blast (which still hurts whoever walks
// in) and its smoke on the field for good.
void RemoveIn(const ObjectRef& made, float seconds);
void PlayOnce(const Ref<AudioSource>& source, ClipRef SoundClips::*clip);

} // namespace projectile
