/*
 * Carries a bullet from its firing to its return to a pool. The two ProjectileFired methods start
 * its lifetime timer, and OnCollisionEnter picks the effect by the tag of what was met. A person
 * goes through PeopleHit, which kills him, credits the shot and lets End hide the bullet for a
 * moment; the other contacts return it at once, except "Destruct", which leaves it flying. Both
 * the timer and the contacts finish in SelfDestruct, where Reset clears the state of the shot, so
 * whatever reads that state or the bullet's position has to run first.
 */
#include "infantry/MusketProjectile.h"

#include <algorithm>
#include <string>
#include <vector>

#include "camp/BootCampManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "infantry/AmmoPoolAI.h"
#include "infantry/AmmoPoolMG.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "artillery/DestructionControlOil.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/NumberFormat.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/TrailRenderer.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/PlayerTools.h"
#include "player/SkillManager.h"
#include "rivals/MinistryOfForeignAffairsUI.h"
#include "rivals/NationsUnitedManager.h"
#include "squad/CavalryMotor.h"
#include "squad/OfficerAI.h"
#include "vehicles/HorseControl.h"
#include "vehicles/ReindeerControl.h"

namespace {

constexpr float AnimalDamage = 50.f;
constexpr int PlayerDamage = 25;
constexpr float GasBottleDamage = 40.f;
constexpr float SpentSeconds = 0.2f;          // hidden after a people contact, then back to the pool

bool Soviet() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

// Without a GameManager the language counts as 1, which takes the English branch of the tests
// below 2.
int Language() { return GameManager::Instance ? GameManager::Instance->Language : 1; }

void SayInEveryLanguage(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(text);
}

template <typename T> const T* Pick(const std::vector<T>& list) {
    // An empty list gives null, so callers test the pointer before playing anything. The pointer
    // leads into the list itself and holds only while the list is unchanged.
    return list.empty() ? nullptr : &list[Random::Range(0, static_cast<int>(list.size()))];
}

// The faction of the victim's brain: a soldier's, else an officer's; 0 without a brain.
int BrainFaction(const SoldierMotor& victim) {
    if (victim.FromSoldierAI) return victim.FromSoldierAI->Faction;
    if (victim.FromOfficerAI) return victim.FromOfficerAI->Faction;
    return 0;
}

// Each of the three totals is skipped on its own when its manager is absent, so a scene without
// PlayerStats still counts in GameManager.
void CountEnemyKill() {
    if (PlayerStats* stats = PlayerStats::Instance) {
        stats->Kills += 1;
        stats->KillStreak += 1;
    }
    if (GameManager::Instance) GameManager::Instance->TotalKills += 1;
}

void CountFriendlyKill() {
    if (SkillManager::Instance) SkillManager::Instance->MusketNegativeSkillGain();
    if (PlayerStats::Instance) PlayerStats::Instance->FriendlyKills += 1;
    if (GameManager::Instance) GameManager::Instance->TotalFriendlyKills += 1;
}

} // namespace

void MusketProjectile::OnStart() {
    // The revolver is tested first, so its 1.2 s wins whatever ShotByPlayer says. A player's
    // bullet that is not the revolver's gets no timer here; ProjectileFiredAmmoPoolPlayer gives it
    // one.
    if (ShotByPlayerRevolver) Invoke("SelfDestruct", 1.2f);
    else if (!ShotByPlayer) Invoke("SelfDestruct", 1.5f);
}

void MusketProjectile::ProjectileFiredAmmoPoolPlayer() {
    // Drops a timer still pending, such as the one from OnStart, which would otherwise cut this
    // flight short.
    CancelInvoke();
    const bool sniperRifle = PlayerTools::Instance && PlayerTools::Instance->ActiveTool == 7;
    Invoke("SelfDestruct", sniperRifle ? 5.f : 3.f);
}

