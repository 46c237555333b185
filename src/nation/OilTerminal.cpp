/*
 * Refreshes a player-near flag every two seconds with the shared strict distance test; it joins no
 * registry list and leaves the active slot and the oil panel alone.
 */
#include "nation/OilTerminal.h"

#include "nation/OilInfrastructure.h"
#include "platform/Describe.h"

void OilTerminal::OnStart() { StartRoutine("MainTimer"); }

Routine OilTerminal::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        PlayerNear = OilInfrastructure::PlayerWithin(GetTransform().Position(), Range);
    }
}

void OilTerminal::Describe(TypeInfo<OilTerminal>& t) {
    t.Field("PlayerNear", &OilTerminal::PlayerNear).Field("Range", &OilTerminal::Range)
        .Field("Damaged", &OilTerminal::Damaged);
    t.Routine("MainTimer", &OilTerminal::MainTimer);
}

REGISTER_COMPONENT(OilTerminal);
