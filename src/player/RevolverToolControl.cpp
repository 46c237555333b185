/*
 * Fires the revolver and the flares and times the revolver's cocking and reloading. FireRevolver
 * refreshes accuracy and reload time from the skills, spends a chamber and lets Launch make the
 * bullet; FireFlare shares Launch. With rounds left, RevolverNotReady leads to RevolverReady a
 * second later; with none, the reload button appears and the revolver stays unready until
 * StartReloadingAllShots has led to AllShotsReloaded. Delayed steps go through Invoke by name, so
 * those strings must match the methods.
 */
#include "player/RevolverToolControl.h"

#include <algorithm>

#include "artillery/RocketProjectile.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/SoundClips.h"
#include "infantry/MusketProjectile.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/SkillManager.h"

RevolverToolControl* RevolverToolControl::Instance = nullptr;
RevolverToolControl* RevolverToolControl::FlarePistolInstance = nullptr;

namespace {

constexpr int SideOneBulletLayer = 17;
constexpr int SideTwoBulletLayer = 18;
constexpr float BulletForce = 850.f, FlareForce = 20000.f;

bool Soviet() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

template <typename T> void ShowButton(const Ref<T>& button, bool shown) {
    if (button) button->GetObject().SetActive(shown);
}

// Revolver and flare share the musket's sound source on the player. PlayOneShot lets a new report
// overlap the last instead of cutting it off.
void PlayShot() {
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor || !motor->MusketAudioSource || !SoundClips::Instance) return;
    motor->MusketAudioSource->PlayOneShot(SoundClips::Instance->MusketSpringfieldFire);
}

} // namespace

// A flare control never touches Instance, so the two can be created in either order without one
// displacing the other.
void RevolverToolControl::OnCreate() {
    if (FlarePistol) FlarePistolInstance = this;
    else Instance = this;
}

void RevolverToolControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (FlarePistolInstance == this) FlarePistolInstance = nullptr;
}

void RevolverToolControl::OnStart() {
    if (GameMainUI* hud = GameMainUI::Instance) {
        Show(hud->RevolverTextsUnion, Soviet());
        Show(hud->RevolverTextsCSA, !Soviet());
    }
    // Fills the chambers for his side, replacing the default of 6, and leaves the revolver ready
    // with its fire button shown.
    AllShotsReloaded();
    // The unskilled times; FireRevolver works them out again with the Reload skill.
    ReloadTime = Soviet() ? 12.f : 18.f;
}

void RevolverToolControl::OnFrame() {
    const PlayerMotor* motor = PlayerMotor::Instance;
    // While he aims nothing is written, so the animator keeps the last walking speed.
    if (!motor || motor->Aiming || !RevolverAnimator) return;
    // A fifth of his speed, held in range: speed 5 gives 1.0, while standing still gives 0.4, so
    // the walk animation never stops dead.
    RevolverAnimator->SetFloat("WalkSpeed", std::clamp(motor->Speed * 0.2f, 0.4f, 10.f));
}

bool RevolverToolControl::FireRevolver() {
    // Without a SkillManager both skills count as zero, which gives the widest spread and the
    // longest reload.
    const float revolver = SkillManager::Instance ? SkillManager::Instance->Revolver : 0.f;
    const float reload = SkillManager::Instance ? SkillManager::Instance->Reload : 0.f;
    // Skill narrows the spread in a straight line: 0 gives 2.5 degrees, 50 gives 1.75 and 100
    // gives 1.0.
    RevolverAccuracy = 2.5f - 0.015f * revolver;
    // A Reload skill of 50 takes 12 s down to 10 and 18 s down to 15. Set before the refusal
    // below, so a press that fires nothing still updates the time the next reload will use.
    ReloadTime = Soviet() ? 12.f - 0.04f * reload : 18.f - 0.06f * reload;
    if (ShotsLoaded <= 0 || !ReadyToFire) return false;
    PlayShot();
    --ShotsLoaded;
    Object* shot = Launch(BulletPrefab, BulletForce);
    if (MusketProjectile* bullet = shot ? shot->GetComponent<MusketProjectile>() : nullptr) {
        bullet->ShotByPlayer = true;
        bullet->ShotByPlayerRevolver = true;
    }
    // Cleared for both outcomes. From six chambers the first five shots are followed by cocking;
    // the sixth starts no timer, and only a finished reload makes the revolver ready again.
    ReadyToFire = false;
    if (ShotsLoaded < 1) ReloadButtonOn();
    else RevolverNotReady();
    return true;
}

