#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class RoadNavi;

// The civilian traffic pool's lists: the road vehicles driving round the player and those resting
// in the pool. Placing and returning them is the road traffic's; a destroyed vehicle leaves both.
class VehicleManager : public Component {
public:
    static VehicleManager* Instance;

    std::vector<Ref<RoadNavi>> Vehicles;
    std::vector<Ref<RoadNavi>> VehiclesInPool;
    TemplateRef VQ_Cargo1965GreenT1;           // the green cargo truck, which also carries the rigs' crews

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<VehicleManager>& t);
};
