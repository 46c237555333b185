/*
 * Runs an artillery base that holds soldiers and rocket launchers as numbers and turns them into
 * objects when the player is within 800 m. MainTimer repeats CheckPlayerNear every 2 seconds, and
 * that method sets playerInArea and places whatever is waiting. At rebel fire bases a second,
 * slower loop reads the same flag to decide when to place howitzers. SpawnBM21 stands outside both
 * loops: it places one launcher at once and counts it for the region.
 */
#include "government/ArmyArtilleryBarracksControl.h"

#include "artillery/Gun42PounderControl.h"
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
#include "player/PlayerMotor.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"

void ArmyArtilleryBarracksControl::OnStart() {
    CheckPlayerNear();
    // Follows the check, so whatever count that check left is replaced, for every faction. The 2
    // soldiers are offered on the next pass with the player in range.
    SoldiersSimulated = 2;
    if (Faction == 1) {
        if (RebelStrategyManager* rebels = RebelStrategyManager::Instance) garrison::Enlist(rebels->RebelArtilleryBases, this);
    } else if (Faction == 2) {
        // EnlistHome below needs the region, so it is worked out first.
        SetRegion();
        if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) {
            garrison::EnlistHome(this, Region, MaxArtillery, regime->ArtilleryBarracks, regime->ArtilleryBarracksRegion0, regime->ArtilleryBarracksRegion1,
                                 regime->ArtilleryBarracksRegion2, regime->ArtilleryMaxRegions);
        }
    } else if (auto* list = garrison::NeighbourArtilleryBarracks(Faction)) {
        garrison::Enlist(*list, this);
    }
    StartRoutine("MainTimer");
    // Only a rebel base marked as a fire base gets this loop; for others HowitzersStationed is not
    // filled by a timer.
    if (Faction == 1 && RebelFireBase) StartRoutine("ReinforcementTimer");
}

Routine ArmyArtilleryBarracksControl::MainTimer() {
    for (;;) {
        co_await Wait(2.f);
        CheckPlayerNear();
    }
}

Routine ArmyArtilleryBarracksControl::ReinforcementTimer() {
    for (;;) {
        co_await Wait(30.f);
        // The list only grows here, so once a gun has been recorded no further battery is placed,
        // even if that gun is later lost. Until then a battery is tried every 30 seconds while the
        // player is near.
        if (playerInArea && HowitzersStationed.empty()) SpawnHowitzers();
    }
}

void ArmyArtilleryBarracksControl::CheckPlayerNear() {
    // Measured to the player's body, which is where PlayerPos is kept.
    if (!garrison::PlayerInside(GetTransform().Position(), 800.f)) {
        DisableSoldiers();
        playerInArea = false;
        return;
    }
    if (!playerInArea) {
        playerInArea = true;
        // Needed once per entry at most, and skipped as soon as the base is marked as set to the
        // terrain height.
        if (Faction == 1 && !YposSetToTerrainHeight) RaycastTerrain();
    }
    // Unlike the terrain step, these run on every pass inside, so a launcher added to
    // ArtillerySimulated while the player is here is placed within about 2 seconds.
    EnableSoldiers();
    SpawnSimulatedSoldiers();
    if (ArtillerySimulated > 0) SpawnSimulatedArtillery();
}

void ArmyArtilleryBarracksControl::EnableSoldiers() { garrison::SwitchStationed(SoldierStationed, true); }

void ArmyArtilleryBarracksControl::DisableSoldiers() { garrison::SwitchStationed(SoldierStationed, false); }

void ArmyArtilleryBarracksControl::SpawnSimulatedSoldiers() {
    garrison::PlaceSimulatedSoldiers(RefStrongpointControl.Get(), SoldiersSimulated, Faction, nullptr);
}

void ArmyArtilleryBarracksControl::SpawnSimulatedArtillery() {
    // The count stays fixed during the loop and is cleared afterwards. It is cleared even when a
    // call placed nothing for want of a manager or template, so those launchers are not kept for
    // later.
    for (int i = 0; i < ArtillerySimulated; ++i) SpawnOrderedArtilery();
    ArtillerySimulated = 0;
}

void ArmyArtilleryBarracksControl::SpawnOrderedArtilery() {
    const RegimeManager* regime = RegimeManager::Instance;
    if (!regime) return;
    // Whole metres from -8 to 7 on each ground axis spread launchers placed in the same pass; the
    // height is not changed.
    const Vector3 offset(static_cast<float>(Random::RangeInclusive(-8, 7)), 0.f, static_cast<float>(Random::RangeInclusive(-8, 7)));
    const float soviet = MinistryOfForeignAffairsManager::Instance ? MinistryOfForeignAffairsManager::Instance->RedEmpireRelation : 0.f;
    // The relation serves as the chance of a BM21Grad: at 0.7 a draw of 0.65 gives one, while 0.75
    // gives the BM21RocketArtillery. Without the ministry the relation counts as 0, and the second
    // launcher is used.
    const TemplateRef& launcher = Random::Value() < soviet ? regime->BM21Grad : regime->BM21RocketArtillery;
    if (!launcher) return;
    const Transform& at = GetTransform();
    Artillery = Instantiate(launcher, at.Position() + offset, at.Rotation());
}

