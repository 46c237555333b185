/*
 * Fires, reloads and switches the player's long arms, and times their muzzle effects and melee
 * colliders. The active tool number in PlayerTools picks a shot's sound, push and loaded flag.
 * ReadyToFire gates FireMusket: a single-shot weapon clears it on firing, and MusketReloadTimer,
 * queued by RifleReload or MusketReload, sets it again. RifleChange reads the flag of the tool now
 * active, so ActiveTool must be changed before it is called. A fired bullet moves from the pool's
 * ready list to its fired list, and the delayed steps run through Invoke by method name.
 */
#include "player/MusketToolControl.h"

#include <algorithm>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "infantry/AmmoPoolMG.h"
#include "infantry/MusketProjectile.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/TrailRenderer.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "player/SkillManager.h"

MusketToolControl* MusketToolControl::Instance = nullptr;

namespace {

constexpr int SideOneBulletLayer = 17;
constexpr int SideTwoBulletLayer = 18;

template <typename T> void ShowButton(const Ref<T>& button, bool shown) {
    if (button) button->GetObject().SetActive(shown);
}

// Without a GameManager this is false, so the player is treated as being on the other side.
bool Soviet() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

int ActiveTool() { return PlayerTools::Instance ? PlayerTools::Instance->ActiveTool : 0; }

// Takes a pointer to a SoundClips member rather than a clip, so the clip is read only once the
// SoundClips instance is known to exist. The small random range keeps repeated shots from sounding
// identical.
void PlayShot(ClipRef SoundClips::*clip) {
    if (!SoundSources2D::Instance || !SoundClips::Instance) return;
    SoundSources2D::Instance->PlaySound(SoundClips::Instance->*clip, 0.8f, Random::Range(0.98f, 1.f));
}

// Tools without a case of their own, the rifle (4) and sniper rifle (7) among them, get the single
// rifle shot.
ClipRef SoundClips::*ShotClip(int tool) {
    switch (tool) {
    // ... tool 8 plays SuomiKp31Burst3xShort while the submachine-gun panel (SuomiKP31UI) is shown;
    // that panel comes with the automatic weapons
    case 8: return &SoundClips::DP27Burst3XLong;
    case 9: return &SoundClips::RocketFlight;
    case 10: return &SoundClips::DP27Burst3XLong;
    case 11: return &SoundClips::SuomiKp31Burst3xShort;
    default: return &SoundClips::MosinNagantSingleShot;
    }
}

// Decides two things in FireMusket: whether the weapon stays ready after a shot, and which muzzle
// effects it shows.
bool Automatic(int tool) { return tool == 8 || tool == 10 || tool == 11; }

float PushForce(int tool) {
    switch (tool) {
    case 7: return 1150.f;
    case 10: return 1200.f;
    default: return 1000.f;
    }
}

// The player's bullet pool's first bullet that still exists, or none.
MusketProjectile* FirstReadyBullet(AmmoPoolMG& pool) {
    // Bullets that no longer exist are dropped first, so the front entry is a live one. FireMusket
    // relies on this when it erases the front of the list.
    DropMissing(pool.ProjectilesReady);
    return pool.ProjectilesReady.empty() ? nullptr : pool.ProjectilesReady.front().Get();
}

} // namespace

void MusketToolControl::OnCreate() { Instance = this; }

void MusketToolControl::OnDestroy() {
    // The check keeps a newer instance registered if an older one is destroyed after it.
    if (Instance == this) Instance = nullptr;
}

void MusketToolControl::OnStart() {
    // Every weapon starts loaded, so no reload is needed before the first shot. Below, only the
    // magazines of the player's own side are filled.
    ReadyToFire = MusketReadyToFire = SniperReadyToFire = RepeaterReadyToFire = true;
    if (Soviet()) {
        RepeaterAmmunition = 16;
        AmmoInMagazineSMG = MagazineCapacitySMG;
        AmmoInMagazinePPSH41 = MagazineCapacityPPSH41;
    } else {
        RepeaterAmmunition = 7;
        AmmoInMagazineMG = MagazineCapacityMG;
        AmmoInMagazineMG42 = MagazineCapacityMG42;
    }
}

