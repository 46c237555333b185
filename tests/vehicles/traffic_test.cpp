// The civilian road traffic round the player: the ring of nodes a pass fills, the pool a new
// vehicle comes from and goes back to, the fuel cap; the car bomb, the gas station and the
// motorcycle's front wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "government/MinistryOfStateManager.h"
#include "platform/Object.h"
#include "platform/MeshRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "rivals/RoadNavi.h"
#include "vehicles/CarBombControl.h"
#include "vehicles/GasStationControl.h"
#include "vehicles/VehicleManager.h"
#include "yard.h"

namespace {

// Each test loads one small road scene, lets a frame run so that the vehicle pool makes its
// starting pass, then moves the player, a node or a vehicle and waits out the checks. The managers
// are read through their static instances, so the state a test sees belongs to the world it has
// just loaded. Placing and recall work on two lists, Vehicles and VehiclesInPool, and the road
// tests mostly count in which of them a driver stands. Waits run a little past a check's period,
// so a changed or shortened period shows up here as a failure.
TestWorld Traffic() {
    TestWorld w = TestWorld::Load("tests/scenes/vehicles/traffic.json");
    w.Frames(1);
    return w;
}

// Asked anew at each call and not kept, because a test may load several worlds one after another.
VehicleManager& Pool() { return *VehicleManager::Instance; }

RoadControl& Node(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<RoadControl>(); }

// Compares addresses only and never reads the driver itself, so it can also be asked about one
// whose vehicle has been wrecked.
int Times(const std::vector<Ref<RoadNavi>>& list, const RoadNavi* driver) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const Ref<RoadNavi>& r) { return r.Get() == driver; }));
}

bool Listed(const std::vector<Ref<RoadControl>>& list, const RoadControl& node) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<RoadControl>& r) { return r.Get() == &node; });
}

// Height is left out, so a vehicle still settling on its wheels counts as standing at its node.
float LevelDistance(const Object& a, const Object& b) {
    const Vector3 d = a.GetTransform().Position() - b.GetTransform().Position();
    return std::hypot(d.x, d.z);
}

// The text may outlast its display, so a hidden display reads as an empty line. A test then sees
// only what the player would see.
std::string ColourLine(TestWorld& w) {
    return w.Find("QuickTextColorDisplayUI").ActiveSelf() ? w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value : "";
}

