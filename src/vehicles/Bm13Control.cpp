/*
 * Fires and refills a rack through one count, RocketsOnRamp, which also tells which slot is meant.
 * A fire cycle hides the slot at count - 1, launches from it and lowers the count; at zero the
 * same call starts the reload instead. The reload timer shows the slot at the count and raises it,
 * until the ramp is full and the timer is stopped.
 */
#include "vehicles/Bm13Control.h"

#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/World.h"

namespace {
// The ramp's rocket at a count's slot; none where the list is shorter than the rack.
const ObjectRef* RocketAt(const std::vector<ObjectRef>& rockets, int index) {
    if (index < 0 || index >= static_cast<int>(rockets.size())) return nullptr;
    return &rockets[static_cast<size_t>(index)];
}
} // namespace

void Bm13Control::OnStart() { RocketsOnRamp = Capacity(); }

void Bm13Control::RocketFireCycle() {
    if (RocketsOnRamp <= 0) {
        ReloadRockets();
        return;
    }
    // Rockets already put back during a reload cannot be fired until it is over.
    if (Reloading) return;
    Firing = true;
    if (const ObjectRef* shown = RocketAt(Rockets, RocketsOnRamp - 1)) Show(*shown, false);
    LaunchRocket();
    // Lowered last, because LaunchRocket works out its slot from the same count: with 16 loaded,
    // both steps above use slot 15.
    RocketsOnRamp -= 1;
}

void Bm13Control::LaunchRocket() {
    if (!RocketPrefab) return;
    const Transform* from = &GetTransform();
    // If the slot is missing or empty, the rocket starts from this component's own transform.
    if (const ObjectRef* slot = RocketAt(Rockets, RocketsOnRamp - 1); slot && *slot) from = &(*slot)->GetTransform();
    if (Object* rocket = Instantiate(RocketPrefab, from->Position(), from->Rotation())) Rocket = ObjectRef(rocket);
}

void Bm13Control::ReloadRockets() {
    if (Reloading) return;
    StartRoutine("ReloadTimer");
    Reloading = true;
    Firing = false;
}

void Bm13Control::ReloadRocket() {
    if (RocketsOnRamp < Capacity()) {
        if (const ObjectRef* shown = RocketAt(Rockets, RocketsOnRamp)) Show(*shown, true);
        RocketsOnRamp += 1;
        // At 15 of 16, slot 15 is shown, the count reaches 16 and the timer is stopped in the same
        // call.
        if (RocketsOnRamp < Capacity()) return;
    }
    StopRoutine("ReloadTimer");
    Reloading = false;
}

Routine Bm13Control::ReloadTimer() {
    for (;;) {
        co_await Wait(1.f);
        ReloadRocket();
    }
}

void Bm13Control::Describe(TypeInfo<Bm13Control>& t) {
    t.Field("Rockets", &Bm13Control::Rockets)
        .Field("BM21", &Bm13Control::BM21)
        .Field("RocketsOnRamp", &Bm13Control::RocketsOnRamp)
        .Field("Reloading", &Bm13Control::Reloading)
        .Field("Firing", &Bm13Control::Firing)
        .Field("RocketPrefab", &Bm13Control::RocketPrefab)
        .Field("Rocket", &Bm13Control::Rocket);
    t.Method("RocketFireCycle", &Bm13Control::RocketFireCycle)
        .Method("LaunchRocket", &Bm13Control::LaunchRocket)
        .Method("ReloadRockets", &Bm13Control::ReloadRockets)
        .Method("ReloadRocket", &Bm13Control::ReloadRocket);
    t.Routine("ReloadTimer", &Bm13Control::ReloadTimer);
}

REGISTER_COMPONENT(Bm13Control);
