/*
 * Keeps a strongpoint's owner in step with the people counted in it, and passes a change of hands
 * on to what is attached to the point. UpdateStrongpoint cleans the two tallies, compares them
 * and, if the result differs from Faction, goes through UnionControl or ConfederateControl into
 * TakeOver. TakeOver writes the new owner to the city, camp, checkpoint, resource site, refinery,
 * bunkers and flags, then hands over to ReportCapture. That last step reads Faction, FactionStart
 * and PlayerNear to choose between rewards, headlines, failed orders and a counter-attack, so
 * those fields must be settled before it runs.
 */
#include "front/StrongpointControl.h"

#include <algorithm>
#include <iterator>

#include "front/BunkerControl.h"
#include "front/BunkerManager.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/OrdersManager.h"
#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "nation/CityControl.h"
#include "nation/OilRefinery.h"
#include "nation/StrategicResourceControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/World.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "rivals/RebelCampControl.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadCheckpointControl.h"
#include "squad/CavalryMotor.h"

namespace {

// The player has no body here, so he is never dropped: he leaves only by the sensor.
bool Gone(const ObjectRef& entry) {
    // An empty reference must be caught first, since the lookups below go through it. A person
    // with a SoldierMotor is judged by that body alone, and CavalryMotor is asked only when there
    // is none.
    if (!entry || entry->DestroyPending()) return true;
    if (const auto* body = entry->GetComponent<SoldierMotor>()) return body->Dead;
    if (const auto* rider = entry->GetComponent<CavalryMotor>()) return rider->Dead;
    return false;
}

// The entries are gathered first and then taken out, so the tally never changes while it is read.
void DropGone(std::vector<ObjectRef>& tally, std::vector<ObjectRef>& missing) {
    // The list is emptied at the start and not at the end, so after a recount it still holds
    // whoever was just dropped, until the next recount. Those entries can be null or about to be
    // destroyed.
    missing.clear();
    std::copy_if(tally.begin(), tally.end(), std::back_inserter(missing), Gone);
    if (!missing.empty()) std::erase_if(tally, Gone);
}

void Headline(const std::string& text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetHeadlineText(text);
}

// With no GameManager the player counts as side 2. The sensor's PlayerOnUnionSide uses the same
// fallback and the two must agree, or he would be tallied for one side and rewarded as the other.
int PlayerSide() { return !GameManager::Instance || GameManager::Instance->UnionFaction ? 2 : 1; }

// What depends on the player's presence and side: his reward and the headline, or the planners'
// reaction. A counter-attack is planned only when he is absent and the point was the objective.
template <typename TakerPlanner, typename LoserPlanner>
void ReportCapture(StrongpointControl& point, TakerPlanner* taker, LoserPlanner* loser) {
    // TakeOver has already stored the new owner, so this is the taker's side and not the loser's.
    const int side = point.Faction;
    Object& self = point.GetObject();
    // The answer is kept before AttackSuccessful is called, so the branches do not depend on what
    // that call does to the plan. It is also false when taker is null, which is what lets them use
    // taker without another test.
    const bool objective = taker && taker->ObjectivePrimary == &self;
    OrdersManager* orders = OrdersManager::Instance;
    // Three cases follow: the player is here on the winning side, here on the losing side, or
    // away. Experience and the stronghold count are given in the first case whether or not the
    // point was the objective.
    if (point.PlayerNear && PlayerSide() == side) {
        if (SkillManager::Instance) SkillManager::Instance->Xp += 100.f;
        if (PlayerStats::Instance) PlayerStats::Instance->StrongholdsConquered += 1;
        if (objective) {
            taker->AttackSuccessful();
            // The planner's success does not need an order, but OrdersCompleted rises only when an
            // order of type 1 was open.
            if (orders && orders->OrderType == 1) {
                orders->AttackOrderComplete();
                if (PlayerStats::Instance) PlayerStats::Instance->OrdersCompleted += 1;
            }
        } else if (side == 2) {
            // FactionStart picks the wording. A point that began with side 1 is "taken"; one that
            // began with side 2, was lost and is now won back is "liberated".
            Headline(point.StrongholdName + (point.FactionStart == 1 ? " taken by Quelmira!" : " liberated by Quelmira!"));
        } else if (!point.RefCityControl) {
            // Reached when side 1 takes a point that was not its objective. A point that guards a
            // city gives no headline here.
            Headline(point.StrongholdName + (point.FactionStart == 2 ? " taken by the Enemy!" : " retaken by the Enemy!"));
        }
    } else if (point.PlayerNear) {
        if (objective && orders && orders->OrderType == 2) {
            // Set before the failure is reported, so DefendOrderFailed runs with the player marked
            // as present.
            orders->AtDefendStronghold = true;
            orders->DefendOrderFailed();
        }
    } else if (objective) {
        taker->AttackSuccessful();
        const bool sector8 = WarManager::Instance && WarManager::Instance->ActiveSector == 8;
        // The draw must reach the threshold for a counter-attack, so a lower threshold makes one
        // likelier. A draw of 0.3 brings one when side 1 takes a point in sector 8 (0.15), but not
        // elsewhere or when side 2 is the taker (0.5).
        const float threshold = side == 1 && sector8 ? 0.15f : 0.5f;
        if (Random::Value() >= threshold && loser) {
            // The lost point is recorded first, so the plan starts with it already in place.
            loser->StrongholdLost = &self;
            loser->ArmyCounterAttackPlan();
        }
        // An absent player can still fail his order of type 2, if he belongs to the side that lost
        // the point. This does not depend on the draw above.
        if (PlayerSide() != side && orders && orders->OrderType == 2) orders->DefendOrderFailed();
    }
}

} // namespace

