#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class SoldierMotor;

// A pedestrian's walk along the road graph. The walk itself comes with the road graph.
class SoldierRoadNavi : public Component {
public:
    Ref<SoldierMotor> RefSoldierMotor;
    Vector3 StartPosition{0.f};

    // Records where the walk starts; a shopkeeper stays at his shop.
    void StartTrafficMode();

    static void Describe(TypeInfo<SoldierRoadNavi>& t);
};
