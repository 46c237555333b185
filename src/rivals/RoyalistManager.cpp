/*
 * Brings royalist vehicles onto the roads around the player and keeps the lists of deployed units
 * tidy. MainTimer calls RoyalistStrategyUpdate, which on a lucky draw announces the vehicles and
 * schedules SpawnRegimeCarsOnRoads. That call picks one road node and has PlaceVehicle set two or
 * three vehicles around it when their templates are set, recording those with a TankControl in
 * LightVehiclesDeployed. Independently, RegListUpdateTimer goes through the vehicle and soldier
 * lists every second.
 */
#include "rivals/RoyalistManager.h"

#include "frame/QuickTextUI.h"
#include "government/MinistryOfJusticeManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/CityControl.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "vehicles/TankControl.h"

RoyalistManager* RoyalistManager::Instance = nullptr;

namespace {

constexpr float NearSqr = 200.f * 200.f, FarSqr = 500.f * 500.f;   // the band of road the vehicles come to

} // namespace

// A manager created later takes over the shared pointer.
void RoyalistManager::OnCreate() { Instance = this; }

void RoyalistManager::OnStart() {
    StartRoutine("MainTimer");
    StartRoutine("RegListUpdateTimer");
}

void RoyalistManager::OnDestroy() {
    // The test keeps an older manager's end from clearing the pointer of one that has replaced it.
    if (Instance == this) Instance = nullptr;
}

Routine RoyalistManager::MainTimer() {
    for (;;) {
        // The interval is read anew each round, so a changed MainTimerSecs takes effect from the
        // next wait.
        co_await Wait(MainTimerSecs);
        RoyalistStrategyUpdate();
    }
}

// A scene that gives the royalists no armoured pickup has no road vehicles for them: nothing is
// spotted, and no die is cast for it.
void RoyalistManager::RoyalistStrategyUpdate() {
    if (!RoyalistSumo_Samurai_APC_T1) return;
    // One round in five goes on.
    if (Random::Value() >= 0.2f) return;
    // Without the ministry the wages count as 0 and the delay stays at its base of 2 to 8 s.
    const float wages = MinistryOfJusticeManager::Instance ? MinistryOfJusticeManager::Instance->SecretPoliceWages : 0;
    // Higher wages stretch the delay: at 10 the factor is 10 x 0.1 + 1 = 2, giving 4 to 16 s.
    Invoke("SpawnRegimeCarsOnRoads", Random::Range(2.f, 8.f) * (wages * 0.1f + 1.f));
    // Shown when the call is scheduled, so the text comes before the vehicles, and also when the
    // call later finds no node in the band.
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Regime vehicles spotted");
    Log::Write("REGIME VEHICLES SPAWNED");
}

void RoyalistManager::PlaceVehicle(const TemplateRef& vehicle, const Vector3& node) {
    // An unset template is skipped here, so callers need not test theirs first.
    if (!vehicle) return;
    // Each vehicle draws its own whole-metre shift of -8 to 7 on both axes, which spreads vehicles
    // that share a node.
    const float x = static_cast<float>(Random::RangeInclusive(-8, 7));
    const float z = static_cast<float>(Random::RangeInclusive(-8, 7));
    const Quaternion heading = Math::Euler({0.f, Random::Range(0.f, 359.f), 0.f});
    Object* made = ::Instantiate(vehicle, node + Vector3(x, 0.f, z), heading);
    if (!made) return;
    LightVehicle = made;
    // LightVehicle takes whatever was made, but the deployed list takes only objects that carry a
    // TankControl.
    if (TankControl* tank = made->GetComponent<TankControl>()) LightVehiclesDeployed.push_back(tank);
}

void RoyalistManager::SpawnRegimeCarsOnRoads() {
    // The call arrives seconds after it was scheduled, when this object may already be on its way
    // out.
    if (GetObject().DestroyPending()) return;
    const RoadManager* roads = RoadManager::Instance;
    if (!roads) return;
    const RoadControl* node = nullptr;
    for (const Ref<RoadControl>& road : roads->RoadWaypoints) {
        if (!road) continue;
        const Vector3 d = road->GetTransform().Position() - PlayerMotor::PlayerPos;
        const float sqr = glm::dot(d, d);
        // Takes the first node in registry order inside the band, not the nearest. Both limits are
        // excluded, so a node at exactly 200 m or 500 m does not count.
        if (sqr > NearSqr && sqr < FarSqr) {
            node = road.Get();
            break;
        }
    }
    if (!node) return;
    const Vector3 at = node->GetTransform().Position();
    // This pickup comes with every successful call; the two draws below add the rest.
    PlaceVehicle(RoyalistSumo_Samurai_APC_T1, at);
    // Half the calls add a second pickup: 20% of all calls another APC, 30% an S5U16.
    if (Random::Value() < 0.5f)
        PlaceVehicle(Random::Value() < 0.4f ? RoyalistSumo_Samurai_APC_T1 : RoyalistSumo_Samurai_S5U16_T1, at);
    // The other half brings the BMP1 instead, or nothing when the scene has none.
    if (Random::Value() < 0.5f) PlaceVehicle(RoyalistSumo_Samurai_ZU23_T1, at);
    else if (RoyalistBMP1) PlaceVehicle(RoyalistBMP1, at);
}

