/*
 * Runs an infantry group that, unless it is of faction 2, stays a mere point on the map until the
 * player comes near. A one-second timer measures the player's distance and spawns, shows or
 * removes the soldiers, while a separate chain of delayed calls marches the group and starts its
 * sieges. ForcesSpawned and StoppedToAttack link the two: while either is set the next step
 * returns without arming another, so the chain stops until something arms it again. A group of
 * faction 2 does not march; it follows its own soldiers and ends when they are gone.
 */
#include "rivals/ArmyNaviInf.h"

#include <algorithm>
#include <string>

#include "frame/QuickTextUI.h"
#include "front/StrongpointControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/IntelManager.h"
#include "government/RegimeManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/OilManager.h"
#include "nation/OilWell.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviHelpers.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"

namespace {

constexpr float HomeActivationRange = 125.f;
constexpr float DriftEast = 25.f, DriftSouthMax = 25.f;   // metres a step north of z 0
constexpr float SoldierScatter = 50.f;
constexpr float BeforeSiegeMin = 120.f, BeforeSiegeMax = 240.f;
constexpr float SpawnedSiegeEnd = 60.f;                   // seconds: soldiers on the ground end the siege
constexpr float StepMin = 20.f, StepMax = 30.f;

void Intel(const std::string& text) {
    if (IntelManager::Instance) IntelManager::Instance->NewIntel(100, text);
}

void ColourLine(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText(text);
}

// Turns an unset template into null, so that the caller has a single answer for "nobody to spawn".
const TemplateRef* Present(const TemplateRef& prefab) { return prefab ? &prefab : nullptr; }

// Null when the faction's manager is absent, so callers test it before use. The pointer leads into
// the manager's own list: what is added or erased through it changes the real one.
std::vector<Ref<ArmyNaviInf>>* FactionList(int faction) {
    if (faction == 1) return RebelStrategyManager::Instance ? &RebelStrategyManager::Instance->RebelInfantryArmies : nullptr;
    if (faction == 2) return RegimeStrategyManager::Instance ? &RegimeStrategyManager::Instance->InfantryArmyGroups : nullptr;
    return NeighbourTallyOf(faction).InfantryArmies;
}

// Erasing a group that is not listed changes nothing, so this may run more than once for the same
// group, as it does when a lost battle is followed by OnDestroy.
void LeaveHomeList(ArmyNaviInf& group) {
    if (RegimeStrategyManager* regime = RegimeStrategyManager::Instance) std::erase(regime->InfantryArmyGroups, &group);
}

// Walked from the last to the first: soldiers gone from the scene leave the list, the rest are
// shown or hidden.
void ShowSoldiers(std::vector<Ref<SoldierMotor>>& soldiers, bool shown) {
    // Going downwards, an erase shifts only entries already visited. The test reads i before
    // lowering it, so the unsigned index does not wrap: three soldiers give 2, 1, 0, and an empty
    // list gives no pass.
    for (std::size_t i = soldiers.size(); i-- > 0;) {
        if (!soldiers[i]) soldiers.erase(soldiers.begin() + static_cast<std::ptrdiff_t>(i));
        else soldiers[i]->GetObject().SetActive(shown);
    }
}

} // namespace

// Started on enabling rather than in OnStart, so that a group switched off and on again has its
// timer running.
void ArmyNaviInf::OnEnable() { RestartRoutine("MainTimer"); }

