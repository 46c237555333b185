#include "rivals/ArmyNavi.h"

#include <algorithm>
#include <cmath>

#include "frame/QuickTextUI.h"
#include "government/RegimeManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelManager.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "vehicles/TankControl.h"

namespace {

constexpr float StartSearchSqr = 6400.f;       // 80 m
constexpr float NearSqr = 160000.f;            // 400 m: the forces are on the ground
constexpr float GoneSqr = 1440000.f;           // 1,200 m: a foreign convoy ends
constexpr float RebelForcesTime = 60.f;        // seconds a rebel convoy's forces stay
constexpr float MassiveNearSqr = 40000.f, MassiveFarSqr = 250000.f;   // 200 m to 500 m from the player

float DistanceSqr(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

const TemplateRef* At(const std::vector<TemplateRef>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<std::size_t>(index)]
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

Quaternion RandomHeading() { return Math::Euler({0.f, static_cast<float>(Random::RangeInclusive(0, 359)), 0.f}); }

Vector3 Scatter(const Vector3& at, int from, int to) {
    return at + Vector3(static_cast<float>(Random::RangeInclusive(from, to)), 0.f, static_cast<float>(Random::RangeInclusive(from, to)));
}

template <typename T> void Remove(std::vector<Ref<T>>& list, const T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

} // namespace

void ArmyNavi::OnEnable() {
    if (Started()) RestartRoutine("MainTimer");
}

void ArmyNavi::OnStart() {
    StartPos = GetTransform().Position();
    CheckRoadWaypoint();
    CheckForAnyRoadWaypointNear();
    if (StartRoadWaypointFound) SetNewDirection();
    RestartRoutine("MainTimer");
}

// The last node within 80 m, in the registry's order, is where it starts.
void ArmyNavi::CheckForAnyRoadWaypointNear() {
    const RoadManager* roads = RoadManager::Instance;
    if (!roads) return;
    const Vector3 at = GetTransform().Position();
    for (const Ref<RoadControl>& node : roads->RoadWaypoints) {
        if (!node || DistanceSqr(node->GetTransform().Position(), at) >= StartSearchSqr) continue;
        RoadwaypointFront = node;
        StartRoadWaypointFound = true;
    }
}

Routine ArmyNavi::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        ++TimeSinceStart;
        CheckPlayerDistance();
        ++CityNearPerfCounter;
        if (TouristConvoy) continue;           // the buses' own cycle is not built
        if (CityNearPerfCounter > 10) CheckCityNearest();
        if (PlayerDistSqr < NearSqr) {
            if (ForcesSpawned) {
                ActivateVehicles();
            } else {
                SpawnForces();
                ForcesSpawned = true;
            }
        } else if (ForcesSpawned && faction != 2 && PlayerDistSqr > GoneSqr) {
            if (!TanksSpawned.empty() || !LightVehiclesSpawned.empty()) {
                DeactivateVehicles();
                ForcesSpawned = false;
            }
            SelfDestruct();
            co_return;
        }
    }
}

void ArmyNavi::SpawnForces() {
    if (faction == 1) {
        if (Random::Value() < 0.33f) {
            SpawnMassiveVehicleInvasion();
            SpawnSoldiersOnRoad();
        } else {
            SpawnLightVehiclesOnRoad();
            if (Random::Value() < 0.5f) SpawnSoldiersOnRoad();
        }
        Invoke("SelfDestruct", RebelForcesTime);
    } else if (faction >= 2 && faction <= 9) {
        if (TankConvoy) SpawnTanksOnRoad();
        else SpawnLightVehiclesOnRoad();
    }
    // The USA's tank convoys, the royalists and the rest put nothing on the road yet.
}

void ArmyNavi::CheckPlayerDistance() {
    const Vector3 player = PlayerMotor::Instance ? PlayerMotor::Instance->GetTransform().Position() : PlayerMotor::PlayerPos;
    PlayerDistSqr = DistanceSqr(GetTransform().Position(), player);
}

void ArmyNavi::CheckCityNearest() {
    CityManager* cities = CityManager::Instance;
    if (!cities) return;
    const Vector3 at = GetTransform().Position();
    CityControl* city = cities->FindQuelmiranCityNearest(at.x, at.y, at.z);
    CityNearest = city;
    if (city) CityNearestDistanceSqr = DistanceSqr(city->GetTransform().Position(), at);
}

// --- the road --------------------------------------------------------------------------------------

void ArmyNavi::CheckRoadWaypoint() {
    SetNewDirection();
    if (RoadwaypointFront) SelectWaypoint();
}

