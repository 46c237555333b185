/*
 * Runs a balloon from a proximity check once a second and a flight step each frame. CheckArea
 * makes this balloon the manager's active one and opens the panel; PlayerBoarded attaches the
 * player, and DelayedFlight starts the climb. OnFrame rises until FlyBack is set, then sinks and
 * clears both flight flags on landing. StartLocation, taken in OnStart, is the base for both the
 * ceiling and the landing test.
 */
#include "vehicles/BalloonControl.h"

#include <cmath>

#include "frame/GameMainUI.h"
#include "platform/Animator.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "platform/Time.h"
#include "player/PlayerMotor.h"
#include "vehicles/BalloonManager.h"

BalloonControl* BalloonControl::Instance = nullptr;

namespace {
ObjectRef Panel() { return GameMainUI::Instance ? GameMainUI::Instance->BalloonUI : ObjectRef(); }
} // namespace

void BalloonControl::OnCreate() { Instance = this; }

void BalloonControl::OnDestroy() {
    // A balloon made later may have taken Instance over, and the end of an earlier one must not
    // clear it.
    if (Instance == this) Instance = nullptr;
}

void BalloonControl::OnStart() {
    StartLocation = GetTransform().Position();
    StartRoutine("MainTimer");
}

Routine BalloonControl::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        CheckArea();
    }
}

void BalloonControl::CheckArea() {
    const Object* player = PlayerMotor::Player.Get();
    BalloonManager* balloons = BalloonManager::Instance;
    if (!player || !balloons) return;
    const Vector3 d = player->GetTransform().Position() - GetTransform().Position();
    const float r = static_cast<float>(Range);
    // Each axis is tested by itself: with a Range of 5, a player 4 m off on all three axes counts
    // as near, though he is 6.9 m away.
    if (std::fabs(d.x) < r && std::fabs(d.y) < r && std::fabs(d.z) < r) {
        PlayerNear = true;
        balloons->ActiveBalloon = this;
        const bool aboard = PlayerMotor::Instance && PlayerMotor::Instance->InBalloon;
        if (!Shown(Panel()) && !aboard) Show(Panel(), true);
        return;
    }
    PlayerNear = false;
    // Only the active balloon may close the panel; otherwise the check of a distant one would hide
    // it from a player standing at another.
    if (balloons->ActiveBalloon.Get() == this) {
        Show(Panel(), false);
        balloons->ActiveBalloon = nullptr;
    }
}

void BalloonControl::PlayerBoarded() {
    PlayerMotor* player = PlayerMotor::Instance;
    if (!player) return;
    // InBalloon is set in this call, but PlayerInBalloon and the climb come only after these 2 s.
    Invoke("DelayedFlight", 2.f);
    Transform& body = player->GetTransform();
    if (Rigidbody* rb = player->PlayerRigidbody.Get()) rb->UseGravity = false;
    body.SetParent(&GetObject(), false);
    body.SetLocalPosition({0.f, 0.f, 0.f});
    // Kinematic and without gravity, the body is not moved by physics forces and rides along with
    // its parent.
    if (Rigidbody* rb = player->PlayerRigidbody.Get()) rb->IsKinematic = true;
    player->InBalloon = true;
}

void BalloonControl::DelayedFlight() {
    PlayerInBalloon = true;
    FlyBalloon = true;
    OnGround = false;
}

void BalloonControl::SetReturnButtonOn() {}

void BalloonControl::OnFrame() {
    if (!FlyBalloon) return;
    const float dt = Time::DeltaTime();
    Transform& t = GetTransform();
    const Vector3 at = t.Position();
    if (!FlyBack) {
        // At 0.5 m a second the 32 m take about 64 s. At the ceiling both climb and drift stop,
        // while FlyBalloon stays true.
        if (at.y < StartLocation.y + Ceiling)
            t.SetPosition(at + t.Up() * (0.5f * dt) + t.Forward() * Random::Range(0.f, 0.01f) +
                          t.Right() * Random::Range(0.f, 0.005f));
        return;
    }
    if (at.y - StartLocation.y > 0.1f) {
        // Each step takes off a share of what is left, on all axes, so the drift is undone too. At
        // 32 m and a dt of 0.02 the step is 0.256 m, and it shrinks with the height.
        t.SetPosition(at - (at - StartLocation) * (dt * 0.4f));
        return;
    }
    FlyBalloon = FlyBack = false;
    OnGround = true;
    // With the player aboard, the balloon rests where the sink ended, up to 0.1 m above the start.
    if (!PlayerInBalloon) t.SetPosition(StartLocation);
}

void BalloonControl::Describe(TypeInfo<BalloonControl>& t) {
    t.Field("Range", &BalloonControl::Range)
        .Field("PlayerNear", &BalloonControl::PlayerNear)
        .Field("PlayerInBalloon", &BalloonControl::PlayerInBalloon)
        .Field("FlyBalloon", &BalloonControl::FlyBalloon)
        .Field("FlyBack", &BalloonControl::FlyBack)
        .Field("OnGround", &BalloonControl::OnGround)
        .Field("StartLocation", &BalloonControl::StartLocation)
        .Field("BalloonAnimator", &BalloonControl::BalloonAnimator)
        .Field("BaloonMesh", &BalloonControl::BaloonMesh);
    t.Method("CheckArea", &BalloonControl::CheckArea)
        .Method("PlayerBoarded", &BalloonControl::PlayerBoarded)
        .Method("DelayedFlight", &BalloonControl::DelayedFlight)
        .Method("SetReturnButtonOn", &BalloonControl::SetReturnButtonOn);
    t.Routine("MainTimer", &BalloonControl::MainTimer);
}

REGISTER_COMPONENT(BalloonControl);
