#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class ArmyBarracksControl;
class ArmyNavi;
class CityControl;
class OilWell;
class RoadControl;
class SoldierMotor;

// An infantry army group: one object standing for a body of foot soldiers of one faction. A rebel
// or neighbour group walks across country a step every 20 to 30 s towards the home-nation town that
// was nearest when it started, besieges barracks and towns on its way, and turns into soldiers
// round it while the player is within 400 m; when he leaves, it ends. A home group is the
// bookkeeping of real soldiers raised together: it follows its first soldier while the player is
// near and ends once its soldiers are gone. Groups join their faction's list as they start.
class ArmyNaviInf : public Component {
public:
    int faction = 2;                                   // 1 rebels, 2 home nation, 3..8 neighbours
    float AttackRange = 0.f;                           // metres for the barracks, town and building tests
    float PlayerDistSqr = 0.f;                         // refreshed every second
    bool StoppedToAttack = false;                      // halted by a siege: no steps
    std::vector<Ref<SoldierMotor>> SoldiersSpawned;    // a rival group's soldiers round the player
    std::vector<Ref<SoldierMotor>> SoldiersInArmyGroup;
    std::vector<Ref<SoldierMotor>> SoldiersInArmyGroupSpawned;   // those of them in the world
    std::vector<Ref<SoldierMotor>> SoldiersInArmyGroupDisabled;  // those taken out of it
    int SoldiersMin = 0, SoldiersMax = 0;              // 0 reads as 4 and 8
    float SpeedMin = 0.f, SpeedMax = 0.f;              // metres a step; 0 reads as 25 and 50
    Ref<CityControl> CityNearest;                      // chosen once, at the start
    float CityNearestDistanceSqr = 0.f;
    int CityNearPerfCounter = 0;
    TemplateRef LightVehiclePrefab;
    bool ForcesSpawned = false;                        // its soldiers are in the world
    ObjectRef Soldier;                                 // the last one spawned
    Ref<RoadControl> RoadWaypoint;                     // the road post it stands at, if any
    ObjectRef Base;
    TemplateRef BasePrefab;
    Vector3 BasePos{0.f};
    Ref<ArmyBarracksControl> ArmyBarracksTarget;
    Ref<CityControl> CityTarget;                       // the town under siege
    bool PlayerArmyGroupTargetSet = false;
    Vector3 PlayerSetArmyGroupTarget{0.f};             // where the player sent it
    Ref<ArmyNaviInf> TargetInfantryArmy;
    Ref<ArmyNavi> TargetVehicleArmy;
    Vector3 MoveVector{0.f};                           // the last step, kept while no new one is drawn
    float ActivationRange = 400.f;                     // metres from the player; 125 for a home group
    float distancesqr = 0.f;
    int BuildingsTaken = 0;                            // 1 once its first step has looked

    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();                               // every second
    void MoveToNextWaypoint();                         // one step
    void MovePosition();                               // schedules the next step
    void CheckPlayerDistance();
    void CheckCityNearest();
    void CheckEnemiesNear();
    void BesiegeArmyBarracks(ArmyBarracksControl* armybarrackscontrol);
    void AttackArmyBarracks();
    void CheckCitiesNearToAttack();
    void AttackTown();
    void CheckBuildingsNear();
    void SpawnSoldiers();
    void ActivateSoldiers();
    void DeactivateSoldiers();
    // Drops the soldiers gone from the scene; a home group left without any ends.
    void CheckSoldiersInArmyGroup();
    void MoveQuelmiranArmyGroupToSoldiers();           // the group stands where its first soldier does
    // Its soldiers round the player go with it, and it leaves its faction's list.
    void SelfDestruct();

    // No rule of the game reaches these: a home group's battles, its hidden soldiers' march, well
    // seizure, base building and the road post battle.
    void DecideInfantryVsInfantryBattle();
    void DecideInfantryVsVehiclesBattle();
    void EnableQuelmiranArmyGroupSoldiers();
    void DisableQuelmiranArmyGroupSoldiers();
    void MoveQuelmiranDisabledSoldiersToPosition();
    void CheckOilInfrastructureNear();
    void SeizeOilWell(OilWell* oilwell);
    void BuildRandomBaseNearRoad();
    void StoppedToAttackFalse();
    void DecideCheckpointBattle();

    static void Describe(TypeInfo<ArmyNaviInf>& t);

private:
    bool InRange(const Component& other) const;
    void EndBattleLost();
};
