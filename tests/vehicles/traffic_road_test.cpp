// The road traffic on a new Soviet game's own road, by taps and sticks from the first scene: the
// civilian traffic drives the road round the hospital; he walks to the car parked by it, takes its
// wheel and drives up the road to the gas station, where its worker comes out.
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

// He holds the left stick ahead and steers by its sideways push towards the spot, until he is there.
void DriveTo(TestWorld& w, const Vector3& spot, float within) {
    using namespace walk_to;
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    const Object& car = *TankManager::Instance->ActiveTank;
    auto away = [&] { return Level(car.GetTransform().Position(), spot); };
    w.FingerDown(1, stick);
    w.Frames(1);
    for (int i = 0; i < 600 && away() > within; ++i) {
        const float off = Turn(Bearing(car.GetTransform().Forward()), Bearing(spot - car.GetTransform().Position()));
        // Full ahead and steering, the last stretch rolling.
        const float ahead = away() < 30.f ? 0.f : 120.f;
        w.FingerMove(1, stick + Vector2(std::clamp(off * 4.f, -100.f, 100.f), ahead));
        w.Seconds(0.1);
    }
    w.FingerUp(1, stick);
    w.Frames(1);
    ASSERT_LE(away(), within) << "driving to " << spot.x << ", " << spot.z;
}

int DrivingOnTheRoad() {
    const VehicleManager& pool = *VehicleManager::Instance;
    return static_cast<int>(std::count_if(pool.Vehicles.begin(), pool.Vehicles.end(), [](const Ref<RoadNavi>& v) {
        return v && v->GetObject().ActiveInHierarchy() && v->RoadwaypointFront;
    }));
}

TEST(TrafficRoad, ANewSovietGameShowsTheTrafficRoundHimAndAGasStationAsHeDrives) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene() ? w->ActiveScene()->Name : "", "GameMainNew");
    EXPECT_GE(DrivingOnTheRoad(), 1) << "the road north of the hospital carries traffic from the start";

    Object& car = w.Find("ParkedCar");
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, car.GetTransform().Position(), [&] { return w.Find("NearTankUI").ActiveSelf(); }));
    ui::Click(w.Find("EnterTankButton"));
    w.Frames(1);
    ASSERT_TRUE(PlayerMotor::Instance->DrivingTank);
    ui::Click(w.Find("DriveTakeWheelButton"));
    w.Frames(1);

    GasStationControl& station = *w.Find("GasStation").GetComponent<GasStationControl>();
    ASSERT_NO_FATAL_FAILURE(DriveTo(w, station.GetTransform().Position() + Vector3(8.f, 0.f, 0.f), 10.f));
    w.Seconds(3.1);
    EXPECT_TRUE(station.PlayerInArea);
    EXPECT_TRUE(station.OilWorker) << "its worker stands there";
    w.Seconds(12);
    EXPECT_GE(DrivingOnTheRoad(), 2) << "the traffic drives on round him";
    EXPECT_LE(static_cast<int>(VehicleManager::Instance->Vehicles.size()), VehicleManager::Instance->MaxVehicles);
}

} // namespace
