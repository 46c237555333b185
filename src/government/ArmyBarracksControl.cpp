/*
 * Runs a barracks whose soldiers and light vehicles are numbers until the player is within 800 m.
 * MainTimer checks once a second; soldiers are offered on each pass inside, vehicles only on
 * entry. Faction 1 also raises infantry armies from the same loop, wherever the player is, while
 * faction 2 forms a group when enough soldiers are placed together. Both kinds of group are
 * collected in InfantryArmies, whose size limits only the armies raised by the loop.
 */
#include "government/ArmyBarracksControl.h"

#include "front/StrongpointControl.h"
#include "government/GarrisonHelpers.h"
#include "government/RegimeManager.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "platform/World.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"

void ArmyBarracksControl::OnStart() {
    // A limit of 0 is taken as not set. Left at 0, it would stop a faction 1 barracks from ever
    // raising an army in MainTimer.
    if (MaxInfantryArmies == 0) MaxInfantryArmies = 1;
    // The loop waits a second before its first check, so the enlisting below is done without any
    // check having been made in this method.
    StartRoutine("MainTimer");
    if (Faction == 1) {
        if (RebelStrategyManager* rebels = RebelStrategyManager::Instance) garrison::Enlist(rebels->RebelBarracks, this);
    } else if (Faction == 2) {
        SetRegion();
        // A waypoint already assigned is kept; only a missing one is searched for, with 200 as the
        // range.
        if (!RoadWaypointNear && RoadManager::Instance)
            RoadWaypointNear = RoadManager::Instance->CheckRoadWaypointNear(GetTransform().Position(), 200.f);
        if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) {
            garrison::EnlistHome(this, Region, MaxSoldiers, regime->ArmyBarracks, regime->ArmyBarracksRegion0, regime->ArmyBarracksRegion1,
                                 regime->ArmyBarracksRegion2, regime->SoldiersMaxRegions);
        }
    } else if (const NeighbourTally nation = NeighbourTallyOf(Faction); nation.ArmyBarracks) {
        garrison::Enlist(*nation.ArmyBarracks, this);
    }
}

Routine ArmyBarracksControl::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        CheckPlayerInArea();
        // The draw is made only while there is room. At 0.01 per second an army comes after about
        // 100 seconds on average, and with the default limit of 1 the first one recorded ends the
        // draws.
        if (Faction == 1 && static_cast<int>(InfantryArmies.size()) < MaxInfantryArmies && Random::Value() < 0.01f)
            SpawnInfantryArmy();
    }
}

void ArmyBarracksControl::CheckPlayerInArea() {
    if (!garrison::PlayerInside(GetTransform().Position(), 800.f)) {
        // Runs on every pass outside, so soldiers stationed since the last pass are switched off
        // too.
        DisableSoldiers();
        playerInArea = false;
        return;
    }
    EnableSoldiers();
    SpawnSimulatedSoldiers();
    if (!playerInArea) {
        // Vehicles are placed only on the pass that notices the entry; those added while the
        // player stays wait until he has left and returned.
        playerInArea = true;
        SpawnSimulatedLightVehicles();
    }
    // Outside the entry test, so it is asked for on each pass inside until the barracks is marked
    // as set.
    if (Faction == 1 && !YposSetToTerrainHeight) RaycastTerrain();
}

void ArmyBarracksControl::EnableSoldiers() { garrison::SwitchStationed(SoldierStationed, true); }

void ArmyBarracksControl::DisableSoldiers() { garrison::SwitchStationed(SoldierStationed, false); }

void ArmyBarracksControl::SpawnSimulatedSoldiers() {
    if (SoldiersSimulated <= 0) return;
    // Cleared first, so that a batch placed without a group does not leave the previous group
    // here.
    infantrygroup = {};
    ArmyNaviInf* group = nullptr;
    // The group is made only when the soldiers can be placed: a barracks without its point keeps them.
    if (Faction == 2 && SoldiersSimulated >= 4 && RefStrongpointControl && RegimeStrategyManager::Instance) {
        group = RegimeStrategyManager::Instance->SpawnInfantryArmyGroup(GetTransform().Position());
        infantrygroup = group;
        if (group) InfantryArmies.emplace_back(group);
    }
    garrison::PlaceSimulatedSoldiers(RefStrongpointControl.Get(), SoldiersSimulated, Faction, group);
}

void ArmyBarracksControl::SpawnOrderedLightVehicle() {
    const RegimeManager* regime = RegimeManager::Instance;
    const TemplateRef* pickupTemplate = regime ? RegimeManager::OfFaction(regime->RegimeSumoSamuraiPickups, Faction) : nullptr;
    // Without a manager or a pickup for the faction, the order ends with a log entry and no tally
    // is touched.
    if (!pickupTemplate) {
        Log::Write("ArmyBarracksControl: no armed pickup for faction " + std::to_string(Faction) +
                   " in RegimeManager.RegimeSumoSamuraiPickups");
        return;
    }
    LightVehiclePrefab = *pickupTemplate;
    const Transform& at = GetTransform();
    const Vector3 offset(static_cast<float>(Random::RangeInclusive(-8, 7)), 0.f, static_cast<float>(Random::RangeInclusive(-8, 7)));
    // The random offset can land on uneven ground, so the position goes through OnSoundGround
    // before the pickup is created.
    Object* pickup = Instantiate(LightVehiclePrefab, garrison::OnSoundGround(at.Position() + offset), at.Rotation());
    LightVehicle = pickup;
    if (!pickup) return;
    const NeighbourTally nation = NeighbourTallyOf(Faction);
    // Reached only with a real pickup, so the nation's figures change with an actual vehicle: one
    // more deployed, one fewer simulated. The two pointers are tested separately because a faction
    // may lack either.
    if (nation.LightVehiclesDeployed) nation.LightVehiclesDeployed->emplace_back(pickup);
    if (nation.LightVehiclesSimulated) --*nation.LightVehiclesSimulated;
}

