/*
 * Runs an armour base from a two-second routine that turns its soldier and tank counts into bodies
 * while the player is near. OnStart enlists the base with its owner, finds the road point convoys
 * start from and starts the routine. Ordered vehicles take another path, through PlaceOrdered,
 * which files them by Region, so SetRegion has to run first. Convoys go through PlaceConvoy and do
 * not appear while RoadWaypointNear is empty.
 */
#include "government/ArmyTankBarracksControl.h"

#include "front/StrongpointControl.h"
#include "frame/QuickTextUI.h"
#include "government/GarrisonHelpers.h"
#include "government/RegimeManager.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "platform/World.h"
#include "rivals/ArmyNavi.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "vehicles/TankControl.h"

void ArmyTankBarracksControl::OnStart() {
    // This check runs before the count is set, so the two soldiers below wait at least for the
    // routine's first pass, two seconds later.
    CheckPlayerInArea();
    SoldiersSimulated = 2;
    RoadManager* roads = RoadManager::Instance;
    const Vector3 here = GetTransform().Position();
    if (Faction == 1) {
        if (RebelStrategyManager* rebels = RebelStrategyManager::Instance) garrison::Enlist(rebels->RebelWorkshops, this);
        RoadWaypointNear = roads ? roads->CheckRoadWaypointNear(here, 200.f) : nullptr;
        if (!RoadWaypointNear && roads) RoadWaypointNear = roads->CheckRoadWaypointNear(here, 400.f);
    } else if (Faction == 2) {
        SetRegion();
        if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) {
            garrison::EnlistHome(this, Region, MaxTanks, regime->TankBarracks, regime->TankBarracksRegion0, regime->TankBarracksRegion1,
                                 regime->TankBarracksRegion2, regime->TanksMaxRegions);
        }
        if (!RoadWaypointNear && roads) RoadWaypointNear = roads->CheckRoadWaypointNear(here, 200.f);
    } else if (auto* list = garrison::NeighbourTankBarracks(Faction)) {
        // Factions 3 to 8 have a list while their manager exists; for other codes the lookup gives
        // null and the base joins none.
        garrison::Enlist(*list, this);
    }
    StartRoutine("MainTimer");
}

Routine ArmyTankBarracksControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerInArea();
        // The size test comes before the roll, so a workshop with two convoys stops rolling. At
        // one chance in a hundred every two seconds a convoy takes about 200 seconds on average,
        // and a lost one still counts.
        if (Faction == 1 && BMP1ConvoysBuilt.size() <= 1 && Random::Value() < 0.01f) {
            const std::size_t before = BMP1ConvoysBuilt.size();
            SpawnRebelWorkshopBMP1Convoy();
            // The spawn can fail for want of a road point or template, so the growth of the list,
            // not the call, decides whether the player is told.
            if (BMP1ConvoysBuilt.size() > before && QuickTextUI::Instance)
                QuickTextUI::Instance->SetText(Random::Value() < 0.5f ? "Rebels built BMP1 Unit" : "Armored Unit Spotted");
        }
    }
}

// Soldiers and tanks are placed on each pass with the player inside, so numbers added while he
// stays appear at the next one. playerInArea limits only the terrain fix to the moment he enters.
void ArmyTankBarracksControl::CheckPlayerInArea() {
    if (!garrison::PlayerInside(GetTransform().Position(), 800.f)) {
        DisableSoldiers();
        playerInArea = false;
        return;
    }
    EnableSoldiers();
    SpawnSimulatedSoldiers();
    if (Faction != 2) SpawnSimulatedTanks();
    if (!playerInArea) {
        playerInArea = true;
        if (Faction == 1 && !YposSetToTerrainHeight) RaycastTerrain();
    }
}

void ArmyTankBarracksControl::EnableSoldiers() { garrison::SwitchStationed(SoldierStationed, true); }

