#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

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

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<RegimeStrategyManager>& t);
};
