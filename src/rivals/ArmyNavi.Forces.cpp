// The convoy's forces near the player: spawning them by faction on the nearest road, showing and
// hiding them, the tourists' buses, and the convoy's end.
#include <cmath>

#include "frame/QuickTextUI.h"
#include "government/RegimeManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/EconomyHelpers.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviHelpers.h"
#include "rivals/BlueEmpireManager.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "vehicles/TankControl.h"
#include "vehicles/VehicleManager.h"

namespace {

constexpr float MassiveNearSqr = 40000.f, MassiveFarSqr = 250000.f;   // 200 m to 500 m from the player
constexpr float BusSpacing = 10.f;             // metres between the tourists' buses

// The entry of a faction-indexed template list, or none where the list has no such entry.
const TemplateRef* At(const std::vector<TemplateRef>& list, int index) {
    // An empty entry counts as none too. The pointer leads into the list itself, so it holds only
    // as long as that list isn't changed.
    return index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)]
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

const TemplateRef* Set(const TemplateRef& t) { return t ? &t : nullptr; }

Quaternion RandomHeading() { return Math::Euler({0.f, static_cast<float>(Random::RangeInclusive(0, 359)), 0.f}); }

Vector3 Scatter(const Vector3& at) {
    return at + Vector3(static_cast<float>(Random::RangeInclusive(-8, 7)), 0.f, static_cast<float>(Random::RangeInclusive(-8, 7)));
}

// One, then another while no more than a number drawn afresh at each test have come: a draw from
// lo to hi gives lo + 1 at least.
template <typename F> void SpawnColumn(int lo, int hi, F&& spawnOne) {
    // With lo 3 and hi 4 the tests at 1, 2 and 3 always pass and the one at 4 passes on a draw of
    // 4, so four or five calls are made with even odds. Calls are counted, not vehicles: one that
    // places nothing still counts.
    spawnOne();
    for (int spawned = 1; spawned <= Random::RangeInclusive(lo, hi); ++spawned) spawnOne();
}

// A vehicle of the template, its control added to the list.
Object* PutVehicle(const TemplateRef& prefab, const Vector3& at, std::vector<Ref<TankControl>>& list) {
    Object* vehicle = Instantiate(prefab, Scatter(at), RandomHeading());
    if (!vehicle) return nullptr;
    // A vehicle without a TankControl stays off the list, so ShowList and SelfDestruct, which work
    // from the lists, don't reach it.
    if (TankControl* control = vehicle->GetComponent<TankControl>()) list.emplace_back(control);
    return vehicle;
}

void ShowList(std::vector<Ref<TankControl>>& list, bool shown) {
    // Backwards, so that erasing an empty reference doesn't shift the entries still to come.
    for (auto i = static_cast<std::ptrdiff_t>(list.size()) - 1; i >= 0; --i) {
        if (!list[static_cast<std::size_t>(i)]) list.erase(list.begin() + i);
        else list[static_cast<std::size_t>(i)]->GetObject().SetActive(shown);
    }
}

} // namespace

void ArmyNavi::ActivateVehicles() {
    // MainTimer runs this each second while the player is near and the forces are out. The
    // template's own vehicles are put back on the convoy's position each time; the spawned ones
    // are shown where they stand.
    const Vector3 at = GetTransform().Position();
    for (const Ref<TankControl>& v : VehiclesInArmyConvoy) {
        if (!v) continue;
        v->GetTransform().SetPosition(at);
        v->GetObject().SetActive(true);
    }
    ShowList(ShownList(), true);
}

void ArmyNavi::DeactivateVehicles() {
    for (const Ref<TankControl>& v : VehiclesInArmyConvoy)
        if (v) v->GetObject().SetActive(false);
    ShowList(ShownList(), false);
}

// The first of equally near nodes wins; with no node at all there is none.
void ArmyNavi::FindNearestRoadWaypoint() {
    // Squared metres: a node farther than about 949 km would never be taken. The result goes to
    // RoadWaypoint, where forces are put down; RoadwaypointFront, the march's next node, isn't
    // touched.
    distancesqr = 9e11f;
    RoadWaypoint = {};
    const RoadManager* roads = RoadManager::Instance;
    if (!roads) return;
    const Vector3 at = GetTransform().Position();
    for (const Ref<RoadControl>& node : roads->RoadWaypoints) {
        if (!node) continue;
        const float d = armies::DistanceSqr(node->GetTransform().Position(), at);
        if (d >= distancesqr) continue;
        distancesqr = d;
        RoadWaypoint = node;
    }
}