void ArmyArtilleryBarracksControl::SpawnHowitzers() {
    const RebelManager* rebels = RebelManager::Instance;
    if (!rebels || !rebels->RebelLeFH18Howitzer) return;
    for (std::size_t i = 0; i < HowitzerSpawnPos.size(); ++i) {
        // Emplacements 0 and 1 always get a gun, emplacement 2 every other time.
        if (static_cast<int>(i) > Random::RangeInclusive(1, 2)) break;
        const Object* spot = HowitzerSpawnPos[i].Get();
        // An empty emplacement is skipped but still uses up its index; no later one takes its
        // place.
        if (!spot) continue;
        const Transform& at = spot->GetTransform();
        Object* gun = Instantiate(rebels->RebelLeFH18Howitzer, at.Position(), at.Rotation());
        Howitzer = gun;
        // Only guns with this control are recorded, and that record is what ReinforcementTimer
        // tests.
        if (Gun42PounderControl* control = gun ? gun->GetComponent<Gun42PounderControl>() : nullptr)
            HowitzersStationed.emplace_back(control);
    }
}

void ArmyArtilleryBarracksControl::SpawnBM21() {
    const RegimeManager* regime = RegimeManager::Instance;
    // Leaving here also keeps the region's count unchanged, since nothing was placed.
    if (!regime || !regime->BM21Grad) return;
    const Transform& at = GetTransform();
    // Placed ahead of the base, not at a random offset like the simulated launchers.
    Artillery = Instantiate(regime->BM21Grad, garrison::ForwardPlacement(at), at.Rotation());
    RegimeStrategyManager* forces = RegimeStrategyManager::Instance;
    // Region is checked against the list before it is used as an index: with three entries, 0 to 2
    // are counted and anything else is ignored.
    if (forces && Region >= 0 && Region < static_cast<int>(forces->ArtilleryDeployedInRegions.size()))
        forces->ArtilleryDeployedInRegions[static_cast<std::size_t>(Region)] += 1;
}

void ArmyArtilleryBarracksControl::RaycastTerrain() {
    // Success reveals the rebel objects; failure switches the base off and leaves them as they
    // were.
    if (!garrison::FixToTerrain(*this, YposSetToTerrainHeight, TerrainUnderStructure, RayHit)) {
        GetObject().SetActive(false);
        return;
    }
    FixRebelStructureToCorrectPosY();
    Log::Write("BASE FIXED TO TERRAIN POS!!!", GetObject().Name);
}

void ArmyArtilleryBarracksControl::FixRebelStructureToCorrectPosY() { garrison::ShowAll(RebelObjectsToActivate); }

void ArmyArtilleryBarracksControl::SetRegion() { Region = garrison::RegionOf(GetTransform().Position()); }

void ArmyArtilleryBarracksControl::Describe(TypeInfo<ArmyArtilleryBarracksControl>& t) {
    using B = ArmyArtilleryBarracksControl;
    // Every data member except RayHit is registered. Both routine names below are also used as
    // text in OnStart and must change together with it.
    t.Field("Faction", &B::Faction)
        .Field("RefStrongpointControl", &B::RefStrongpointControl)
        .Field("SoldiersSimulated", &B::SoldiersSimulated)
        .Field("SoldierStationed", &B::SoldierStationed)
        .Field("Region", &B::Region)
        .Field("YposSetToTerrainHeight", &B::YposSetToTerrainHeight)
        .Field("RebelObjectsToActivate", &B::RebelObjectsToActivate)
        .Field("TerrainUnderStructure", &B::TerrainUnderStructure)
        .Field("playerInArea", &B::playerInArea)
        .Field("HowitzersStationed", &B::HowitzersStationed)
        .Field("ArtillerySimulated", &B::ArtillerySimulated)
        .Field("MaxArtillery", &B::MaxArtillery)
        .Field("RebelFireBase", &B::RebelFireBase)
        .Field("Artillery", &B::Artillery)
        .Field("Howitzer", &B::Howitzer)
        .Field("HowitzerSpawnPos", &B::HowitzerSpawnPos);
    t.Routine("MainTimer", &B::MainTimer).Routine("ReinforcementTimer", &B::ReinforcementTimer);
    t.Method("CheckPlayerNear", &B::CheckPlayerNear)
        .Method("EnableSoldiers", &B::EnableSoldiers)
        .Method("DisableSoldiers", &B::DisableSoldiers)
        .Method("SpawnSimulatedSoldiers", &B::SpawnSimulatedSoldiers)
        .Method("SpawnSimulatedArtillery", &B::SpawnSimulatedArtillery)
        .Method("SpawnOrderedArtilery", &B::SpawnOrderedArtilery)
        .Method("SpawnHowitzers", &B::SpawnHowitzers)
        .Method("SpawnBM21", &B::SpawnBM21)
        .Method("RaycastTerrain", &B::RaycastTerrain)
        .Method("FixRebelStructureToCorrectPosY", &B::FixRebelStructureToCorrectPosY)
        .Method("SetRegion", &B::SetRegion);
}

REGISTER_COMPONENT(ArmyArtilleryBarracksControl);
