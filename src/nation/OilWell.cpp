/*
 * Runs a well on two timers that meet in shared flags: every 2 s it works out which network is in
 * reach, and every 10 s it pumps by what those flags say. Connection flags are dropped and found
 * anew at each check, so a lost station or hub shows within one pass. Oil goes by pipeline, by
 * truck or into a barrel count, in that order of preference. Water is pumped only when connected,
 * and the 2 s check carries it to the reservoir in parts. A damaged well neither connects nor
 * pumps on its timers.
 */
#include "nation/OilWell.h"

#include "frame/QuickTextUI.h"
#include "government/MinistryOfOilManager.h"
#include "nation/BuildingManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/OilField.h"
#include "nation/OilInfrastructure.h"
#include "nation/OilManager.h"
#include "nation/OilPipelineManifold.h"
#include "nation/OilPumpingStation.h"
#include "nation/OilTank.h"
#include "nation/WaterField.h"
#include "nation/WaterManager.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/World.h"

void OilWell::OnStart() {
    if (MinistryOfOilManager::Instance) MinistryOfOilManager::Instance->HireOilWorkers(2);
    if (!PrePlaced && BuildingManager::Instance) {
        BuildingManager::Instance->HireConstructionWorker(3);
        Invoke("LayOffConstructionWorkers", 120.f);
    }
    Production = 10.f;
    StartRoutine("MainTimer");
    StartRoutine("ProductionTimer");
    if (WaterWell) {
        // The well enters one manager's list only, by its kind; the terminals and managers find it
        // there.
        if (WaterManager::Instance) WaterManager::Instance->WaterWells.emplace_back(this);
    } else if (OilManager::Instance) {
        OilManager::Instance->OilWells.emplace_back(this);
    }
    CheckPlayerNear();
    // Run before the first ProductionUpdate, so that a well beside a connected hub pumps at the
    // network rate from the start. Pumping stations are first looked for 2 s later.
    CheckManifoldNear();
    ProductionUpdate();
}

Routine OilWell::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerNear();
        if (WaterWell) {
            CheckWaterPumpingStationNear();
        } else {
            CheckPumpingStationNear();
            CheckPlayerArea();
        }
    }
}

Routine OilWell::ProductionTimer() {
    for (;;) {
        co_await Wait(10.f);
        if (Damaged) continue;
        // Both are called for either kind of well; each sets its output to 0 and returns when its
        // own field is missing.
        ProductionUpdate();
        WaterProductionUpdate();
    }
}

void OilWell::CheckPlayerNear() { OilInfrastructure::CheckPlayerNear(*this, Range, PlayerNear); }

bool OilWell::InReach(const Component& other) const {
    const Vector3 d = GetTransform().Position() - other.GetTransform().Position();
    // The field holds plain metres and is squared here: 200 becomes 40000, so a station 150 m off,
    // at 22500, is in reach. A value already squared would stretch the reach enormously.
    return glm::dot(d, d) < MinimumDistanceToNetworkSqr * MinimumDistanceToNetworkSqr;
}

void OilWell::CheckPumpingStationNear() {
    // Cleared first, so that an early return leaves the well unconnected. The truck terminal's
    // flag is left alone, as that hook is permanent.
    ConnectedToNetwork = ConnectedToRefineryTerminal = false;
    if (Damaged || !OilManager::Instance) return;
    for (const Ref<OilPumpingStation>& station : OilManager::Instance->OilPumpingStations)
        if (station && InReach(*station)) {
            ConnectedToNetwork = ConnectedToRefineryTerminal = true;
            return;
        }
    CheckManifoldNear();
}

void OilWell::CheckManifoldNear() {
    ConnectedToNetwork = ConnectedToRefineryTerminal = false;
    if (Damaged || !OilManager::Instance) return;
    for (const Ref<OilPipelineManifold>& hub : OilManager::Instance->OilPipelineManifolds)
        if (hub && hub->ConnectedToNetwork && InReach(*hub)) {
            ConnectedToNetwork = ConnectedToRefineryTerminal = true;
            return;
        }
}