void MusketProjectile::ProjectileFiredAmmoPoolAI() {
    CancelInvoke();
    Invoke("SelfDestruct", 1.5f);
}

void MusketProjectile::OnCollisionEnter(const Collision& collision) {
    Object& other = collision.GetObject();
    // A reference, unlike the copies in the blade classes: a death may change the tag under it,
    // but by then the branch is chosen and it is not read again.
    const std::string& tag = other.Tag;
    if (tag == "SoldierS" || tag == "SoldierN") {
        PeopleHit(other);
    } else if (tag == "Player") {
        // Must come before SelfDestruct, whose Reset clears ShotByVexo, which PlayerHit reads for
        // its message.
        PlayerHit();
        SelfDestruct();
    } else if (tag == "Reindeer") {
        RefReindeerControl = other.GetComponentInParent<ReindeerControl>();
        if (ReindeerControl* reindeer = RefReindeerControl.Get()) {
            // An animal at 100 is left with 50 by the first bullet and dies on the second, as
            // exactly 0 already counts as dead. The blood is placed at the bullet, so it has to
            // come before SelfDestruct moves the bullet to the origin.
            reindeer->HP -= AnimalDamage;
            if (reindeer->HP <= 0.f) reindeer->ReindeerDeath();
            Blood(reindeer->BloodSplatterParticles);
        }
        SelfDestruct();
    } else if (tag == "Horse") {
        FromHorseControl = other.GetComponentInParent<HorseControl>();
        if (HorseControl* horse = FromHorseControl.Get()) {
            horse->Health -= AnimalDamage;
            if (horse->Health <= 0.f) horse->HorseDeath();
            Blood(horse->BloodSplatterParticles);
        }
        SelfDestruct();
    } else if (tag == "Destruct") {
        // Only gas bottles take a bullet; the bullet flies on whatever it met.
        DestructionControlOil* oil = other.GetComponentInParent<DestructionControlOil>();
        if (oil && oil->GasBottle) oil->InflictDamageUpdateHP(GasBottleDamage);
    } else if (tag == "TargetDummy") {
        // The puff plays for anyone's bullet, while the message and the camp's count are for the
        // player's alone.
        if (ParticleSystem* puff = other.GetComponentInChildren<ParticleSystem>()) puff->Play();
        if (ShotByPlayer) {
            SayInEveryLanguage("Target Hit");
            if (BootCampManager* camp = BootCampManager::Instance) {
                camp->ShootingRangeTargetsHit += 1;
                camp->CheckBootCampProgress();
            }
        }
        SelfDestruct();
    } else {
        // Any other tag simply ends the flight and sends the bullet back.
        SelfDestruct();
    }
}

// One bullet kills: hit points are not used.
void MusketProjectile::PeopleHit(Object& victim) {
    // A tagged person without a SoldierMotor takes no harm, but the bullet is still spent on him.
    SoldierMotor* body = victim.GetComponent<SoldierMotor>();
    if (body) {
        const bool sideOne = victim.Tag == "SoldierS";     // read before the death step retags him
        // Has to be set before the calls below: PlayerKillBookkeeping dereferences it without a
        // test, and DeathVoice takes the audio source from it.
        FromSoldierMotor = body;
        body->SoldierDeath();
        Blood(body->BloodSplatterParticles);
        // The player's own shot goes first, so a bullet with both flags set earns no command
        // skill.
        if (ShotByPlayer) PlayerKillBookkeeping(victim, sideOne);
        else if (ShotBySoldierUnderCommand && SkillManager::Instance) SkillManager::Instance->MusketCommandSKillGain();
        DeathVoice();
    }
    End();
}

