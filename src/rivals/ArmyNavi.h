#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class ArmyBarracksControl;
class CityControl;
class OilWell;
class RoadControl;
class SoldierMotor;
class StrongpointControl;
class TankControl;

// A strategic convoy: one object standing for a column of vehicles of one faction on the road
// graph. Far from the player it hops from node to node on a timed schedule and fights, besieges
// and seizes as numbers; within 400 m it puts its vehicles (and a rebel convoy its soldiers) on the
// nearest road; it ends by SelfDestruct, out of its faction's list. Its creators put it in their
// lists. A tourist convoy is a column of three buses with a cycle of its own.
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
    float AttackRange = 300.f;                 // metres, of every test on a hop
    float PlayerDistSqr = 0.f;                 // m², every second
    bool StoppedToAttack = false;              // halted: no hops
    bool InfantryArmyDeployed = false;         // at most one group dropped off
    std::vector<Ref<TankControl>> VehiclesInArmyConvoy;   // wired into the template
    std::vector<Ref<TankControl>> LightVehiclesSpawned;
    std::vector<Ref<TankControl>> TouristVehiclesSpawned; // filled with the buses; nothing reads it
    std::vector<Ref<TankControl>> TanksSpawned;
    std::vector<Ref<SoldierMotor>> SoldiersSpawned;
    Ref<StrongpointControl> RefStrongpointControl;        // not used by the convoy
    Ref<CityControl> CityNearest;              // the nearest home-nation city
    int CityNearPerfCounter = 0;               // cycles; the city is looked up from the 11th on
    float CityNearestDistanceSqr = 0.f;
    TemplateRef LightVehiclePrefab;            // not read by the convoy
    bool ForcesSpawned = false;
    ObjectRef Vehicle;                         // the last vehicle spawned
    Ref<RoadControl> RoadWaypoint;             // the node nearest the convoy, for its forces
    int MaxSpawnedVehicles = 10;               // cap of the massive attack
    ObjectRef InfantryArmy;                    // the group dropped off
    ObjectRef Soldier;                         // the last soldier spawned
    ObjectRef TouristMinibus1, TouristMinibus2, TouristMinibus3;
    int TimeSinceStart = 0;                    // timer cycles
    ObjectRef Base;                            // the rebel base built last
    TemplateRef BasePrefab;
    Vector3 BasePos{0.f};
    ObjectRef RebelCheckpoint;                 // the rebel checkpoint set up last
    Ref<ArmyBarracksControl> ArmyBarracksTarget;   // barracks under siege
    Ref<CityControl> CityTarget;               // town under siege
    float distancesqr = 9e11f;
    Vector3 StartPos{0.f};

    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();                       // every second
    void MoveToNextRoadWaypoint();             // one hop; a delayed call by name
    void CheckRoadWaypoint();
    void SetNewDirection();
    void SelectWaypoint();
    void CheckForAnyRoadWaypointNear();
    void CheckPlayerDistance();
    void CheckCityNearest();
    void CheckAirportNear();
    void ActivateVehicles();
    void DeactivateVehicles();
    void SpawnLightVehiclesOnRoad();
    void SpawnMassiveVehicleInvasion();
    void SpawnTanksOnRoad();
    void SpawnM60A1OnRoad();
    void SpawnSoldiersOnRoad();
    void SpawnTouristVehicles();
    void DestroyTouristVehicles();
    void SelfDestruct();
    void StoppedToAttackFalse();               // a delayed call by name after base building

    // What it meets on a hop.
    void CheckEnemiesNear();
    void BesiegeArmyBarracks(ArmyBarracksControl& armybarrackscontrol);
    void AttackArmyBarracks();                 // a delayed call by name
    void CheckCitiesNearToAttack();
    void AttackTown();                         // a delayed call by name
    void AttackQuelmiranRoadCheckPoint();
    void DecideCheckpointBattle();             // a delayed call by name
    void CheckOilInfrastructureNear();
    void SeizeOilWell(OilWell& oilwell);
    void CheckTouristConvoysNear();
    void SpawnInfantryArmy();
    void BuildRandomBaseNearRoad();
    void BuildRebelCheckpoint();
    // A base at one of the rebels' prepared sites. No rule of the game calls these.
    void BuildRebelBase();
    void BuildRebelWorkshop();
    void BuildRebelFireBase();
    void BuildRebelAirBase();

    static void Describe(TypeInfo<ArmyNavi>& t);

private:
    bool Ended() const;
    void SpawnForces();
    void FindNearestRoadWaypoint();
    void ReleaseCityTarget();
    void TryInfantryDrop();
    void TryRebelExpansion();
    void BuildAtPreparedSite(const std::vector<ObjectRef>& sites, const TemplateRef& prefab);
    std::vector<Ref<TankControl>>& ShownList() { return TankConvoy ? TanksSpawned : LightVehiclesSpawned; }
};