void OilWell::CheckWaterPumpingStationNear() {
    ConnectedToWaterNetwork = false;
    if (Damaged || !WaterManager::Instance) return;
    for (const Ref<OilPumpingStation>& station : WaterManager::Instance->WaterPumpingStations) {
        if (!station || !InReach(*station)) continue;
        ConnectedToWaterNetwork = true;
        // A reservoir that has left play takes no water.
        if (OilTank* reservoir = station->ConnectedWaterReservoir.Get()) {
            ConnectedWaterReservoir = reservoir;
            // A fifth for each 2 s pass: five passes make up one 10 s step. With 110 pumped, each
            // pass brings 22, and five bring 110. Changing either timer means changing this
            // factor.
            reservoir->WaterStored += ProductionWater * 0.2f;
        }
        // The first station in reach ends the search, even if it has no reservoir and a later one
        // is nearer.
        return;
    }
    CheckWaterManifoldNear();
}

// Only ever sets the flag. It counts on the caller to have cleared it and to have ruled out a
// damaged well.
void OilWell::CheckWaterManifoldNear() {
    if (!WaterManager::Instance) return;
    for (const Ref<OilPipelineManifold>& hub : WaterManager::Instance->WaterPipelineManifolds)
        if (hub && hub->ConnectedToWaterNetwork && InReach(*hub)) {
            ConnectedToWaterNetwork = true;
            return;
        }
}

void OilWell::ProductionUpdate() {
    OilField* field = RefOilField.Get();
    if (!field) {
        Production = 0.f;
        return;
    }
    // The pipeline wins over the truck, so a well with both marks is not charged the truck's extra
    // loss.
    const bool network = ConnectedToNetwork, truck = !network && ConnectedToOilTruckTerminal;
    if (field->Oil <= 0.f) {
        Production = 0.f;
        // The last step may take more than was left and push the field below 0; the next one
        // brings it back to 0 here.
        field->Oil = 0.f;
        // The mark sits on the field, so the message comes once, even when several wells share it.
        if (!field->Depleted) {
            field->Depleted = true;
            if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Oil Depleted.");
        }
    } else {
        const float base = field->Pressure * 0.001f;
        const float bonus = ExplorationWell && OilHubNear ? 1.15f : 1.f;
        // With a field pressure of 3000 the base is 3. On the network a production well gives 3 +
        // 4 = 7, and an exploration well near a hub (3 + 2) * 1.15 = 5.75. By truck the production
        // well gives 5, and off both it adds 5 to the barrel count, without the hub bonus.
        if (network) Production = (base + (ExplorationWell ? 2.f : 4.f)) * bonus;
        else if (truck) Production = (base + (ExplorationWell ? 1.f : 2.f)) * bonus;
        else ProducedBarrelsSimulated += base + (ExplorationWell ? 1.f : 2.f);
    }
    // Barrels take nothing from the field.
    if (network) field->Oil -= Production;
    else if (truck) field->Oil -= 1.1f * Production;
    else return;
    ProductionLifetime += Production;
}

void OilWell::WaterProductionUpdate() {
    WaterField* field = RefWaterField.Get();
    if (!ConnectedToWaterNetwork || !field) {
        // Must go to 0, because the 2 s check keeps adding a fifth of this value to a reservoir
        // whenever a station is in reach.
        ProductionWater = 0.f;
        return;
    }
    if (field->Water <= 0.f) {
        ProductionWater = 0.f;
        field->Water = 0.f;
        if (!field->Depleted) {
            field->Depleted = true;
            if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Water Depleted.");
        }
        return;
    }
    // At a pressure of 1000 an exploration well gives 10 + 5 = 15 and a production well 50 + 60 =
    // 110.
    ProductionWater = ExplorationWell ? field->Pressure * 0.01f + 5.f : field->Pressure * 0.05f + 60.f;
    field->Water -= ProductionWater;
    ProductionWaterLifetime += ProductionWater;
}

void OilWell::CheckPlayerArea() {
    if (ProducedBarrelsSimulated <= 0.f || !OilInfrastructure::PlayerWithin(GetTransform().Position(), 10.f * Range)) return;
    // One barrel per hundred, rounded, and one more, so even a small output leaves something: 240
    // gives 2 + 1 = 3.
    const int barrels = economy::RoundEven(0.01 * ProducedBarrelsSimulated) + 1;
    for (int i = 0; i < barrels; ++i) SpawnOilBarrel();
    // Cleared once set down, or the same output would be laid out again 2 s later while the player
    // is still there.
    ProducedBarrelsSimulated = 0.f;
}

