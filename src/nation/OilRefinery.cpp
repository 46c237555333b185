/*
 * Takes on 24 oil workers at start, if there is a ministry, and refreshes a player-near flag every
 * two seconds.
 */
#include "nation/OilRefinery.h"

#include "government/MinistryOfOilManager.h"
#include "nation/OilInfrastructure.h"
#include "platform/Describe.h"

void OilRefinery::OnStart() {
    if (MinistryOfOilManager::Instance) MinistryOfOilManager::Instance->HireOilWorkers(24);
    StartRoutine("MainTimer");
    ConnectedToNetwork = true;
}

Routine OilRefinery::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        // Uses the bare distance test and not CheckPlayerNear, so this pass neither takes the
        // active slot nor shows the oil panel.
        PlayerNear = OilInfrastructure::PlayerWithin(GetTransform().Position(), Range);
    }
}

void OilRefinery::Describe(TypeInfo<OilRefinery>& t) {
    using R = OilRefinery;
    t.Field("Faction", &R::Faction).Field("PlayerNear", &R::PlayerNear).Field("Range", &R::Range)
        .Field("MinimumDistanceToNetworkSqr", &R::MinimumDistanceToNetworkSqr).Field("Damaged", &R::Damaged)
        .Field("ConnectedToNetwork", &R::ConnectedToNetwork);
    t.Routine("MainTimer", &R::MainTimer);
}

REGISTER_COMPONENT(OilRefinery);
