/*
 * Runs the oil economy on a ten-second pass and carries out the player's choices at a rig that
 * struck something. Each pass sums the output of the usable wells, adds it to the store and the
 * lifetime totals, and then decides from the fresh figures whether to warn. The rig actions start
 * from the active slot that the facilities' near checks fill, so they do nothing unless that
 * object carries a rig. Oil and water share the same two helpers, told apart by a flag.
 */
#include "nation/OilManager.h"

#include <algorithm>

#include "frame/GameManager.h"
#include "government/IntelManager.h"
#include "government/MinistryOfOilManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/OilDrillingRig.h"
#include "nation/OilField.h"
#include "nation/OilPipelineManifold.h"
#include "nation/OilPumpingStation.h"
#include "nation/OilRefinery.h"
#include "nation/OilTank.h"
#include "nation/OilTerminal.h"
#include "nation/OilUI.h"
#include "nation/OilWell.h"
#include "nation/WaterField.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/World.h"

OilManager* OilManager::Instance = nullptr;

// Facilities look at Instance once, in their own OnStart, and do not try again, so it has to be
// set before they start or they stay off the lists.
void OilManager::OnCreate() { Instance = this; }

void OilManager::OnDestroy() {
    // The test keeps a manager that has since taken over the slot from being wiped out by the old
    // one going away.
    if (Instance == this) Instance = nullptr;
}

void OilManager::OnStart() { StartRoutine("MainTimer"); }

Routine OilManager::MainTimer() {
    for (;;) {
        co_await Wait(10.f);
        OilFlowToTerminalTanksUpdate();
        // Both the flow and the store must be empty, so stock left over from earlier holds the
        // warning back even with every well cut off. The flag then silences it for 600 s, about
        // sixty passes, after which it can come again.
        if (OilFlowRateToTerminalTanks <= 0.f && OilStoredTotal <= 0.f && !LowPowerWarningDisplayed) {
            if (IntelManager::Instance)
                IntelManager::Instance->NewIntel(100, "Oil for Electricity production is running out. We should prospect for new Oil fields to increase production.");
            LowPowerWarningDisplayed = true;
            Invoke("ResetElectricityWarningCooldown", 600.f);
        }
    }
}

void OilManager::OilFlowToTerminalTanksUpdate() {
    // Cleared before the early returns, so a pass that moves nothing leaves a rate of 0 and not
    // the previous one; the warning test in MainTimer reads it straight afterwards.
    OilFlowRateToTerminalTanks = 0.f;
    // The pipelines end at the refinery: without one, or with it wrecked, nothing reaches the store.
    if (!OilRefinery || OilRefinery->Damaged) return;
    // A start year of 1968 or less makes this false, 1969 or more makes it true. With no game
    // manager it is true as well, and the Garamantes condition then falls away.
    const bool lateStart = !(GameManager::Instance && GameManager::Instance->StartYear <= 1968);
    // The leading null test matters: with no city assigned the condition counts as not held, and
    // an early start gets no oil.
    const bool holdGaramantes = Garamantes && CityManager::Instance &&
                                std::any_of(CityManager::Instance->Cities.begin(), CityManager::Instance->Cities.end(),
                                            [this](const Ref<CityControl>& c) { return c == Garamantes; });
    if (!lateStart && !holdGaramantes) return;
    MinistryOfOilManager* ministry = MinistryOfOilManager::Instance;
    for (const Ref<OilWell>& well : OilWells) {
        // One of the two routes is enough, pipeline network or truck terminal. Damage rules a well
        // out even while its connection flags are still set.
        if (!well || well->Damaged || !(well->ConnectedToNetwork || well->ConnectedToOilTruckTerminal)) continue;
        // Production is an amount per pass, not per second. Two usable wells of 3 and 5 with a
        // damaged one of 4 give a rate of 8, and the store grows by 8 every ten seconds.
        OilFlowRateToTerminalTanks += well->Production;
        if (ministry) ministry->ProducedLifetimeTotal += well->Production;
    }
    OilStoredTotal += OilFlowRateToTerminalTanks;
    OilProductionLifetime += OilFlowRateToTerminalTanks;
}

::OilDrillingRig* OilManager::ActiveRig() const {
    // The leading colons are needed because the member OilDrillingRig, a template, hides the class
    // of the same name inside this class.
    return ActiveOilInfrastructure ? ActiveOilInfrastructure->GetComponent<::OilDrillingRig>() : nullptr;
}

