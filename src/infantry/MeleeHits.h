#pragma once
#include <string>

#include "platform/Component.h"

class AudioSource;
struct Collision;
class HumanStats;
class SkillManager;
class SoldierMotor;
class Transform;

// What the blade and butt colliders share: the wound itself, blood, the flesh and player-hit
// sounds, the victim's cry, and whose side the player is on. Each collider decides who it hurts.
namespace melee {

// The blow that lowered a person's sheet: he was dead already, is still alive, or died of it.
enum class Blow { None, AlreadyDead, Wounded, Killed };

// Lowers the sheet of the person on the object by the amount; None when it carries no body and
// sheet (it takes no damage then).
Blow Strike(Object& victim, float amount, SoldierMotor** body = nullptr);

bool PlayerIsSoviet();
// A person of the given side tag is the player's enemy.
bool EnemyOfPlayer(const std::string& tag);

void ShowBlood(const ObjectRef& blood, const Transform& collider);
void FleshSound();
void PlayerHitSound();
// Once on the voice: above the threshold a wounded-and-death cry, else one of the first screams.
void Cry(AudioSource* voice, float threshold, int screams);
// The player loses health; the HUD's band and the sheet's announcement follow in the order given.
void HurtPlayer(Object& player, int amount, bool hudFirst);

// A kill's reward: 10 experience and the weapon's skill, else patriotism, else reputation, each
// announced in English and Russian.
struct GainTexts {
    const char *Weapon, *WeaponRussian, *Patriotism, *PatriotismRussian, *Reputation, *ReputationRussian;
};
void SkillGain(float SkillManager::*weaponSkill, const GainTexts& texts);
// The butt's and the sabre's (English in every language); a friend's death costs reputation or
// patriotism, or nothing.
void BladeSkillGain(float SkillManager::*weaponSkill, const char* text);
void BladeNegativeSkillGain();

// A wielder of side 1 or 2 strikes with damage: soldiers of the other side die at 0 (the player
// is rewarded when he commands the wielder), and the player is hurt when he is of the other side.
// A side of 0 (no wielder) hurts nobody.
void SideBlow(const Collision& collision, int side, bool commandedByPlayer, float damage, int playerDamage);

// Kills and friendly kills in the player's sheet and the game's totals.
void CountKill(bool enemy);

} // namespace melee