void ArmyNaviInf::OnStart() {
    // A home group's soldiers exist from the start, so its forces count as spawned at once. The
    // timer then follows them instead of spawning others.
    if (faction == 2) {
        ActivationRange = HomeActivationRange;
        ForcesSpawned = true;
    }
    // The search keeps a group that its creator has already listed from being entered twice.
    if (std::vector<Ref<ArmyNaviInf>>* list = FactionList(faction)) {
        if (std::find(list->begin(), list->end(), this) == list->end()) list->emplace_back(this);
    }
    // Zero stands for "not set": each of the four limits gets its default on its own, and other
    // values are kept.
    if (SoldiersMin == 0) SoldiersMin = 4;
    if (SoldiersMax == 0) SoldiersMax = 8;
    if (SpeedMin == 0.f) SpeedMin = 25.f;
    if (SpeedMax == 0.f) SpeedMax = 50.f;
    // Must come before the first step, which heads for CityNearest and takes that town's
    // buildings.
    if (faction != 2) CheckCityNearest();
    MoveToNextWaypoint();
}

// A group gone from the scene is gone from the nation's list too.
void ArmyNaviInf::OnDestroy() { LeaveHomeList(*this); }

Routine ArmyNaviInf::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        CheckPlayerDistance();
        // The check may destroy the group when its last soldier is gone. The timer must then stop
        // before it touches the group again.
        if (faction == 2) {
            CheckSoldiersInArmyGroup();
            if (GetObject().DestroyPending()) co_return;
        }
        // Both sides are squared, which spares a root: the home range of 125 m is compared as
        // 15,625 m².
        if (PlayerDistSqr < ActivationRange * ActivationRange) {
            if (ForcesSpawned) {
                // Runs every second while the player is near, so a home group's position keeps up
                // with its first soldier, and the other groups' lists shed soldiers who are gone.
                if (faction == 2) MoveQuelmiranArmyGroupToSoldiers();
                else ActivateSoldiers();
            } else {
                if (faction == 1 || faction >= 3) SpawnSoldiers();
                // Set even if nobody could be spawned. There is thus one attempt, the march stops,
                // and the player's leaving ends the group either way.
                ForcesSpawned = true;
            }
        } else if (ForcesSpawned && faction != 2) {
            if (!SoldiersSpawned.empty()) {
                DeactivateSoldiers();
                ForcesSpawned = false;
            }
            // Once its forces have been out, a group does not go back to marching: when the player
            // leaves its range it ends, and the timer with it.
            SelfDestruct();
            co_return;
        }
    }
}

void ArmyNaviInf::CheckPlayerDistance() {
    // Without a player the last distance stands, so the timer goes on deciding by the old value.
    if (!PlayerMotor::Player) return;
    PlayerDistSqr = armies::DistanceSqr(PlayerMotor::Player->GetTransform().Position(), GetTransform().Position());
}

// The registry's search answers its last city when the nation holds none; the group then has none.
void ArmyNaviInf::CheckCityNearest() {
    CityManager* cities = CityManager::Instance;
    if (!cities) return;
    const Vector3 at = GetTransform().Position();
    CityControl* city = cities->FindQuelmiranCityNearest(at.x, at.y, at.z);
    if (std::find(cities->Cities.begin(), cities->Cities.end(), city) == cities->Cities.end()) city = nullptr;
    CityNearest = city;
    if (city) CityNearestDistanceSqr = armies::DistanceSqr(city->GetTransform().Position(), at);
}

// Height counts, since all three axes enter the distance, and a target exactly at the range is
// outside. An AttackRange of 300 means less than 90,000 m².
bool ArmyNaviInf::InRange(const Component& other) const {
    return armies::DistanceSqr(other.GetTransform().Position(), GetTransform().Position()) < AttackRange * AttackRange;
}

// --- the march -------------------------------------------------------------------------------------