void ArmyTankBarracksControl::DisableSoldiers() { garrison::SwitchStationed(SoldierStationed, false); }

// The null group means home soldiers join no army group here. Without a capture point the count
// stays and the next pass tries again.
void ArmyTankBarracksControl::SpawnSimulatedSoldiers() {
    garrison::PlaceSimulatedSoldiers(RefStrongpointControl.Get(), SoldiersSimulated, Faction, nullptr);
}

// Each vehicle gets its own random spot in front of the base, which OnSoundGround moves when it
// lies off the terrain.
void ArmyTankBarracksControl::SpawnSimulatedTanks() {
    const RegimeManager* regime = RegimeManager::Instance;
    for (int i = 0; i < TanksSimulated; ++i) {
        const TemplateRef* bmp1 = regime ? RegimeManager::OfFaction(regime->RegimeBMP1s, Faction) : nullptr;
        if (!bmp1) continue;
        const Transform& at = GetTransform();
        Object* created = Instantiate(*bmp1, garrison::OnSoundGround(garrison::ForwardPlacement(at)), at.Rotation());
        Tank = created;
        TankControl* tank = created ? created->GetComponent<TankControl>() : nullptr;
        if (!tank) continue;
        TanksStationed.emplace_back(tank);
        if (auto* deployed = garrison::NeighbourTanksDeployed(Faction)) deployed->emplace_back(tank);
    }
    TanksSimulated = 0;
}

// Common path of both orders. The vehicle stands where ForwardPlacement puts it, without the
// ground correction simulated tanks get, and is filed in a regional list, not in TanksStationed. A
// Region other than 1 or 2 goes to the region 0 list.
void ArmyTankBarracksControl::PlaceOrdered(const TemplateRef& vehicle) {
    if (!vehicle) return;
    const Transform& at = GetTransform();
    Object* created = Instantiate(vehicle, garrison::ForwardPlacement(at), at.Rotation());
    Tank = created;
    TankControl* tank = created ? created->GetComponent<TankControl>() : nullptr;
    RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (!tank || !regime) return;
    (Region == 1 ? regime->TanksDeployedReg1 : Region == 2 ? regime->TanksDeployedReg2 : regime->TanksDeployedReg0).emplace_back(tank);
}

void ArmyTankBarracksControl::SpawnT55() {
    if (RegimeManager::Instance) PlaceOrdered(RegimeManager::Instance->T55);
}

void ArmyTankBarracksControl::SpawnBMP1() {
    const RegimeManager* regime = RegimeManager::Instance;
    if (const TemplateRef* bmp1 = regime ? RegimeManager::OfFaction(regime->RegimeBMP1s, 2) : nullptr) PlaceOrdered(*bmp1);
}

// Returns null when nothing usable came out, and the callers then record nothing. last is set once
// Instantiate has run, even to an object without ArmyNavi, but stays untouched if the road point
// or template is lacking.
ArmyNavi* ArmyTankBarracksControl::PlaceConvoy(const TemplateRef& convoy, ObjectRef& last) {
    const RoadControl* road = RoadWaypointNear.Get();
    if (!road || !convoy) return nullptr;
    Object* created = Instantiate(convoy, road->GetTransform().Position(), Quaternion(1.f, 0.f, 0.f, 0.f));
    last = created;
    return created ? created->GetComponent<ArmyNavi>() : nullptr;
}

void ArmyTankBarracksControl::SpawnRebelWorkshopBMP1Convoy() {
    if (!RebelManager::Instance) return;
    ArmyNavi* convoy = PlaceConvoy(RebelManager::Instance->RebelBMP1Convoy, BMP1Convoy);
    if (!convoy) return;
    // This list is the count MainTimer limits to two, so a convoy belongs here as well as among
    // the rebels' armies.
    BMP1ConvoysBuilt.emplace_back(convoy);
    if (RebelStrategyManager::Instance) RebelStrategyManager::Instance->RebelArmies.emplace_back(convoy);
}

