/*
 * Runs the home nation's strategy on a repeating timer and keeps its books of troops, convoys and
 * resource income. Each timer pass may reinforce the start camp and tops up the two convoy lists,
 * whose sizes decide whether FormConvoy is called. FormConvoy picks a road node by its distance
 * from the player and creates the convoy from a RegimeManager template. Infantry groups, single
 * soldiers, garrison counts and resource income are handled by separate calls that the timer does
 * not make.
 */
#include "government/RegimeStrategyManager.h"

#include "frame/GameManager.h"
#include "front/StrongpointControl.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "government/IntelManager.h"
#include "government/MinistryOfWarManager.h"
#include "government/NationalBankManager.h"
#include "government/RegimeManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/StrategicResourceControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "squad/SoldierManager.h"
#include "vehicles/TankControl.h"

// Reads and writes the per-region counts as a plain list of whole numbers. It stands ahead of
// Describe because a template specialization must be declared before its first use.
template <> struct FieldCodec<RegionCounts> {
    static constexpr const char* Kind = "list of 3 whole numbers (regions 0, 1, 2)";
    static void Read(const Json& j, RegionCounts& v, LoadContext& ctx) {
        // The length is checked here because the vector codec alone would not tie it to three: [4,
        // 7] is refused with a DataError, while [4, 7, 0] goes on to the element checks.
        if (!j.is_array() || j.size() != 3)
            throw DataError("expected one whole number for each of the 3 regions, got " + DescribeJson(j));
        FieldCodec<std::vector<int>>::Read(j, v, ctx);
    }
    static Json Write(const RegionCounts& v) { return FieldCodec<std::vector<int>>::Write(v); }
};

RegimeStrategyManager* RegimeStrategyManager::Instance = nullptr;

namespace {

// The identity rotation, with w given first.
constexpr Quaternion Unrotated(1.f, 0.f, 0.f, 0.f);
constexpr int ConvoyDraws = 25;

// False when there is no GameManager; 1968 counts as early and 1969 does not.
bool EarlyStart() { return GameManager::Instance && GameManager::Instance->StartYear < 1969; }

} // namespace

// Instance is set at creation, before OnStart starts the timer. The interval is in seconds and is
// read afresh for each wait, so a later change takes effect from the next wait.
void RegimeStrategyManager::OnCreate() {
    Instance = this;
    MainTimerSecs = 30.f;
}

void RegimeStrategyManager::OnStart() {
    if (MinistryOfWarManager* war = MinistryOfWarManager::Instance) {
        war->ArmyDraftChange(0);
        war->NationalMilitiaChange(0);
    }
    // The string must match the name under which Describe registers the routine.
    StartRoutine("MainTimer");
}

// Instance is left alone if another manager has replaced this one.
void RegimeStrategyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

Routine RegimeStrategyManager::MainTimer() {
    for (;;) {
        // The wait comes first, so the first update runs one full interval after the start, not at
        // once.
        co_await Wait(MainTimerSecs);
        RegimeStrategyUpdate();
    }
}

void RegimeStrategyManager::RegimeStrategyUpdate() {
    // All conditions must hold, and the camp is tested first because the later ones read it.
    // Exactly 12 soldiers near the camp and 40 deployed in region 1 still pass; 13 or 41 do not.
    if (StrongpointControl* camp = StartCamp.Get(); camp && EarlyStart() && camp->UnionSoldiersNear.size() <= 12 &&
                                                    SoldiersDeployedReg1.size() <= 40) {
        for (int n = 1; n <= 12; ++n) camp->SpawnUnionSoldier(n);
    }
    // An empty list gets a convoy without a dice roll. If none can be formed the list stays empty
    // and the next pass tries again.
    if (LightVehicleArmyConvoys.empty()) FormLightVehicleArmyConvoy(nullptr);
    // The size is read again after the line above, so a pass that began with no convoy can form
    // two. With one listed, a second comes on about one pass in ten, or every five minutes on
    // average at 30 s a pass; with two or more, none is added.
    if (LightVehicleArmyConvoys.size() <= 1 && Random::Value() < 0.1f) FormLightVehicleArmyConvoy(nullptr);
    if (T55ArmyConvoys.empty()) FormT55ArmyConvoy(nullptr);
    if (T55ArmyConvoys.size() <= 1 && Random::Value() < 0.1f) {
        FormT55ArmyConvoy(nullptr);
        // Tied to the chance convoy, not to the certain one above, and the flag limits the message
        // to a single showing.
        if (EarlyStart() && !LoyalUnitsMsgDisplayed) {
            PostIntel(100, "T-55 Army Units from other regions have joined the Revolution");
            LoyalUnitsMsgDisplayed = true;
        }
    }
}

