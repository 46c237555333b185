// What a convoy meets on a hop, settled as numbers: battles, sieges of barracks, towns and
// checkpoints, the rebels' seizures of wells, raids on tourist convoys, dropped infantry and the
// bases and checkpoints they build along the road.
#include <cmath>
#include <string>

#include "front/StrongpointControl.h"
#include "frame/QuickTextUI.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "government/IntelManager.h"
#include "government/RegimeStrategyManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/OilManager.h"
#include "nation/OilWell.h"
#include "nation/TouristManager.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviHelpers.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"

namespace {

constexpr int Intel = 100;
constexpr float DefenderWeight = 0.033f;       // per defender of a barracks
constexpr float DropFarSqr = 250000.f;         // 500 m: the player does not see a group dropped
constexpr float DropCitySqr = 640000.f;        // 800 m to the nearest home city
constexpr float ExpansionStartSqr = 40000.f;   // 200 m from where it started
constexpr float BaseRoadClear = 50.f, BaseCityClear = 500.f;

void Colour(const char* text) {
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText(text);
}

} // namespace

// --- battles and sieges ----------------------------------------------------------------------------

void ArmyNavi::CheckEnemiesNear() {
    // MoveToNextRoadWaypoint calls this right after the jump to a node. A rebel convoy looks for a
    // barracks to besiege, a home convoy fights rebels at once, and other factions pass by. The
    // home side's battle can end this very convoy, so the caller tests Ended() before going on.
    const Vector3 at = GetTransform().Position();
    const float rangeSqr = AttackRange * AttackRange;
    auto inRange = [&](const Component& c) { return armies::DistanceSqr(c.GetTransform().Position(), at) < rangeSqr; };
    if (faction == 1) {
        const RegimeStrategyManager* regime = RegimeStrategyManager::Instance;
        if (!regime) return;
        for (const Ref<ArmyBarracksControl>& b : regime->ArmyBarracks) {
            if (!b || !inRange(*b)) continue;
            BesiegeArmyBarracks(*b);
            return;
        }
        return;
    }
    if (faction != 2) return;
    RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    if (!rebels) return;
    // One battle against a convoy and one against a group, each the first in range.
    for (const Ref<ArmyNavi>& enemy : rebels->RebelArmies) {
        if (!enemy || enemy->Ended() || enemy.Get() == this || !inRange(*enemy)) continue;
        // A home T55 convoy wins 80 battles in 100, another home convoy 70. After a win the loop
        // must stop at once: the loser's SelfDestruct takes it out of RebelArmies, the list being
        // walked.
        if (Random::Value() < (T55Convoy ? 0.8f : 0.7f)) {
            enemy->SelfDestruct();
            Colour("Rebel Convoy Destroyed");
            break;
        }
        Colour(T55Convoy ? "T55 Unit Lost" : "Army Convoy Lost");
        SelfDestruct();
        return;
    }
    for (const Ref<ArmyNaviInf>& group : rebels->RebelInfantryArmies) {
        if (!group || group->GetObject().DestroyPending() || !inRange(*group)) continue;
        // Reached with no rebel convoy in range or after beating one, so a single hop can bring
        // two battles. Against infantry the odds are 85 in 100 whatever the convoy is made of.
        if (Random::Value() < 0.85f) {
            group->SelfDestruct();
            Colour("Rebel Unit Destroyed");
            return;
        }
        Colour("Army Convoy Lost");
        SelfDestruct();
        return;
    }
}

void ArmyNavi::BesiegeArmyBarracks(ArmyBarracksControl& armybarrackscontrol) {
    StoppedToAttack = true;
    ArmyBarracksTarget = &armybarrackscontrol;
    Invoke("AttackArmyBarracks", Random::Range(120.f, 240.f));
    PostIntel(Intel, "An Army Barracks is under siege by Rebel forces");
}

