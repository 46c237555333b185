// The officer's fight: the choice of target, line of sight, pistol, sabre and rammer.
#include <algorithm>

#include "frame/SoundClips.h"
#include "infantry/MusketProjectile.h"
#include "infantry/SoldierMotor.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "squad/CavalryMotor.h"
#include "squad/OfficerAI.h"

namespace {

constexpr float LineOfSightRange = 200.f;     // metres
// Limits ending in Sqr are set against SquaredDistance, which takes no root: 60 m stands as 3600,
// and a plain 60 would end the fight below 8 m. LineOfSightRange stays in metres because it goes
// to the raycast.
constexpr float FightRangeSqr = 60.f * 60.f;
constexpr float RammerReachSqr = 9.f;         // 3 m
constexpr float SabreReachSqr = 5.f;          // about 2.2 m
constexpr float SabreReachPlayerSqr = 25.f;   // 5 m
constexpr float PistolForce = 2000.f;
constexpr int SideOneBulletLayer = 17;
constexpr int SideTwoBulletLayer = 18;

float SquaredDistance(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

bool IsPlayer(const Object& o) { return o.Tag == "Player"; }

bool Living(const Object* o) { return OfficerAI::LivingTarget(o); }

void SetAnimatorBool(SoldierMotor& body, const char* name, bool value) {
    if (Animator* a = body.HumanAnimator.Get()) a->SetBool(name, value);
}

void PlayOnce(const Ref<AudioSource>& source, const ClipRef& clip) {
    if (source && clip) source->PlayOneShot(clip);
}

} // namespace

// The player is accepted by tag before any component is looked at; then a SoldierMotor decides by
// its Dead flag, and only an object without one is tested as a rider. Null, or an object that is
// none of these, is no target.
bool OfficerAI::LivingTarget(const Object* o) {
    if (!o) return false;
    if (IsPlayer(*o)) return true;
    if (const SoldierMotor* person = o->GetComponent<SoldierMotor>()) return !person->Dead;
    const CavalryMotor* rider = o->GetComponent<CavalryMotor>();
    return rider && !rider->Dead;
}

// --- the choice of target ------------------------------------------------------------------------

// The dead and the gone are dropped before the choice, so none of them can be drawn; the pass walks
// a copy, and what it marks leaves the list after it. Distances are compared squared with squared.
void OfficerAI::TargetAnalysis() {
    // Starts at 1000 m squared, so that a first entry nearer than that becomes the choice.
    // TargetMain is not reset here, hence the range test after the loop.
    TargetDistance = 1000.f * 1000.f;
    TargetsToRemove.clear();
    std::erase_if(Targets.Entries(), [](const ObjectRef& r) { return !Living(r.Get()); });

    const std::vector<ObjectRef> pass = Targets.Entries();
    const Vector3 own = GetTransform().Position();
    for (const ObjectRef& entry : pass) {
        const Object* target = entry.Get();
        if (!Living(target)) {                 // died during this pass
            TargetsToRemove.push_back(entry);
            continue;
        }
        distance = SquaredDistance(target->GetTransform().Position(), own);
        if (distance > FightRangeSqr) TargetsToRemove.push_back(entry);
        // Only an entry nearer than the choice so far goes on to the sight test, so one pass can
        // attack more than once: entries at 50, 30 and 40 m give 2500, 900 and 1600, and without a
        // random turn the first two are taken and the third is skipped.
        if (distance >= TargetDistance) continue;
        TargetDistance = distance;
        TargetMain = entry;
        // Half the time he turns on another of them, never the last one seen.
        if (Random::Value() < 0.5f) {
            // With five entries last is 3, so index 4 is out of the draw; with a single entry the
            // max holds the range at 0 to 0 and he draws that same one.
            const int last = std::max(0, static_cast<int>(pass.size()) - 2);
            const ObjectRef& other = pass[static_cast<std::size_t>(Random::RangeInclusive(0, last))];
            if (const Object* o = other.Get(); Living(o)) {
                TargetMain = other;
                // The distance must follow the new choice: AttackTarget picks the weapon by it,
                // and the next entries are measured against it.
                TargetDistance = SquaredDistance(o->GetTransform().Position(), own);
            }
        }
        RaycastTargetLineOfSight();
        if (LineOfSight) AttackTarget();
    }
    for (const ObjectRef& gone : TargetsToRemove) {
        auto& list = Targets.Entries();
        if (auto it = std::find(list.begin(), list.end(), gone); it != list.end()) list.erase(it);
    }

    // TargetMain may date from an earlier pass, so it is measured again: at 70 m, 4900 exceeds
    // 3600 and the choice is dropped, which makes the next test call StopAttack.
    if (const Object* main = TargetMain.Get(); main && SquaredDistance(main->GetTransform().Position(), own) > FightRangeSqr)
        TargetMain = {};
    if (!TargetMain || !LineOfSight) StopAttack();
}

// A ray from eye height to the target's chest; without a hit the last answer stands.
void OfficerAI::RaycastTargetLineOfSight() {
    const Object* target = TargetMain.Get();
    if (!target) return;
    const Transform& own = GetTransform();
    const Transform& aim = target->GetTransform();
    const Vector3 origin = own.Position() + own.Up() * 1.6f;
    const Vector3 way = aim.Position() + aim.Up() * 1.f - origin;
    if (!Physics::Raycast(origin, way, RaycastTargetHit, LineOfSightRange)) return;
    static const std::string north = "SoldierN", south = "SoldierS", player = "Player";
    static const std::string none;
    // The tag of whatever the ray met decides, so another enemy standing in between also counts as
    // sight. The static none gives the reference a lasting string to bind to when the hit has no
    // object.
    const std::string& tag = RaycastTargetHit.HitObject ? RaycastTargetHit.HitObject->Tag : none;
    LineOfSight = tag == (Faction == 1 ? north : south) || tag == player;
}

// d is a squared distance: 9 is 3 m, 5 about 2.24 m, 25 is 5 m.
void OfficerAI::AttackTarget() {
    Object* target = TargetMain.Get();
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body) return;
    if (!Living(target)) {                     // left for the end of the pass, not chased now
        TargetsToRemove.push_back(TargetMain);
        return;
    }
    const float d = TargetDistance;
    if (IsPlayer(*target)) {
        // At 4 m, d is 16: within 25, so the player gets the sabre, but above 5, so a soldier at
        // that distance gets the pistol. A flag bearer uses the pistol however near the target is.
        if (d > SabreReachPlayerSqr || body->FlagBearer) {
            body->Opmode2();
            Invoke("FirePistol", 1.f);
            PistolOut(true);
            if (Random::Value() > 0.5f) Cry(true);
        } else {
            SaberAttack();
        }
        return;
    }
    // Against soldiers and riders an artillerist has only the rammer, and beyond 3 m he does
    // nothing. The player was dealt with above, so even an artillerist meets him with pistol or
    // sabre.
    if (body->Artillerist) {
        if (d < RammerReachSqr) ArtilleristAttack();
        return;
    }
    if (d > SabreReachSqr || body->FlagBearer) {
        body->Opmode2();
        Cry(false);
        Invoke("FirePistol", 1.f);
        PistolOut(true);
    } else {
        SaberAttack();
    }
}

