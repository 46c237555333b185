#include "rivals/SoldierRoadNavi.h"

#include "infantry/SoldierMotor.h"
#include "platform/Describe.h"

void SoldierRoadNavi::StartTrafficMode() {
    StartPosition = GetTransform().Position();
    if (RefSoldierMotor && RefSoldierMotor->ShopKeeper) return;
    // ... finding a road waypoint near the start, setting the body's RoadNaviOn and walking the graph
    // come with the road graph; without a waypoint near nothing happens, as now.
}

void SoldierRoadNavi::Describe(TypeInfo<SoldierRoadNavi>& t) {
    t.Field("RefSoldierMotor", &SoldierRoadNavi::RefSoldierMotor)
        .Field("StartPosition", &SoldierRoadNavi::StartPosition);
    t.Method("StartTrafficMode", &SoldierRoadNavi::StartTrafficMode);
}

REGISTER_COMPONENT(SoldierRoadNavi);
