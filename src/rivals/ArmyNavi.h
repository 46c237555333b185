#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

class CityControl;
class RoadControl;
class SoldierMotor;
class TankControl;

// A strategic convoy: one object standing for a column of vehicles of one faction on the road
// graph. Far from the player it hops from node to node on a timed schedule; within 400 m it puts
// its vehicles (and a rebel convoy its soldiers) on the nearest road; it ends by SelfDestruct, out
// of its faction's list. Its creators put it in their lists. Its fights, sieges and seizures on
// the way, and the tourist convoys' buses, are not built yet.
class ArmyNavi : public Component {
public:
    int faction = 1;                           // 1 rebels, 2 home nation, 3..8 neighbours, 10 USA, 13 royalists
    bool TankConvoy = false;                   // tracked vehicles rather than light ones
    bool BMP1Convoy = false, T55Convoy = false, M60A1Convoy = false;
    bool TouristConvoy = false;
    Ref<RoadControl> RoadwaypointFront;        // where it travels to, and stands once there
    Ref<RoadControl> RoadwaypointRear;         // where it came from
    bool StartRoadWaypointFound = false;       // a node lay within 80 m at the start
    float SpeedkmH = 20.f;                     // only the hop delay reads it
    float AttackRange = 300.f;                 // metres
    float PlayerDistSqr = 0.f;                 // m², every second
    bool StoppedToAttack = false;              // halted: no hops
    bool InfantryArmyDeployed = false;
    std::vector<Ref<TankControl>> VehiclesInArmyConvoy;   // wired into the template
    std::vector<Ref<TankControl>> LightVehiclesSpawned;
    std::vector<Ref<TankControl>> TouristVehiclesSpawned;
    std::vector<Ref<TankControl>> TanksSpawned;
    std::vector<Ref<SoldierMotor>> SoldiersSpawned;
    Ref<CityControl> CityNearest;              // the nearest home-nation city
    int CityNearPerfCounter = 0;               // cycles; the city is looked up from the 11th on
    float CityNearestDistanceSqr = 0.f;
    bool ForcesSpawned = false;
    ObjectRef Vehicle;                         // the last vehicle spawned
    Ref<RoadControl> RoadWaypoint;             // the node nearest the convoy, for its forces
    int MaxSpawnedVehicles = 10;               // cap of the massive attack
    ObjectRef Soldier;                         // the last soldier spawned
    int TimeSinceStart = 0;                    // timer cycles
    float distancesqr = 9e11f;
    Vector3 StartPos{0.f};

    void OnEnable() override;
    void OnStart() override;

    Routine MainTimer();                       // every second
    void MoveToNextRoadWaypoint();
    void CheckRoadWaypoint();
    void SetNewDirection();
    void SelectWaypoint();
    void CheckForAnyRoadWaypointNear();
    void CheckPlayerDistance();
    void CheckCityNearest();
    void ActivateVehicles();
    void DeactivateVehicles();
    void SpawnLightVehiclesOnRoad();
    void SpawnMassiveVehicleInvasion();
    void SpawnTanksOnRoad();
    void SpawnSoldiersOnRoad();
    void SelfDestruct();
    void StoppedToAttackFalse();

    static void Describe(TypeInfo<ArmyNavi>& t);

private:
    void SpawnForces();
    void FindNearestRoadWaypoint();
    std::vector<Ref<TankControl>>& ShownList() { return TankConvoy ? TanksSpawned : LightVehiclesSpawned; }
};
