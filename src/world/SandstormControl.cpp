/*
 * Moves the storm every frame along its own forward axis, while a routine ages it every two
 * seconds, measures its distance to the player and then decides whether it ends or hurries. The
 * heading is set once at the start, so the storm does not follow a player who moves. Measuring
 * comes before deciding because the decision reads the stored distance.
 */
#include "world/SandstormControl.h"

#include <algorithm>
#include <cmath>

#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "world/SandstormManager.h"

namespace {
constexpr float CheckPeriod = 2.f;             // seconds
constexpr float MinimumAge = 120.f, HurryAge = 180.f;
constexpr float GoneRangeSqr = 250000.f;       // 500 m
} // namespace

void SandstormControl::OnStart() {
    StartRoutine("MainTimer");
    Speed = Random::Range(0.2f, 0.3f);
    const Object* player = PlayerMotor::Player.Get();
    if (!player) return;
    const Vector3 d = player->GetTransform().Position() - GetTransform().Position();
    // With the player straight above or below there is no level direction, and the storm keeps the
    // rotation it has.
    if (d.x == 0.f && d.z == 0.f) return;
    // Yaw counts from the z axis, hence x first: a player due +x gives 90 degrees.
    GetTransform().SetRotation(Math::Euler({0.f, glm::degrees(std::atan2(d.x, d.z)), 0.f}));
}

void SandstormControl::OnFrame() {
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + t.Forward() * (Speed * 30.f * Time::DeltaTime()));
}

Routine SandstormControl::MainTimer() {
    for (;;) {
        co_await Wait(CheckPeriod);
        TimeSinceSpawn += CheckPeriod;
        SetPlayerRange();
        StopSandstormCheck();
    }
}

void SandstormControl::SetPlayerRange() {
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    DistanceToPlayerSqr = glm::dot(d, d);
}

void SandstormControl::StopSandstormCheck() {
    // Age must count too: a storm set off 600 m away is past the range at its first check.
    if (TimeSinceSpawn > MinimumAge && DistanceToPlayerSqr > GoneRangeSqr) {
        if (SandstormManager* storms = SandstormManager::Instance) {
            auto& live = storms->Sandstorms;
            if (auto it = std::find(live.begin(), live.end(), ObjectRef(&GetObject())); it != live.end()) live.erase(it);
        }
        Destroy(&GetObject());
        return;
    }
    // Speed 0.25 is 7.5 m/s; the check at 182 s makes it 15, the next one 30.
    if (TimeSinceSpawn > HurryAge) Speed *= 2.f;
}

void SandstormControl::Describe(TypeInfo<SandstormControl>& t) {
    t.Field("Speed", &SandstormControl::Speed)
        .Field("DistanceToPlayerSqr", &SandstormControl::DistanceToPlayerSqr)
        .Field("TimeSinceSpawn", &SandstormControl::TimeSinceSpawn);
    t.Method("SetPlayerRange", &SandstormControl::SetPlayerRange).Method("StopSandstormCheck", &SandstormControl::StopSandstormCheck);
    t.Routine("MainTimer", &SandstormControl::MainTimer);
}

REGISTER_COMPONENT(SandstormControl);
