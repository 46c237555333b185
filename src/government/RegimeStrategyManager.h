#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

class ArmyBarracksControl;
class ArmyNavi;
class ArmyNaviInf;
class StrategicResourceControl;

// The home nation's armed forces per region and the map target. Drafting, garrisons and the
// forces' objective are the government subsystem's.
class RegimeStrategyManager : public Component {
public:
    static RegimeStrategyManager* Instance;

    Vector3 MapTargetPos{0.f};                 // written by every map tap as (x, 2, z)
    std::vector<int> SoldiersDeployedInRegions{0, 0, 0};   // per region 0, 1, 2; death does not lower it
    std::vector<ObjectRef> SoldiersDeployedReg0;             // home-nation soldier bodies per region
    std::vector<ObjectRef> SoldiersDeployedReg1;
    std::vector<ObjectRef> SoldiersDeployedReg2;
    int SoldiersDeployedTotal = 0;
    int SoldiersDrafted = 0;                   // the people × the draft level × 0.025
    std::vector<Ref<ArmyBarracksControl>> ArmyBarracks;     // the home barracks, in the order the strikes search
    std::vector<int> SoldiersGarrisonsInRegions{0, 0, 0};   // garrison soldiers per region; a home city adds its own
    std::vector<int> TanksDeployedInRegions{0, 0, 0};
    std::vector<int> AircraftsDeployedInRegions{0, 0, 0};   // Soviet-side aircraft per region at their start
    std::vector<int> LightVehiclesDeployedInRegions{0, 0, 0};
    ObjectRef ObjectivePrimary;                // the home nation's objective; its vehicles advance on it
    std::vector<Ref<ArmyNaviInf>> InfantryArmyGroups;       // the home infantry army groups in the field
    std::vector<Ref<ArmyNavi>> LightVehicleArmyConvoys;     // the home light-vehicle convoys on the roads
    ObjectRef InfantryArmyGroup;               // the group created last
    // The strategic sites the home nation holds; empty at the start of every scene, never saved.
    std::vector<Ref<StrategicResourceControl>> StrategicResourcesControlled;
    float StrategicMiningIncome = 0.f, StrategicDamIncome = 0.f, StrategicSuazIncome = 0.f;   // running totals

    // The controlled sites' income into the treasury, last listed first: a mine's into the mining
    // total, else a dam's, else the canal's; a foreign refinery pays nothing.
    void StrategicResourceProduction();
    // An empty home infantry army group, placed at the player whatever the position given (callers
    // pass the place they raise it for); the caller fills it. None without the group's template.
    ArmyNaviInf* SpawnInfantryArmyGroup(Vector3 position);
    // A group raised at the player, sent to the target he set, with every follower of his still
    // there in it (those gone leave the followers' list); the followers' list is the caller's.
    void FormInfantryArmyGroup(Vector3 position);
    // No bound: a garrison may count below zero.
    void SoldierGarrisonDeathSimulated(int amount, int region);

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<RegimeStrategyManager>& t);
};
