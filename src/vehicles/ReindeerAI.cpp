/*
 * Polls the player's position and switches the reindeer's motor between wandering and approaching
 * him. Each switch also needs a one in five draw, so at a check every 2 s it comes after about 10
 * s on average.
 */
#include "vehicles/ReindeerAI.h"

#include <cmath>

#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "player/PlayerMotor.h"
#include "vehicles/ReindeerMotor.h"

namespace {
constexpr float CheckWait = 2.f;
constexpr float NearBox = 8.f;
} // namespace

// Activated again (the distance switch), it begins its check anew.
void ReindeerAI::OnEnable() {
    // Ends an earlier loop, so two never check side by side.
    StopAllRoutines();
    StartRoutine("CheckPlayerNearTimer");
}

Routine ReindeerAI::CheckPlayerNearTimer() {
    for (;;) {
        co_await Wait(CheckWait);
        CheckPlayerNear();
    }
}

void ReindeerAI::CheckPlayerNear() {
    ReindeerMotor* motor = RefReindeerMotor.Get();
    if (!motor || !PlayerMotor::Instance) return;
    const Vector3 at = GetTransform().Position();
    const Vector3 player = PlayerMotor::PlayerPos;
    // Height is ignored, and the corners reach further: 7 m off on both axes is near, though 9.9 m
    // away.
    if (std::fabs(at.x - player.x) < NearBox && std::fabs(at.z - player.z) < NearBox) {
        PlayerNear = true;
        // Only from mode 0, so an approach under way is not restarted.
        if (motor->Opmode == 0 && Random::Value() > 0.8f) motor->StartOpmode1();
    } else {
        PlayerNear = false;
        if (Random::Value() > 0.8f) motor->Opmode = 0;     // its timers carry on
    }
}

void ReindeerAI::Describe(TypeInfo<ReindeerAI>& t) {
    t.Field("RefReindeerMotor", &ReindeerAI::RefReindeerMotor).Field("PlayerNear", &ReindeerAI::PlayerNear);
    t.Routine("CheckPlayerNearTimer", &ReindeerAI::CheckPlayerNearTimer)
        .Method("CheckPlayerNear", &ReindeerAI::CheckPlayerNear);
}

REGISTER_COMPONENT(ReindeerAI);
