/*
 * Keeps an air base cheap while the player is away and fills it when he comes near. OnStart makes
 * one check at once, enters the base in its faction's list and starts MainTimer, which repeats the
 * check every 8 seconds. CheckPlayerInArea is the centre: soldiers are handled on each pass,
 * aircraft only when PlayerInArea changes. Aircraft for factions 1 and 2 come through
 * SpawnOrderedAircraft, which links each one to the base and adds it to AircraftsStationed, the
 * list later used to switch them on and off.
 */
#include "government/ArmyAirforceBarracksControl.h"

#include "air/AirplaneControl.h"
#include "front/StrongpointControl.h"
#include "government/GarrisonHelpers.h"
#include "government/RegimeManager.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Terrain.h"
#include "platform/World.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"

namespace {

// The home nation's relation with a flying neighbour, or none for any other code.
const float* RelationOf(int faction) {
    // The pointers lead into the manager itself, so the caller reads the current relation. A null
    // result means either no manager or a faction without a relation here.
    const MinistryOfForeignAffairsManager* foreign = MinistryOfForeignAffairsManager::Instance;
    if (!foreign) return nullptr;
    switch (faction) {
    case 3: return &foreign->NW_NationRelation;
    case 4: return &foreign->W_NationRelation;
    case 8: return &foreign->NE_NationRelation;
    default: return nullptr;
    }
}

} // namespace

void ArmyAirforceBarracksControl::OnStart() {
    // Saved first because the check below changes PlayerInArea; comparing the two later shows
    // whether this start was itself an entry.
    const bool wasNear = PlayerInArea;
    CheckPlayerInArea();
    if (Faction == 1) {
        if (RebelStrategyManager* rebels = RebelStrategyManager::Instance) garrison::Enlist(rebels->RebelAirForceBases, this);
        // Set after the first check, which therefore worked with the earlier count. These 2 are
        // first offered to the strongpoint on a later pass, 8 seconds on if the player is inside.
        SoldiersSimulated = 2;
        AircraftsSimulated = 1;
    } else if (Faction == 2) {
        SoldiersSimulated = 2;
        // If the player is already here, the check above has placed one aircraft and lowered the
        // count, say from 0 to -1, and this places a second without touching the count. Otherwise
        // the count goes from 0 to 1 and his first entry uses it up.
        if (PlayerInArea && !wasNear) SpawnOrderedAircraft();
        else AircraftsSimulated += 1;
        // Must come before EnlistHome, which is given Region along with the lists of the three
        // regions.
        SetRegion();
        if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) {
            garrison::EnlistHome(this, Region, MaxAircraft, regime->AirforceBarracks, regime->AirforceBarracksRegion0, regime->AirforceBarracksRegion1,
                                 regime->AirforceBarracksRegion2, regime->AircraftsMaxRegions);
        }
    } else if (auto* list = garrison::NeighbourAirforceBarracks(Faction)) {
        garrison::Enlist(*list, this);
        SoldiersSimulated = 2;
    }
    // Started last, once the base is enlisted. The loop waits before it checks, so it does not
    // repeat the check made above.
    StartRoutine("MainTimer");
}

Routine ArmyAirforceBarracksControl::MainTimer() {
    for (;;) {
        co_await Wait(8.f);
        CheckPlayerInArea();
    }
}

void ArmyAirforceBarracksControl::CheckPlayerInArea() {
    if (!garrison::PlayerInside(GetTransform().Position(), 400.f)) {
        // Repeated on every pass outside, while the aircraft are switched off only on the pass
        // that notices him leaving. An aircraft with its engine running at that moment is left on
        // and not looked at again until the next departure.
        DisableSoldiers();
        if (PlayerInArea) {
            PlayerInArea = false;
            DisableAircrafts();
        }
        return;
    }
    // Done on every pass inside, so soldiers added while the player is here appear within 8
    // seconds. Everything after the return below happens once per entry.
    EnableSoldiers();
    SpawnSimulatedSoldiers();
    if (PlayerInArea) return;
    PlayerInArea = true;
    if (Faction == 1 && !YposSetToTerrainHeight) RaycastTerrain();
    // Wakes the aircraft already stationed before another is added.
    EnableAircrafts();
    if (Faction == 1 || Faction == 2) {
        SpawnSimulatedAircrafts();
    } else if (const float* relation = RelationOf(Faction); relation && *relation < 0.4f) {
        SpawnSimulatedAircrafts();
    }
}

void ArmyAirforceBarracksControl::EnableSoldiers() { garrison::SwitchStationed(SoldierStationed, true); }

void ArmyAirforceBarracksControl::DisableSoldiers() { garrison::SwitchStationed(SoldierStationed, false); }

void ArmyAirforceBarracksControl::SpawnSimulatedSoldiers() {
    garrison::PlaceSimulatedSoldiers(RefStrongpointControl.Get(), SoldiersSimulated, Faction, nullptr);
}

void ArmyAirforceBarracksControl::EnableAircrafts() {
    // The list is never pruned, so an entry may no longer refer to an aircraft and has to be
    // tested first.
    for (const Ref<AirplaneControl>& plane : AircraftsStationed)
        if (plane && !plane->GetObject().ActiveSelf()) plane->GetObject().SetActive(true);
}

