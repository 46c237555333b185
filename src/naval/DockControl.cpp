/*
 * Turns the launch marker of a flagged dock once, at start.
 */
#include "naval/DockControl.h"

#include "platform/Describe.h"

void DockControl::OnStart() {
    // The local angles are set, not added, so the marker's earlier local rotation is replaced.
    if (InverseSpawnDirection && ShipSpawnPos) ShipSpawnPos->GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f});
}

void DockControl::Describe(TypeInfo<DockControl>& t) {
    using C = DockControl;
    t.Field("ShipSpawnPos", &C::ShipSpawnPos).Field("InverseSpawnDirection", &C::InverseSpawnDirection);
}

REGISTER_COMPONENT(DockControl);