// Away from the player LetsGo takes 60 percent of the draws, and the other 40 are split evenly
// between ShootHim and Fire. At the player those two share all draws.
void OfficerAI::Cry(bool atThePlayer) {
    const SoldierMotor* body = FromSoldierMotor.Get();
    const SoundClips* clips = SoundClips::Instance;
    if (!body || !clips) return;
    if (atThePlayer) {
        PlayOnce(body->MainAudioSource, Random::Value() > 0.5f ? clips->Fire : clips->ShootHim);
    } else if (Random::Value() > 0.4f) {
        PlayOnce(body->MainAudioSource, clips->LetsGo);
    } else {
        PlayOnce(body->MainAudioSource, Random::Value() > 0.5f ? clips->ShootHim : clips->Fire);
    }
}

void OfficerAI::PistolOut(bool out) {
    const SoldierMotor* body = FromSoldierMotor.Get();
    // Drawing needs an artillery officer, holstering anyone at the guns; for others both models
    // stay as they are.
    if (!body || !(out ? body->ArtilleryOfficer : AtTheGuns())) return;
    Show(body->Pistol, out);
    Show(body->BeltPistol, !out);
}

void OfficerAI::StopAttack() {
    SoldierMotor* body = FromSoldierMotor.Get();
    // Only state 2, the firing stance, is ended. An officer marching or at his post keeps both his
    // state and his TargetMain.
    if (!body || body->Opmode != 2) return;
    body->Opmode0();
    body->StopAiming();
    PistolOut(false);
    TargetMain = {};
}

// --- melee ---------------------------------------------------------------------------------------

