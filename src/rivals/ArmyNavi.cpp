/*
 * Walks a convoy along the road nodes in timed hops and turns it into real vehicles when the
 * player comes near. OnStart looks for the first node and schedules a hop; MoveToNextRoadWaypoint
 * jumps to the node in front, runs the encounters there, then has the next node chosen and its hop
 * scheduled. Beside that, MainTimer wakes once a second, measures the player's distance and
 * spawns, shows or ends the forces. The two share ForcesSpawned, which blocks the hops, and an
 * ended convoy runs on until it is destroyed, which is why Ended() is tested so often.
 */
#include "rivals/ArmyNavi.h"

#include <algorithm>
#include <cmath>

#include "front/StrongpointControl.h"
#include "government/ArmyBarracksControl.h"
#include "infantry/SoldierMotor.h"
#include "nation/AirportManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/TouristManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNaviHelpers.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "vehicles/TankControl.h"

namespace {

constexpr float StartSearchSqr = 6400.f;       // 80 m
constexpr float NearSqr = 160000.f;            // 400 m: the forces are on the ground
constexpr float GoneSqr = 1440000.f;           // 1,200 m: a foreign convoy ends
constexpr float TouristNearSqr = 62500.f;      // 250 m: the buses are on the road
constexpr float RebelForcesTime = 60.f;        // seconds a rebel convoy's forces stay
constexpr int TouristCyclesBeforeReturn = 181; // a tourist convoy turns for home no earlier

} // namespace

bool ArmyNavi::Ended() const { return GetObject().DestroyPending(); }

void ArmyNavi::OnEnable() {
    if (Started()) RestartRoutine("MainTimer");
}

void ArmyNavi::OnStart() {
    StartPos = GetTransform().Position();
    // A front node set beforehand gets its first step here, but a node found within 80 m then
    // takes its place. SetNewDirection cancels the hop already pending, so a single one is left.
    // With neither, no hop is scheduled and the convoy stays where it is.
    CheckRoadWaypoint();
    CheckForAnyRoadWaypointNear();
    if (StartRoadWaypointFound) SetNewDirection();
    RestartRoutine("MainTimer");
}

// However it ends, a town it besieged may be besieged again.
void ArmyNavi::OnDestroy() { ReleaseCityTarget(); }