// North of z 0 it drifts east and south; south of it, once a draw gives it a heading, it walks on
// towards its town, the last step again while no new one is drawn. A group that found no town at
// the start keeps its last step (none at first) rather than step towards nothing.
void ArmyNaviInf::MoveToNextWaypoint() {
    // Returning here arms no further call, so this is where the chain ends for a home group, for
    // one with soldiers out and for one that is halted.
    if (faction == 2 || ForcesSpawned || StoppedToAttack) return;
    Transform& t = GetTransform();
    const Vector3 at = t.Position();
    if (at.z < 0.f) {
        // On average two steps in five south of z 0 take a new heading and length; the others
        // repeat MoveVector. The length is drawn with the heading and so stays the same until the
        // next draw.
        if (Random::Value() < 0.4f) {
            if (const CityControl* city = CityNearest.Get()) {
                const Vector3 towards = city->GetTransform().Position() - at;
                const float length = glm::length(towards);
                // A group standing exactly on its town would divide by zero, so it gets a zero
                // step instead.
                const Vector3 heading = length > 0.f ? towards / length : Vector3(0.f);
                MoveVector = heading * Random::Range(SpeedMin, SpeedMax);
            }
        }
        t.SetPosition(at + MoveVector);
    } else {
        // The southward part is between 0 and 25 m, so a group starting at z 100 needs at least
        // five of these steps before it can turn towards its town.
        t.SetPosition(at + Vector3(DriftEast, 0.f, Random::Range(-DriftSouthMax, 0.f)));
    }
    // The checks come after the move, so every range is measured from the new place.
    CheckEnemiesNear();
    CheckCitiesNearToAttack();
    // BuildingsTaken serves as a flag rather than a count: buildings are looked for on the first
    // step only, even if none was in range.
    if (BuildingsTaken == 0) {
        CheckBuildingsNear();
        BuildingsTaken = 1;
    }
    // Armed even when a siege has just begun. That call comes within 30 seconds, finds
    // StoppedToAttack set and lapses, well before the siege is settled.
    MovePosition();
}

void ArmyNaviInf::MovePosition() {
    // Cancelling first keeps a single step pending, however many callers arm the march.
    CancelInvoke("MoveToNextWaypoint");
    Invoke("MoveToNextWaypoint", Random::Range(StepMin, StepMax));
}

// --- sieges ----------------------------------------------------------------------------------------

void ArmyNaviInf::CheckEnemiesNear() {
    const RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
    if (faction != 1 || !regime) return;
    for (const Ref<ArmyBarracksControl>& barracks : regime->ArmyBarracks) {
        // The first barracks in list order is taken, not the nearest, and one siege is enough for
        // a step.
        if (!barracks || !InRange(*barracks)) continue;
        BesiegeArmyBarracks(barracks.Get());
        return;
    }
}

void ArmyNaviInf::BesiegeArmyBarracks(ArmyBarracksControl* armybarrackscontrol) {
    StoppedToAttack = true;
    ArmyBarracksTarget = armybarrackscontrol;
    // The siege lasts two to four minutes. StoppedToAttack is already set, so the group stays
    // where it is meanwhile.
    Invoke("AttackArmyBarracks", Random::Range(BeforeSiegeMin, BeforeSiegeMax));
    Intel("An Army Barracks is under siege by Rebels");
}

// A group's barracks siege settles nothing: it stays halted until the player's coming and going
// end it.
void ArmyNaviInf::AttackArmyBarracks() { CancelInvoke("AttackArmyBarracks"); }

void ArmyNaviInf::CheckCitiesNearToAttack() {
    const CityManager* cities = CityManager::Instance;
    if (!cities) return;
    const RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    for (const Ref<CityControl>& ref : cities->Cities) {
        CityControl* city = ref.Get();
        // A town already under siege is passed over, so two groups do not besiege the same one.
        // The flag set below is what the other groups see.
        if (!city || city->Faction != 2 || city->UnderSiege) continue;
        // A town can be on the rebels' list while its Faction still reads 2, so the list is asked
        // as well.
        if (rebels && std::find(rebels->RebelCities.begin(), rebels->RebelCities.end(), city) != rebels->RebelCities.end()) continue;
        if (!InRange(*city)) continue;
        StoppedToAttack = true;
        Invoke("AttackTown", Random::Range(BeforeSiegeMin, BeforeSiegeMax));
        Intel(city->Name + " is under siege!");
        CityTarget = city;
        city->UnderSiege = true;
        return;
    }
}