void OfficerAI::SaberAttack() {
    // Flag, animation and hit trigger are switched on together, and StopSaberAttack takes them
    // back 1 s later; anything added here has to be undone there.
    SoldierMotor* body = FromSoldierMotor.Get();
    if (!body) return;
    if (body->ArtilleryOfficer) Show(body->Saber, true);
    SetAnimatorBool(*body, "Saber", true);
    body->SaberAttack = true;
    Show(SaberDmgCol, true);
    Invoke("StopSaberAttack", 1.f);
}

void OfficerAI::StopSaberAttack() {
    SoldierMotor* body = FromSoldierMotor.Get();
    if (body) {
        SetAnimatorBool(*body, "Saber", false);
        body->SaberAttack = false;
        if (body->ArtilleryOfficer) Show(body->Saber, false);
    }
    // Stands outside the body test so that the hit trigger goes off even when the body is gone.
    Show(SaberDmgCol, false);
}

void OfficerAI::ArtilleristAttack() {
    if (SoldierMotor* body = FromSoldierMotor.Get()) SetAnimatorBool(*body, "ArtilleristAttack", true);
    Show(RammerToolDmgCol, true);
    Invoke("StopArtilleristAttack", 1.f);
}

void OfficerAI::StopArtilleristAttack() {
    if (SoldierMotor* body = FromSoldierMotor.Get()) SetAnimatorBool(*body, "ArtilleristAttack", false);
    Show(RammerToolDmgCol, false);
}

// --- the pistol ----------------------------------------------------------------------------------

void OfficerAI::FirePistol() {
    SoldierMotor* body = FromSoldierMotor.Get();
    // A shot scheduled before his death is never fired.
    if (!body || body->Dead || !body->Aiming) return;
    RaycastTargetLineOfSight();
    // One pass can schedule FirePistol several times, once for each attack that chose the pistol.
    // Cancelling by name drops those still waiting, so they do not follow this shot with more.
    CancelInvoke("FirePistol");

    if (AudioSource* source = body->MusketAudioSource.Get(); source && source->IsActiveAndEnabled()) {
        source->Pitch = Random::Range(0.98f, 1.f);
        if (const SoundClips* clips = SoundClips::Instance) PlayOnce(body->MusketAudioSource, clips->MusketSpringfieldFire);
    }

    const Object* pistol = body->Pistol.Get();
    const Transform& muzzle = pistol ? pistol->GetTransform() : GetTransform();
    const Vector3 spread(Random::Range(-0.6f, 0.6f), Random::Range(-0.6f, 0.6f), Random::Range(-0.6f, 0.6f));
    // The spread turns the round itself, and the force below follows the round's own forward, so
    // the shot flies the way the round points.
    const Quaternion rotation = muzzle.Rotation() * Math::Euler(spread);
    Object* round = MusketProjectilePrefab ? Instantiate(MusketProjectilePrefab, muzzle.Position() + muzzle.Forward(), rotation)
                                           : nullptr;
    MusketProjectile = round;
    if (round) {
        round->SetLayer(Soviet ? SideTwoBulletLayer : SideOneBulletLayer);
        round->SetActive(true);
        // The leading :: is needed because inside the class MusketProjectile names the ObjectRef
        // member, which hides the component type.
        if (::MusketProjectile* bullet = round->GetComponent<::MusketProjectile>(); bullet && CommandedByPlayer)
            bullet->ShotBySoldierUnderCommand = true;
        if (Rigidbody* rb = round->GetComponent<Rigidbody>()) rb->AddForce(round->GetTransform().Forward() * PistolForce);
    }

    Show(body->MusketFireSmoke, true);
    Show(body->MusketFireParticles, true);
    Show(body->MusketSmokeCloudParticles, true);
    Invoke("PistolSmokeParticleOff", 2.f);
    Invoke("PistolFireParticleOff", 1.f);
    Invoke("PistolSmokeCloudParticleOff", 5.f);
}

void OfficerAI::PistolSmokeParticleOff() {
    const SoldierMotor* body = FromSoldierMotor.Get();
    if (!body) return;
    Show(body->MusketFireSmoke, false);
    if (Random::Value() < 0.5f && SoundClips::Instance) PlayOnce(body->MainAudioSource, SoundClips::Instance->CommenceFiring);
}

void OfficerAI::PistolFireParticleOff() {
    if (const SoldierMotor* body = FromSoldierMotor.Get()) Show(body->MusketFireParticles, false);
}

void OfficerAI::PistolSmokeCloudParticleOff() {
    if (const SoldierMotor* body = FromSoldierMotor.Get()) Show(body->MusketSmokeCloudParticles, false);
}