// With the player away the defenders' number decides; the besiegers are spent either way.
void ArmyNavi::AttackArmyBarracks() {
    if (Ended()) return;
    CancelInvoke("AttackArmyBarracks");
    if (ArmyBarracksControl* b = ArmyBarracksTarget.Get(); b && !b->playerInArea) {
        // Simulated and stationed soldiers count alike. Ten of them give 10 x 0.033 = 0.33, so the
        // barracks falls in about 67 draws of 100; from 31 on the product is above 1 and the draw
        // can't beat it.
        const int defenders = b->SoldiersSimulated + static_cast<int>(b->SoldierStationed.size());
        if (Random::Value() > static_cast<float>(defenders) * DefenderWeight) {
            PostIntel(Intel, "An Army Barracks was overun by the Rebels, and some vehicles stolen.");
            if (StrongpointControl* point = b->RefStrongpointControl.Get()) {
                point->ConfederateControl();
                point->FactionNation = faction;
            }
        }
    }
    SelfDestruct();
}

void ArmyNavi::CheckCitiesNearToAttack() {
    const CityManager* cities = CityManager::Instance;
    if (!cities) return;
    const RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    const Vector3 at = GetTransform().Position();
    for (const Ref<CityControl>& ref : cities->Cities) {
        CityControl* city = ref.Get();
        if (!city || city->Faction != 2 || city->UnderSiege) continue;
        if (rebels && economy::Contains(rebels->RebelCities, city)) continue;
        if (armies::DistanceSqr(city->GetTransform().Position(), at) >= AttackRange * AttackRange) continue;
        StoppedToAttack = true;
        // The first town in range is taken, not the nearest, and AttackTown settles the outcome
        // two to four minutes later. From here on the town's UnderSiege flag belongs to this
        // convoy, which must clear it through ReleaseCityTarget.
        Invoke("AttackTown", Random::Range(120.f, 240.f));
        PostIntel(Intel, city->Name + " is under siege!");
        CityTarget = city;
        city->UnderSiege = true;
        return;
    }
}

void ArmyNavi::ReleaseCityTarget() {
    // Dropping the target along with the flag makes a second call harmless. AttackTown releases
    // the town first and OnDestroy calls this again later, when another convoy may already have
    // laid siege to the same town.
    if (CityControl* city = CityTarget.Get()) city->UnderSiege = false;
    CityTarget = {};
}

// Whoever besieged it, a fallen town goes to the rebels.
void ArmyNavi::AttackTown() {
    if (Ended()) return;
    CancelInvoke("AttackTown");
    if (ForcesSpawned) return;                 // the player came near: the siege waits on him
    CityControl* city = CityTarget.Get();
    StrongpointControl* point = city ? city->RefStrongpointControl.Get() : nullptr;
    // A town without a strongpoint counts as undefended. All the conditions below must hold
    // together: an undefended town with a garrison of 8 falls in half the cases, while a garrison
    // of 9, or one soldier near the strongpoint, saves it whatever the draw.
    const bool undefended = !point || point->UnionSoldiersNear.empty();
    if (city && undefended && Random::Value() < 0.5f && city->SimulatedGarrison <= 8) {
        PostIntel(Intel, armies::RebelsTakeTown(*city, point));
        ReleaseCityTarget();
        SelfDestruct();
        return;
    }
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Rebel Attack Failed");
    // Released before the convoy may move on, because MoveToNextRoadWaypoint looks for towns at
    // once and could overwrite CityTarget, leaving this town marked as besieged with nobody to
    // clear it.
    ReleaseCityTarget();
    // Four beaten besiegers in ten lift their halt and hop on at once. The hop has to be called
    // here, since one that fell due during the siege returned without scheduling another.
    if (Random::Value() < 0.4f) {
        StoppedToAttack = false;
        MoveToNextRoadWaypoint();
    } else {
        SelfDestruct();
    }
}

