#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

struct TemplateRef;
class ArmyAirforceBarracksControl;
class ArmyArtilleryBarracksControl;
class ArmyBarracksControl;
class ArmyNavi;
class ArmyNaviInf;
class ArmyTankBarracksControl;
class RoadControl;
class SoldierMotor;
class StrategicResourceControl;
class StrongpointControl;
class TankControl;

// One count per region of the nation (0, 1 and 2). The scene must give all three: a shorter list
// fails the load naming the field.
struct RegionCounts : std::vector<int> {
    RegionCounts() : std::vector<int>{0, 0, 0} {}
    using std::vector<int>::vector;
    using std::vector<int>::operator=;
};

// The home nation's armed forces: how many are drafted and deployed and where, the bases of each
// region and their room, the convoys on the roads and the army groups in the field, and the 30 s
// pass that keeps convoys on the roads and, in the early start, reinforces the start camp.
class RegimeStrategyManager : public Component {
public:
    static RegimeStrategyManager* Instance;

    Vector3 MapTargetPos{0.f};                 // written by every map tap as (x, 2, z)
    int SoldiersDeployedTotal = 0;
    int SoldiersDrafted = 0;                   // the people × the draft level × 0.025
    int NationalMilitia = 0;                   // the people × the militia level × 0.025
    RegionCounts SoldiersDeployedInRegions;      // death does not lower it
    RegionCounts SoldiersGarrisonsInRegions;     // a home city adds its own garrison
    RegionCounts LightVehiclesDeployedInRegions, TanksDeployedInRegions, ArtilleryDeployedInRegions,
        AircraftsDeployedInRegions, MercenariesDeployedInRegions;
    RegionCounts SoldiersMaxRegions, TanksMaxRegions, ArtilleryMaxRegions, AircraftsMaxRegions;   // each base adds its room
    std::vector<ObjectRef> SoldiersDeployedReg0, SoldiersDeployedReg1, SoldiersDeployedReg2;   // home soldier bodies
    std::vector<Ref<TankControl>> TanksDeployedReg0, TanksDeployedReg1, TanksDeployedReg2;     // never shrink
    std::vector<Ref<ArmyBarracksControl>> ArmyBarracks, ArmyBarracksRegion0, ArmyBarracksRegion1, ArmyBarracksRegion2;
    std::vector<Ref<ArmyTankBarracksControl>> TankBarracks, TankBarracksRegion0, TankBarracksRegion1, TankBarracksRegion2;
    std::vector<Ref<ArmyArtilleryBarracksControl>> ArtilleryBarracks, ArtilleryBarracksRegion0, ArtilleryBarracksRegion1,
        ArtilleryBarracksRegion2;
    std::vector<Ref<ArmyAirforceBarracksControl>> AirforceBarracks, AirforceBarracksRegion0, AirforceBarracksRegion1,
        AirforceBarracksRegion2;
    std::vector<Ref<ArmyNaviInf>> InfantryArmyGroups;
    std::vector<Ref<ArmyNavi>> LightVehicleArmyConvoys;     // a destroyed convoy leaves it
    std::vector<Ref<ArmyNavi>> T55ArmyConvoys;              // nothing leaves it
    ObjectRef InfantryArmyGroup, LightVehicleArmyConvoy, T55ArmyConvoy;   // the ones created last
    ObjectRef Soldier;                         // made last by the spawns below
    Ref<RoadControl> RoadWaypoint;             // where the last convoy formed; reused when no node qualifies
    // The strategic sites the home nation holds; empty at the start of every scene, never saved.
    std::vector<Ref<StrategicResourceControl>> StrategicResourcesControlled;
    float StrategicMiningIncome = 0.f, StrategicDamIncome = 0.f, StrategicSuazIncome = 0.f;   // running totals
    ObjectRef ObjectivePrimary;                // the home nation's objective; its vehicles advance on it
    float MainTimerSecs = 30.f;
    bool LoyalUnitsMsgDisplayed = false;       // the early start's T-55 report went out
    Ref<StrongpointControl> StartCamp;         // the camp the early start reinforces, or none

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();
    void RegimeStrategyUpdate();
    // A convoy at the road node given, or (none given) at a node in the convoy's band round the
    // player; skipped when no node was ever found.
    void FormLightVehicleArmyConvoy(RoadControl* road);
    void FormT55ArmyConvoy(RoadControl* road);
    // The controlled sites' income into the treasury, last listed first: a mine's into the mining
    // total, else a dam's, else the canal's; a foreign refinery pays nothing.
    void StrategicResourceProduction();
    void SoldierGarrisonRegister(int amount, int region);
    // No bound: a garrison may count below zero.
    void SoldierGarrisonDeathSimulated(int amount, int region);
    // An empty home infantry army group, placed at the player whatever the position given (callers
    // pass the place they raise it for); the caller fills it. None without the group's template.
    ArmyNaviInf* SpawnInfantryArmyGroup(Vector3 position);
    // A group raised at the player, sent to the target he set, with every follower of his still
    // there in it (those gone leave the followers' list); the followers' list is the caller's.
    void FormInfantryArmyGroup(Vector3 position);
    SoldierMotor* SpawnMGSoldier(Vector3 position);
    SoldierMotor* SpawnRPG7Soldier(Vector3 position);
    SoldierMotor* SpawnSniperSoldier(Vector3 position);

    static void Describe(TypeInfo<RegimeStrategyManager>& t);

private:
    void FormConvoy(RoadControl* road, float nearSqr, float farSqr, bool tanks);
    SoldierMotor* SpawnSoldier(const TemplateRef& soldier, Vector3 position);
};