void OilWell::SpawnOilBarrel() {
    if (!OilBarrelPrefab) return;
    // Scattered by whole metres on the two ground axes, at the well's own height, so the barrels
    // of one visit do not all stand on one spot.
    const Vector3 at = GetTransform().Position() + Vector3(static_cast<float>(Random::Range(-4, 4)), 0.f,
                                                           static_cast<float>(Random::Range(-4, 4)));
    OilBarrel = Instantiate(OilBarrelPrefab, at, Quaternion(1.f, 0.f, 0.f, 0.f));
    OilBarrelsSpawned.push_back(OilBarrel);
}

void OilWell::LayOffConstructionWorkers() {
    if (BuildingManager::Instance) BuildingManager::Instance->FireConstructionWorker();
}

void OilWell::PressureUpdate() {
    const OilField* field = RefOilField.Get();
    if (!field) return;
    const float half = 0.5f * field->GetTransform().LocalScale().z;
    // Guards the division below against a field with no extent. ProductionUpdate reads the field's
    // own Pressure, not the value set here.
    if (half <= 0.f) return;
    Pressure = field->Pressure * (glm::distance(GetTransform().Position(), field->GetTransform().Position()) / half);
}

void OilWell::Describe(TypeInfo<OilWell>& t) {
    using W = OilWell;
    t.Field("PrePlaced", &W::PrePlaced).Field("WaterWell", &W::WaterWell).Field("Damaged", &W::Damaged)
        .Field("RebelControl", &W::RebelControl).Field("ExplorationWell", &W::ExplorationWell)
        .Field("PlayerNear", &W::PlayerNear).Field("Range", &W::Range)
        .Field("RefOilField", &W::RefOilField).Field("RefWaterField", &W::RefWaterField)
        .Field("ConnectedToNetwork", &W::ConnectedToNetwork)
        .Field("ConnectedToRefineryTerminal", &W::ConnectedToRefineryTerminal)
        .Field("ConnectedToOilTruckTerminal", &W::ConnectedToOilTruckTerminal)
        .Field("ConnectedToWaterNetwork", &W::ConnectedToWaterNetwork)
        .Field("OilHubNear", &W::OilHubNear).Field("WaterHubNear", &W::WaterHubNear)
        .Field("Production", &W::Production).Field("ProductionLifetime", &W::ProductionLifetime)
        .Field("ProductionWater", &W::ProductionWater).Field("ProductionWaterLifetime", &W::ProductionWaterLifetime)
        .Field("Pressure", &W::Pressure).Field("ProducedBarrelsSimulated", &W::ProducedBarrelsSimulated)
        .Field("OilBarrelPrefab", &W::OilBarrelPrefab).Field("OilBarrel", &W::OilBarrel)
        .Field("OilBarrelsSpawned", &W::OilBarrelsSpawned).Field("ConnectedWaterReservoir", &W::ConnectedWaterReservoir)
        .Field("MinimumDistanceToNetworkSqr", &W::MinimumDistanceToNetworkSqr);
    t.Method("CheckPlayerNear", &W::CheckPlayerNear).Method("CheckPumpingStationNear", &W::CheckPumpingStationNear)
        .Method("CheckManifoldNear", &W::CheckManifoldNear)
        .Method("CheckWaterPumpingStationNear", &W::CheckWaterPumpingStationNear)
        .Method("CheckWaterManifoldNear", &W::CheckWaterManifoldNear).Method("ProductionUpdate", &W::ProductionUpdate)
        .Method("WaterProductionUpdate", &W::WaterProductionUpdate).Method("CheckPlayerArea", &W::CheckPlayerArea)
        .Method("SpawnOilBarrel", &W::SpawnOilBarrel).Method("LayOffConstructionWorkers", &W::LayOffConstructionWorkers)
        .Method("PressureUpdate", &W::PressureUpdate).Method("LoadOilField", &W::LoadOilField);
    // The two timers are started by these strings in OnStart, and the crew's lay-off is invoked by
    // its name above; a rename must cover both places.
    t.Routine("MainTimer", &W::MainTimer).Routine("ProductionTimer", &W::ProductionTimer);
}

REGISTER_COMPONENT(OilWell);