Object* RevolverToolControl::Launch(const TemplateRef& source, float force) {
    if (!source) return nullptr;
    const Transform& muzzle = GetTransform();
    // Starting a unit ahead and slightly low keeps the shot clear of the control's own position.
    const Vector3 at = muzzle.Position() + muzzle.Forward() - 0.08f * muzzle.Up();
    // Each axis gets its own error between plus and minus RevolverAccuracy. Flares use it too,
    // with the value left by the last revolver press or the default 2.5.
    const Vector3 spread(Random::Range(-RevolverAccuracy, RevolverAccuracy), Random::Range(-RevolverAccuracy, RevolverAccuracy),
                         Random::Range(-RevolverAccuracy, RevolverAccuracy));
    // Multiplied on the right, the spread turns about the muzzle's own axes, whichever way he
    // faces.
    Object* made = Instantiate(source, at, muzzle.Rotation() * Math::Euler(spread));
    if (!made) return nullptr;
    Bullet = made;
    // The layer goes on before the object is switched on, so a shot made from an inactive template
    // does not start out on the wrong layer.
    made->SetLayer(Soviet() ? SideTwoBulletLayer : SideOneBulletLayer);
    made->SetActive(true);
    if (Rigidbody* body = made->GetComponent<Rigidbody>()) {
        body->WakeUp();
        // The push follows the shot's own forward, which already holds the spread; the muzzle's
        // forward would send every shot dead straight.
        body->AddForce(made->GetTransform().Forward() * force, ForceMode::Force);
    }
    for (const ObjectRef* effect : {&RevolverSmokeParticles, &RevolverSmokeLingerParticles, &RevolverFireParticles}) {
        // Switching off and on again restarts an effect still running from the shot before;
        // switching on alone would leave it as it is.
        Show(*effect, false);
        Show(*effect, true);
    }
    Invoke("InvokeRevolverFireParticlesOff", 0.8f);
    Invoke("InvokeRevolverSmokeLingerParticlesOff", 5.f);
    return made;
}

// Spends no chamber and waits for no cocking: a flare leaves whatever the revolver's state.
void RevolverToolControl::FireFlare() {
    PlayShot();
    Object* flare = Launch(FlarePrefab, FlareForce);
    if (RocketProjectile* rocket = flare ? flare->GetComponent<RocketProjectile>() : nullptr) rocket->ShotByPlayer = true;
}

void RevolverToolControl::RevolverNotReady() {
    // Tells the motor he is busy for the second of cocking; RevolverReady takes it back.
    if (PlayerMotor::Instance) PlayerMotor::Instance->ReloadingRevolver = true;
    Invoke("RevolverReady", 1.f);
}

// The common end of cocking and reloading. It brings back the fire button that the reload steps
// hid.
void RevolverToolControl::RevolverReady() {
    if (PlayerMotor::Instance) PlayerMotor::Instance->ReloadingRevolver = false;
    if (GameMainUI::Instance) ShowButton(GameMainUI::Instance->RevolverFireButton, true);
    ReadyToFire = true;
}

void RevolverToolControl::ReloadButtonOn() {
    if (GameMainUI* hud = GameMainUI::Instance) {
        ShowButton(hud->RevolverReloadButton, true);
        ShowButton(hud->RevolverFireButton, false);
    }
}

void RevolverToolControl::ReloadButtonOff() {
    if (GameMainUI* hud = GameMainUI::Instance) {
        ShowButton(hud->RevolverReloadButton, false);
        // Both buttons go, so neither can be pressed while the reload runs; RevolverReady brings
        // the fire button back.
        ShowButton(hud->RevolverFireButton, false);
    }
}

void RevolverToolControl::StartReloadingAllShots() {
    ReloadButtonOff();
    // The chambers stay as they are until the delay is over and are then filled all at once, not
    // round by round.
    Invoke("AllShotsReloaded", ReloadTime);
}

void RevolverToolControl::AllShotsReloaded() {
    ShotsLoaded = Soviet() ? 6 : 9;
    RevolverReady();
}

void RevolverToolControl::InvokeRevolverFireParticlesOff() { Show(RevolverFireParticles, false); }
void RevolverToolControl::InvokeRevolverSmokeLingerParticlesOff() { Show(RevolverSmokeLingerParticles, false); }

void RevolverToolControl::Describe(TypeInfo<RevolverToolControl>& t) {
    t.Field("FlarePistol", &RevolverToolControl::FlarePistol)
        .Field("RevolverAnimator", &RevolverToolControl::RevolverAnimator)
        .Field("BulletPrefab", &RevolverToolControl::BulletPrefab)
        .Field("FlarePrefab", &RevolverToolControl::FlarePrefab)
        .Field("Bullet", &RevolverToolControl::Bullet)
        .Field("RevolverSmokeParticles", &RevolverToolControl::RevolverSmokeParticles)
        .Field("RevolverSmokeLingerParticles", &RevolverToolControl::RevolverSmokeLingerParticles)
        .Field("RevolverFireParticles", &RevolverToolControl::RevolverFireParticles)
        .Field("ReloadTime", &RevolverToolControl::ReloadTime)
        .Field("ReadyToFire", &RevolverToolControl::ReadyToFire)
        .Field("ShotsLoaded", &RevolverToolControl::ShotsLoaded)
        .Field("RevolverAccuracy", &RevolverToolControl::RevolverAccuracy);
    // Every method named in an Invoke call is listed here under that same string; rename both
    // together.
    t.Method("RevolverNotReady", &RevolverToolControl::RevolverNotReady)
        .Method("RevolverReady", &RevolverToolControl::RevolverReady)
        .Method("ReloadButtonOn", &RevolverToolControl::ReloadButtonOn)
        .Method("ReloadButtonOff", &RevolverToolControl::ReloadButtonOff)
        .Method("StartReloadingAllShots", &RevolverToolControl::StartReloadingAllShots)
        .Method("AllShotsReloaded", &RevolverToolControl::AllShotsReloaded)
        .Method("FireFlare", &RevolverToolControl::FireFlare)
        .Method("InvokeRevolverFireParticlesOff", &RevolverToolControl::InvokeRevolverFireParticlesOff)
        .Method("InvokeRevolverSmokeLingerParticlesOff", &RevolverToolControl::InvokeRevolverSmokeLingerParticlesOff);
}

REGISTER_COMPONENT(RevolverToolControl);
