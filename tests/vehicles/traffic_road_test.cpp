// The road traffic on a new Soviet game's own road, by taps and sticks from the first scene: the
// civilian traffic drives the road round the hospital, and he walks up the road to the gas station,
// where its worker comes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/front_road.h"
#include "frame/walk_to.h"
#include "platform/Object.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadNavi.h"
#include "vehicles/GasStationControl.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankManager.h"
#include "vehicles/VehicleManager.h"

namespace {

int DrivingOnTheRoad() {
    const VehicleManager& pool = *VehicleManager::Instance;
    return static_cast<int>(std::count_if(pool.Vehicles.begin(), pool.Vehicles.end(), [](const Ref<RoadNavi>& v) {
        return v && v->GetObject().ActiveInHierarchy() && v->RoadwaypointFront;
    }));
}

TEST(TrafficRoad, ANewSovietGameShowsTheTrafficRoundHimAndAGasStationUpTheRoad) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene() ? w->ActiveScene()->Name : "", "GameMainNew");
    EXPECT_GE(DrivingOnTheRoad(), 1) << "the road north of the hospital carries traffic from the start";

    GasStationControl& station = *w.Find("GasStation").GetComponent<GasStationControl>();
    const Vector3 pump = station.GetTransform().Position() + Vector3(8.f, 0.f, 0.f);
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, pump, [&] { return walk_to::Level(walk_to::PlayerAt(), pump) < 6.f; }));
    w.Seconds(3.1);
    EXPECT_TRUE(station.PlayerInArea);
    EXPECT_TRUE(station.OilWorker) << "its worker stands there";
    EXPECT_TRUE(station.PlayerNear);
    w.Seconds(12);
    EXPECT_GE(DrivingOnTheRoad(), 2) << "the traffic keeps driving round him";
    EXPECT_LE(static_cast<int>(VehicleManager::Instance->Vehicles.size()), VehicleManager::Instance->MaxVehicles);
}

} // namespace