// The hop comes d / (3.6 x SpeedkmH) seconds on, at least 5 s.
void ArmyNavi::SetNewDirection() {
    const RoadControl* front = RoadwaypointFront.Get();
    if (!front) return;
    const float d = glm::length(front->GetTransform().Position() - GetTransform().Position());
    const float wait = SpeedkmH > 0.f ? d * 0.277778f / SpeedkmH : 0.f;
    CancelInvoke("MoveToNextRoadWaypoint");
    Invoke("MoveToNextRoadWaypoint", std::max(wait, 4.f) + 1.f);
}

// One of the front node's four links at random; back the way it came only at a dead end.
void ArmyNavi::SelectWaypoint() {
    RoadControl* front = RoadwaypointFront.Get();
    if (!front) return;
    const int slots = std::min(4, static_cast<int>(front->Neighbours.size()));
    const bool linked = std::any_of(front->Neighbours.begin(), front->Neighbours.begin() + slots,
                                    [](const Ref<RoadControl>& n) { return static_cast<bool>(n); });
    if (!linked) return;                       // a node without links keeps it where it is
    RoadControl* next = nullptr;
    while (!next) {
        const int i = Random::RangeInclusive(0, 3);
        if (i < slots) next = front->Neighbours[static_cast<std::size_t>(i)].Get();
    }
    if (next == RoadwaypointRear.Get() && front->LinkCount() != 1) return;
    RoadwaypointRear = front;
    RoadwaypointFront = next;
    SetNewDirection();
}

void ArmyNavi::MoveToNextRoadWaypoint() {
    if (ForcesSpawned || StoppedToAttack) return;
    RoadControl* front = RoadwaypointFront.Get();
    if (!front) return;
    if (front->RefRoadCheckpointControl) return;   // a checkpoint bars the road
    GetTransform().SetPosition(front->GetTransform().Position());
    CheckRoadWaypoint();
}

void ArmyNavi::StoppedToAttackFalse() {
    StoppedToAttack = false;
    MoveToNextRoadWaypoint();
}

// --- the forces ------------------------------------------------------------------------------------

void ArmyNavi::ActivateVehicles() {
    const Vector3 at = GetTransform().Position();
    for (const Ref<TankControl>& v : VehiclesInArmyConvoy) {
        if (!v) continue;
        v->GetTransform().SetPosition(at);
        v->GetObject().SetActive(true);
    }
    auto& shown = ShownList();
    for (auto i = static_cast<std::ptrdiff_t>(shown.size()) - 1; i >= 0; --i) {
        if (!shown[static_cast<std::size_t>(i)]) shown.erase(shown.begin() + i);
        else shown[static_cast<std::size_t>(i)]->GetObject().SetActive(true);
    }
}

void ArmyNavi::DeactivateVehicles() {
    for (const Ref<TankControl>& v : VehiclesInArmyConvoy)
        if (v) v->GetObject().SetActive(false);
    auto& shown = ShownList();
    for (auto i = static_cast<std::ptrdiff_t>(shown.size()) - 1; i >= 0; --i) {
        if (!shown[static_cast<std::size_t>(i)]) shown.erase(shown.begin() + i);
        else shown[static_cast<std::size_t>(i)]->GetObject().SetActive(false);
    }
}

// The first of equally near nodes wins.
void ArmyNavi::FindNearestRoadWaypoint() {
    distancesqr = 9e11f;
    const RoadManager* roads = RoadManager::Instance;
    if (!roads) return;
    const Vector3 at = GetTransform().Position();
    for (const Ref<RoadControl>& node : roads->RoadWaypoints) {
        if (!node) continue;
        const float d = DistanceSqr(node->GetTransform().Position(), at);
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
        if (faction != 1) return At(regime->RegimeSumoSamuraiPickups, faction);
        if (Random::Value() < 0.4f) return At(regime->RegimeSumoSamuraiPickups, 1);
        if (Random::Value() < 0.4f) return rebels && rebels->RebelSumo_Samurai_ZU23_T1 ? &rebels->RebelSumo_Samurai_ZU23_T1 : nullptr;
        if (Random::Value() < 0.4f) return rebels && rebels->RebelSumo_Samurai_S5U16_T1 ? &rebels->RebelSumo_Samurai_S5U16_T1 : nullptr;
        if (Random::Value() < 0.6f) return At(regime->RegimeBMP1s, 1);
        return rebels && rebels->RebelVQ_SafariSand_APC_T1 ? &rebels->RebelVQ_SafariSand_APC_T1 : nullptr;
    };
    auto spawnOne = [&]() {
        const TemplateRef* prefab = pick();
        if (!prefab) return;
        Object* vehicle = Instantiate(*prefab, Scatter(node->GetTransform().Position(), -8, 7), RandomHeading());
        if (!vehicle) return;
        Vehicle = vehicle;
        if (TankControl* control = vehicle->GetComponent<TankControl>()) LightVehiclesSpawned.emplace_back(control);
    };
    // One, then more while no more than n have come.
    spawnOne();
    const int n = Random::RangeInclusive(3, 4);
    for (int spawned = 1; spawned <= n; ++spawned) spawnOne();
}