void StrongpointControl::OnStart() {
    // A resumed campaign may have handed the point over before its start: it keeps the owner it
    // had when the scene came.
    if (FactionStart == 0) FactionStart = Faction;
    // At most one icon is switched on. If several flags are set, plantation wins over sawmill and
    // sawmill over supply base.
    if (PlantationStronghold) Show(PlantationIcon, true);
    else if (SawMillStronghold) Show(SawmillIcon, true);
    else if (SupplyBaseStronghold) Show(IronDepotIcon, true);
    // The barracks' nation goes before the city's. With neither, FactionNation keeps the value it
    // had, and TakeOver later writes that value to a resource site when side 1 takes the point.
    if (RefArmyBarracksControl) FactionNation = RefArmyBarracksControl->Faction;
    else if (RefCityControl) FactionNation = RefCityControl->Faction;
}

void StrongpointControl::UpdateStrongpoint() {
    // Both tallies are cleaned before they are counted, so a dead man cannot hold or win the
    // point.
    DropGone(UnionSoldiersNear, UnionSoldiersMissing);
    DropGone(ConfederateSoldiersNear, ConfederateSoldiersMissing);
    const std::size_t side1 = ConfederateSoldiersNear.size(), side2 = UnionSoldiersNear.size();
    // This return has to come before the comparison: 0 against 0 would otherwise pass as a tie and
    // give the point to side 1.
    if (side1 == 0 && side2 == 0) return;              // an empty point keeps its owner
    // For example, 3 against 3 gives side 1 and 2 against 3 gives side 2.
    const int owner = side1 >= side2 ? 1 : 2;          // a tie goes to side 1
    // The sensor asks for a recount at each counted arrival and departure, so this test keeps
    // rewards, headlines and planner calls from repeating while the owner stays the same.
    if (owner == Faction) return;
    if (owner == 1) ConfederateControl();
    else UnionControl();
}

void StrongpointControl::UnionControl() { TakeOver(2); }

void StrongpointControl::ConfederateControl() { TakeOver(1); }

void StrongpointControl::SimulatedFactionChange() {
    // The second test must stay an else: ConfederateControl sets Faction to 1, and a separate test
    // would turn the point straight back. The tallies are not touched, so with 4 men of side 1 and
    // none of side 2 present, a point moved to side 2 returns to side 1 at the next recount.
    if (Faction == 2) ConfederateControl();
    else if (Faction == 1) UnionControl();
}

