/*
 * Counts the player's shots against the visible shells. AmmoCycle hides one shell per shot and,
 * once none is left to hide, invokes AmmoReloaded, which shows all three again and resets the
 * count; a separate endless routine empties the crew's target list.
 */
#include "artillery/Bofors40mmControl.h"

#include "artillery/CannonAI.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Show.h"

namespace {
constexpr float RefillTime = 0.5f;             // seconds from the last shell to a full clip
constexpr float TargetsResetPeriod = 60.f;
} // namespace

void Bofors40mmControl::OnStart() { StartRoutine("ResetTargetsTimer"); }

void Bofors40mmControl::AmmoCycle() {
    // The switch works on the count before the shot: 4 hides Ammo3 and leaves 3, while 1 has no
    // shell left to hide and starts the refill. Further shots take Ammo to 0 and below, which also
    // lands in default, until AmmoReloaded sets it to 4 outright.
    const int before = Ammo--;
    switch (before) {
    case 4: Show(Ammo3, false); break;
    case 3: Show(Ammo2, false); break;
    case 2: Show(Ammo1, false); break;
    default:
        Invoke("AmmoReloaded", RefillTime);
        if (AudioSource* source = Bofors40mmReloadSource.Get()) source->Play();
        break;
    }
}

void Bofors40mmControl::AmmoReloaded() {
    Show(Ammo1, true);
    Show(Ammo2, true);
    Show(Ammo3, true);
    Ammo = 4;
}

Routine Bofors40mmControl::ResetTargetsTimer() {
    for (;;) {
        co_await Wait(TargetsResetPeriod);
        if (CannonAI* crew = RefCannonAI.Get()) crew->Targets.clear();
    }
}

void Bofors40mmControl::Describe(TypeInfo<Bofors40mmControl>& t) {
    using B = Bofors40mmControl;
    t.Field("RefCannonAI", &B::RefCannonAI)
        .Field("Ammo1", &B::Ammo1)
        .Field("Ammo2", &B::Ammo2)
        .Field("Ammo3", &B::Ammo3)
        .Field("Ammo", &B::Ammo)
        .Field("Bofors40mmReloadSource", &B::Bofors40mmReloadSource);
    t.Method("AmmoCycle", &B::AmmoCycle).Method("AmmoReloaded", &B::AmmoReloaded);
    t.Routine("ResetTargetsTimer", &B::ResetTargetsTimer);
}

REGISTER_COMPONENT(Bofors40mmControl);