void MusketProjectile::PlayerHit() {
    PlayerStats* stats = PlayerStats::Instance;
    if (!stats) return;
    stats->Health -= PlayerDamage;
    if (ShotByVexo && QuickTextUI::Instance) {
        // A language above 2 shows no message, though the damage and the sounds are the same.
        if (Language() < 2) QuickTextUI::Instance->SetColorText("Hit by Vexo!!");
        else if (Language() == 2) QuickTextUI::Instance->SetColorText("Хит Вексо!!");
    }
    stats->HealthUpdate();
    if (GameMainUI::Instance) GameMainUI::Instance->HealthUpdate();
    if (SoundSources2D::Instance && SoundClips::Instance) {
        const SoundClips& clips = *SoundClips::Instance;
        // The choice is made after both updates. If they leave Health alone, a player at 25 falls
        // to 0 and gets a death sound, while one at 26 is left with 1 and gets a wound sound.
        if (const ClipRef* clip = Pick(stats->Health < 1 ? clips.PlayerDeathSounds : clips.PlayerWoundedSounds))
            SoundSources2D::Instance->PlayBugleSound(*clip, 1.f, 1.f);
    }
}

// Sorts a player's kill first by the victim's side, then by the player's own. The side comes as an
// argument because the victim's tag has already changed. FromSoldierMotor must hold the body just
// killed.
void MusketProjectile::PlayerKillBookkeeping(Object& victim, bool sideOneVictim) {
    const SoldierMotor& body = *FromSoldierMotor;
    const int faction = BrainFaction(body);
    const bool soviet = Soviet();
    SkillManager* skills = SkillManager::Instance;

    if (sideOneVictim) {
        // This tally and the war check below run before the player's side is looked at, so they
        // apply to enemy and friendly kills alike.
        if (PlayerStats::Instance) ++PlayerStats::Instance->ConfederateSoldiersKilled;
        if (body.FromSoldierAI) MinistryOfForeignAffairsUI::DeclareWarOver(body.FromSoldierAI->Faction, false);
        if (soviet) {
            CountEnemyKill();
            RangeStep(victim);
            if (body.HighRankOfficer) {
                if (skills) skills->HighRankOfficerMusketSkillGainDelayed();
                QuickTextUI::Say("Rebel Commander Killed!", "Финский офицер убит!");
            } else {
                if (skills) skills->MusketSkillGain();
                // BrainFaction gives 0 for a body without a brain, so such a victim is announced
                // as foreign.
                QuickTextUI::Say(faction == 1 ? "Rebel Killed!" : "Foreign Soldier Killed!", "Финский солдат убит!");
            }
        } else {
            CountFriendlyKill();
            if (body.HighRankOfficer) QuickTextUI::Say("Friendly High Rank Officer Killed!", "Финский офицер убит!");
            else QuickTextUI::Say("Friendly Soldier Killed!", "Финский солдат убит!");
        }
        return;
    }

    if (PlayerStats::Instance) ++PlayerStats::Instance->UnionSoldiersKilled;
    // For a player who is not Soviet this victim is an enemy: the kill is counted and its range
    // rewarded, and the rest of the method, all of it about friendly deaths, is skipped.
    if (!soviet) {
        CountEnemyKill();
        RangeStep(victim);
        return;
    }
    CountFriendlyKill();
    if (body.HighRankOfficer) {
        QuickTextUI::Say("Friendly Officer Killed!", "Советский офицер убит!");
    } else if (body.Civilian) {
        // Faction 2 is the player's own here, so only the death of another faction's civilian can
        // bring a declaration of war, and only if he has a SoldierAI.
        if (faction == 2) {
            SayInEveryLanguage("Civilian Killed!");
        } else {
            SayInEveryLanguage("Foreign Civilian Killed!");
            if (body.FromSoldierAI) MinistryOfForeignAffairsUI::DeclareWarOver(body.FromSoldierAI->Faction, true);
        }
        // Drawn for either kind of civilian, about one time in ten. The place handed over is the
        // bullet's, which is still where it struck because Reset has not run yet.
        if (Random::Value() < 0.1f && NationsUnitedManager::Instance) {
            const Vector3 at = GetTransform().Position();
            NationsUnitedManager::Instance->DeployPeaceKeepersToProtectCivilians(at.x, at.y, at.z);
        }
    } else {
        SayInEveryLanguage("Friendly Soldier Killed!");
    }
}