void ArmyNavi::SpawnMassiveVehicleInvasion() {
    const RoadManager* roads = RoadManager::Instance;
    RebelStrategyManager* strategy = RebelStrategyManager::Instance;
    const RebelManager* rebels = RebelManager::Instance;
    if (roads && strategy && rebels) {
        for (const Ref<RoadControl>& node : roads->RoadWaypoints) {
            if (Random::Value() <= 0.5f || !node) continue;
            const float d = DistanceSqr(node->GetTransform().Position(), PlayerMotor::PlayerPos);
            if (d <= MassiveNearSqr || d >= MassiveFarSqr) continue;
            if (static_cast<int>(LightVehiclesSpawned.size()) >= MaxSpawnedVehicles) continue;
            if (static_cast<int>(strategy->VehiclesDeployed.size()) >= strategy->MaxRebelVehiclesActive) continue;
            const TemplateRef& prefab = Random::Value() < 0.5f   ? rebels->RebelSumo_Samurai_APC_T1
                                        : Random::Value() < 0.4f ? rebels->RebelSumo_Samurai_S5U16_T1
                                                                 : rebels->RebelSumo_Samurai_ZU23_T1;
            if (!prefab) continue;
            Object* vehicle = Instantiate(prefab, Scatter(node->GetTransform().Position(), -8, 7), RandomHeading());
            if (!vehicle) continue;
            Vehicle = vehicle;
            if (TankControl* control = vehicle->GetComponent<TankControl>()) LightVehiclesSpawned.emplace_back(control);
        }
    }
    const char* message = Random::Value() < 0.5f ? "Massive Rebel Attack" : "Rebels are Attacking";
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetText(message);
}

void ArmyNavi::SpawnTanksOnRoad() {
    const RegimeManager* regime = RegimeManager::Instance;
    if (!regime) return;
    const TemplateRef* prefab = nullptr;
    if (BMP1Convoy) prefab = At(regime->RegimeBMP1s, faction);
    else if (T55Convoy) prefab = faction == 2 && regime->T55 ? &regime->T55 : nullptr;
    else prefab = At(regime->RegimeTanks, faction);
    if (!prefab) return;
    auto spawnOne = [&]() {
        Object* tank = Instantiate(*prefab, Scatter(GetTransform().Position(), -8, 7), RandomHeading());
        if (!tank) return;
        Vehicle = tank;
        if (TankControl* control = tank->GetComponent<TankControl>()) TanksSpawned.emplace_back(control);
    };
    // One, then more while no more than n have come.
    spawnOne();
    const int n = Random::RangeInclusive(2, 3);
    for (int spawned = 1; spawned <= n; ++spawned) spawnOne();
}

// The rebels' soldiers come off the road hunting the player.
void ArmyNavi::SpawnSoldiersOnRoad() {
    FindNearestRoadWaypoint();
    const RoadControl* node = RoadWaypoint.Get();
    const RegimeManager* regime = RegimeManager::Instance;
    const RebelManager* rebels = RebelManager::Instance;
    if (!node || !regime || !rebels) return;
    Object* player = PlayerMotor::Player.Get();
    auto spawnOne = [&]() {
        const TemplateRef* prefab = Random::Value() < 0.6f   ? At(regime->NationMGSoldierPrefabs, 1)
                                    : Random::Value() < 0.6f ? (rebels->RebelSoldierRPG7 ? &rebels->RebelSoldierRPG7 : nullptr)
                                                             : (rebels->RebelSoldierSniper ? &rebels->RebelSoldierSniper : nullptr);
        if (!prefab) return;
        Object* man = Instantiate(*prefab, Scatter(node->GetTransform().Position(), -8, 7), RandomHeading());
        if (!man) return;
        Soldier = man;
        SoldierMotor* body = man->GetComponent<SoldierMotor>();
        if (!body) return;
        SoldiersSpawned.emplace_back(body);
        if (SoldierAI* brain = body->FromSoldierAI.Get(); brain && player) {
            brain->Targets.emplace_back(player);
            brain->TargetMain = player;
        }
    };
    // One, then more while no more than n have come.
    spawnOne();
    const int n = Random::RangeInclusive(3, 4);
    for (int spawned = 1; spawned <= n; ++spawned) spawnOne();
}