void ArmyBarracksControl::SpawnSimulatedLightVehicles() {
    // Each waiting vehicle is tried once and the count is then cleared, so one that could not be
    // placed is logged and dropped, not tried again.
    for (int i = 0; i < LightVehiclesSimulated; ++i) SpawnOrderedLightVehicle();
    LightVehiclesSimulated = 0;
}

void ArmyBarracksControl::SpawnInfantryArmy() {
    const RegimeManager* regime = RegimeManager::Instance;
    const TemplateRef* army = regime ? RegimeManager::OfFaction(regime->RegimeInfantryArmies, Faction) : nullptr;
    if (!army) return;
    Object* created = Instantiate(*army, GetTransform().Position(), Quaternion(1.f, 0.f, 0.f, 0.f));
    InfantryArmy = created;
    // An army object without ArmyNaviInf remains in InfantryArmy but is not added to the list, so
    // it does not count towards MaxInfantryArmies.
    if (ArmyNaviInf* group = created ? created->GetComponent<ArmyNaviInf>() : nullptr) InfantryArmies.emplace_back(group);
}

void ArmyBarracksControl::RaycastTerrain() {
    // The rebel objects are shown only once the ground has been found. Otherwise the barracks is
    // switched off and the failure is logged with its name.
    if (garrison::FixToTerrain(*this, YposSetToTerrainHeight, TerrainUnderStructure, RayHit)) {
        FixRebelStructureToCorrectPosY();
        Log::Write("BASE FIXED TO TERRAIN POS!!!", GetObject().Name);
        return;
    }
    GetObject().SetActive(false);
    Log::Write("REBEL BASE FAILED RAYCAST!!!", GetObject().Name);
}

void ArmyBarracksControl::FixRebelStructureToCorrectPosY() { garrison::ShowAll(RebelObjectsToActivate); }

void ArmyBarracksControl::SetRegion() { Region = garrison::RegionOf(GetTransform().Position()); }

void ArmyBarracksControl::Describe(TypeInfo<ArmyBarracksControl>& t) {
    using B = ArmyBarracksControl;
    // Registers the fields and methods under the names used as text elsewhere; the routine name
    // must match the one OnStart starts. infantrygroup is left out, as it is reset for each batch
    // of soldiers.
    t.Field("Faction", &B::Faction)
        .Field("RefStrongpointControl", &B::RefStrongpointControl)
        .Field("SoldiersSimulated", &B::SoldiersSimulated)
        .Field("SoldierStationed", &B::SoldierStationed)
        .Field("Region", &B::Region)
        .Field("YposSetToTerrainHeight", &B::YposSetToTerrainHeight)
        .Field("RebelObjectsToActivate", &B::RebelObjectsToActivate)
        .Field("TerrainUnderStructure", &B::TerrainUnderStructure)
        .Field("playerInArea", &B::playerInArea)
        .Field("MaxSoldiers", &B::MaxSoldiers)
        .Field("InfantryArmy", &B::InfantryArmy)
        .Field("InfantryArmies", &B::InfantryArmies)
        .Field("MaxInfantryArmies", &B::MaxInfantryArmies)
        .Field("LightVehiclesSimulated", &B::LightVehiclesSimulated)
        .Field("LightVehicle", &B::LightVehicle)
        .Field("LightVehiclePrefab", &B::LightVehiclePrefab)
        .Field("RoadWaypointNear", &B::RoadWaypointNear);
    t.Routine("MainTimer", &B::MainTimer);
    t.Method("CheckPlayerInArea", &B::CheckPlayerInArea)
        .Method("EnableSoldiers", &B::EnableSoldiers)
        .Method("DisableSoldiers", &B::DisableSoldiers)
        .Method("SpawnSimulatedSoldiers", &B::SpawnSimulatedSoldiers)
        .Method("SpawnOrderedLightVehicle", &B::SpawnOrderedLightVehicle)
        .Method("SpawnSimulatedLightVehicles", &B::SpawnSimulatedLightVehicles)
        .Method("SpawnInfantryArmy", &B::SpawnInfantryArmy)
        .Method("RaycastTerrain", &B::RaycastTerrain)
        .Method("FixRebelStructureToCorrectPosY", &B::FixRebelStructureToCorrectPosY)
        .Method("SetRegion", &B::SetRegion);
}

REGISTER_COMPONENT(ArmyBarracksControl);