// A long shot teaches the sharpshooter; a nearer one pays the kill reward.
void MusketProjectile::RangeStep(Object& victim) {
    const float metres = glm::distance(victim.GetTransform().Position(), PlayerMotor::PlayerPos);
    // The limit is tested on whole metres: 119.4 becomes 119 and is still a near shot, while 119.5
    // becomes 120 and is a long one. With the sniper rifle the same step lies between 149 and 150.
    DistanceToTargetHit = static_cast<int>(NumberFormat::RoundToEven(static_cast<double>(metres), 0));
    const bool sniperRifle = PlayerTools::Instance && PlayerTools::Instance->ActiveTool == 7;
    const int limit = sniperRifle ? 149 : 119;
    SkillManager* skills = SkillManager::Instance;
    if (DistanceToTargetHit <= limit) {
        if (skills) skills->MusketSkillGain();
        return;
    }
    const std::string metresText = std::to_string(DistanceToTargetHit);
    if (QuickTextUI* text = QuickTextUI::Instance) {
        if (Language() < 2) text->SetHeadlineText("Range: " + metresText);
        else if (Language() == 2) text->SetHeadlineText("расстояние: " + metresText);
    }
    // Reached by long shots only; the near ones returned above with the musket skill instead.
    if (skills) skills->Sharpshooter += skills->SkillGainFraction;
    QuickTextUI::Say("Sniper+", "снайпер+");
}

void MusketProjectile::Blood(const ObjectRef& particles) {
    if (!particles) return;
    const Transform& self = GetTransform();
    // Sets the effect 5 cm ahead of the bullet along its flight and turns it the same way, before
    // it is switched on, so that it does not first show at its old place.
    particles->GetTransform().SetPositionAndRotation(self.Position() + self.Forward() * 0.05f, self.Rotation());
    particles->SetActive(true);
}

void MusketProjectile::DeathVoice() {
    const SoundClips* clips = SoundClips::Instance;
    if (!clips) return;
    // About seven times in ten the victim's own source plays a voice. Otherwise a scream comes
    // from the linked rider, and without one the death is silent.
    if (Random::Value() > 0.3f) {
        const SoldierMotor* body = FromSoldierMotor.Get();
        const ClipRef* clip = Pick(clips->WoundedAndDeathVoices);
        if (body && body->MainAudioSource && clip) body->MainAudioSource->PlayOneShot(*clip);
    } else if (const CavalryMotor* rider = FromCavalryMotor.Get()) {
        // Only the first four screams are used: a list of ten draws among indexes 0 to 3, a list
        // of two among both, and an empty list plays nothing.
        const std::size_t screams = std::min<std::size_t>(4, clips->DeathScreamVoices.size());
        if (rider->MainAudioSource && screams > 0)
            rider->MainAudioSource->PlayOneShot(clips->DeathScreamVoices[Random::Range(0, static_cast<int>(screams))]);
    }
}

// Spent: hidden and still, back to the pool a moment later.
void MusketProjectile::End() {
    if (Renderer) Renderer->SetEnabled(false);
    if (TrailRenderer) TrailRenderer->SetEnabled(false);
    if (ProjectileRigidbody) ProjectileRigidbody->Sleep();
    // The lifetime timer is dropped first, leaving the short one as the only return due.
    CancelInvoke();
    Invoke("SelfDestruct", SpentSeconds);
}