// Its vehicles go with it and it leaves its faction's list; its soldiers and the template's own
// vehicles stay in the world.
void ArmyNavi::SelfDestruct() {
    if (GetObject().DestroyPending()) return;
    for (auto* list : {&TanksSpawned, &LightVehiclesSpawned})
        for (const Ref<TankControl>& v : *list)
            if (v) Destroy(&v->GetObject());
    if (faction == 1 && RebelStrategyManager::Instance) Remove(RebelStrategyManager::Instance->RebelArmies, this);
    else if (faction == 2 && RegimeStrategyManager::Instance) Remove(RegimeStrategyManager::Instance->LightVehicleArmyConvoys, this);
    Destroy(&GetObject());
}

void ArmyNavi::Describe(TypeInfo<ArmyNavi>& t) {
    using A = ArmyNavi;
    t.Field("faction", &A::faction)
        .Field("TankConvoy", &A::TankConvoy)
        .Field("BMP1Convoy", &A::BMP1Convoy)
        .Field("T55Convoy", &A::T55Convoy)
        .Field("M60A1Convoy", &A::M60A1Convoy)
        .Field("TouristConvoy", &A::TouristConvoy)
        .Field("RoadwaypointFront", &A::RoadwaypointFront)
        .Field("RoadwaypointRear", &A::RoadwaypointRear)
        .Field("StartRoadWaypointFound", &A::StartRoadWaypointFound)
        .Field("SpeedkmH", &A::SpeedkmH)
        .Field("AttackRange", &A::AttackRange)
        .Field("PlayerDistSqr", &A::PlayerDistSqr)
        .Field("StoppedToAttack", &A::StoppedToAttack)
        .Field("InfantryArmyDeployed", &A::InfantryArmyDeployed)
        .Field("VehiclesInArmyConvoy", &A::VehiclesInArmyConvoy)
        .Field("LightVehiclesSpawned", &A::LightVehiclesSpawned)
        .Field("TouristVehiclesSpawned", &A::TouristVehiclesSpawned)
        .Field("TanksSpawned", &A::TanksSpawned)
        .Field("SoldiersSpawned", &A::SoldiersSpawned)
        .Field("CityNearest", &A::CityNearest)
        .Field("CityNearPerfCounter", &A::CityNearPerfCounter)
        .Field("CityNearestDistanceSqr", &A::CityNearestDistanceSqr)
        .Field("ForcesSpawned", &A::ForcesSpawned)
        .Field("Vehicle", &A::Vehicle)
        .Field("RoadWaypoint", &A::RoadWaypoint)
        .Field("MaxSpawnedVehicles", &A::MaxSpawnedVehicles)
        .Field("Soldier", &A::Soldier)
        .Field("TimeSinceStart", &A::TimeSinceStart)
        .Field("distancesqr", &A::distancesqr)
        .Field("StartPos", &A::StartPos);
    t.Method("MoveToNextRoadWaypoint", &A::MoveToNextRoadWaypoint)
        .Method("CheckRoadWaypoint", &A::CheckRoadWaypoint)
        .Method("SetNewDirection", &A::SetNewDirection)
        .Method("SelectWaypoint", &A::SelectWaypoint)
        .Method("CheckForAnyRoadWaypointNear", &A::CheckForAnyRoadWaypointNear)
        .Method("CheckPlayerDistance", &A::CheckPlayerDistance)
        .Method("CheckCityNearest", &A::CheckCityNearest)
        .Method("ActivateVehicles", &A::ActivateVehicles)
        .Method("DeactivateVehicles", &A::DeactivateVehicles)
        .Method("SpawnLightVehiclesOnRoad", &A::SpawnLightVehiclesOnRoad)
        .Method("SpawnMassiveVehicleInvasion", &A::SpawnMassiveVehicleInvasion)
        .Method("SpawnTanksOnRoad", &A::SpawnTanksOnRoad)
        .Method("SpawnSoldiersOnRoad", &A::SpawnSoldiersOnRoad)
        .Method("SelfDestruct", &A::SelfDestruct)
        .Method("StoppedToAttackFalse", &A::StoppedToAttackFalse);
    t.Routine("MainTimer", &A::MainTimer);
}

REGISTER_COMPONENT(ArmyNavi);