void ArmyNavi::SpawnLightVehiclesOnRoad() {
    FindNearestRoadWaypoint();
    const RoadControl* node = RoadWaypoint.Get();
    const RegimeManager* regime = RegimeManager::Instance;
    if (!node || !regime) return;
    const RebelManager* rebels = RebelManager::Instance;
    auto pick = [&]() -> const TemplateRef* {
        // Other factions take the list entry at their own number, and without one no vehicle
        // comes. For the rebels each draw is made only when the one before failed: 40 in 100 for
        // the pickup, then 24, 14.4 and 13, which leaves 8.6 for the last.
        if (faction != 1) return At(regime->RegimeSumoSamuraiPickups, faction);
        if (Random::Value() < 0.4f) return At(regime->RegimeSumoSamuraiPickups, 1);
        if (Random::Value() < 0.4f) return rebels ? Set(rebels->RebelSumo_Samurai_ZU23_T1) : nullptr;
        if (Random::Value() < 0.4f) return rebels ? Set(rebels->RebelSumo_Samurai_S5U16_T1) : nullptr;
        if (Random::Value() < 0.6f) return At(regime->RegimeBMP1s, 1);
        return rebels ? Set(rebels->RebelVQ_SafariSand_APC_T1) : nullptr;
    };
    const Vector3 at = node->GetTransform().Position();
    SpawnColumn(3, 4, [&] {
        if (const TemplateRef* prefab = pick())
            if (Object* v = PutVehicle(*prefab, at, LightVehiclesSpawned)) Vehicle = v;
    });
}

void ArmyNavi::SpawnMassiveVehicleInvasion() {
    const RoadManager* roads = RoadManager::Instance;
    const RebelStrategyManager* strategy = RebelStrategyManager::Instance;
    const RebelManager* rebels = RebelManager::Instance;
    if (roads && strategy && rebels) {
        for (const Ref<RoadControl>& node : roads->RoadWaypoints) {
            // Half the nodes are passed over by chance, and the rest must lie in the ring around
            // the player, so an invasion's size depends on the roads there. Two limits cap it:
            // this convoy's MaxSpawnedVehicles and the rebels' MaxRebelVehiclesActive.
            if (Random::Value() <= 0.5f || !node) continue;
            const float d = armies::DistanceSqr(node->GetTransform().Position(), PlayerMotor::PlayerPos);
            if (d <= MassiveNearSqr || d >= MassiveFarSqr) continue;
            if (static_cast<int>(LightVehiclesSpawned.size()) >= MaxSpawnedVehicles) continue;
            if (static_cast<int>(strategy->VehiclesDeployed.size()) >= strategy->MaxRebelVehiclesActive) continue;
            // The second draw is made only when the first fails, so the shares are 50, 20 and 30
            // in 100.
            const TemplateRef& prefab = Random::Value() < 0.5f   ? rebels->RebelSumo_Samurai_APC_T1
                                        : Random::Value() < 0.4f ? rebels->RebelSumo_Samurai_S5U16_T1
                                                                 : rebels->RebelSumo_Samurai_ZU23_T1;
            if (!prefab) continue;
            if (Object* v = PutVehicle(prefab, node->GetTransform().Position(), LightVehiclesSpawned)) Vehicle = v;
        }
    }
    const char* message = Random::Value() < 0.5f ? "Massive Rebel Attack" : "Rebels are Attacking";
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(message);
}

void ArmyNavi::SpawnTanksOnRoad() {
    const RegimeManager* regime = RegimeManager::Instance;
    if (!regime) return;
    const TemplateRef* prefab = nullptr;
    // BMP1Convoy is tested first and so wins where both flags are set. A T55 convoy of a faction
    // other than 2 gets no tanks.
    if (BMP1Convoy) prefab = At(regime->RegimeBMP1s, faction);
    else if (T55Convoy) prefab = faction == 2 ? Set(regime->T55) : nullptr;
    else prefab = At(regime->RegimeTanks, faction);
    if (!prefab) return;
    // Unlike the light vehicles, tanks come down around the convoy's own position, not the nearest
    // node; the column is three or four long.
    const Vector3 at = GetTransform().Position();
    SpawnColumn(2, 3, [&] {
        if (Object* v = PutVehicle(*prefab, at, TanksSpawned)) Vehicle = v;
    });
}

void ArmyNavi::SpawnM60A1OnRoad() {
    // Both flags and the template are needed, or nothing is placed. The limits 3 and 5 below give
    // four to six tanks.
    if (!TankConvoy || !M60A1Convoy || !BlueEmpireManager::Instance || !BlueEmpireManager::Instance->M60A1) return;
    const TemplateRef& prefab = BlueEmpireManager::Instance->M60A1;
    const Vector3 at = GetTransform().Position();
    SpawnColumn(3, 5, [&] {
        if (Object* v = PutVehicle(prefab, at, TanksSpawned)) Vehicle = v;
    });
}

