#include "world/SandstormManager.h"

#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelStrategyManager.h"

SandstormManager* SandstormManager::Instance = nullptr;

namespace {
constexpr float Step = 10.f;                   // seconds between two decisions
constexpr float QuietTime = 300.f, CertainTime = 1000.f;
constexpr float ChancePerStep = 0.0025f;
constexpr float StartAside = 600.f;            // metres to the player's right
} // namespace

void SandstormManager::OnCreate() { Instance = this; }

void SandstormManager::OnStart() { StartRoutine("MainTimer"); }

void SandstormManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine SandstormManager::MainTimer() {
    for (;;) {
        co_await Wait(Step);
        TimeSinceLastStorm += Step;
        // A storm that went some other way than its end rule (the battle left, its scene gone) no
        // longer holds the next one back.
        std::erase_if(Sandstorms, [](const ObjectRef& storm) { return !storm; });
        const bool flying = PlayerMotor::Instance && PlayerMotor::Instance->Flying;
        if (!flying && StormDue()) StartSandstorm();
    }
}

bool SandstormManager::StormDue() const {
    if (!Sandstorms.empty()) return false;
    if (TimeSinceLastStorm >= CertainTime) return true;
    return TimeSinceLastStorm > QuietTime && Random::Value() < ChancePerStep;
}

void SandstormManager::StartSandstorm() {
    const Object* player = PlayerMotor::Player.Get();
    if (!player) return;
    if (!SandstormPrefab) {
        Log::ProgrammingError("SandstormManager.StartSandstorm: no SandstormPrefab");
        return;
    }
    // A storm is the rebels' cover; without them there is no one to ask and no storm.
    if (!RebelStrategyManager::Instance) {
        if (!rebelsMissingTold) Log::ProgrammingError("SandstormManager.StartSandstorm: no RebelStrategyManager in the scene; no storm starts");
        rebelsMissingTold = true;
        return;
    }
    TimeSinceLastStorm = 0.f;
    const Transform& at = player->GetTransform();
    // A fixed start height, whatever the ground under the player.
    const Vector3 from = Vector3(at.Position().x, 2.f, at.Position().z) + StartAside * at.Right() + 8.f * at.Up();
    Object* storm = Instantiate(SandstormPrefab, from, Quaternion(1.f, 0.f, 0.f, 0.f));
    if (!storm) return;
    Sandstorm = storm;
    Sandstorms.emplace_back(storm);
    RebelStrategyManager::Instance->SandstormAttackChance();
}

void SandstormManager::Describe(TypeInfo<SandstormManager>& t) {
    t.Field("Sandstorms", &SandstormManager::Sandstorms)
        .Field("TimeSinceLastStorm", &SandstormManager::TimeSinceLastStorm)
        .Field("SandstormPrefab", &SandstormManager::SandstormPrefab)
        .Field("Sandstorm", &SandstormManager::Sandstorm);
    t.Method("StartSandstorm", &SandstormManager::StartSandstorm);
    t.Routine("MainTimer", &SandstormManager::MainTimer);
}

REGISTER_COMPONENT(SandstormManager);