// The town's siege flag goes with the settlement, so that a town that held, or was taken back, can
// be besieged again.
void ArmyNaviInf::AttackTown() {
    CancelInvoke("AttackTown");
    // With soldiers on the ground nothing is decided by numbers: the group is removed a minute
    // later. CityTarget is left set so that SelfDestruct can lift the siege flag.
    if (ForcesSpawned) {
        Invoke("SelfDestruct", SpawnedSiegeEnd);
        return;
    }
    CityControl* city = CityTarget.Get();
    if (!city) return;
    city->UnderSiege = false;
    CityTarget = {};
    StrongpointControl* point = city->RefStrongpointControl.Get();
    // No strongpoint counts as no defenders; otherwise a single soldier listed near it is enough
    // to hold the town.
    const bool undefended = !point || point->UnionSoldiersNear.empty();
    // An undefended town with a garrison of up to 8 falls with a chance of 0.6. The remaining 0.4
    // is halved by the second draw, so the group is repelled with 0.2 and destroyed with 0.2. A
    // defended town, or one with a garrison of 9 or more, cannot fall here: the outcomes are then
    // repelled or destroyed, half each.
    if (undefended && Random::Value() < 0.6f && city->SimulatedGarrison <= 8) {
        Intel(armies::RebelsTakeTown(*city, point));
        SelfDestruct();
        return;
    }
    if (Random::Value() < 0.5f) {
        Intel("The Rebels tried to storm " + city->Name + ", but our brave defenders repelled them.");
        // The flag must fall before the next step comes, or that step would return at once. If the
        // town is still in range after it, a new siege can begin.
        StoppedToAttack = false;
        MovePosition();
        return;
    }
    Intel("The Rebel attack on " + city->Name + " failed and their forces were destroyed.");
    SelfDestruct();
}

// The rebels take the buildings of its town within range as bases, whatever its faction.
void ArmyNaviInf::CheckBuildingsNear() {
    CityControl* city = CityNearest.Get();
    if (!city) return;
    for (const Ref<BuildingControl>& building : city->Buildings)
        if (building && InRange(*building)) building->RebelsTakeBuildingAsBase();
}

// --- its soldiers round the player -----------------------------------------------------------------

void ArmyNaviInf::SpawnSoldiers() {
    const RebelManager* rebels = RebelManager::Instance;
    const RegimeManager* regime = RegimeManager::Instance;
    auto pick = [&]() -> const TemplateRef* {
        if (faction != 1) return regime ? RegimeManager::OfFaction(regime->NationMGSoldierPrefabs, faction) : nullptr;
        if (!rebels) return nullptr;
        // The second draw is made only when the first fails, so the shares are 0.4 machine
        // gunners, 0.36 RPG soldiers (0.6 of 0.6) and 0.24 snipers. If the chosen template is
        // unset, that man is left out and no other kind replaces him.
        if (Random::Value() < 0.4f) return Present(rebels->RebelMGSoldier);
        if (Random::Value() < 0.6f) return Present(rebels->RebelSoldierRPG7);
        return Present(rebels->RebelSoldierSniper);
    };
    const Vector3 at = GetTransform().Position();
    // A faction without a soldier's template spawns nobody.
    auto spawnOne = [&]() {
        const TemplateRef* prefab = pick();
        if (!prefab) return;
        const float x = Random::Range(-SoldierScatter, SoldierScatter);
        const float z = Random::Range(-SoldierScatter, SoldierScatter);
        const Quaternion heading = Math::Euler({0.f, Random::Range(0.f, 359.f), 0.f});
        Object* man = Instantiate(*prefab, at + Vector3(x, 0.f, z), heading);
        if (!man) return;
        Soldier = man;
        // Only men with a SoldierMotor enter the list, and it is through the list that the group
        // later hides and destroys them.
        if (SoldierMotor* body = man->GetComponent<SoldierMotor>()) SoldiersSpawned.emplace_back(body);
    };
    // One, then more while no more than n have come.
    spawnOne();
    // The limits are lowered by one because one man has already been spawned: with 4 and 8, n lies
    // between 3 and 7, which makes 4 to 8 men in all.
    const int n = Random::RangeInclusive(SoldiersMin - 1, SoldiersMax - 1);
    for (int spawned = 1; spawned <= n; ++spawned) spawnOne();
}