void MusketToolControl::OnFrame() {
    const PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor || motor->Aiming || !MusketAnimator) return;
    // The walking speed is scaled by 0.2 and clamped: standing still gives 0.4, a speed of 5 gives
    // 1, and from 50 up it stays at 10. While he aims, the last value set remains.
    MusketAnimator->SetFloat("Speed", std::clamp(motor->Speed * 0.2f, 0.4f, 10.f));
}

void MusketToolControl::FireMusket() {
    if (!ReadyToFire) return;
    AmmoPoolMG* pool = AmmoPoolMG::Instance;
    if (!pool) {
        Log::ProgrammingError("MusketToolControl.FireMusket: the scene has no AmmoPoolMG");
        return;
    }
    // A dry pool fires nothing: no sound, no smoke, and the weapon stays loaded.
    MusketProjectile* bullet = FirstReadyBullet(*pool);
    if (!bullet) {
        Log::Write("MusketToolControl.FireMusket: the player's bullet pool is empty; no shot");
        return;
    }

    const int tool = ActiveTool();
    PlayShot(ShotClip(tool));
    // The bolt is heard 0.6 s after the shot, and only for the two bolt-action tools.
    if (tool == 4 || tool == 7) Invoke("BoltSound", 0.6f);

    RefMusketProjectile = bullet;
    // The owner is marked before the bullet is launched and activated further down, so it is
    // already known as the player's when it goes live.
    bullet->ShotByPlayer = true;
    // The bullet came from the front of this list, so the front is what is removed. Nothing
    // between the lookup and this line may reorder the list.
    pool->ProjectilesReady.erase(pool->ProjectilesReady.begin());
    pool->ProjectilesFired.push_back(bullet);
    bullet->ReadyForAmmoPool = false;
    bullet->ProjectileFiredAmmoPoolPlayer();
    if (bullet->TrailRenderer) bullet->TrailRenderer->SetEnabled(true);
    Object& shot = bullet->GetObject();
    // The layer is set before SetActive, so the bullet does not become active on the layer of an
    // earlier use.
    shot.SetLayer(Soviet() ? SideTwoBulletLayer : SideOneBulletLayer);
    shot.SetActive(true);

    const Transform& muzzle = GetTransform();
    const Vector3 at = muzzle.Position() + muzzle.Forward();
    if (Rigidbody* body = bullet->ProjectileRigidbody.Get()) {
        // The order matters: the push below follows the bullet's own forward direction, so it must
        // first be turned to the muzzle's rotation.
        body->Teleport(at, muzzle.Rotation());
        body->WakeUp();
        body->AddForce(shot.GetTransform().Forward() * PushForce(tool), ForceMode::Force);
    } else {
        // Without a rigidbody the bullet is only placed at the muzzle; no push is given here.
        shot.GetTransform().SetPositionAndRotation(at, muzzle.Rotation());
    }
    // The loaded state is kept apart from ReadyToFire so that RifleChange can tell, when a weapon
    // is taken up again, whether it still holds its round.
    if (tool == 7) SniperReadyToFire = false;
    else if (!Automatic(tool)) MusketReadyToFire = false;

    if (Automatic(tool)) {
        // Switching the flash off and on again restarts it, even if the previous shot's is still
        // showing. The automatic branch returns with ReadyToFire untouched, so the next shot needs
        // no reload.
        Show(MusketSmokeLingerParticles, false);
        Show(MusketFireParticles, false);
        Show(MusketFireParticles, true);
        Invoke("InvokeMusketFireParticlesOff", 0.1f);
        return;
    }
    // A single-shot weapon is blocked from here until a reload ends or RifleChange finds a loaded
    // weapon in hand.
    ReadyToFire = false;
    Show(MusketSmokeParticles, true);
    Show(MusketSmokeLingerParticles, true);
    Show(MusketFireParticles, true);
    // The effects end one after another: flash after 1 s, smoke after 2 s, lingering smoke after 5
    // s.
    Invoke("InvokeMusketSmokeParticlesOff", 2.f);
    Invoke("InvokeMusketFireParticlesOff", 1.f);
    Invoke("InvokeMusketSmokeLingerParticlesOff", 5.f);
}