// The pass at the start finds the nodes at 200 and 250 m: the first gets a new vehicle, which the
// second, in the same pass, takes from the pool. Six seconds on, the node at 250 m still lists it
// and gets none; the one at 200 m gets a second new vehicle.
TEST(RoadTraffic, TheRingRunsStrictlyBetween150And350MetresAndANodeWithAVehicleGetsNoOther) {
    TestWorld w = Traffic();
    RoadControl &n150 = Node(w, "Node150"), &n200 = Node(w, "Node200"), &n250 = Node(w, "Node250"),
                &barred = Node(w, "Node250Barred"), &n350 = Node(w, "Node350");
    ASSERT_EQ(Pool().Vehicles.size(), 1u) << "one vehicle, listed once";
    RoadNavi* first = Pool().Vehicles.front().Get();
    ASSERT_TRUE(first);
    EXPECT_TRUE(Pool().VehiclesInPool.empty()) << "the second node took the new vehicle from the pool";
    EXPECT_LT(LevelDistance(first->GetObject(), n250.GetObject()), 1.f) << "it stands at the second node";
    EXPECT_EQ(first->RoadwaypointFront.Get(), &n250);
    EXPECT_EQ(Times(n250.VehiclesDeployed, first), 1);

    // Exactly 150 and 350 m from where he stands now: outside.
    const Vector3 at = PlayerMotor::Player->GetTransform().Position();
    // The two nodes go to opposite sides, each exactly on a limit. Since the limits themselves are
    // outside, a comparison that let equality in would list them here.
    n150.GetTransform().SetPosition(at + Vector3(150.f, 0.f, 0.f));
    n350.GetTransform().SetPosition(at + Vector3(-350.f, 0.f, 0.f));
    // The pass is called directly, so no time goes by in which he could shift and spoil the exact
    // distances.
    Pool().FindNewRoadsNearPlayer();
    for (RoadControl* outside : {&n150, &n350, &barred}) {
        EXPECT_FALSE(Listed(Pool().RoadWaypointsNear, *outside)) << outside->GetObject().Name;
        EXPECT_TRUE(outside->VehiclesDeployed.empty()) << outside->GetObject().Name;
    }
    // Ten metres clear of each limit, so a small shift of the player during the next six seconds
    // cannot bring either node into the ring.
    n150.GetTransform().SetPosition(at + Vector3(140.f, 0.f, 0.f));
    n350.GetTransform().SetPosition(at + Vector3(-360.f, 0.f, 0.f));
    w.Seconds(6.1);
    EXPECT_TRUE(Listed(Pool().RoadWaypointsNear, n250));
    // RoadWaypointsNear holds the nodes in the ring, NewRoadWaypointsNear those still open for a
    // vehicle. This node is in the first and not in the second, because its VehiclesDeployed is
    // not empty.
    EXPECT_FALSE(Listed(Pool().NewRoadWaypointsNear, n250)) << "it lists a vehicle placed lately";
    ASSERT_TRUE(Listed(Pool().NewRoadWaypointsNear, n200));
    ASSERT_EQ(Pool().Vehicles.size(), 2u);
    RoadNavi* second = Pool().Vehicles.back().Get();
    EXPECT_NE(second, first);
    // Being in the pool does not take a vehicle off the other list: this one stands at its node,
    // is counted in Vehicles and still waits in VehiclesInPool for a later node.
    EXPECT_EQ(Times(Pool().VehiclesInPool, second), 1) << "the new one waits first in the pool";
    EXPECT_LT(LevelDistance(second->GetObject(), n200.GetObject()), 1.f);
    for (const Ref<RoadNavi>& v : Pool().Vehicles) EXPECT_EQ(Times(Pool().Vehicles, v.Get()), 1);
}

TEST(RoadTraffic, TheCapFollowsTheFuelPolicyAndStaysWithoutTheMinistry) {
    TestWorld w = Traffic();
    // The three points lie on 20 + 6 x fuel: 4 gives 20 + 24 = 44 and 10 gives 20 + 60 = 80. Each
    // lap waits six seconds so that a pass can work the cap out again.
    for (const auto& [fuel, cap] : {std::pair{0, 20}, std::pair{4, 44}, std::pair{10, 80}}) {
        MinistryOfStateManager::Instance->Fuel = fuel;
        w.Seconds(6);
        EXPECT_EQ(Pool().MaxVehicles, cap) << "fuel " << fuel;
    }
    // The last lap left the cap at 80, so 80 afterwards means the value was kept and not reset to
    // a default.
    Destroy(&w.Find("MinistryOfStateManager"));
    w.Seconds(6);
    EXPECT_EQ(Pool().MaxVehicles, 80) << "no ministry: the cap stays";
}

TEST(RoadTraffic, AtTheCapNoNodeGetsAVehicleAndWithoutARoadGraphNothingIsPlaced) {
    {
        TestWorld w = Traffic();
        MinistryOfStateManager::Instance->Fuel = 5;
        // One vehicle is listed after loading, so the cap becomes 1 and is already reached.
        Pool().MaxVehicles = static_cast<int>(Pool().Vehicles.size());
        Pool().MaxVehiclesStart = Pool().MaxVehicles;           // the pass's own update keeps it there
        const std::size_t before = Pool().Vehicles.size();
        // Long enough for two passes of six seconds.
        w.Seconds(12.1);
        EXPECT_EQ(Pool().Vehicles.size(), before);
        EXPECT_TRUE(Node(w, "Node200").VehiclesDeployed.empty());
        // A new vehicle is entered in the pool first, so an empty pool shows that none was made,
        // not merely that none was placed.
        EXPECT_TRUE(Pool().VehiclesInPool.empty()) << "nothing new was made";
    }
    // The block above has ended its world before this one is loaded, so the two never exist
    // together.
    TestWorld w = Traffic();
    const std::size_t before = Pool().Vehicles.size();
    Destroy(&w.Find("RoadManager"));
    w.Seconds(12.1);
    EXPECT_TRUE(Pool().RoadWaypointsNear.empty());
    EXPECT_EQ(Pool().Vehicles.size(), before);
}