void ArmyAirforceBarracksControl::DisableAircrafts() {
    for (const Ref<AirplaneControl>& plane : AircraftsStationed)
        if (plane && !plane->EngineOn) plane->GetObject().SetActive(false);
}

void ArmyAirforceBarracksControl::SpawnSimulatedAircrafts() {
    if (Faction == 1) {
        SpawnOrderedAircraft();
    } else if (Faction == 2) {
        AircraftsSimulated -= 1;
        SpawnOrderedAircraft();
    } else if (int* reserve = garrison::NeighbourAircraftsSimulated(Faction)) {
        *reserve -= 1;
    }
}

void ArmyAirforceBarracksControl::SpawnOrderedAircraft() {
    const TemplateRef* plane = nullptr;
    // Both the manager and its template may be missing; either case leaves plane null and leads to
    // the reuse below.
    if (Faction == 1) plane = RebelManager::Instance && RebelManager::Instance->Mi24Hind_Rebel ? &RebelManager::Instance->Mi24Hind_Rebel : nullptr;
    else if (Faction == 2) plane = RegimeManager::Instance && RegimeManager::Instance->MIG23 ? &RegimeManager::Instance->MIG23 : nullptr;
    else plane = garrison::NeighbourMIG23(Faction);
    if (plane) {
        // A base without a spawn position uses its own place and rotation.
        const Transform& at = AircraftSpawnPosition ? AircraftSpawnPosition->GetTransform() : GetTransform();
        Aircraft = Instantiate(*plane, at.Position(), at.Rotation());
    }
    // Without a template of its own the aircraft placed last serves again; with none held, nothing.
    AirplaneControl* control = Aircraft ? Aircraft->GetComponent<AirplaneControl>() : nullptr;
    if (!control) return;
    // The aircraft learns its base before it joins the list. A reused aircraft is added again, so
    // the length of AircraftsStationed is not a count of different aircraft.
    control->AirBase = this;
    AircraftsStationed.emplace_back(control);
}

void ArmyAirforceBarracksControl::RaycastTerrain() {
    // The rebel objects are shown only after the base has been fitted to the ground. On failure
    // the whole base is switched off instead.
    if (!garrison::FixToTerrain(*this, YposSetToTerrainHeight, TerrainUnderStructure, RayHit)) {
        GetObject().SetActive(false);
        return;
    }
    FixRebelStructureToCorrectPosY();
    Log::Write("BASE FIXED TO TERRAIN POS!!!", GetObject().Name);
}

void ArmyAirforceBarracksControl::FixRebelStructureToCorrectPosY() { garrison::ShowAll(RebelObjectsToActivate); }

void ArmyAirforceBarracksControl::SetRegion() { Region = garrison::RegionOf(GetTransform().Position()); }

void ArmyAirforceBarracksControl::Describe(TypeInfo<ArmyAirforceBarracksControl>& t) {
    using B = ArmyAirforceBarracksControl;
    // RayHit is the one data member not registered. The routine name further down must equal the
    // text OnStart passes to StartRoutine.
    t.Field("Faction", &B::Faction)
        .Field("RefStrongpointControl", &B::RefStrongpointControl)
        .Field("SoldiersSimulated", &B::SoldiersSimulated)
        .Field("SoldierStationed", &B::SoldierStationed)
        .Field("Region", &B::Region)
        .Field("YposSetToTerrainHeight", &B::YposSetToTerrainHeight)
        .Field("RebelObjectsToActivate", &B::RebelObjectsToActivate)
        .Field("TerrainUnderStructure", &B::TerrainUnderStructure)
        .Field("PlayerInArea", &B::PlayerInArea)
        .Field("AircraftsSimulated", &B::AircraftsSimulated)
        .Field("AircraftsStationed", &B::AircraftsStationed)
        .Field("Aircraft", &B::Aircraft)
        .Field("MaxAircraft", &B::MaxAircraft)
        .Field("AircraftSpawnPosition", &B::AircraftSpawnPosition);
    t.Routine("MainTimer", &B::MainTimer);
    t.Method("CheckPlayerInArea", &B::CheckPlayerInArea)
        .Method("EnableSoldiers", &B::EnableSoldiers)
        .Method("DisableSoldiers", &B::DisableSoldiers)
        .Method("SpawnSimulatedSoldiers", &B::SpawnSimulatedSoldiers)
        .Method("EnableAircrafts", &B::EnableAircrafts)
        .Method("DisableAircrafts", &B::DisableAircrafts)
        .Method("SpawnSimulatedAircrafts", &B::SpawnSimulatedAircrafts)
        .Method("SpawnOrderedAircraft", &B::SpawnOrderedAircraft)
        .Method("RaycastTerrain", &B::RaycastTerrain)
        .Method("FixRebelStructureToCorrectPosY", &B::FixRebelStructureToCorrectPosY)
        .Method("SetRegion", &B::SetRegion);
}

REGISTER_COMPONENT(ArmyAirforceBarracksControl);
