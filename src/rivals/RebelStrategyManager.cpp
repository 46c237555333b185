/*
 * Runs the rebels' side of the game on two repeating routines. MainTimer waits out a period set by
 * the game mode, then has manpower gathered, raids drawn and the held bases reinforced;
 * RegListUpdateTimer prunes the lists of deployed soldiers and vehicles every second. OnCreate has
 * to settle the period before OnStart launches the timers, and a campaign with an early start year
 * gets a longer period and a delayed first pass. The raids work on the same lists and last-made
 * references kept here. Delayed calls go by name, so the names in Describe must match those given
 * to Invoke and StartRoutine.
 */
#include "rivals/RebelStrategyManager.h"

#include "air/AirplaneControl.h"
#include "frame/GameManager.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "government/IntelManager.h"
#include "government/NationManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "nation/CityControl.h"
#include "nation/EconomyHelpers.h"
#include "nation/OilWell.h"
#include "air/ScudControl.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviInf.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "vehicles/TankControl.h"

RebelStrategyManager* RebelStrategyManager::Instance = nullptr;

namespace {

// 1968 still counts as early and 1969 does not. Without a GameManager the answer is no, so such a
// scene begins its passes without the long delay.
bool EarlyStart() { return GameManager::Instance && GameManager::Instance->StartYear <= 1968; }

constexpr float EarlyStartDelay = 600.f;          // seconds before the first strategy timer of an early start

} // namespace

namespace {

// Drops what is gone and destroys what the distance switch turned off more than 30 s after it came.
template <typename T> void ClearAwayOld(std::vector<Ref<T>>& sleepers) {
    // Has to come first, because the test below reads TimeSpawned through each reference.
    DropMissing(sleepers);
    // Without a world the clock reads 0, so an entry with a spawn time of 0 or later is kept.
    const float now = World::Current ? static_cast<float>(World::Current->Now()) : 0.f;
    std::erase_if(sleepers, [now](const Ref<T>& s) {
        // The limit itself still stays: something that came at second 100 is kept at 130 and
        // destroyed at 131. The age counts from when it came, not from when it was turned off.
        if (now - s->TimeSpawned <= 30.f) return false;
        Destroy(&s->GetObject());
        return true;
    });
}

} // namespace

// Lets code outside this file apply the same 30 s rule to its own list of soldiers; the template
// itself is visible only here.
void ClearAwaySleepers(std::vector<Ref<SoldierMotor>>& sleepers) { ClearAwayOld(sleepers); }

void RebelStrategyManager::OnCreate() {
    Instance = this;
    // The higher the mode, the more often the rebels act: mode 3 brings three passes in the time
    // mode 0 takes for one. Without a GameManager the scene's period stands, as it does for an
    // unlisted mode.
    if (GameManager* game = GameManager::Instance) {
        switch (game->Mode) {
        case 0: MainTimerSecs = 60.f; break;
        case 1: MainTimerSecs = 30.f; break;
        case 2: MainTimerSecs = 25.f; break;
        case 3: MainTimerSecs = 20.f; break;
        default: break;                                // the scene's period stands
        }
    }
    // Comes after the switch so that it stretches the period just chosen: 60 s becomes 240 s and
    // 20 s becomes 80 s.
    if (EarlyStart()) MainTimerSecs *= 4.f;
}

// A scene that presets the manpower keeps it; otherwise a twentieth of the nation's people, give or
// take 5 %, stand ready to join. A campaign from 1969 opens with road vehicles 40 to 59 s in; a
// scene without the game's state has no start year and so no such opening.
void RebelStrategyManager::OnStart() {
    if (EarlyStart()) {
        // The timer itself waits before its first pass, so in mode 0 an early start sees its first
        // one after 600 + 240 = 840 s.
        Invoke("MainTimerStart", EarlyStartDelay);
    } else {
        StartRoutine("MainTimer");
        if (GameManager::Instance) Invoke("SpawnRebelCarsOnRoads", static_cast<float>(Random::RangeInclusive(40, 59)));
    }
    // Started in both cases, so the lists are kept in order even while an early start is still
    // waiting for its strategy timer.
    StartRoutine("RegListUpdateTimer");
    // Zero stands for "not preset". A nation of 1,000,000 gives 47,500 to 52,500; these people are
    // not taken off the nation's total, unlike those who join at each later pass.
    if (RebelManpower == 0 && NationManager::Instance)
        RebelManpower = economy::RoundEven(static_cast<double>(NationManager::Instance->PopulationTotal) * 0.05 *
                                           Random::Range(0.95f, 1.05f));
}