// Past 400 m a civilian goes back to the pool, once; a police car or a military pickup drives on.
TEST(RoadTraffic, FarAwayACivilianReturnsToThePoolAPoliceCarOrMilitaryPickupDrivesOnAWreckLeavesBoth) {
    enum class Kind { Civilian, Police, MilitaryPickup };
    for (const Kind kind : {Kind::Civilian, Kind::Police, Kind::MilitaryPickup}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TestWorld w = Traffic();
        Object& car = w.Spawn("Sumo_HiLand1973WhiteT1", {0, 0.3f, 600});
        RoadNavi& driver = *car.GetComponent<RoadNavi>();
        if (kind == Kind::Police) car.GetComponent<TankControl>()->Police = true;
        if (kind == Kind::MilitaryPickup) driver.MilitaryPickupAPC = true;
        w.Frames(1);
        // A vehicle spawned by hand, not by the pool, is entered in Vehicles too, and only once.
        EXPECT_EQ(Times(Pool().Vehicles, &driver), 1);
        w.Seconds(2.1);
        const bool recalled = kind == Kind::Civilian;
        // Recall switches the car off and moves it from one list to the other. It is not
        // destroyed, so a later node can use it again.
        EXPECT_EQ(car.ActiveSelf(), !recalled);
        EXPECT_EQ(Times(Pool().Vehicles, &driver), recalled ? 0 : 1);
        EXPECT_EQ(Times(Pool().VehiclesInPool, &driver), recalled ? 1 : 0);
    }
    TestWorld w = Traffic();
    RoadNavi* placed = Pool().Vehicles.front().Get();
    w.Seconds(6.1);                                         // a second one waits in the pool
    RoadNavi* pooled = Pool().VehiclesInPool.front().Get();
    // The pooled one stands in both lists and the placed one only in Vehicles, so between them the
    // two wrecks test removal from each list.
    for (RoadNavi* driver : {placed, pooled}) {
        TankControl& tank = *driver->RefTankControl;
        tank.HP = 0.f;
        tank.HpUpdate();
        EXPECT_EQ(Times(Pool().Vehicles, driver), 0);
        EXPECT_EQ(Times(Pool().VehiclesInPool, driver), 0);
    }
}

TEST(RoadTraffic, NewVehiclesComeFromTheNineTemplatesTwoInFiveAnOilTanker) {
    TestWorld w = Traffic();
    RoadControl& node = Node(w, "Node200");
    std::map<std::string, int> made;
    constexpr int Count = 300;
    for (int i = 0; i < Count; ++i) {
        Pool().AddVehiclesToPool(node);
        // AddVehiclesToPool leaves the vehicle it has just made in Pool().Vehicle. Its name is
        // counted before it is destroyed, and destroying it keeps 300 vehicles from piling up.
        Object* v = Pool().Vehicle.Get();
        ASSERT_TRUE(v);
        ++made[v->Name];
        Destroy(v);
    }
    EXPECT_EQ(made.size(), 9u);
    // 41 of 101 is about 0.406, or some 122 of 300 vehicles. The tolerance of 0.07 is 21 vehicles
    // either way, so 101 to 142 pass.
    EXPECT_NEAR(made["VQ_OilTankerT1"] / static_cast<float>(Count), 41.f / 101.f, 0.07f);
    EXPECT_NEAR(made["VQ_Safari1967T1"] / static_cast<float>(Count), 5.f / 101.f, 0.04f);
}

// --- car bombs -------------------------------------------------------------------------------------

struct Bomb {
    Object& Body;
    CarBombControl& Control;
};