void ArmyNavi::AttackQuelmiranRoadCheckPoint() {
    const RoadControl* front = RoadwaypointFront.Get();
    const RoadCheckpointControl* checkpoint = front ? front->RefRoadCheckpointControl.Get() : nullptr;
    StrongpointControl* point = checkpoint ? checkpoint->RefStrongpointControl.Get() : nullptr;
    if (!point) return;
    if (point->UnionSoldiersNear.empty()) {
        point->SimulatedFactionChange();
        PostIntel(Intel, "One of our Checkpoints was lost.");
        return;
    }
    PostIntel(Intel, "A Checkpoint is under attack.");
    StoppedToAttack = true;
    Invoke("DecideCheckpointBattle", static_cast<float>(Random::RangeInclusive(60, 119)));
}

void ArmyNavi::DecideCheckpointBattle() {
    if (Ended() || ForcesSpawned) return;
    if (Random::Value() < 0.5f) {
        PostIntel(Intel, "Our forces defending a Checkpoint were defeated.");
        const RoadControl* front = RoadwaypointFront.Get();
        const RoadCheckpointControl* checkpoint = front ? front->RefRoadCheckpointControl.Get() : nullptr;
        if (StrongpointControl* point = checkpoint ? checkpoint->RefStrongpointControl.Get() : nullptr) point->SimulatedFactionChange();
        return;                                // it keeps its halt at the checkpoint taken
    }
    SelfDestruct();
}

// --- seizures and raids ----------------------------------------------------------------------------

// Every connected well in range falls in the one hop; the convoy stands beside the last.
void ArmyNavi::CheckOilInfrastructureNear() {
    const OilManager* oil = OilManager::Instance;
    if (!oil) return;
    // The range is measured from this one spot for each well, though SeizeOilWell moves the
    // convoy; reading the position inside the loop would let one seizure bring further wells into
    // reach.
    const Vector3 at = GetTransform().Position();
    const std::vector<Ref<OilWell>> wells = oil->OilWells;   // a seizure may touch the registry
    for (const Ref<OilWell>& well : wells) {
        if (!well || !well->ConnectedToNetwork || well->RebelControl) continue;
        if (armies::DistanceSqr(well->GetTransform().Position(), at) >= AttackRange * AttackRange) continue;
        SeizeOilWell(*well);
    }
}

void ArmyNavi::SeizeOilWell(OilWell& oilwell) {
    oilwell.RebelControl = true;
    if (RebelStrategyManager::Instance) RebelStrategyManager::Instance->OilWellsControlled.emplace_back(&oilwell);
    PostIntel(Intel, "An Oil Well has been seized by the Rebels.");
    GetTransform().SetPosition(oilwell.GetTransform().Position() + Vector3(Random::Range(-16.f, 16.f), 0.f, Random::Range(-16.f, 16.f)));
}

// Tourist convoys in range are wiped out; their buses, if out, stay.
void ArmyNavi::CheckTouristConvoysNear() {
    TouristManager* tourism = TouristManager::Instance;
    if (!tourism) return;
    const Vector3 at = GetTransform().Position();
    auto& list = tourism->TouristConvoysSpawned;
    // Walked from the back so that an erase shifts only entries already seen; the index is signed
    // so that it can reach -1 and end the loop, also for an empty list.
    for (auto i = static_cast<std::ptrdiff_t>(list.size()) - 1; i >= 0; --i) {
        ArmyNavi* tourists = list[static_cast<std::size_t>(i)].Get();
        if (!tourists) {
            list.erase(list.begin() + i);
            continue;
        }
        // A wiped-out convoy isn't erased here: its entry goes once a later walk finds the
        // reference empty. Until then Ended() keeps it from being counted as destroyed twice.
        if (tourists->Ended() || armies::DistanceSqr(tourists->GetTransform().Position(), at) >= AttackRange * AttackRange) continue;
        Destroy(&tourists->GetObject());
        Colour("Tourist Convoy Destroyed!");
        ++tourism->TouristConvoysDestroyedTotal;
    }
}

// --- infantry and bases ----------------------------------------------------------------------------