void RebelStrategyManager::MainTimerStart() {
    // Called through Invoke ten minutes after the start, when the manager may already be marked
    // for destruction.
    if (GetObject().DestroyPending()) return;
    PostIntel(100, "The Regime forces and their foreign masters are recruiting Rebel Mercenaries to try to stop our Revolution.");
    RestartRoutine("MainTimer");
}

Routine RebelStrategyManager::MainTimer() {
    for (;;) {
        // The wait comes first, so nothing happens at once when the timer starts. The period is
        // read again each time round, and a change to it takes effect from the next wait.
        co_await Wait(MainTimerSecs);
        // A fixed 30 is added per pass whatever the period is, so this measures passes rather than
        // seconds. Counting from 0, the 20th pass reaches 600 and the 21st is the first above the
        // 600 that the massive invasion asks for. It is raised before the pass that tests it.
        MassiveVehicleInvasionCooldownTime += 30.f;
        RebelStrategyUpdate();
        // Follows the strategy pass so that the stored figure already leaves out the people whom
        // the cities have just lost to the rebels.
        PopulationCount();
        Log::Write("Rebel Manpower: ", RebelManpower);
        AddSimulatedRebelsToBarracks();
        AddSimulatedTanksToWorkshops();
    }
}

// A fully loyal nation gives up half a thousandth of its people a pass, a disloyal one a
// thousandth; a rebel city a twentieth to a tenth of its own.
void RebelStrategyManager::RebelManpowerUpdate() {
    NationManager* nation = NationManager::Instance;
    if (!nation) return;
    // Falls as loyalty rises: 1 at loyalty 0, 0.5 at loyalty 1. The added 1 keeps the divisor from
    // being zero at loyalty 0.
    const double share = 1.0 / (static_cast<double>(nation->NationalRegimeLoyalty) + 1.0);
    // With 1,000,000 people and loyalty 1 this is 1,000,000 x 0.5 x 0.001 = 500. The same rounded
    // number is added to the rebels and taken from the nation, so nobody is counted twice or lost.
    const int fromNation = economy::RoundEven(static_cast<double>(nation->PopulationTotal) * share * 0.001);
    RebelManpower += fromNation;
    nation->PopulationTotal -= static_cast<float>(fromNation);
    for (const Ref<CityControl>& ref : RebelCities) {
        CityControl* city = ref.Get();
        if (!city) continue;
        // A city of 10,000 gives 500 at loyalty 1 and 1,000 at loyalty 0. Rounding lets a very
        // small one give nobody: 4 people at loyalty 1 make 0.2, which is 0.
        const int fromCity = economy::RoundEven(static_cast<double>(city->Population) * share * 0.1);
        city->Population -= fromCity;
        RebelManpower += fromCity;
    }
}

void RebelStrategyManager::RebelsTakeCity(CityControl& city) {
    // A city already held is not entered again; a double entry would be drained twice a pass and
    // counted twice in Population.
    if (!economy::Contains(RebelCities, &city)) RebelCities.emplace_back(&city);
}

// The sum is both stored and returned. MainTimer ignores the result and calls this only to refresh
// Population, which is 0 when no city is held.
int RebelStrategyManager::PopulationCount() {
    int people = 0;
    for (const Ref<CityControl>& city : RebelCities)
        if (city) people += city->Population;
    Population = people;
    return people;
}

void RebelStrategyManager::OnDestroy() {
    // A manager that has been replaced must not clear the pointer to its successor.
    if (Instance == this) Instance = nullptr;
}