// Both limits are passed squared, to match the squared distance in FormConvoy. A node 2000 units
// from the player is too near for this convoy (4,000,000 against 5,760,000) but far enough for the
// tanks, whose lower limit is 2,560,000.
void RegimeStrategyManager::FormLightVehicleArmyConvoy(RoadControl* road) {
    FormConvoy(road, 2400.f * 2400.f, 8000.f * 8000.f, false);
}

void RegimeStrategyManager::FormT55ArmyConvoy(RoadControl* road) { FormConvoy(road, 1600.f * 1600.f, 5000.f * 5000.f, true); }

// Settles on a road node, creates the convoy there and lists it. A road handed in is taken as it
// is, without the distance test; otherwise up to ConvoyDraws random nodes are tried and the first
// one inside the distance band wins.
void RegimeStrategyManager::FormConvoy(RoadControl* road, float nearSqr, float farSqr, bool tanks) {
    if (road) {
        RoadWaypoint = road;
    } else if (const RoadManager* roads = RoadManager::Instance; roads && !roads->RoadWaypoints.empty()) {
        const auto& nodes = roads->RoadWaypoints;
        for (int draw = 0; draw < ConvoyDraws; ++draw) {
            const RoadControl* node = nodes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(nodes.size())))].Get();
            // An empty entry still uses up one of the draws.
            if (!node) continue;
            const Vector3 d = node->GetTransform().Position() - PlayerMotor::PlayerPos;
            const float sqr = glm::dot(d, d);
            if (sqr > nearSqr && sqr < farSqr) {
                // RoadWaypoint outlives the call and serves both kinds of convoy. When no draw
                // qualifies it keeps its earlier node, and the convoy forms there whatever the
                // player's distance is now.
                RoadWaypoint = const_cast<RoadControl*>(node);
                break;
            }
        }
    }
    // No node ever qualified (or the graph has none): nowhere to form this convoy this pass.
    const RoadControl* at = RoadWaypoint.Get();
    const RegimeManager* templates = RegimeManager::Instance;
    if (!at || !templates) return;
    const TemplateRef& convoy = tanks ? templates->T55ArmyConvoy : templates->LightVehicleArmyConvoy;
    if (!convoy) return;
    Object* created = Instantiate(convoy, at->GetTransform().Position(), Unrotated);
    if (!created) return;
    (tanks ? T55ArmyConvoy : LightVehicleArmyConvoy) = created;
    // Only a convoy with an ArmyNavi is listed, and only listed ones count toward the limits in
    // RegimeStrategyUpdate; the single reference above is set in either case.
    if (ArmyNavi* navi = created->GetComponent<ArmyNavi>()) (tanks ? T55ArmyConvoys : LightVehicleArmyConvoys).emplace_back(navi);
}

// Pays out one round of production for the controlled sites. Each amount goes to the bank and to
// the running tally of its kind, so a mine producing 500 raises both Dinars and
// StrategicMiningIncome by 500.
void RegimeStrategyManager::StrategicResourceProduction() {
    NationalBankManager* bank = NationalBankManager::Instance;
    // Testing before decrementing lets the unsigned index stop after element 0 instead of wrapping
    // round.
    for (std::size_t i = StrategicResourcesControlled.size(); i-- > 0;) {
        const StrategicResourceControl* site = StrategicResourcesControlled[i].Get();
        if (!site) continue;
        // The first match wins, so a site is booked under one kind only; a site of none of these
        // kinds pays nothing, not even to the bank.
        float* income = site->Mine() ? &StrategicMiningIncome
                        : site->HydroElectricDam ? &StrategicDamIncome
                        : site->SuazCanal ? &StrategicSuazIncome : nullptr;
        if (!income) continue;
        // Without a bank the tallies still grow.
        if (bank) bank->Dinars += site->DinarsProduction;
        *income += site->DinarsProduction;
    }
}

// Adds to a region's garrison count; a region outside the list is ignored, which keeps the index
// in bounds.
void RegimeStrategyManager::SoldierGarrisonRegister(int amount, int region) {
    if (region < 0 || region >= static_cast<int>(SoldiersGarrisonsInRegions.size())) return;
    SoldiersGarrisonsInRegions[static_cast<std::size_t>(region)] += amount;
}