void MusketProjectile::SelfDestruct() {
    if (ShotByPlayer) {
        // A contact and a timer can both ask for the return, and this flag stops the second from
        // listing the bullet twice. It has to be false again before the next flight, or that
        // flight's SelfDestruct would leave here at once.
        if (ReadyForAmmoPool) return;
        AmmoPoolMG* pool = AmmoPoolMG::Instance;
        // A missing pool is logged, but the bullet is still reset, marked as resting and switched
        // off.
        if (!pool) Log::ProgrammingError("MusketProjectile.SelfDestruct: the scene has no AmmoPoolMG");
        Reset();
        ReadyForAmmoPool = true;
        if (pool) {
            pool->ProjectilesReady.push_back(this);
            // Taken off the fired list as it joins the ready one, so that it does not stand in
            // both.
            std::erase(pool->ProjectilesFired, Ref<MusketProjectile>(this));
        }
    } else {
        // The same steps for the riflemen's pool, with a flag of its own. ShotByPlayer alone
        // chooses the branch, so it must not change during a flight.
        if (ReadyForAmmoPoolAI) return;
        AmmoPoolAI* pool = AmmoPoolAI::Instance;
        if (!pool) Log::ProgrammingError("MusketProjectile.SelfDestruct: the scene has no AmmoPoolAI");
        Reset();
        ReadyForAmmoPoolAI = true;
        if (pool) {
            pool->RifleBulletsReady.push_back(this);
            std::erase(pool->RifleBulletsFired, Ref<MusketProjectile>(this));
        }
    }
    CancelInvoke();
    GetObject().SetActive(false);
}

void MusketProjectile::Reset() {
    if (TrailRenderer) {
        // The trail is emptied and switched off before the jump to the origin, which could
        // otherwise be drawn as a streak across the map.
        TrailRenderer->Clear();
        TrailRenderer->SetEnabled(false);
    }
    Object& self = GetObject();
    self.SetLayer(0);
    self.GetTransform().SetPositionAndRotation(Vector3(0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
    if (ProjectileRigidbody) ProjectileRigidbody->Sleep();
    // These two belong to a single shot and would pass to the next user of the bullet.
    // ShotByPlayer stays as it is, since it tells which pool owns the bullet.
    ShotBySoldierUnderCommand = false;
    ShotByVexo = false;
}

void MusketProjectile::Describe(TypeInfo<MusketProjectile>& t) {
    t.Field("ShotByPlayer", &MusketProjectile::ShotByPlayer)
        .Field("ShotBySoldierUnderCommand", &MusketProjectile::ShotBySoldierUnderCommand)
        .Field("ShotByPlayerRevolver", &MusketProjectile::ShotByPlayerRevolver)
        .Field("ShotByVexo", &MusketProjectile::ShotByVexo)
        .Field("ReadyForAmmoPool", &MusketProjectile::ReadyForAmmoPool)
        .Field("ReadyForAmmoPoolAI", &MusketProjectile::ReadyForAmmoPoolAI)
        .Field("FromSoldierMotor", &MusketProjectile::FromSoldierMotor)
        .Field("FromCavalryMotor", &MusketProjectile::FromCavalryMotor)
        .Field("FromHorseControl", &MusketProjectile::FromHorseControl)
        .Field("RefReindeerControl", &MusketProjectile::RefReindeerControl)
        .Field("Renderer", &MusketProjectile::Renderer)
        .Field("TrailRenderer", &MusketProjectile::TrailRenderer)
        .Field("ProjectileRigidbody", &MusketProjectile::ProjectileRigidbody)
        .Field("DistanceToTargetHit", &MusketProjectile::DistanceToTargetHit);
    // Invoke finds SelfDestruct by its name, so the name here and the strings in the Invoke calls
    // have to change together.
    t.Method("ProjectileFiredAmmoPoolPlayer", &MusketProjectile::ProjectileFiredAmmoPoolPlayer)
        .Method("ProjectileFiredAmmoPoolAI", &MusketProjectile::ProjectileFiredAmmoPoolAI)
        .Method("SelfDestruct", &MusketProjectile::SelfDestruct);
}

REGISTER_COMPONENT(MusketProjectile);