void RebelStrategyManager::RemoveMissingVehicles() { DropMissing(VehiclesDeployed); }
void RebelStrategyManager::RemoveOldSpawnedDisabledVehicles() { ClearAwayOld(VehiclesDeployedDisabled); }
void RebelStrategyManager::RemoveMissingRebels() {
    std::erase_if(RebelsDeployed, [](const ObjectRef& rebel) { return !rebel; });
}
void RebelStrategyManager::RemoveOldSpawnedDisabledRebels() { ClearAwayOld(RebelsDeployedDisabled); }

// Live lists only lose entries whose objects are gone, while the disabled ones also have old
// entries destroyed. With a turn every second, something disabled goes at the first turn after its
// 30 s are up.
Routine RebelStrategyManager::RegListUpdateTimer() {
    for (;;) {
        co_await Wait(1.f);
        RemoveMissingVehicles();
        RemoveOldSpawnedDisabledVehicles();
        RemoveMissingRebels();
        RemoveOldSpawnedDisabledRebels();
    }
}

void RebelStrategyManager::Describe(TypeInfo<RebelStrategyManager>& t) {
    // RebelCities is the only list marked NoNullItems, yet the methods that walk it still test
    // each entry, since a city can go while the game runs.
    t.Field("RebelManpower", &RebelStrategyManager::RebelManpower)
        .Field("Population", &RebelStrategyManager::Population)
        .Field("MainTimerSecs", &RebelStrategyManager::MainTimerSecs)
        .Field("MassiveVehicleInvasionCooldownTime", &RebelStrategyManager::MassiveVehicleInvasionCooldownTime)
        .Field("CampsPositions", &RebelStrategyManager::CampsPositions)
        .Field("CampPrefab", &RebelStrategyManager::CampPrefab)
        .Field("Camp", &RebelStrategyManager::Camp)
        .Field("CampSelectionAttempts", &RebelStrategyManager::CampSelectionAttempts)
        .Field("CampTooNearOtherCamp", &RebelStrategyManager::CampTooNearOtherCamp)
        .Field("RebelCities", &RebelStrategyManager::RebelCities).NoNullItems()
        .Field("PlayerNearCity", &RebelStrategyManager::PlayerNearCity)
        .Field("PlayerDistanceToCity", &RebelStrategyManager::PlayerDistanceToCity)
        .Field("RebelsDeployed", &RebelStrategyManager::RebelsDeployed)
        .Field("RebelsDeployedDisabled", &RebelStrategyManager::RebelsDeployedDisabled)
        .Field("BuildingsSeized", &RebelStrategyManager::BuildingsSeized)
        .Field("Camps", &RebelStrategyManager::Camps)
        .Field("ObjectivePrimary", &RebelStrategyManager::ObjectivePrimary)
        .Field("VehiclesDeployed", &RebelStrategyManager::VehiclesDeployed)
        .Field("VehiclesDeployedDisabled", &RebelStrategyManager::VehiclesDeployedDisabled)
        .Field("RebelBarracks", &RebelStrategyManager::RebelBarracks)
        .Field("RebelWorkshops", &RebelStrategyManager::RebelWorkshops)
        .Field("RebelArtilleryBases", &RebelStrategyManager::RebelArtilleryBases)
        .Field("RebelAirForceBases", &RebelStrategyManager::RebelAirForceBases)
        .Field("RebelArmies", &RebelStrategyManager::RebelArmies)
        .Field("RebelInfantryArmies", &RebelStrategyManager::RebelInfantryArmies)
        .Field("RebelCheckpoints", &RebelStrategyManager::RebelCheckpoints)
        .Field("OilWellsControlled", &RebelStrategyManager::OilWellsControlled)
        .Field("BasePositions", &RebelStrategyManager::BasePositions)
        .Field("WorkshopPositions", &RebelStrategyManager::WorkshopPositions)
        .Field("FireBasePositions", &RebelStrategyManager::FireBasePositions)
        .Field("AirBasePositions", &RebelStrategyManager::AirBasePositions)
        .Field("MaxRebelVehiclesActive", &RebelStrategyManager::MaxRebelVehiclesActive)
        .Field("Rebel", &RebelStrategyManager::Rebel)
        .Field("RebelPrefabSet", &RebelStrategyManager::RebelPrefabSet)
        .Field("Mi24HindDeployed", &RebelStrategyManager::Mi24HindDeployed)
        .Field("ScudLaunchers", &RebelStrategyManager::ScudLaunchers)
        .Field("BallisticMissilePositions", &RebelStrategyManager::BallisticMissilePositions)
        .Field("AirForceRetratWaypoint", &RebelStrategyManager::AirForceRetratWaypoint)
        .Field("RoadWaypoint", &RebelStrategyManager::RoadWaypoint)
        .Field("RebelArmy", &RebelStrategyManager::RebelArmy)
        .Field("RebelInfantryArmy", &RebelStrategyManager::RebelInfantryArmy)
        .Field("RebelVehicle", &RebelStrategyManager::RebelVehicle)
        .Field("RebelHelicopter", &RebelStrategyManager::RebelHelicopter)
        .Field("RebelScudMissile", &RebelStrategyManager::RebelScudMissile)
        .Field("RebelScudMissilePrefab", &RebelStrategyManager::RebelScudMissilePrefab)
        .Field("CarBomb", &RebelStrategyManager::CarBomb);
    // Invoke is given its method as a string. A method called with a delay, such as
    // Mi24HindStopAttack or SpawnMassiveVehicleInvasion, therefore needs its entry here, and
    // renaming it means changing the string in both places.
    t.Method("AddSimulatedRebelsToBarracks", &RebelStrategyManager::AddSimulatedRebelsToBarracks)
        .Method("AddSimulatedTanksToWorkshops", &RebelStrategyManager::AddSimulatedTanksToWorkshops)
        .Method("RebelManpowerUpdate", &RebelStrategyManager::RebelManpowerUpdate)
        .Method("RebelStrategyUpdate", &RebelStrategyManager::RebelStrategyUpdate)
        .Method("CampEstablishment", &RebelStrategyManager::CampEstablishment)
        .Method("MainTimerStart", &RebelStrategyManager::MainTimerStart)
        .Method("SandstormAttackChance", &RebelStrategyManager::SandstormAttackChance)
        .Method("SandstormAttackStart", &RebelStrategyManager::SandstormAttackStart)
        .Method("FormArmyConvoy", &RebelStrategyManager::FormArmyConvoy)
        .Method("FormArmyConvoyInRebelCity", &RebelStrategyManager::FormArmyConvoyInRebelCity)
        .Method("SpawnInfantryArmyNearRebelCity", &RebelStrategyManager::SpawnInfantryArmyNearRebelCity)
        .Method("SpawnSoldiersSouthOfPlayerRoad", &RebelStrategyManager::SpawnSoldiersSouthOfPlayerRoad)
        .Method("SpawnRebelCarsOnRoads", &RebelStrategyManager::SpawnRebelCarsOnRoads)
        .Method("SpawnMassiveVehicleInvasion", &RebelStrategyManager::SpawnMassiveVehicleInvasion)
        .Method("Mi24HindSpawnInFlight", &RebelStrategyManager::Mi24HindSpawnInFlight)
        .Method("Mi24HindStopAttack", &RebelStrategyManager::Mi24HindStopAttack)
        .Method("BallisticMissileSpawnInDesert", &RebelStrategyManager::BallisticMissileSpawnInDesert)
        .Method("CarBombPlaceNearRoad", &RebelStrategyManager::CarBombPlaceNearRoad)
        .Method("RemoveMissingVehicles", &RebelStrategyManager::RemoveMissingVehicles)
        .Method("RemoveOldSpawnedDisabledVehicles", &RebelStrategyManager::RemoveOldSpawnedDisabledVehicles)
        .Method("RemoveMissingRebels", &RebelStrategyManager::RemoveMissingRebels)
        .Method("RemoveOldSpawnedDisabledRebels", &RebelStrategyManager::RemoveOldSpawnedDisabledRebels);
    // The same holds for the names passed to StartRoutine and RestartRoutine.
    t.Routine("MainTimer", &RebelStrategyManager::MainTimer)
        .Routine("RegListUpdateTimer", &RebelStrategyManager::RegListUpdateTimer);
}

REGISTER_COMPONENT(RebelStrategyManager);