// The amount is the number of dead as a positive figure, since it is subtracted here.
void RegimeStrategyManager::SoldierGarrisonDeathSimulated(int amount, int region) {
    if (region < 0 || region >= static_cast<int>(SoldiersGarrisonsInRegions.size())) return;
    SoldiersGarrisonsInRegions[static_cast<std::size_t>(region)] -= amount;
}

// The position argument is unused: the group is created where the player stands, or at the world
// origin when there is no player. Null comes back without a template, on a failed creation, or
// when the created object has no ArmyNaviInf, and in that last case the object still exists.
ArmyNaviInf* RegimeStrategyManager::SpawnInfantryArmyGroup(Vector3 /*position*/) {
    const RegimeManager* templates = RegimeManager::Instance;
    if (!templates || !templates->InfantryArmyGroup) return nullptr;
    const Vector3 at = PlayerMotor::Player ? PlayerMotor::Player->GetTransform().Position() : Vector3(0.f);
    Object* created = Instantiate(templates->InfantryArmyGroup, at, Unrotated);
    InfantryArmyGroup = created;
    ArmyNaviInf* group = created ? created->GetComponent<ArmyNaviInf>() : nullptr;
    if (group) InfantryArmyGroups.emplace_back(group);
    return group;
}

// Creates a group at the player, gives it the position as its target and enters the player's
// followers as its members. The target is set before the squad is looked up, so a group without
// followers still has one.
void RegimeStrategyManager::FormInfantryArmyGroup(Vector3 position) {
    ArmyNaviInf* group = SpawnInfantryArmyGroup(position);
    if (!group) return;
    group->PlayerSetArmyGroupTarget = position;
    group->PlayerArmyGroupTargetSet = true;
    SoldierManager* squad = SoldierManager::Instance;
    if (!squad) return;
    std::vector<ObjectRef>& followers = squad->SoldiersFollowing;
    // Walked from the last follower to the first, so the group's lead is the last to have joined him.
    for (std::size_t i = followers.size(); i-- > 0;) {
        Object* man = followers[i].Get();
        // Erasing while walking backward leaves the indices still to be visited untouched. With
        // followers A, B, C and B gone, the group receives C, then A.
        if (!man || man->DestroyPending()) {
            followers.erase(followers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The man goes into both member lists and also stays in the squad's list; one without a
        // SoldierMotor is passed over.
        if (SoldierMotor* body = man->GetComponent<SoldierMotor>()) {
            group->SoldiersInArmyGroup.emplace_back(body);
            group->SoldiersInArmyGroupSpawned.emplace_back(body);
        }
    }
}

// Shared by the three spawners below. An empty template leaves the Soldier field as it was, while
// any attempt at creation overwrites it, even a failed one. Callers must expect null, also for a
// created object that has no SoldierMotor.
SoldierMotor* RegimeStrategyManager::SpawnSoldier(const TemplateRef& soldier, Vector3 position) {
    if (!soldier) return nullptr;
    Object* created = Instantiate(soldier, position, Unrotated);
    Soldier = created;
    return created ? created->GetComponent<SoldierMotor>() : nullptr;
}

// The RegimeManager is tested first because the template is read through it; the same holds for
// the next two spawners.
SoldierMotor* RegimeStrategyManager::SpawnMGSoldier(Vector3 position) {
    return RegimeManager::Instance ? SpawnSoldier(RegimeManager::Instance->RegimeMGSoldierArmorT1, position) : nullptr;
}

SoldierMotor* RegimeStrategyManager::SpawnRPG7Soldier(Vector3 position) {
    return RegimeManager::Instance ? SpawnSoldier(RegimeManager::Instance->RegimeRPG7SoldierArmorT1, position) : nullptr;
}

// Takes the T2 sniper template, unlike the two spawners above, which use T1 armour templates.
SoldierMotor* RegimeStrategyManager::SpawnSniperSoldier(Vector3 position) {
    return RegimeManager::Instance ? SpawnSoldier(RegimeManager::Instance->RegimeSniperSoldierT2, position) : nullptr;
}

void RegimeStrategyManager::Describe(TypeInfo<RegimeStrategyManager>& t) {
    using R = RegimeStrategyManager;
    t.Field("MapTargetPos", &R::MapTargetPos)
        .Field("SoldiersDeployedTotal", &R::SoldiersDeployedTotal)
        .Field("SoldiersDrafted", &R::SoldiersDrafted)
        .Field("NationalMilitia", &R::NationalMilitia)
        .Field("SoldiersDeployedInRegions", &R::SoldiersDeployedInRegions)
        .Field("SoldiersGarrisonsInRegions", &R::SoldiersGarrisonsInRegions)
        .Field("LightVehiclesDeployedInRegions", &R::LightVehiclesDeployedInRegions)
        .Field("TanksDeployedInRegions", &R::TanksDeployedInRegions)
        .Field("ArtilleryDeployedInRegions", &R::ArtilleryDeployedInRegions)
        .Field("AircraftsDeployedInRegions", &R::AircraftsDeployedInRegions)
        .Field("MercenariesDeployedInRegions", &R::MercenariesDeployedInRegions)
        .Field("SoldiersMaxRegions", &R::SoldiersMaxRegions)
        .Field("TanksMaxRegions", &R::TanksMaxRegions)
        .Field("ArtilleryMaxRegions", &R::ArtilleryMaxRegions)
        .Field("AircraftsMaxRegions", &R::AircraftsMaxRegions)
        .Field("SoldiersDeployedReg0", &R::SoldiersDeployedReg0)
        .Field("SoldiersDeployedReg1", &R::SoldiersDeployedReg1)
        .Field("SoldiersDeployedReg2", &R::SoldiersDeployedReg2)
        .Field("TanksDeployedReg0", &R::TanksDeployedReg0)
        .Field("TanksDeployedReg1", &R::TanksDeployedReg1)
        .Field("TanksDeployedReg2", &R::TanksDeployedReg2)
        .Field("ArmyBarracks", &R::ArmyBarracks)
        .Field("ArmyBarracksRegion0", &R::ArmyBarracksRegion0)
        .Field("ArmyBarracksRegion1", &R::ArmyBarracksRegion1)
        .Field("ArmyBarracksRegion2", &R::ArmyBarracksRegion2)
        .Field("TankBarracks", &R::TankBarracks)
        .Field("TankBarracksRegion0", &R::TankBarracksRegion0)
        .Field("TankBarracksRegion1", &R::TankBarracksRegion1)
        .Field("TankBarracksRegion2", &R::TankBarracksRegion2)
        .Field("ArtilleryBarracks", &R::ArtilleryBarracks)
        .Field("ArtilleryBarracksRegion0", &R::ArtilleryBarracksRegion0)
        .Field("ArtilleryBarracksRegion1", &R::ArtilleryBarracksRegion1)
        .Field("ArtilleryBarracksRegion2", &R::ArtilleryBarracksRegion2)
        .Field("AirforceBarracks", &R::AirforceBarracks)
        .Field("AirforceBarracksRegion0", &R::AirforceBarracksRegion0)
        .Field("AirforceBarracksRegion1", &R::AirforceBarracksRegion1)
        .Field("AirforceBarracksRegion2", &R::AirforceBarracksRegion2)
        .Field("InfantryArmyGroups", &R::InfantryArmyGroups)
        .Field("LightVehicleArmyConvoys", &R::LightVehicleArmyConvoys)
        .Field("T55ArmyConvoys", &R::T55ArmyConvoys)
        .Field("InfantryArmyGroup", &R::InfantryArmyGroup)
        .Field("LightVehicleArmyConvoy", &R::LightVehicleArmyConvoy)
        .Field("T55ArmyConvoy", &R::T55ArmyConvoy)
        .Field("Soldier", &R::Soldier)
        .Field("RoadWaypoint", &R::RoadWaypoint)
        .Field("StrategicResourcesControlled", &R::StrategicResourcesControlled)
        .Field("StrategicMiningIncome", &R::StrategicMiningIncome)
        .Field("StrategicDamIncome", &R::StrategicDamIncome)
        .Field("StrategicSuazIncome", &R::StrategicSuazIncome)
        .Field("ObjectivePrimary", &R::ObjectivePrimary)
        .Field("MainTimerSecs", &R::MainTimerSecs)
        .Field("LoyalUnitsMsgDisplayed", &R::LoyalUnitsMsgDisplayed)
        .Field("StartCamp", &R::StartCamp);
    // Registered apart from the plain methods because it is a coroutine, which OnStart starts by
    // this name.
    t.Routine("MainTimer", &R::MainTimer);
    t.Method("RegimeStrategyUpdate", &R::RegimeStrategyUpdate).Method("StrategicResourceProduction", &R::StrategicResourceProduction);
}

REGISTER_COMPONENT(RegimeStrategyManager);