// The frame lets the bomb's components start. The references returned do not keep it alive, so a
// test that outlasts the bomb holds an ObjectRef as well.
Bomb BringBomb(TestWorld& w, Vector3 at) {
    Object& o = w.Spawn("RebelCarBomb_VQProWhite", at);
    w.Frames(1);
    return {o, *o.GetComponent<CarBombControl>()};
}

TEST(CarBomb, LeftAloneItExplodesBetween30And90SecondsTurningBlackAndLosing100HP) {
    TestWorld w = Traffic();
    Bomb bomb = BringBomb(w, {30, 0.3f, 0});
    TankControl& tank = *bomb.Body.GetComponent<TankControl>();
    // With 150 to begin with, the blast leaves 50, so the exact loss can be read and the car is
    // not yet a wreck.
    tank.HP = 150.f;
    w.Seconds(29);
    EXPECT_FALSE(bomb.Control.BombExploded) << "not before 30 s";
    bool told = false;
    // 29 s have passed and up to 62 more follow, 91 in all, just beyond the latest time. The loop
    // stops in the second of the blast, so told keeps the line shown then.
    for (int i = 0; i < 62 && !bomb.Control.BombExploded; ++i) {
        w.Seconds(1);
        told = ColourLine(w) == "Car bomb Exploded!";
    }
    ASSERT_TRUE(bomb.Control.BombExploded) << "by 90 s";
    EXPECT_TRUE(told);
    EXPECT_TRUE(w.Find("CarBombExplosion").ActiveSelf());
    EXPECT_FLOAT_EQ(tank.HP, 50.f);
    EXPECT_EQ(bomb.Control.VQ_CargoPro_Main_MeshRend->Material, bomb.Control.BlackMaterial);
}

// He walks up to it before its time and stays: "Bomb Defused" is renewed every 2 s, and at its
// time it is taken away without a blast.
TEST(CarBomb, WithinSixMetresHeDefusesItTheMessageRepeatsAndItVanishesUnexploded) {
    TestWorld w = Traffic();
    Bomb bomb = BringBomb(w, {30, 0.3f, 0});
    const ObjectRef body(&bomb.Body);
    w.Seconds(27);
    // Four metres from the bomb and still before 30 s, so it cannot have gone off first.
    PutPlayerAt(w, {26, 0.05f, 0});
    w.Seconds(2.1);
    ASSERT_TRUE(bomb.Control.BombDefused);
    for (int i = 0; i < 30 && body; ++i) {
        EXPECT_EQ(ColourLine(w), "Bomb Defused") << "at " << 29 + 2 * i << " s";
        w.Seconds(2);
    }
    EXPECT_FALSE(body) << "gone at its time";
    EXPECT_NE(ColourLine(w), "Car bomb Exploded!");
}

// Defused, he takes its wheel: at its time he is set down first, and the car goes without him.
TEST(CarBomb, ADefusedBombHeDrivesSetsHimDownBeforeItVanishes) {
    TestWorld w = Traffic();
    Bomb bomb = BringBomb(w, {0, 0.3f, 4});
    const ObjectRef body(&bomb.Body);
    w.Seconds(2.1);
    ASSERT_TRUE(bomb.Control.BombDefused);
    ASSERT_TRUE(w.Find("NearTankUI").ActiveSelf());
    ui::Click(w.Find("EnterTankButton"));
    w.Frames(1);
    ASSERT_TRUE(PlayerMotor::Instance->DrivingTank);
    for (int i = 0; i < 100 && body; ++i) w.Seconds(1);
    EXPECT_FALSE(body);
    // Checked before the player is used again: he must still exist after the car he was driving
    // has gone.
    ASSERT_TRUE(PlayerMotor::Player);
    EXPECT_FALSE(PlayerMotor::Instance->DrivingTank);
    EXPECT_FALSE(w.Find("OperateTankUI").ActiveSelf());
    EXPECT_EQ(PlayerMotor::Player->GetTransform().Parent(), nullptr) << "he stands on his own";
}

// --- the gas station -------------------------------------------------------------------------------

