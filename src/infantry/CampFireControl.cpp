/*
 * Runs a campfire from lighting to removal on two kinds of clock. Delayed calls carry it through
 * its stages, StartFire to StopFire to SelfDestruct, while two endless routines warm the player
 * and pulse the detection trigger. The routines are not stopped when the flames go out, so they
 * work on until the object is destroyed, 190 s after the start.
 */
#include "infantry/CampFireControl.h"

#include <algorithm>

#include "frame/TimeManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"

namespace {

constexpr float BurnSeconds = 180.f;
constexpr float AshesSeconds = 10.f;
constexpr float WarmingDistanceSqr = 20.f;     // about 4.5 m

// The night as the clock has it when the fire is lit: late evening or small hours.
bool Night() {
    const TimeManager* clock = TimeManager::Instance;
    // Night spans the point where the clock wraps, hence the "or": 0.95 and 0.05 both count, 0.5
    // does not. Without a clock the light stays off.
    return clock && (clock->TimeOfDay > 0.88f || clock->TimeOfDay < 0.13f);
}

} // namespace

void CampFireControl::OnStart() {
    StartRoutine("MainTimer");
    StartRoutine("DetectTimer");
    StartFire();
}

void CampFireControl::StartFire() {
    // The light is decided once here; a fire lit by day does not gain its light when night falls
    // during the burn.
    Invoke("StopFire", BurnSeconds);
    Show(SmokeParticles, true);
    Show(FireParticles, true);
    Show(Light, Night());
}

void CampFireControl::StopFire() {
    Show(SmokeParticles, false);
    Show(FireParticles, false);
    Show(BonfireMesh, false);
    Show(Light, false);
    Show(BonfireAshesMesh, true);
    Invoke("SelfDestruct", AshesSeconds);
}

void CampFireControl::SelfDestruct() { Destroy(&GetObject()); }

void CampFireControl::CheckPlayerNear() {
    PlayerMotor* player = PlayerMotor::Instance;
    // Leaving here keeps PlayerNear at its last value, so it can stay true after the player has
    // driven or flown off.
    if (!player || player->Flying || player->DrivingTank) return;
    // Height counts too: a player 3 m away on the ground and 4 m higher is at 25 squared, out of
    // reach.
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    PlayerNear = glm::dot(d, d) < WarmingDistanceSqr;
    // Each check adds 0.05, so warming from 0 to the cap of 1 takes 20 checks, about a minute
    // beside the fire.
    if (PlayerNear) player->PlayerTemperatureFactor = std::clamp(player->PlayerTemperatureFactor + 0.05f, 0.f, 1.f);
}

void CampFireControl::DetectionOff() { Show(Detection, false); }

Routine CampFireControl::MainTimer() {
    for (;;) {
        // The wait comes first, so a new fire gives no warmth for its first 3 s.
        co_await Wait(3.f);
        CheckPlayerNear();
    }
}

// Shown for 0.3 s in every 8: each person in reach enters once per pulse.
Routine CampFireControl::DetectTimer() {
    for (;;) {
        co_await Wait(8.f);
        Show(Detection, true);
        // The loop does not wait for this call, so pulses start 8 s apart, not 8.3. Hiding the
        // trigger again is what lets someone who has not moved enter it at the next pulse.
        Invoke("DetectionOff", 0.3f);
    }
}

void CampFireControl::Describe(TypeInfo<CampFireControl>& t) {
    t.Field("SmokeParticles", &CampFireControl::SmokeParticles)
        .Field("FireParticles", &CampFireControl::FireParticles)
        .Field("Light", &CampFireControl::Light)
        .Field("BonfireMesh", &CampFireControl::BonfireMesh)
        .Field("BonfireAshesMesh", &CampFireControl::BonfireAshesMesh)
        .Field("Detection", &CampFireControl::Detection)
        .Field("PlayerNear", &CampFireControl::PlayerNear);
    // The names given to Invoke and StartRoutine above are these strings; rename one and its
    // caller must change with it.
    t.Method("StartFire", &CampFireControl::StartFire)
        .Method("StopFire", &CampFireControl::StopFire)
        .Method("SelfDestruct", &CampFireControl::SelfDestruct)
        .Method("CheckPlayerNear", &CampFireControl::CheckPlayerNear)
        .Method("DetectionOff", &CampFireControl::DetectionOff);
    t.Routine("MainTimer", &CampFireControl::MainTimer).Routine("DetectTimer", &CampFireControl::DetectTimer);
}

REGISTER_COMPONENT(CampFireControl);
