/*
 * Drives an opposing train by writing three fields of its TrainEngine, the throttle, the power's
 * direction and the started flag, which the engine turns into motion in its own frame. Two
 * routines share the work: a slow one decides, a fast one watches the distance from StartPosition.
 * While ReturningToStartPosition is set, or the player drives, both pass their turn.
 */
#include "vehicles/TrainAI.h"

#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "vehicles/TrainEngine.h"

namespace {
constexpr float StartRange = 600.f;
constexpr float ReturnSeconds = 40.f;
constexpr float MaxPowerAI = 0.7f;
} // namespace

void TrainAI::OnStart() {
    TrainEngine* engine = RefTrainEngine.Get();
    if (!engine) return;
    StartPosition = engine->GetTransform().Position();
    // Without a game manager he counts as Soviet, and then trains of faction 1 run; otherwise it
    // is faction 2.
    const bool soviet = !GameManager::Instance || GameManager::Instance->UnionFaction;
    // Only the other side's trains run by themselves; his own stand until he drives them.
    if (engine->Faction != (soviet ? 1 : 2)) return;
    engine->ReversePower = true;
    StartRoutine("MainTimer");
    StartRoutine("MainTimerFast");
}

// Also promises the routines a locomotive: MainTimerFast uses the reference unchecked after it.
bool TrainAI::LeftToItself() const {
    const TrainEngine* engine = RefTrainEngine.Get();
    return engine && !engine->PlayerDriving && !ReturningToStartPosition;
}

void TrainAI::UpdateTrainAI() {
    TrainEngine* engine = RefTrainEngine.Get();
    if (!engine) return;
    // A running train gets power from 0 to 0.7 in three decisions of four and otherwise coasts; a
    // second draw turns the power in 60 of 100. A standing one takes the first draw as an even
    // chance to start.
    const float v = Random::Value();
    if (engine->TrainStarted) {
        engine->SpeedControlAI = v > 0.25f ? Random::Range(0.f, MaxPowerAI) : 0.f;
        if (Random::Value() > 0.4f) engine->ReversePower = !engine->ReversePower;
        return;
    }
    const Object* player = PlayerMotor::Player.Get();
    if (v >= 0.5f || !player) return;
    const Vector3 d = player->GetTransform().Position() - engine->GetTransform().Position();
    if (glm::dot(d, d) < StartRange * StartRange) engine->TrainStarted = true;
}

void TrainAI::StopReturningToStartPosition() {
    ReturningToStartPosition = false;
    // With no power it coasts until MainTimer's next decision.
    if (TrainEngine* engine = RefTrainEngine.Get()) engine->SpeedControlAI = 0.f;
}

Routine TrainAI::MainTimer() {
    for (;;) {
        co_await Wait(static_cast<float>(Random::RangeInclusive(10, 59)));
        if (LeftToItself()) UpdateTrainAI();
    }
}

Routine TrainAI::MainTimerFast() {
    for (;;) {
        co_await Wait(1.f);
        if (!LeftToItself()) continue;
        TrainEngine& engine = *RefTrainEngine.Get();
        const Vector3 d = engine.GetTransform().Position() - StartPosition;
        if (glm::dot(d, d) <= RangeAllowedFromStartPos * RangeAllowedFromStartPos) continue;
        engine.ReversePower = !engine.ReversePower;
        // Keeps the next second's check from reversing the power again while the train is still
        // out of range.
        ReturningToStartPosition = true;
        Invoke("StopReturningToStartPosition", ReturnSeconds);
    }
}

void TrainAI::Describe(TypeInfo<TrainAI>& t) {
    t.Field("RefTrainEngine", &TrainAI::RefTrainEngine)
        .Field("StartPosition", &TrainAI::StartPosition)
        .Field("ReturningToStartPosition", &TrainAI::ReturningToStartPosition)
        .Field("RangeAllowedFromStartPos", &TrainAI::RangeAllowedFromStartPos);
    t.Method("UpdateTrainAI", &TrainAI::UpdateTrainAI).Method("StopReturningToStartPosition", &TrainAI::StopReturningToStartPosition);
    t.Routine("MainTimer", &TrainAI::MainTimer).Routine("MainTimerFast", &TrainAI::MainTimerFast);
}

REGISTER_COMPONENT(TrainAI);