void ArmyNavi::TryInfantryDrop() {
    // Tried at each hop that gets this far, and a convoy drops one group at most. PlayerDistSqr is
    // the figure MainTimer took at its last tick, not one measured after the jump.
    if (faction != 1 || InfantryArmyDeployed || PlayerDistSqr <= DropFarSqr) return;
    if (!CityNearest || CityNearestDistanceSqr >= DropCitySqr) return;
    if (Random::Value() < 0.2f) SpawnInfantryArmy();
}

void ArmyNavi::SpawnInfantryArmy() {
    const RebelManager* rebels = RebelManager::Instance;
    if (!rebels || !rebels->RebelInfantryArmy) return;
    const Vector3 at = GetTransform().Position() + Vector3(50.f, 0.f, Random::Range(-50.f, -10.f));
    Object* group = Instantiate(rebels->RebelInfantryArmy, at, Quaternion(1.f, 0.f, 0.f, 0.f));
    // A failed spawn leaves InfantryArmyDeployed false, so a later hop can try again.
    if (!group) return;
    InfantryArmy = group;
    InfantryArmyDeployed = true;
}

void ArmyNavi::TryRebelExpansion() {
    if (faction != 1 || StoppedToAttack || Ended()) return;
    const RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    if (!rebels) return;
    const int cities = static_cast<int>(rebels->RebelCities.size());
    const Vector3 at = GetTransform().Position();
    // One draw in 40 goes to a base. Of the remaining 97.5 in 100, one in a hundred goes to a
    // checkpoint, which comes to about 0.98 in 100 overall.
    if (Random::Value() < 0.025f) {
        // The four kinds share one limit of three per rebel town plus 8: with 2 towns that is 14,
        // so at 13 bases another may be tried and at 14 not.
        const std::size_t bases = rebels->RebelBarracks.size() + rebels->RebelArtilleryBases.size() + rebels->RebelWorkshops.size() +
                                  rebels->RebelAirForceBases.size();
        if (static_cast<int>(bases) < 3 * cities + 8 && armies::DistanceSqr(at, StartPos) > ExpansionStartSqr && at.z > -11000.f &&
            at.x > -7000.f && at.x < 7000.f)
            BuildRandomBaseNearRoad();
    } else if (Random::Value() < 0.01f) {
        if (static_cast<int>(rebels->RebelCheckpoints.size()) < cities + 4) BuildRebelCheckpoint();
    }
}

// The kind the rebels lack first, else one by chance; never beside a road or near a town.
void ArmyNavi::BuildRandomBaseNearRoad() {
    const RebelStrategyManager* rebels = RebelStrategyManager::Instance;
    const RebelManager* templates = RebelManager::Instance;
    if (!rebels || !templates) return;
    const int a = Random::RangeInclusive(1, 100);
    const std::size_t barracks = rebels->RebelBarracks.size();
    enum class Kind { Air, Workshop, Fire, Plain } kind;
    // The gaps are filled in this order: a workshop from 2 barracks on, an air base from 3, a fire
    // base from 4. With 3 barracks, a workshop and no air base, the second test gives an air base.
    // With no gap, the draw gives an air base in 14 cases of 100, a workshop in 20, a fire base in
    // 25 and a plain base in 41.
    if (barracks >= 2 && rebels->RebelWorkshops.empty()) kind = Kind::Workshop;
    else if (barracks >= 3 && rebels->RebelAirForceBases.empty()) kind = Kind::Air;
    else if (barracks >= 4 && rebels->RebelArtilleryBases.empty()) kind = Kind::Fire;
    else kind = a <= 14 ? Kind::Air : a <= 34 ? Kind::Workshop : a <= 59 ? Kind::Fire : Kind::Plain;
    BasePrefab = kind == Kind::Air        ? templates->RebelAirBase
                 : kind == Kind::Workshop ? templates->RebelWorkshop
                 : kind == Kind::Fire     ? templates->RebelFireBase
                                          : templates->RebelBase;
    const Vector3 at = GetTransform().Position();
    // The site lies 75 to 150 m from the convoy on both ground axes, toward smaller x and z. The
    // road test uses this site, the town test the convoy's own position.
    BasePos = at + Vector3(Random::Range(-150.f, -75.f), 0.f, Random::Range(-150.f, -75.f));
    if (RoadManager::Instance && RoadManager::Instance->CheckRoadWaypointNear(BasePos, BaseRoadClear)) return;
    if (CityManager::Instance && CityManager::Instance->CheckIfCityNear(at.x, at.y, at.z, BaseCityClear)) return;
    if (!BasePrefab) return;
    // Set only after the last test that can turn the site down, because the StoppedToAttackFalse
    // call scheduled below, 45 to 74 seconds on, is what ends this halt and starts the march
    // again.
    StoppedToAttack = true;
    Base = Instantiate(BasePrefab, BasePos, Math::Euler({0.f, Random::Range(0.f, 359.f), 0.f}));
    if (kind == Kind::Air) PostIntel(Intel, "The Rebels have built an Air Base.");
    else if (kind == Kind::Workshop) PostIntel(Intel, "Rebels have constructed a Workshop");
    Invoke("StoppedToAttackFalse", static_cast<float>(Random::RangeInclusive(45, 74)));
}