// The last node within 80 m, in the registry's order, is where it starts.
void ArmyNavi::CheckForAnyRoadWaypointNear() {
    if (RoadControl* node = armies::LastRoadNodeWithin(GetTransform().Position(), StartSearchSqr)) {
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
        if (TouristConvoy) {
            // One limit of 250 m serves both ways: inside it the buses come out, and the first
            // tick beyond it with buses out ends the convoy. The continue below keeps tourists
            // from the town search and the forces.
            if (PlayerDistSqr < TouristNearSqr) {
                if (!ForcesSpawned) SpawnTouristVehicles();
            } else if (ForcesSpawned) {
                // Out of sight it leaves play, counted neither as back nor as lost.
                DestroyTouristVehicles();
                if (TouristManager::Instance) economy::Remove(TouristManager::Instance->TouristConvoysSpawned, this);
                Destroy(&GetObject());
                co_return;
            }
            continue;
        }
        if (CityNearPerfCounter > 10) CheckCityNearest();
        if (PlayerDistSqr < NearSqr) {
            if (ForcesSpawned) {
                ActivateVehicles();
            } else {
                SpawnForces();
                // Set even when SpawnForces placed nothing, so the draw is made once. It also
                // stops the hops, which keeps the convoy by its forces.
                ForcesSpawned = true;
            }
        } else if (ForcesSpawned && faction != 2 && PlayerDistSqr > GoneSqr) {
            // Beyond 1,200 m a convoy other than the home nation's ends along with its forces;
            // between 400 m and there they are left as they are. The co_return must follow, as the
            // object is now waiting for its destruction.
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
        // A third of the rebel convoys bring the invasion together with soldiers; the others bring
        // a column, with soldiers in half the cases. A minute later SelfDestruct ends the convoy
        // even if the player is still near.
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
    } else if (faction >= 10 && TankConvoy && M60A1Convoy) {
        SpawnM60A1OnRoad();
    }
    // The royalists and the rest have no forces of their own to show.
}

void ArmyNavi::CheckPlayerDistance() {
    // Without a PlayerMotor instance the static PlayerPos stands in. The distance stays squared,
    // as the limits it is compared with are squared too.
    const Vector3 player = PlayerMotor::Instance ? PlayerMotor::Instance->GetTransform().Position() : PlayerMotor::PlayerPos;
    PlayerDistSqr = armies::DistanceSqr(GetTransform().Position(), player);
}

// With no home city left it knows none near.
void ArmyNavi::CheckCityNearest() {
    CityManager* cities = CityManager::Instance;
    if (!cities) return;
    const Vector3 at = GetTransform().Position();
    CityControl* city = cities->FindQuelmiranCityNearest(at.x, at.y, at.z);
    CityNearest = city;
    // With no town the old distance is kept, so a reader must test CityNearest first, as
    // TryInfantryDrop does.
    if (city) CityNearestDistanceSqr = armies::DistanceSqr(city->GetTransform().Position(), at);
}

// --- the road --------------------------------------------------------------------------------------

void ArmyNavi::CheckRoadWaypoint() {
    // The order matters. The first call schedules a hop to the node already in front; right after
    // a jump that is about 0 m away, so it comes in 5 s. If SelectWaypoint then takes a new node
    // it schedules afresh, and if its draw is refused the 5 s hop still stands and the choice is
    // made again.
    SetNewDirection();
    if (RoadwaypointFront) SelectWaypoint();
}

// The hop comes d / (3.6 x SpeedkmH) seconds on, at least 5 s.
void ArmyNavi::SetNewDirection() {
    const RoadControl* front = RoadwaypointFront.Get();
    if (!front) return;
    const float d = glm::length(front->GetTransform().Position() - GetTransform().Position());
    // 3,000 m at a SpeedkmH of 40 give 20.8, so the hop comes after 21.8 s; 500 m give 3.5, raised
    // to 4, so after 5 s. A speed of 0 or less skips the division and also gives 5 s.
    const float wait = SpeedkmH > 0.f ? d * 0.277778f / SpeedkmH : 0.f;
    CancelInvoke("MoveToNextRoadWaypoint");
    Invoke("MoveToNextRoadWaypoint", std::max(wait, 4.f) + 1.f);
}

// The road walkers' one step; a draw back the way it came keeps it on its node until the hop
// already scheduled brings the next choice.
void ArmyNavi::SelectWaypoint() {
    if (RoadControl::RandomStep(RoadwaypointFront, RoadwaypointRear)) SetNewDirection();
}

void ArmyNavi::MoveToNextRoadWaypoint() {
    // A hop turned away here isn't scheduled again. Code that lifts the halt must therefore call
    // this method itself, as AttackTown and StoppedToAttackFalse do.
    if (Ended() || ForcesSpawned || StoppedToAttack) return;
    RoadControl* front = RoadwaypointFront.Get();
    if (!front) return;
    // A checkpoint bars the road for good; a foreign convoy attacks one of the home nation's.
    if (const RoadCheckpointControl* checkpoint = front->RefRoadCheckpointControl.Get()) {
        if (faction != 2 && checkpoint->Faction == 2) AttackQuelmiranRoadCheckPoint();
        return;
    }
    GetTransform().SetPosition(front->GetTransform().Position());
    // First of the encounters, because a lost battle must end the hop before the convoy can
    // besiege or seize anything.
    CheckEnemiesNear();
    if (Ended()) return;
    if (faction == 1) {
        // A siege begun here doesn't stop the seizures and raids of the same hop. The wells come
        // before the tourists, so the raid's range is measured from beside the last well seized,
        // if there was one.
        CheckCitiesNearToAttack();
        CheckOilInfrastructureNear();
        CheckTouristConvoysNear();
    } else if (faction == 10) {
        CheckCitiesNearToAttack();
    }
    if (TouristConvoy) {
        CheckAirportNear();
        if (Ended()) return;
    }
    TryInfantryDrop();
    CheckRoadWaypoint();
    // Last, so that a checkpoint built here faces the node just chosen. The next hop is already
    // scheduled by then; if it falls due during a halt for building, it lapses.
    TryRebelExpansion();
}

void ArmyNavi::StoppedToAttackFalse() {
    if (Ended()) return;
    StoppedToAttack = false;
    MoveToNextRoadWaypoint();
}

// Back at the capital's airport after its tour, it leaves play and counts as returned.
void ArmyNavi::CheckAirportNear() {
    // TimeSinceStart goes up once a tick, so this is about three minutes. A convoy that set out
    // beside the airport would otherwise count as returned on an early hop.
    if (TimeSinceStart < TouristCyclesBeforeReturn) return;
    const AirportManager* airports = AirportManager::Instance;
    const Object* airport = airports ? airports->QuelmiraCityInternationalAirport.Get() : nullptr;
    if (!airport || armies::DistanceSqr(airport->GetTransform().Position(), GetTransform().Position()) >= TouristNearSqr) return;
    if (TouristManager* tourism = TouristManager::Instance; tourism && economy::Contains(tourism->TouristConvoysSpawned, this)) {
        economy::Remove(tourism->TouristConvoysSpawned, this);
        ++tourism->TouristConvoysReturnedTotal;
    }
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
        .Field("RefStrongpointControl", &A::RefStrongpointControl)
        .Field("CityNearest", &A::CityNearest)
        .Field("CityNearPerfCounter", &A::CityNearPerfCounter)
        .Field("CityNearestDistanceSqr", &A::CityNearestDistanceSqr)
        .Field("LightVehiclePrefab", &A::LightVehiclePrefab)
        .Field("ForcesSpawned", &A::ForcesSpawned)
        .Field("Vehicle", &A::Vehicle)
        .Field("RoadWaypoint", &A::RoadWaypoint)
        .Field("MaxSpawnedVehicles", &A::MaxSpawnedVehicles)
        .Field("InfantryArmy", &A::InfantryArmy)
        .Field("Soldier", &A::Soldier)
        .Field("TouristMinibus1", &A::TouristMinibus1)
        .Field("TouristMinibus2", &A::TouristMinibus2)
        .Field("TouristMinibus3", &A::TouristMinibus3)
        .Field("TimeSinceStart", &A::TimeSinceStart)
        .Field("Base", &A::Base)
        .Field("BasePrefab", &A::BasePrefab)
        .Field("BasePos", &A::BasePos)
        .Field("RebelCheckpoint", &A::RebelCheckpoint)
        .Field("ArmyBarracksTarget", &A::ArmyBarracksTarget)
        .Field("CityTarget", &A::CityTarget)
        .Field("distancesqr", &A::distancesqr)
        .Field("StartPos", &A::StartPos);
    // Invoke and CancelInvoke name their methods by string, and each method named that way in this
    // class is registered here; a rename has to change both places.
    t.Method("MoveToNextRoadWaypoint", &A::MoveToNextRoadWaypoint)
        .Method("CheckRoadWaypoint", &A::CheckRoadWaypoint)
        .Method("SetNewDirection", &A::SetNewDirection)
        .Method("SelectWaypoint", &A::SelectWaypoint)
        .Method("CheckForAnyRoadWaypointNear", &A::CheckForAnyRoadWaypointNear)
        .Method("CheckPlayerDistance", &A::CheckPlayerDistance)
        .Method("CheckCityNearest", &A::CheckCityNearest)
        .Method("CheckAirportNear", &A::CheckAirportNear)
        .Method("ActivateVehicles", &A::ActivateVehicles)
        .Method("DeactivateVehicles", &A::DeactivateVehicles)
        .Method("SpawnLightVehiclesOnRoad", &A::SpawnLightVehiclesOnRoad)
        .Method("SpawnMassiveVehicleInvasion", &A::SpawnMassiveVehicleInvasion)
        .Method("SpawnTanksOnRoad", &A::SpawnTanksOnRoad)
        .Method("SpawnM60A1OnRoad", &A::SpawnM60A1OnRoad)
        .Method("SpawnSoldiersOnRoad", &A::SpawnSoldiersOnRoad)
        .Method("SpawnTouristVehicles", &A::SpawnTouristVehicles)
        .Method("DestroyTouristVehicles", &A::DestroyTouristVehicles)
        .Method("SelfDestruct", &A::SelfDestruct)
        .Method("StoppedToAttackFalse", &A::StoppedToAttackFalse)
        .Method("CheckEnemiesNear", &A::CheckEnemiesNear)
        .Method("AttackArmyBarracks", &A::AttackArmyBarracks)
        .Method("CheckCitiesNearToAttack", &A::CheckCitiesNearToAttack)
        .Method("AttackTown", &A::AttackTown)
        .Method("AttackQuelmiranRoadCheckPoint", &A::AttackQuelmiranRoadCheckPoint)
        .Method("DecideCheckpointBattle", &A::DecideCheckpointBattle)
        .Method("CheckOilInfrastructureNear", &A::CheckOilInfrastructureNear)
        .Method("CheckTouristConvoysNear", &A::CheckTouristConvoysNear)
        .Method("SpawnInfantryArmy", &A::SpawnInfantryArmy)
        .Method("BuildRandomBaseNearRoad", &A::BuildRandomBaseNearRoad)
        .Method("BuildRebelCheckpoint", &A::BuildRebelCheckpoint)
        .Method("BuildRebelBase", &A::BuildRebelBase)
        .Method("BuildRebelWorkshop", &A::BuildRebelWorkshop)
        .Method("BuildRebelFireBase", &A::BuildRebelFireBase)
        .Method("BuildRebelAirBase", &A::BuildRebelAirBase);
    t.Routine("MainTimer", &A::MainTimer);
}

REGISTER_COMPONENT(ArmyNavi);