void ArmyTankBarracksControl::SpawnRegimeT55Convoy() {
    if (!RegimeManager::Instance) return;
    ArmyNavi* convoy = PlaceConvoy(RegimeManager::Instance->T55ArmyConvoy, T55Convoy);
    if (!convoy) return;
    RegimeT55Convoys.emplace_back(convoy);
    if (RegimeStrategyManager::Instance) RegimeStrategyManager::Instance->T55ArmyConvoys.emplace_back(convoy);
}

// FixToTerrain sets YposSetToTerrainHeight even when it fails, so CheckPlayerInArea does not try
// twice. A failed base is switched off whole; a successful one is moved first and only then shows
// its hidden parts.
void ArmyTankBarracksControl::RaycastTerrain() {
    if (!garrison::FixToTerrain(*this, YposSetToTerrainHeight, TerrainUnderStructure, RayHit)) {
        GetObject().SetActive(false);
        return;
    }
    FixRebelStructureToCorrectPosY();
    Log::Write("BASE FIXED TO TERRAIN POS!!!", GetObject().Name);
}

void ArmyTankBarracksControl::FixRebelStructureToCorrectPosY() { garrison::ShowAll(RebelObjectsToActivate); }

void ArmyTankBarracksControl::SetRegion() { Region = garrison::RegionOf(GetTransform().Position()); }

void ArmyTankBarracksControl::Describe(TypeInfo<ArmyTankBarracksControl>& t) {
    using B = ArmyTankBarracksControl;
    t.Field("Faction", &B::Faction)
        .Field("RefStrongpointControl", &B::RefStrongpointControl)
        .Field("SoldiersSimulated", &B::SoldiersSimulated)
        .Field("SoldierStationed", &B::SoldierStationed)
        .Field("Region", &B::Region)
        .Field("YposSetToTerrainHeight", &B::YposSetToTerrainHeight)
        .Field("RebelObjectsToActivate", &B::RebelObjectsToActivate)
        .Field("TerrainUnderStructure", &B::TerrainUnderStructure)
        .Field("playerInArea", &B::playerInArea)
        .Field("Tank", &B::Tank)
        .Field("TanksSimulated", &B::TanksSimulated)
        .Field("TanksStationed", &B::TanksStationed)
        .Field("MaxTanks", &B::MaxTanks)
        .Field("RegimeT55Convoys", &B::RegimeT55Convoys)
        .Field("T55Convoy", &B::T55Convoy)
        .Field("BMP1ConvoysBuilt", &B::BMP1ConvoysBuilt)
        .Field("BMP1Convoy", &B::BMP1Convoy)
        .Field("RoadWaypointNear", &B::RoadWaypointNear);
    // OnStart starts the routine by this same string, so the two have to change together.
    t.Routine("MainTimer", &B::MainTimer);
    t.Method("CheckPlayerInArea", &B::CheckPlayerInArea)
        .Method("EnableSoldiers", &B::EnableSoldiers)
        .Method("DisableSoldiers", &B::DisableSoldiers)
        .Method("SpawnSimulatedSoldiers", &B::SpawnSimulatedSoldiers)
        .Method("SpawnSimulatedTanks", &B::SpawnSimulatedTanks)
        .Method("SpawnT55", &B::SpawnT55)
        .Method("SpawnBMP1", &B::SpawnBMP1)
        .Method("SpawnRebelWorkshopBMP1Convoy", &B::SpawnRebelWorkshopBMP1Convoy)
        .Method("SpawnRegimeT55Convoy", &B::SpawnRegimeT55Convoy)
        .Method("RaycastTerrain", &B::RaycastTerrain)
        .Method("FixRebelStructureToCorrectPosY", &B::FixRebelStructureToCorrectPosY)
        .Method("SetRegion", &B::SetRegion);
}

REGISTER_COMPONENT(ArmyTankBarracksControl);