void ArmyNaviInf::ActivateSoldiers() { ShowSoldiers(SoldiersSpawned, true); }

void ArmyNaviInf::DeactivateSoldiers() { ShowSoldiers(SoldiersSpawned, false); }

// --- a home group's books --------------------------------------------------------------------------

void ArmyNaviInf::CheckSoldiersInArmyGroup() {
    DropMissing(SoldiersInArmyGroup);
    DropMissing(SoldiersInArmyGroupSpawned);
    DropMissing(SoldiersInArmyGroupDisabled);
    // Only the full list decides; the spawned and disabled lists are parts kept beside it. Whoever
    // creates a home group must fill it before the first timer cycle, one second after enabling,
    // or the group is destroyed.
    if (!SoldiersInArmyGroup.empty()) return;
    LeaveHomeList(*this);
    Destroy(&GetObject());
}

void ArmyNaviInf::MoveQuelmiranArmyGroupToSoldiers() {
    if (SoldiersInArmyGroup.empty()) return;
    // A missing first soldier is only removed here; the next call follows the one behind him.
    if (!SoldiersInArmyGroup.front()) {
        SoldiersInArmyGroup.erase(SoldiersInArmyGroup.begin());
        return;
    }
    GetTransform().SetPosition(SoldiersInArmyGroup.front()->GetTransform().Position());
}

// A town it still held under siege is free of it; a home group's own soldiers are left alone.
void ArmyNaviInf::SelfDestruct() {
    // The timer, a delayed call and a lost battle can all lead here, so a second call must find
    // nothing left to do.
    if (GetObject().DestroyPending()) return;
    for (const Ref<SoldierMotor>& soldier : SoldiersSpawned)
        if (soldier) Destroy(&soldier->GetObject());
    if (CityControl* city = CityTarget.Get()) city->UnderSiege = false;
    if (faction != 2) {
        // A home group is left out because OnDestroy takes it off its list. The other factions'
        // groups leave theirs only here, so they should be ended through this method.
        if (std::vector<Ref<ArmyNaviInf>>* list = FactionList(faction)) std::erase(*list, this);
    }
    Destroy(&GetObject());
}

// --- what no rule of the game reaches --------------------------------------------------------------

void ArmyNaviInf::EndBattleLost() {
    // Leaving the list here takes a home group out at once, as SelfDestruct does not do that for
    // faction 2.
    ColourLine("Army Convoy Lost");
    LeaveHomeList(*this);
    SelfDestruct();
}

void ArmyNaviInf::DecideInfantryVsInfantryBattle() {
    ArmyNaviInf* enemy = TargetInfantryArmy.Get();
    if (!enemy) return;
    // The group loses with a chance of 0.15. Only one side is removed, and the winner's own state
    // is not changed.
    if (Random::Value() >= 0.85f) {
        EndBattleLost();
        return;
    }
    enemy->SelfDestruct();
    ColourLine("Rebel Unit Destroyed");
}

void ArmyNaviInf::DecideInfantryVsVehiclesBattle() {
    ArmyNavi* enemy = TargetVehicleArmy.Get();
    if (!enemy) return;
    // The chance of losing is twice that against infantry: 0.3 instead of 0.15.
    if (Random::Value() >= 0.7f) {
        EndBattleLost();
        return;
    }
    enemy->SelfDestruct();
    ColourLine("Rebel Convoy Destroyed");
}