void StrongpointControl::NeutralControl() {
    // Faction stays as it is, so a recount that finds the same owner returns early and leaves the
    // neutral flag up. TakeOver is what lowers it.
    Show(ConfederateFlag, false);
    Show(UnionFlag, false);
    Show(NeutralFlag, true);
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(StrongholdName + " Contested!");
}

void StrongpointControl::TakeOver(int taker) {
    // Must come before Faction is overwritten. If a resumed campaign hands a point from 1 to 2
    // before OnStart, 1 is stored here and OnStart then leaves it alone.
    if (FactionStart == 0) FactionStart = Faction;
    // The city is told while the point's own Faction still names the old owner.
    if (RefCityControl) RefCityControl->CityConqueredFactionChange(taker);
    Faction = taker;
    Show(ConfederateFlag, taker == 1);
    Show(UnionFlag, taker == 2);
    Show(NeutralFlag, false);
    if (RefRebelCampControl) {
        RefRebelCampControl->Faction = taker;
        // Camps holds objects and not components, hence the comparison by the point's own object.
        // A camp that is not in the list is no problem for the erase.
        if (taker == 2 && CampType && RebelStrategyManager::Instance) std::erase(RebelStrategyManager::Instance->Camps, &GetObject());
    }
    if (RefRoadCheckpointControl) RefRoadCheckpointControl->Faction = taker;
    // The home nation earns from a site while it holds it; retaken, the site goes back to the
    // nation that garrisoned the point.
    if (StrategicResourceControl* site = RefStrategicResourceControl.Get()) {
        // Unlike the other dependants, the site can get a nation number in place of side 1. With
        // FactionNation 5, a capture by side 1 writes 5 here, while the refinery below gets 1.
        site->Faction = taker == 2 ? 2 : FactionNation;
        if (taker == 2) site->ControlledByQuelmira();
        else site->ControlledByFactionStart();
    }
    if (RefOilRefinery) RefOilRefinery->Faction = taker;
    for (const ObjectRef& bunker : Bunkers) {
        // Empty references and objects without a BunkerControl are skipped, so one bad entry does
        // not stop the others from changing hands.
        BunkerControl* control = bunker ? bunker->GetComponent<BunkerControl>() : nullptr;
        if (!control) continue;
        control->Faction = taker;
        if (taker == 2) BunkerManager::TroopsLeaveFleeBunker(*bunker);
        if (control->EntryCollider) control->EntryCollider->SetLayer(taker == 2 ? 23 : 12);
    }
    // The map has no neutral flag, which is why NeutralControl leaves these two showing the owner.
    Show(ConfederateMapIconFlag, taker == 1);
    Show(UnionMapIconFlag, taker == 2);

    // Comes last so that the planners and orders meet a finished hand-over. The taker's planner
    // goes first and the loser's second; swapping them would credit the wrong side.
    if (taker == 2) ReportCapture(*this, UnionStrategyManager::Instance, ConfederacyStrategyManager::Instance);
    else ReportCapture(*this, ConfederacyStrategyManager::Instance, UnionStrategyManager::Instance);
}