TEST(GasStation, HisVehicleIsFilledOnlyAt99OrLessAndOnFootNothingHappens) {
    for (const auto& [fuel, after] : {std::pair{99.5f, 99.5f}, std::pair{99.f, 100.f}, std::pair{40.f, 100.f}}) {
        SCOPED_TRACE(fuel);
        TestWorld w = Traffic();
        Vehicle car = Bring(w, "Sumo_Samurai1965WhiteT1", {0, 0.3f, 36});   // drawn up at the pump
        PutPlayerAt(w, {0, 0.05f, 32});
        w.Seconds(2.1);
        ASSERT_TRUE(w.Find("NearTankUI").ActiveSelf());
        ui::Click(w.Find("EnterTankButton"));
        w.Frames(1);
        ASSERT_TRUE(PlayerMotor::Instance->DrivingTank);
        car.Control.FuelOil = fuel;
        // The station looks every 3 s, so one check falls within this wait.
        w.Seconds(3.1);
        EXPECT_TRUE(w.Find("GasStation").GetComponent<GasStationControl>()->PlayerNear);
        EXPECT_FLOAT_EQ(car.Control.FuelOil, after);
        // The message is expected just when the fuel changes: at 99.5 nothing is filled and
        // nothing is said.
        EXPECT_EQ(ColourLine(w) == "Vehicle Refueled", after != fuel);
    }
    TestWorld w = Traffic();
    PutPlayerAt(w, {0, 0.05f, 37});
    w.Seconds(6.1);
    EXPECT_TRUE(w.Find("GasStation").GetComponent<GasStationControl>()->PlayerNear);
    EXPECT_EQ(ColourLine(w), "");
}

TEST(GasStation, AWorkerStandsThereWhileHeIsWithin60MetresAndAKilledOneIsBack3SecondsLater) {
    TestWorld w = Traffic();
    GasStationControl& station = *w.Find("GasStation").GetComponent<GasStationControl>();
    // The extra 0.1 s puts the test just after a check. The later waits of 6, 3 and 3 s are whole
    // periods, so each of them also ends just after one.
    w.Seconds(3.1);
    EXPECT_TRUE(station.PlayerInArea) << "40 m from the station";
    Object* worker = station.OilWorker.Get();
    ASSERT_TRUE(worker);
    EXPECT_EQ(worker->Name, "CivilianOilWorkerT1");
    w.Seconds(6);
    EXPECT_EQ(station.OilWorker.Get(), worker) << "one worker while he stays";
    Destroy(worker);
    w.Seconds(3);
    ASSERT_TRUE(station.OilWorker);
    EXPECT_NE(station.OilWorker.Get(), worker);
    // He was 40 m from the station at the origin. At z -30 he is 70 m away, outside the 60.
    PutPlayerAt(w, {0, 0.05f, -30});
    w.Seconds(3);
    EXPECT_FALSE(station.PlayerInArea);
}

TEST(Motorcycle, TheRightStickFullyLeftTurnsTheFrontWheelTo25DegreesLeft) {
    TestWorld w = Traffic();
    const Transform& wheel = w.Find("MotorcycleFrontWheel").GetTransform();
    const Vector2 stick = ui::Center(w.Find("RightStick"));
    w.FingerDown(2, stick);
    w.Frames(1);
    // The finger goes down at the stick's centre a frame earlier, so the stick has hold of it
    // before this push, which is long enough to reach the full -1.
    w.FingerMove(2, stick + Vector2(-200.f, 0.f));
    w.Seconds(0.5);
    ASSERT_FLOAT_EQ(PlayerMotor::hR, -1.f);
    const Vector3 e = wheel.LocalEulerAngles();
    // Angles may be read as 0 to 360, so 25 degrees left can come back as 335, which the remainder
    // turns into -25.
    EXPECT_NEAR(std::remainder(e.y, 360.f), -25.f, 0.5f);
    // The wheel's tilt of -60 has to hold while it steers, so turning must not overwrite the other
    // angle.
    EXPECT_NEAR(std::remainder(e.x, 360.f), -60.f, 0.5f);
}

} // namespace