// The hidden soldiers come back where the group stands.
void ArmyNaviInf::EnableQuelmiranArmyGroupSoldiers() {
    // Missing soldiers go first, so the loop can use each entry without testing it.
    DropMissing(SoldiersInArmyGroupDisabled);
    const Vector3 at = GetTransform().Position();
    for (const Ref<SoldierMotor>& soldier : SoldiersInArmyGroupDisabled) {
        soldier->GetTransform().SetPosition(at);
        soldier->GetObject().SetActive(true);
        SoldiersInArmyGroupSpawned.push_back(soldier);
    }
    // Cleared after the loop, since clearing inside it would break the walk. Each soldier is then
    // in one of the two lists, not in both.
    SoldiersInArmyGroupDisabled.clear();
    ForcesSpawned = true;
}

void ArmyNaviInf::DisableQuelmiranArmyGroupSoldiers() {
    DropMissing(SoldiersInArmyGroupSpawned);
    for (const Ref<SoldierMotor>& soldier : SoldiersInArmyGroupSpawned) {
        soldier->GetObject().SetActive(false);
        SoldiersInArmyGroupDisabled.push_back(soldier);
    }
    SoldiersInArmyGroupSpawned.clear();
    // With the player in range, the timer sets this again on its next cycle, without showing or
    // spawning anyone for a home group.
    ForcesSpawned = false;
}

// One step towards the player's map target, no further than it, the hidden soldiers carried along.
void ArmyNaviInf::MoveQuelmiranDisabledSoldiersToPosition() {
    if (!PlayerArmyGroupTargetSet) return;
    Transform& t = GetTransform();
    const Vector3 towards = PlayerSetArmyGroupTarget - t.Position();
    const float length = glm::length(towards);
    // The shorter of the two lengths is taken: with the target 30 m away and 42 m drawn, the group
    // moves 30 m and stands on it. Once there the length is 0 and the position stays.
    const float step = std::min(length, Random::Range(SpeedMin, SpeedMax));
    if (length > 0.f) t.SetPosition(t.Position() + towards / length * step);
    DropMissing(SoldiersInArmyGroupDisabled);
    for (const Ref<SoldierMotor>& soldier : SoldiersInArmyGroupDisabled) soldier->GetTransform().SetPosition(t.Position());
}

void ArmyNaviInf::CheckOilInfrastructureNear() {
    const OilManager* oil = OilManager::Instance;
    if (!oil) return;
    const std::vector<Ref<OilWell>> wells = oil->OilWells;   // a seizure may not change the walk
    for (const Ref<OilWell>& well : wells)
        if (well && InRange(*well) && well->ConnectedToNetwork && !well->RebelControl) SeizeOilWell(well.Get());
}

void ArmyNaviInf::SeizeOilWell(OilWell* oilwell) {
    if (!oilwell) return;
    // Set before anything else can look at the well again, since CheckOilInfrastructureNear skips
    // wells with this flag.
    oilwell->RebelControl = true;
    if (RebelStrategyManager::Instance) RebelStrategyManager::Instance->OilWellsControlled.emplace_back(oilwell);
    Intel("An Oil Well has been seized by the Rebels.");
    const float x = Random::Range(-16.f, 16.f);
    const float z = Random::Range(-16.f, 16.f);
    // The group itself moves to the well, up to 16 m off on each axis. If further wells are still
    // to be walked, their range is measured from here, so one seizure can bring the next within
    // reach.
    GetTransform().SetPosition(oilwell->GetTransform().Position() + Vector3(x, 0.f, z));
}