void StrongpointControl::Describe(TypeInfo<StrongpointControl>& t) {
    // Each quoted name is separate text, so renaming a member does not change the name it is
    // registered under.
    t.Field("RefCityControl", &StrongpointControl::RefCityControl)
        .Field("RefArmyBarracksControl", &StrongpointControl::RefArmyBarracksControl)
        .Field("RefArmyTankBarracksControl", &StrongpointControl::RefArmyTankBarracksControl)
        .Field("RefArmyArtilleryBarracksControl", &StrongpointControl::RefArmyArtilleryBarracksControl)
        .Field("RefArmyAirforceBarracksControl", &StrongpointControl::RefArmyAirforceBarracksControl)
        .Field("RefRebelCampControl", &StrongpointControl::RefRebelCampControl)
        .Field("RefRoadCheckpointControl", &StrongpointControl::RefRoadCheckpointControl)
        .Field("RefStrategicResourceControl", &StrongpointControl::RefStrategicResourceControl)
        .Field("RefOilRefinery", &StrongpointControl::RefOilRefinery)
        .Field("CityType", &StrongpointControl::CityType)
        .Field("StrongholdName", &StrongpointControl::StrongholdName)
        .Field("SectorNr", &StrongpointControl::SectorNr)
        .Field("StrongholdNr", &StrongpointControl::StrongholdNr)
        .Field("CampType", &StrongpointControl::CampType)
        .Field("CavalryCamp", &StrongpointControl::CavalryCamp)
        .Field("LowPriority", &StrongpointControl::LowPriority)
        .Field("LocatedInLouisiana", &StrongpointControl::LocatedInLouisiana)
        .Field("UndergroundShelter", &StrongpointControl::UndergroundShelter)
        .Field("Bunkers", &StrongpointControl::Bunkers)
        .Field("UnionSoldiersNear", &StrongpointControl::UnionSoldiersNear)
        .Field("ConfederateSoldiersNear", &StrongpointControl::ConfederateSoldiersNear)
        .Field("UnionSoldiersMissing", &StrongpointControl::UnionSoldiersMissing)
        .Field("ConfederateSoldiersMissing", &StrongpointControl::ConfederateSoldiersMissing)
        .Field("PlayerNear", &StrongpointControl::PlayerNear)
        .Field("Faction", &StrongpointControl::Faction)
        .Field("FactionStart", &StrongpointControl::FactionStart)
        .Field("FactionNation", &StrongpointControl::FactionNation)
        .Field("ConfederateFlag", &StrongpointControl::ConfederateFlag)
        .Field("UnionFlag", &StrongpointControl::UnionFlag)
        .Field("NeutralFlag", &StrongpointControl::NeutralFlag)
        .Field("ConfederateMapIconFlag", &StrongpointControl::ConfederateMapIconFlag)
        .Field("UnionMapIconFlag", &StrongpointControl::UnionMapIconFlag)
        .Field("OrderMarker", &StrongpointControl::OrderMarker)
        .Field("MapOrderMarker", &StrongpointControl::MapOrderMarker)
        .Field("PlantationIcon", &StrongpointControl::PlantationIcon)
        .Field("SawmillIcon", &StrongpointControl::SawmillIcon)
        .Field("IronDepotIcon", &StrongpointControl::IronDepotIcon)
        .Field("PlantationStronghold", &StrongpointControl::PlantationStronghold)
        .Field("SawMillStronghold", &StrongpointControl::SawMillStronghold)
        .Field("SupplyBaseStronghold", &StrongpointControl::SupplyBaseStronghold)
        .Field("ProductionFactor", &StrongpointControl::ProductionFactor)
        .Field("SoldierFolder", &StrongpointControl::SoldierFolder)
        .Field("SpawnAmount", &StrongpointControl::SpawnAmount)
        .Field("DefensePositions", &StrongpointControl::DefensePositions)
        .Field("RefBuildingControl", &StrongpointControl::RefBuildingControl)
        .Field("SoldierSpawnPrefab", &StrongpointControl::SoldierSpawnPrefab)
        .Field("Soldier", &StrongpointControl::Soldier)
        .Field("randpos", &StrongpointControl::randpos);
    // The methods listed take no arguments. The creators that need a soldier number, and the
    // private TakeOver, are left out.
    t.Method("UpdateStrongpoint", &StrongpointControl::UpdateStrongpoint)
        .Method("UnionControl", &StrongpointControl::UnionControl)
        .Method("ConfederateControl", &StrongpointControl::ConfederateControl)
        .Method("SimulatedFactionChange", &StrongpointControl::SimulatedFactionChange)
        .Method("NeutralControl", &StrongpointControl::NeutralControl)
        .Method("SpawnUnionReinforcementsAtCamp", &StrongpointControl::SpawnUnionReinforcementsAtCamp)
        .Method("SpawnConfederateReinforcementsAtCamp", &StrongpointControl::SpawnConfederateReinforcementsAtCamp)
        .Method("RequestReinforcementToStronghold", &StrongpointControl::RequestReinforcementToStronghold)
        .Method("DisableNoReservesDisplay", &StrongpointControl::DisableNoReservesDisplay)
        .Method("ManDefenses", &StrongpointControl::ManDefenses)
        .Method("FortStandGround", &StrongpointControl::FortStandGround);
}

REGISTER_COMPONENT(StrongpointControl);