// Refuses without a rig, a template or a strike of the requested kind, and then leaves `built` as
// it was. Otherwise the order is build, hand over the field, remove the rig, tidy the panel.
void OilManager::PumpJackAtRig(const TemplateRef& prefab, bool water, ObjectRef& built) {
    ::OilDrillingRig* rig = ActiveRig();
    if (!rig || !prefab || !(water ? static_cast<bool>(rig->RefWaterFieldHit) : static_cast<bool>(rig->RefOilFieldHit))) return;
    const Transform& at = rig->GetTransform();
    // Placed two units ahead of the rig along its facing, with the same rotation.
    built = Instantiate(prefab, at.Position() + at.Forward() * 2.f, at.Rotation());
    if (OilWell* well = built->GetComponent<OilWell>()) {
        if (water) well->RefWaterField = rig->RefWaterFieldHit;
        else well->RefOilField = rig->RefOilFieldHit;
        // Only a production rig leaves a regular well; a jack from another rig is marked as
        // exploration.
        well->ExplorationWell = !rig->ProductionDrillRig;
    }
    // Comes last among the rig's steps, since its position, struck field and drill type are all
    // read above.
    rig->SelfDestruct();
    if (OilUI* panel = OilUI::Instance) {
        Show(water ? panel->WaterFieldHitOptionsUI : panel->OilFieldHitOptionsUI, false);
        panel->UpdateOilPanel();
    }
}

// Forgetting the strike makes PumpJackAtRig refuse for that kind until the rig has a field
// reference again. The other kind's strike is left in place.
void OilManager::ResumeDrillingAtRig(bool water) {
    ::OilDrillingRig* rig = ActiveRig();
    if (!rig) return;
    rig->StartDrilling();
    if (water) rig->RefWaterFieldHit = nullptr;
    else rig->RefOilFieldHit = nullptr;
}

void OilManager::BuildWellPumpJackAtRig() { PumpJackAtRig(OilWellPrefab, false, OilWellPumpJack); }

void OilManager::DrillDeeper() { ResumeDrillingAtRig(false); }

// Removes the rig without building a well, so nothing takes over the struck field here.
void OilManager::CapWell() {
    if (::OilDrillingRig* rig = ActiveRig()) rig->SelfDestruct();
}

// Reached through the string given to Invoke in MainTimer, so a rename has to change that string
// and the one in Describe together.
void OilManager::ResetElectricityWarningCooldown() { LowPowerWarningDisplayed = false; }

void OilManager::SetNetworkUnconnectedUponDmg() {}

void OilManager::Describe(TypeInfo<OilManager>& t) {
    using M = OilManager;
    t.Field("ActiveOilInfrastructure", &M::ActiveOilInfrastructure).Field("OilWellPrefab", &M::OilWellPrefab)
        .Field("RefineryPrefab", &M::RefineryPrefab).Field("OilControlValvePrefab", &M::OilControlValvePrefab)
        .Field("OilTankPrefab", &M::OilTankPrefab).Field("OilPipelineManifoldPrefab", &M::OilPipelineManifoldPrefab)
        .Field("OilDrillingRig", &M::OilDrillingRig).Field("WaterWellPumpJackPrefab", &M::WaterWellPumpJackPrefab)
        .Field("OilFlowPumpingStation", &M::OilFlowPumpingStation)
        .Field("OilFlowRateToTerminalTanks", &M::OilFlowRateToTerminalTanks)
        .Field("OilProductionLifetime", &M::OilProductionLifetime).Field("OilStoredTotal", &M::OilStoredTotal)
        .Field("OilReserves", &M::OilReserves).Field("Garamantes", &M::Garamantes)
        .Field("OilWellPumpJack", &M::OilWellPumpJack).Field("OilTerminal", &M::OilTerminal)
        .Field("OilRefinery", &M::OilRefinery).Field("OilTerminalTanks", &M::OilTerminalTanks)
        .Field("OilWells", &M::OilWells).Field("OilDrillingRigs", &M::OilDrillingRigs)
        .Field("OilControlValves", &M::OilControlValves).Field("OilHitMarkers", &M::OilHitMarkers)
        .Field("OilTanks", &M::OilTanks).Field("OilPipelineManifolds", &M::OilPipelineManifolds)
        .Field("OilPumpingStations", &M::OilPumpingStations).Field("OilTruckTerminals", &M::OilTruckTerminals)
        .Field("OilProducedYearly", &M::OilProducedYearly).Field("OilProducedLifetime", &M::OilProducedLifetime)
        .Field("PipelineLength", &M::PipelineLength).Field("Infrastructure", &M::Infrastructure)
        .Field("LowPowerWarningDisplayed", &M::LowPowerWarningDisplayed);
    t.Method("OilFlowToTerminalTanksUpdate", &M::OilFlowToTerminalTanksUpdate)
        .Method("BuildWellPumpJackAtRig", &M::BuildWellPumpJackAtRig).Method("DrillDeeper", &M::DrillDeeper)
        .Method("CapWell", &M::CapWell).Method("ResetElectricityWarningCooldown", &M::ResetElectricityWarningCooldown)
        .Method("SetNetworkUnconnectedUponDmg", &M::SetNetworkUnconnectedUponDmg);
    t.Routine("MainTimer", &M::MainTimer);
}

REGISTER_COMPONENT(OilManager);