// The rebels' soldiers come off the road hunting the player.
void ArmyNavi::SpawnSoldiersOnRoad() {
    FindNearestRoadWaypoint();
    const RoadControl* node = RoadWaypoint.Get();
    const RegimeManager* regime = RegimeManager::Instance;
    const RebelManager* rebels = RebelManager::Instance;
    if (!node || !regime || !rebels) return;
    Object* player = PlayerMotor::Player.Get();
    const Vector3 at = node->GetTransform().Position();
    SpawnColumn(3, 4, [&] {
        // Shares of 60, 24 and 16 in 100, drawn for each man. A missing template costs that man,
        // not the column.
        const TemplateRef* prefab = Random::Value() < 0.6f   ? At(regime->NationMGSoldierPrefabs, 1)
                                    : Random::Value() < 0.6f ? Set(rebels->RebelSoldierRPG7)
                                                             : Set(rebels->RebelSoldierSniper);
        if (!prefab) return;
        Object* man = Instantiate(*prefab, Scatter(at), RandomHeading());
        if (!man) return;
        Soldier = man;
        SoldierMotor* body = man->GetComponent<SoldierMotor>();
        if (!body) return;
        SoldiersSpawned.emplace_back(body);
        // The player becomes both a listed target and the main one; with no player or no SoldierAI
        // the man is still placed and listed.
        if (SoldierAI* brain = body->FromSoldierAI.Get(); brain && player) {
            brain->Targets.emplace_back(player);
            brain->TargetMain = player;
        }
    });
}

// Three buses in a column on the nearest node, each 10 m behind the node along the one before.
void ArmyNavi::SpawnTouristVehicles() {
    FindNearestRoadWaypoint();
    const RoadControl* node = RoadWaypoint.Get();
    const VehicleManager* vehicles = VehicleManager::Instance;
    if (!node || !vehicles || !vehicles->VQ_Safari1967T1) return;
    const Vector3 at = node->GetTransform().Position();
    Object* bus1 = Instantiate(vehicles->VQ_Safari1967T1, at, RandomHeading());
    // Each bus needs the one before for its direction, so a failed spawn ends the column there.
    Object* bus2 = bus1 ? Instantiate(vehicles->VQ_Safari1967T1, at - bus1->GetTransform().Forward() * BusSpacing, RandomHeading()) : nullptr;
    Object* bus3 = bus2 ? Instantiate(vehicles->VQ_Safari1967T1, at - bus2->GetTransform().Forward() * BusSpacing, RandomHeading()) : nullptr;
    TouristMinibus1 = bus1;
    TouristMinibus2 = bus2;
    TouristMinibus3 = bus3;
    for (Object* bus : {bus1, bus2, bus3})
        if (TankControl* control = bus ? bus->GetComponent<TankControl>() : nullptr) TouristVehiclesSpawned.emplace_back(control);
    // This flag also stops the hops in MoveToNextRoadWaypoint. The early return above leaves it
    // false, so MainTimer tries again a second later if the player is still near.
    ForcesSpawned = true;
}

void ArmyNavi::DestroyTouristVehicles() {
    for (ObjectRef* bus : {&TouristMinibus1, &TouristMinibus2, &TouristMinibus3})
        if (Object* o = bus->Get()) Destroy(o);
}

// Its vehicles go with it and it leaves its faction's list; its soldiers and the template's own
// vehicles stay in the world.
void ArmyNavi::SelfDestruct() {
    // Timers, lost battles and other convoys can all lead here, so a second call while the
    // destruction is pending must do nothing.
    if (Ended()) return;
    for (auto* list : {&TanksSpawned, &LightVehiclesSpawned})
        for (const Ref<TankControl>& v : *list)
            if (v) Destroy(&v->GetObject());
    // The faction number picks the list to leave. The entry goes at once and the object later, so
    // a caller walking that list must stop after the call, as CheckEnemiesNear does. A neighbour
    // without such a list is simply skipped.
    if (faction == 1) {
        if (RebelStrategyManager::Instance) economy::Remove(RebelStrategyManager::Instance->RebelArmies, this);
    } else if (faction == 2) {
        if (RegimeStrategyManager::Instance) economy::Remove(RegimeStrategyManager::Instance->LightVehicleArmyConvoys, this);
    } else if (const NeighbourTally nation = NeighbourTallyOf(faction); nation.LightVehicleArmyConvoys) {
        economy::Remove(*nation.LightVehicleArmyConvoys, this);
    }
    Destroy(&GetObject());
}
