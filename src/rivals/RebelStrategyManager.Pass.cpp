// One strategy pass: what the rebels raise this time, each step on a fresh draw, and the
// reinforcement of the bases they hold.
#include <algorithm>

#include "air/ScudControl.h"
#include "frame/QuickTextUI.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "government/MinistryOfJusticeManager.h"
#include "government/NationManager.h"
#include "nation/BuildingControl.h"
#include "nation/BuildingManager.h"
#include "nation/CityControl.h"
#include "nation/EconomyHelpers.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/RebelStrategyManager.h"

namespace {

template <typename T> int LiveCount(const std::vector<Ref<T>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Ref<T>& r) { return static_cast<bool>(r); }));
}

bool Chance(float p) { return Random::Value() < p; }

// Well-paid secret police hold the rebels' vehicles back.
float VehicleDelay() {
    const int wages = MinistryOfJusticeManager::Instance ? MinistryOfJusticeManager::Instance->SecretPoliceWages : 0;
    return Random::Range(2.f, 8.f) * (static_cast<float>(wages) * 0.1f + 1.f);
}

constexpr float MissilesAfter = 180.f;             // game seconds before the first missile may come

} // namespace

void RebelStrategyManager::RebelStrategyUpdate() {
    RebelManpowerUpdate();
    const int cities = LiveCount(RebelCities);

    if (LiveCount(RebelArmies) <= cities + 2) {
        if (Chance(0.2f)) FormArmyConvoy();
        else if (cities > 0 && Chance(0.2f)) FormArmyConvoyInRebelCity();
    }
    if (LiveCount(RebelInfantryArmies) <= cities + 2 && cities > 0 && Chance(0.2f)) SpawnInfantryArmyNearRebelCity();

    if (Chance(0.05f)) {
        Invoke("SpawnRebelCarsOnRoads", VehicleDelay());
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Rebel vehicles infiltrating");
    } else if (Chance(0.015f) && MassiveVehicleInvasionCooldownTime > 600.f) {
        Invoke("SpawnMassiveVehicleInvasion", VehicleDelay());
    }

    if (Chance(0.025f)) SpawnSoldiersSouthOfPlayerRoad();

    const int campsAllowed = economy::RoundEven(static_cast<double>(RebelManpower) / 100.0) + 2;
    if (static_cast<int>(Camps.size()) <= campsAllowed && Chance(0.1f)) CampEstablishment();

    // A disloyal nation loses a building a pass; at loyalty 0 the chance would be unbounded, so
    // the seizure is certain there without dividing by it.
    const float loyalty = NationManager::Instance ? NationManager::Instance->NationalRegimeLoyalty : 1.f;
    const float draw = Random::Value();
    if (loyalty <= 0.f || draw < (1.f / loyalty + 1.f) * 0.025f) SeizeBuilding();

    if (Chance(0.075f)) Mi24HindSpawnInFlight();

    if (Chance(0.025f) && World::Current && World::Current->Now() > MissilesAfter) {
        DropMissing(ScudLaunchers);
        if (ScudLaunchers.size() == 1) Destroy(&ScudLaunchers.front()->GetObject());
        ScudLaunchers.clear();
        BallisticMissileSpawnInDesert();
    }

    if (Chance(0.015f)) CarBombPlaceNearRoad();
}

// The last social block of the list is never drawn; with none there is nothing to seize.
void RebelStrategyManager::SeizeBuilding() {
    if (!BuildingManager::Instance) return;
    const auto& blocks = BuildingManager::Instance->BuildingsType4Region0;
    if (blocks.empty()) return;
    const int last = std::max(0, static_cast<int>(blocks.size()) - 2);
    if (BuildingControl* building = blocks[static_cast<std::size_t>(Random::RangeInclusive(0, last))].Get())
        building->RebelsTakeBuildingAsBase();
}

void RebelStrategyManager::AddSimulatedRebelsToBarracks() {
    for (auto it = RebelBarracks.rbegin(); it != RebelBarracks.rend(); ++it)
        if (ArmyBarracksControl* barracks = it->Get())
            if (barracks->SoldiersSimulated <= 6 && barracks->SoldierStationed.size() < 7) barracks->SoldiersSimulated += 2;
}

void RebelStrategyManager::AddSimulatedTanksToWorkshops() {
    for (auto it = RebelWorkshops.rbegin(); it != RebelWorkshops.rend(); ++it)
        if (ArmyTankBarracksControl* workshop = it->Get())
            if (workshop->TanksSimulated <= 1 && workshop->TanksStationed.size() < 2) workshop->TanksSimulated += 1;
}
