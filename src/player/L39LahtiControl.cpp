/*
 * Lets a rifle on the ground notice the player and fire when told to. MainTimer, started in
 * OnStart, runs CheckPlayerNear once a second; that check shows or hides the HUD's near panel and
 * enters this rifle in L39LahtiManager, where the panel's code finds it. Fire makes the shell,
 * pushes it, and shows the flash until FireParticlesDisable. All rifles share the one panel and
 * the one manager entry, so each changes them only under the conditions in CheckPlayerNear.
 */
#include "player/L39LahtiControl.h"

#include <glm/glm.hpp>

#include "artillery/CannonProjectile.h"
#include "frame/GameMainUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/L39LahtiManager.h"
#include "player/PlayerMotor.h"

namespace {
constexpr float CheckPeriod = 1.f;             // seconds
constexpr float ReachSquared = 4.f;            // 2 m
constexpr float Spread = 0.1f;                 // degrees either way about each axis
constexpr float MuzzlePush = 30000.f;
constexpr float FlashTime = 0.1f;              // seconds
} // namespace

void L39LahtiControl::OnStart() { StartRoutine("MainTimer"); }

Routine L39LahtiControl::MainTimer() {
    for (;;) {
        // The wait comes first, so a new rifle makes its first check a second after it starts.
        co_await Wait(CheckPeriod);
        CheckPlayerNear();
    }
}

void L39LahtiControl::CheckPlayerNear() {
    GameMainUI* hud = GameMainUI::Instance;
    L39LahtiManager* manager = L39LahtiManager::Instance;
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    // Squared lengths save the root: at 1.5 m, 2.25 is under 4 and he is near; at exactly 2 m he
    // is not.
    if (glm::dot(d, d) < ReachSquared) {
        PlayerNear = true;
        const PlayerMotor* motor = PlayerMotor::Instance;
        const bool busy = motor && (motor->L39LahtiCarried || motor->L39LahtiOperating);
        // A panel already up is left alone, so a second rifle close by does not take the manager's
        // entry from the first. While he carries or mans a rifle, none is offered.
        if (busy || !hud || Shown(hud->L39LahtiUI)) return;
        Show(hud->L39LahtiUI, true);
        if (manager) manager->ActiveL39Lahti = &GetObject();
        return;
    }
    // PlayerNear still holds the last check's answer here, so a rifle he was not near leaves alone
    // a panel that another one put up.
    if (PlayerNear && hud && Shown(hud->L39LahtiUI)) {
        Show(hud->L39LahtiUI, false);
        // The entry may be another rifle's by now; only this rifle's own is cleared.
        if (manager && manager->ActiveL39Lahti.Get() == &GetObject()) manager->ActiveL39Lahti = ObjectRef();
    }
    PlayerNear = false;
}

void L39LahtiControl::Fire() {
    if (!L39ProjectilePrefab || !BulletSpawnPos) return;
    // Multiplied on the right, the spread turns the shell about the rifle's own axes, wherever it
    // points. The muzzle object gives only the position.
    const Quaternion spread = Math::Euler({Random::Range(-Spread, Spread), Random::Range(-Spread, Spread), Random::Range(-Spread, Spread)});
    Object* shell = Instantiate(L39ProjectilePrefab, BulletSpawnPos->GetTransform().Position(), GetTransform().Rotation() * spread);
    L39Bullet = shell;
    if (shell) {
        if (auto* body = shell->GetComponent<Rigidbody>()) body->AddForce(shell->GetTransform().Forward() * MuzzlePush);
        if (auto* projectile = shell->GetComponent<CannonProjectile>()) projectile->ShotByPlayer = true;
    }
    // Sound and flash follow even when no shell could be made.
    if (SoundSources2D::Instance && SoundClips::Instance) SoundSources2D::Instance->PlaySound(SoundClips::Instance->Bofors40mmFire, 0.7f, 1.2f);
    Show(FireParticles, true);
    // Invoked by the name registered in Describe.
    Invoke("FireParticlesDisable", FlashTime);
}

void L39LahtiControl::FireParticlesDisable() { Show(FireParticles, false); }

void L39LahtiControl::Describe(TypeInfo<L39LahtiControl>& t) {
    t.Field("PlayerNear", &L39LahtiControl::PlayerNear)
        .Field("PlayerOperating", &L39LahtiControl::PlayerOperating)
        .Field("Type", &L39LahtiControl::Type)
        .Field("AimCamera", &L39LahtiControl::AimCamera)
        .Field("L39ProjectilePrefab", &L39LahtiControl::L39ProjectilePrefab)
        .Field("L39Bullet", &L39LahtiControl::L39Bullet)
        .Field("BulletSpawnPos", &L39LahtiControl::BulletSpawnPos)
        .Field("RifleModelName", &L39LahtiControl::RifleModelName)
        .Field("FireParticles", &L39LahtiControl::FireParticles);
    t.Method("CheckPlayerNear", &L39LahtiControl::CheckPlayerNear)
        .Method("Fire", &L39LahtiControl::Fire)
        .Method("FireParticlesDisable", &L39LahtiControl::FireParticlesDisable);
    t.Routine("MainTimer", &L39LahtiControl::MainTimer);
}

REGISTER_COMPONENT(L39LahtiControl);