void MusketToolControl::RifleReload() {
    if (PlayerMotor::Instance) PlayerMotor::Instance->ReloadingMusket = true;
    ReloadTime = Random::Range(1.f, 1.1f);
    // The delay is the same ReloadTime just stored, so the field matches the reload that is
    // running.
    Invoke("MusketReloadTimer", ReloadTime);
}

void MusketToolControl::MusketReload() {
    if (PlayerMotor::Instance) PlayerMotor::Instance->ReloadingMusket = true;
    const float skill = SkillManager::Instance ? SkillManager::Instance->Reload : 0.f;
    // With a Reload skill of 50 both ends drop by 1 s, giving 5 to 7 s. Without a SkillManager the
    // skill counts as 0.
    ReloadTime = Random::Range(6.f - 0.02f * skill, 8.f - 0.02f * skill);
    // The animation speed is the inverse of the duration, so a 5 s reload sets 0.2 and a slower
    // reload plays slower. Both animators get the same value, which keeps man and ramrod in step.
    for (const Ref<Animator>* animator : {&MusketAnimator, &RamRodAnimator})
        if (*animator) (*animator)->SetFloat("ReloadSpeed", 1.f / ReloadTime);
    Invoke("MusketReloadTimer", ReloadTime);
}

// Ends either kind of reload: frees the player, brings back the fire button and marks the weapon
// loaded.
void MusketToolControl::MusketReloadTimer() {
    if (PlayerMotor::Instance) PlayerMotor::Instance->ReloadingMusket = false;
    if (GameMainUI::Instance) ShowButton(GameMainUI::Instance->MusketFireButton, true);
    ReadyToFire = true;
    switch (ActiveTool()) {
    case 4: MusketReadyToFire = true; break;
    case 7: SniperReadyToFire = true; break;
    case 8: RepeaterReadyToFire = true; break;
    // Other tools have no loaded flag of their own; for them the shared ReadyToFire set above is
    // enough.
    default: break;
    }
}

void MusketToolControl::RifleChange() {
    bool loaded = false;
    switch (ActiveTool()) {
    case 4: loaded = MusketReadyToFire; break;
    case 7: loaded = SniperReadyToFire; break;
    case 8: loaded = RepeaterReadyToFire; break;
    // Tools without a loaded flag leave ReadyToFire and both buttons as they were.
    default: return;
    }
    if (loaded) ReadyToFire = true;
    if (GameMainUI* hud = GameMainUI::Instance) {
        // Exactly one of the two is offered: fire for a loaded weapon, reload for an empty one.
        ShowButton(hud->MusketFireButton, loaded);
        ShowButton(hud->MusketReloadButton, !loaded);
    }
}

void MusketToolControl::MusketMeleeAttack() {
    Show(MusketMeleeAttackCol, true);
    // The butt can hit for half a second; the delayed call then hides its collider.
    Invoke("MusketMeleeAttackColDisable", 0.5f);
}

void MusketToolControl::MusketMeleeAttackColDisable() { Show(MusketMeleeAttackCol, false); }

namespace {
// Does nothing if the reference is empty or its object has no capsule.
void SetBayonetRadius(const ObjectRef& collider, float radius) {
    if (CapsuleCollider* capsule = collider ? collider->GetComponent<CapsuleCollider>() : nullptr) capsule->Radius = radius;
}
bool Mounted() { return PlayerMotor::Instance && PlayerMotor::Instance->Mounted; }
} // namespace

// Wider from the saddle, so that a rider reaches men on foot.
void MusketToolControl::MusketBayonetAttack() {
    Show(MusketBayonetAttackCol, true);
    // On foot the capsule keeps the radius it already has.
    if (Mounted()) SetBayonetRadius(MusketBayonetAttackCol, 0.5f);
    Invoke("MusketBayonetAttackColDisable", 0.8f);
}

void MusketToolControl::MusketBayonetAttackColDisable() {
    if (Mounted()) SetBayonetRadius(MusketBayonetAttackCol, 0.1f);
    Show(MusketBayonetAttackCol, false);
}