Routine RoyalistManager::RegListUpdateTimer() {
    for (;;) {
        // Both kinds of list are swept at the same one-second pace, whatever MainTimerSecs is.
        co_await Wait(1.f);
        RemoveMissingVehicles();
        RemoveOldSpawnedDisabledVehicles();
        RemoveMissingSoldiers();
        RemoveOldSpawnedDisabledSoldiers();
    }
}

void RoyalistManager::RemoveMissingVehicles() { DropMissing(LightVehiclesDeployed); }

void RoyalistManager::RemoveOldSpawnedDisabledVehicles() {
    // Has to come first, because the test below dereferences every entry left in the list.
    DropMissing(VehiclesDeployedDisabled);
    // Without a world the time is 0, so no vehicle with a spawn time of 0 or later is old enough
    // to go.
    const float now = World::Current ? static_cast<float>(World::Current->Now()) : 0.f;
    std::erase_if(VehiclesDeployedDisabled, [now](const Ref<TankControl>& v) {
        // Age counts from the spawn, not from the moment of being disabled. A vehicle spawned at
        // 100 s stays through 130 s and goes at the first sweep after that.
        if (now - v->TimeSpawned <= 30.f) return false;
        Destroy(&v->GetObject());
        // Erased in the same step as it is destroyed, so the list keeps no entry for it.
        return true;
    });
}

void RoyalistManager::RemoveMissingSoldiers() { DropMissing(SoldiersDeployed); }

// Unlike the vehicles' sweep, this one sets no age limit of its own and leaves the choice to
// ClearAwaySleepers.
void RoyalistManager::RemoveOldSpawnedDisabledSoldiers() { ClearAwaySleepers(SoldiersDeployedDisabled); }

void RoyalistManager::Describe(TypeInfo<RoyalistManager>& t) {
    using R = RoyalistManager;
    // Cities is the one list registered with NoNullItems; the unit lists lose their missing
    // entries through the sweeps.
    t.Field("Cities", &R::Cities).NoNullItems()
        .Field("PlayerNearCity", &R::PlayerNearCity)
        .Field("PlayerDistanceToCity", &R::PlayerDistanceToCity)
        .Field("SoldiersDeployed", &R::SoldiersDeployed)
        .Field("SoldiersDeployedDisabled", &R::SoldiersDeployedDisabled)
        .Field("LightVehiclesDeployed", &R::LightVehiclesDeployed)
        .Field("VehiclesDeployedDisabled", &R::VehiclesDeployedDisabled)
        .Field("LightVehicleArmyConvoys", &R::LightVehicleArmyConvoys)
        .Field("SoldierMG_ROY", &R::SoldierMG_ROY)
        .Field("SoldierRPG7_ROY", &R::SoldierRPG7_ROY)
        .Field("SoldierSniper_ROY", &R::SoldierSniper_ROY)
        .Field("RoyalistSumo_Samurai_APC_T1", &R::RoyalistSumo_Samurai_APC_T1)
        .Field("RoyalistSumo_Samurai_S5U16_T1", &R::RoyalistSumo_Samurai_S5U16_T1)
        .Field("RoyalistSumo_Samurai_ZU23_T1", &R::RoyalistSumo_Samurai_ZU23_T1)
        .Field("RoyalistBMP1", &R::RoyalistBMP1)
        .Field("LightVehicle", &R::LightVehicle)
        .Field("MainTimerSecs", &R::MainTimerSecs);
    // Invoke calls SpawnRegimeCarsOnRoads by this name, so a rename must change both strings.
    t.Method("RoyalistStrategyUpdate", &R::RoyalistStrategyUpdate)
        .Method("SpawnRegimeCarsOnRoads", &R::SpawnRegimeCarsOnRoads)
        .Method("RemoveMissingVehicles", &R::RemoveMissingVehicles)
        .Method("RemoveOldSpawnedDisabledVehicles", &R::RemoveOldSpawnedDisabledVehicles)
        .Method("RemoveMissingSoldiers", &R::RemoveMissingSoldiers)
        .Method("RemoveOldSpawnedDisabledSoldiers", &R::RemoveOldSpawnedDisabledSoldiers);
    t.Routine("MainTimer", &R::MainTimer).Routine("RegListUpdateTimer", &R::RegListUpdateTimer);
}

REGISTER_COMPONENT(RoyalistManager);