// The rebels' first bases of a kind come in order (a workshop, an air base, a fire base); later ones
// by a draw. Never beside a road's through node or near a town.
void ArmyNaviInf::BuildRandomBaseNearRoad() {
    const RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    const RebelManager* templates = RebelManager::Instance;
    if (!rebels || !templates) return;
    const int a = Random::RangeInclusive(1, 100);
    const std::size_t barracks = rebels->RebelBarracks.size();
    // The order must match the prefabs array below, which is indexed by kind.
    enum Kind { AirBase, Workshop, FireBase, Plain } kind;
    // The first rule that fits wins: four barracks and a workshop, but neither an air base nor a
    // fire base, give the air base. When none fits, the draw gives 14% air base, 20% workshop, 25%
    // fire base and 41% plain base.
    if (barracks >= 2 && rebels->RebelWorkshops.empty()) kind = Workshop;
    else if (barracks >= 3 && rebels->RebelAirForceBases.empty()) kind = AirBase;
    else if (barracks >= 4 && rebels->RebelArtilleryBases.empty()) kind = FireBase;
    else kind = a <= 14 ? AirBase : a <= 34 ? Workshop : a <= 59 ? FireBase : Plain;
    const TemplateRef* prefabs[] = {&templates->RebelAirBase, &templates->RebelWorkshop, &templates->RebelFireBase, &templates->RebelBase};
    BasePrefab = *prefabs[kind];
    const Vector3 at = GetTransform().Position();
    // The offset is 75 to 150 m on both axes, always towards negative x and z, so the base stands
    // about 106 to 212 m from the group.
    BasePos = at + Vector3(Random::Range(-150.f, -75.f), 0.f, Random::Range(-150.f, -75.f));
    // The road is tested from the base's place, the town from the group's. A refusal leaves the
    // group unhalted, but BasePrefab and BasePos already hold the new choice.
    if (RoadManager::Instance && RoadManager::Instance->CheckRoadWaypointNear(BasePos, 50.f)) return;
    if (CityManager::Instance && CityManager::Instance->CheckIfCityNear(at.x, at.y, at.z, 500.f)) return;
    StoppedToAttack = true;
    if (BasePrefab) Base = Instantiate(BasePrefab, BasePos, Math::Euler({0.f, Random::Range(0.f, 359.f), 0.f}));
    if (kind == AirBase) Intel("The Rebels have built an Air Base.");
    if (kind == Workshop) Intel("Rebels have constructed a Workshop");
    Invoke("StoppedToAttackFalse", static_cast<float>(Random::RangeInclusive(45, 74)));
}

void ArmyNaviInf::StoppedToAttackFalse() {
    StoppedToAttack = false;
    // The step is taken at once rather than after the usual delay, and it arms the following one
    // itself.
    MoveToNextWaypoint();
}

// The road post it stands at: lost to it, or the group is beaten.
void ArmyNaviInf::DecideCheckpointBattle() {
    if (ForcesSpawned) return;
    // A missing node or checkpoint does not stop the draw: a win is still reported, only no
    // strongpoint changes sides.
    const RoadControl* node = RoadWaypoint.Get();
    RoadCheckpointControl* checkpoint = node ? node->RefRoadCheckpointControl.Get() : nullptr;
    if (Random::Value() < 0.5f) {
        Intel("Our forces defending a Checkpoint were defeated.");
        if (StrongpointControl* point = checkpoint ? checkpoint->RefStrongpointControl.Get() : nullptr) point->SimulatedFactionChange();
        return;
    }
    SelfDestruct();
}

