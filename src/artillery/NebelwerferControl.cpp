#include "artillery/NebelwerferControl.h"

#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace {
constexpr int TubeCount = 6;
constexpr float ReloadStep = 1.f;              // seconds a rocket takes to go back on the ramp
} // namespace

// A ramp the scene data gave fewer models has nothing to show or hide at the missing tubes.
Object* NebelwerferControl::Tube(int index) const {
    if (index < 0 || index >= static_cast<int>(Rockets.size())) return nullptr;
    return Rockets[static_cast<std::size_t>(index)].Get();
}

void NebelwerferControl::RocketFireCycle() {
    if (RocketsOnRamp > 0) {
        --RocketsOnRamp;
        if (Object* tube = Tube(RocketsOnRamp)) tube->SetActive(false);
        LaunchRocket();
        return;
    }
    if (Reloading) return;
    Reloading = true;
    StartRoutine("ReloadTimer");
}

// The rocket leaves from the tube just emptied (the rack itself where that tube has no model).
void NebelwerferControl::LaunchRocket() {
    const TemplateRef& prefab = Random::Value() > 0.5f ? RocketPrefab : SmokeRocketPrefab;
    if (!prefab) return;
    const Object* tube = Tube(RocketsOnRamp);
    const Transform& from = tube ? tube->GetTransform() : GetTransform();
    if (Object* rocket = Instantiate(prefab, from.Position(), from.Rotation())) Rocket = rocket;
}

void NebelwerferControl::ReloadRocket() {
    if (RocketsOnRamp <= TubeCount - 1) {
        if (Object* tube = Tube(RocketsOnRamp)) tube->SetActive(true);
        ++RocketsOnRamp;
        return;
    }
    StopRoutine("ReloadTimer");
    Reloading = false;
}

Routine NebelwerferControl::ReloadTimer() {
    for (;;) {
        co_await Wait(ReloadStep);
        ReloadRocket();
    }
}

void NebelwerferControl::Describe(TypeInfo<NebelwerferControl>& t) {
    using N = NebelwerferControl;
    t.Field("Rockets", &N::Rockets)
        .Field("RocketsOnRamp", &N::RocketsOnRamp)
        .Field("Reloading", &N::Reloading)
        .Field("RocketPrefab", &N::RocketPrefab)
        .Field("SmokeRocketPrefab", &N::SmokeRocketPrefab)
        .Field("Rocket", &N::Rocket);
    t.Method("RocketFireCycle", &N::RocketFireCycle)
        .Method("LaunchRocket", &N::LaunchRocket)
        .Method("ReloadRocket", &N::ReloadRocket);
    t.Routine("ReloadTimer", &N::ReloadTimer);
}

REGISTER_COMPONENT(NebelwerferControl);