// A post where the convoy stands, facing the node it heads for.
void ArmyNavi::BuildRebelCheckpoint() {
    const RebelManager* templates = RebelManager::Instance;
    if (!templates || !templates->RebelCheckpoint) return;
    const Vector3 at = GetTransform().Position();
    float yaw = 0.f;
    if (const RoadControl* front = RoadwaypointFront.Get()) {
        // The node's own heading serves when the convoy stands exactly on it, where no direction
        // can be worked out. Otherwise atan2 takes x before z, so the angle runs from +z toward
        // +x: a node 10 m along +x gives 90 degrees.
        yaw = front->GetTransform().EulerAngles().y;
        const Vector3 to = front->GetTransform().Position() - at;
        if (to.x != 0.f || to.z != 0.f) yaw = glm::degrees(std::atan2(to.x, to.z));
    }
    Object* post = Instantiate(templates->RebelCheckpoint, at, Math::Euler({0.f, yaw, 0.f}));
    if (!post) return;
    RebelCheckpoint = post;
    if (RoadCheckpointControl* control = post->GetComponent<RoadCheckpointControl>(); control && RebelStrategyManager::Instance)
        RebelStrategyManager::Instance->RebelCheckpoints.emplace_back(control);
}

void ArmyNavi::BuildAtPreparedSite(const std::vector<ObjectRef>& sites, const TemplateRef& prefab) {
    if (sites.empty() || !prefab) return;
    const Object* site = sites[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sites.size())))].Get();
    if (!site) return;
    Base = Instantiate(prefab, site->GetTransform().Position(), site->GetTransform().Rotation());
}

void ArmyNavi::BuildRebelBase() {
    // Unlike BuildRandomBaseNearRoad, this and the three builders below fix the kind in advance,
    // test neither roads nor towns, and don't halt the convoy. Sites come from
    // RebelStrategyManager and templates from RebelManager, so both must exist.
    if (RebelStrategyManager::Instance && RebelManager::Instance)
        BuildAtPreparedSite(RebelStrategyManager::Instance->BasePositions, RebelManager::Instance->RebelBase);
}

void ArmyNavi::BuildRebelWorkshop() {
    if (RebelStrategyManager::Instance && RebelManager::Instance)
        BuildAtPreparedSite(RebelStrategyManager::Instance->WorkshopPositions, RebelManager::Instance->RebelWorkshop);
}

void ArmyNavi::BuildRebelFireBase() {
    if (RebelStrategyManager::Instance && RebelManager::Instance)
        BuildAtPreparedSite(RebelStrategyManager::Instance->FireBasePositions, RebelManager::Instance->RebelFireBase);
}

void ArmyNavi::BuildRebelAirBase() {
    if (RebelStrategyManager::Instance && RebelManager::Instance)
        BuildAtPreparedSite(RebelStrategyManager::Instance->AirBasePositions, RebelManager::Instance->RebelAirBase);
}