// A method of its own so that FireMusket can delay it by name.
void MusketToolControl::BoltSound() { PlayShot(&SoundClips::MosinNagantSingleBolt); }

// These three are the delayed ends of the effects FireMusket switches on.
void MusketToolControl::InvokeMusketSmokeParticlesOff() { Show(MusketSmokeParticles, false); }
void MusketToolControl::InvokeMusketFireParticlesOff() { Show(MusketFireParticles, false); }
void MusketToolControl::InvokeMusketSmokeLingerParticlesOff() { Show(MusketSmokeLingerParticles, false); }

void MusketToolControl::Describe(TypeInfo<MusketToolControl>& t) {
    t.Field("MusketAnimator", &MusketToolControl::MusketAnimator)
        .Field("RamRodAnimator", &MusketToolControl::RamRodAnimator)
        .Field("RefMusketProjectile", &MusketToolControl::RefMusketProjectile)
        .Field("MusketSmokeParticles", &MusketToolControl::MusketSmokeParticles)
        .Field("MusketSmokeLingerParticles", &MusketToolControl::MusketSmokeLingerParticles)
        .Field("MusketFireParticles", &MusketToolControl::MusketFireParticles)
        .Field("ReadyToFire", &MusketToolControl::ReadyToFire)
        .Field("MusketReadyToFire", &MusketToolControl::MusketReadyToFire)
        .Field("SniperReadyToFire", &MusketToolControl::SniperReadyToFire)
        .Field("RepeaterReadyToFire", &MusketToolControl::RepeaterReadyToFire)
        .Field("AmmoInMagazineSMG", &MusketToolControl::AmmoInMagazineSMG)
        .Field("AmmoInMagazineMG", &MusketToolControl::AmmoInMagazineMG)
        .Field("AmmoInMagazinePPSH41", &MusketToolControl::AmmoInMagazinePPSH41)
        .Field("AmmoInMagazineMG42", &MusketToolControl::AmmoInMagazineMG42)
        .Field("MagazineCapacitySMG", &MusketToolControl::MagazineCapacitySMG)
        .Field("MagazineCapacityMG", &MusketToolControl::MagazineCapacityMG)
        .Field("MagazineCapacityPPSH41", &MusketToolControl::MagazineCapacityPPSH41)
        .Field("MagazineCapacityMG42", &MusketToolControl::MagazineCapacityMG42)
        .Field("MusketMeleeAttackCol", &MusketToolControl::MusketMeleeAttackCol)
        .Field("MusketBayonetAttackCol", &MusketToolControl::MusketBayonetAttackCol)
        .Field("RamRod", &MusketToolControl::RamRod)
        .Field("RepeaterAmmunition", &MusketToolControl::RepeaterAmmunition)
        .Field("ReloadTime", &MusketToolControl::ReloadTime);
    // The names given to Invoke above are spelled as in this list; a renamed method has to change
    // in both places.
    t.Method("FireMusket", &MusketToolControl::FireMusket)
        .Method("RifleReload", &MusketToolControl::RifleReload)
        .Method("MusketReload", &MusketToolControl::MusketReload)
        .Method("MusketReloadTimer", &MusketToolControl::MusketReloadTimer)
        .Method("RifleChange", &MusketToolControl::RifleChange)
        .Method("MusketMeleeAttack", &MusketToolControl::MusketMeleeAttack)
        .Method("MusketBayonetAttack", &MusketToolControl::MusketBayonetAttack)
        .Method("MusketMeleeAttackColDisable", &MusketToolControl::MusketMeleeAttackColDisable)
        .Method("MusketBayonetAttackColDisable", &MusketToolControl::MusketBayonetAttackColDisable)
        .Method("BoltSound", &MusketToolControl::BoltSound)
        .Method("InvokeMusketSmokeParticlesOff", &MusketToolControl::InvokeMusketSmokeParticlesOff)
        .Method("InvokeMusketFireParticlesOff", &MusketToolControl::InvokeMusketFireParticlesOff)
        .Method("InvokeMusketSmokeLingerParticlesOff", &MusketToolControl::InvokeMusketSmokeLingerParticlesOff);
}

REGISTER_COMPONENT(MusketToolControl);