void ArmyNaviInf::Describe(TypeInfo<ArmyNaviInf>& t) {
    using A = ArmyNaviInf;
    t.Field("faction", &A::faction)
        .Field("AttackRange", &A::AttackRange)
        .Field("PlayerDistSqr", &A::PlayerDistSqr)
        .Field("StoppedToAttack", &A::StoppedToAttack)
        .Field("SoldiersSpawned", &A::SoldiersSpawned)
        .Field("SoldiersInArmyGroup", &A::SoldiersInArmyGroup)
        .Field("SoldiersInArmyGroupSpawned", &A::SoldiersInArmyGroupSpawned)
        .Field("SoldiersInArmyGroupDisabled", &A::SoldiersInArmyGroupDisabled)
        .Field("SoldiersMin", &A::SoldiersMin)
        .Field("SoldiersMax", &A::SoldiersMax)
        .Field("SpeedMin", &A::SpeedMin)
        .Field("SpeedMax", &A::SpeedMax)
        .Field("CityNearest", &A::CityNearest)
        .Field("CityNearestDistanceSqr", &A::CityNearestDistanceSqr)
        .Field("CityNearPerfCounter", &A::CityNearPerfCounter)
        .Field("LightVehiclePrefab", &A::LightVehiclePrefab)
        .Field("ForcesSpawned", &A::ForcesSpawned)
        .Field("Soldier", &A::Soldier)
        .Field("RoadWaypoint", &A::RoadWaypoint)
        .Field("Base", &A::Base)
        .Field("BasePrefab", &A::BasePrefab)
        .Field("BasePos", &A::BasePos)
        .Field("ArmyBarracksTarget", &A::ArmyBarracksTarget)
        .Field("CityTarget", &A::CityTarget)
        .Field("PlayerArmyGroupTargetSet", &A::PlayerArmyGroupTargetSet)
        .Field("PlayerSetArmyGroupTarget", &A::PlayerSetArmyGroupTarget)
        .Field("TargetInfantryArmy", &A::TargetInfantryArmy)
        .Field("TargetVehicleArmy", &A::TargetVehicleArmy)
        .Field("MoveVector", &A::MoveVector)
        .Field("ActivationRange", &A::ActivationRange)
        .Field("distancesqr", &A::distancesqr)
        .Field("BuildingsTaken", &A::BuildingsTaken);
    t.Routine("MainTimer", &A::MainTimer);
    // The delayed calls above pass these names as text, so renaming a method means changing its
    // row and every such string together. Methods that take an argument, such as SeizeOilWell,
    // have no row.
    t.Method("MoveToNextWaypoint", &A::MoveToNextWaypoint)
        .Method("MovePosition", &A::MovePosition)
        .Method("CheckPlayerDistance", &A::CheckPlayerDistance)
        .Method("CheckCityNearest", &A::CheckCityNearest)
        .Method("CheckEnemiesNear", &A::CheckEnemiesNear)
        .Method("AttackArmyBarracks", &A::AttackArmyBarracks)
        .Method("CheckCitiesNearToAttack", &A::CheckCitiesNearToAttack)
        .Method("AttackTown", &A::AttackTown)
        .Method("CheckBuildingsNear", &A::CheckBuildingsNear)
        .Method("SpawnSoldiers", &A::SpawnSoldiers)
        .Method("ActivateSoldiers", &A::ActivateSoldiers)
        .Method("DeactivateSoldiers", &A::DeactivateSoldiers)
        .Method("CheckSoldiersInArmyGroup", &A::CheckSoldiersInArmyGroup)
        .Method("MoveQuelmiranArmyGroupToSoldiers", &A::MoveQuelmiranArmyGroupToSoldiers)
        .Method("SelfDestruct", &A::SelfDestruct)
        .Method("DecideInfantryVsInfantryBattle", &A::DecideInfantryVsInfantryBattle)
        .Method("DecideInfantryVsVehiclesBattle", &A::DecideInfantryVsVehiclesBattle)
        .Method("EnableQuelmiranArmyGroupSoldiers", &A::EnableQuelmiranArmyGroupSoldiers)
        .Method("DisableQuelmiranArmyGroupSoldiers", &A::DisableQuelmiranArmyGroupSoldiers)
        .Method("MoveQuelmiranDisabledSoldiersToPosition", &A::MoveQuelmiranDisabledSoldiersToPosition)
        .Method("CheckOilInfrastructureNear", &A::CheckOilInfrastructureNear)
        .Method("BuildRandomBaseNearRoad", &A::BuildRandomBaseNearRoad)
        .Method("StoppedToAttackFalse", &A::StoppedToAttackFalse)
        .Method("DecideCheckpointBattle", &A::DecideCheckpointBattle);
}

REGISTER_COMPONENT(ArmyNaviInf);
