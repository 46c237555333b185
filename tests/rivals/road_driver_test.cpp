// The road drivers of vehicles, camels and carts: where they start, what they do at a border and at
// a truck terminal's branch, how a stuck one backs up, and the car radio.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/MusicManager.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadNavi.h"
#include "rivals/RoadNaviCamel.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"
#include "vehicles/VehicleManager.h"

namespace {

// These tests spawn vehicles, camels and carts' fellow traffic into one scene and check the node
// each driver heads for, the heading it gives its body and the state of its brain, motor and
// radio. Some let time run and watch the drivers act by themselves. Others write the front and
// rear nodes directly and call SelectWaypoint or SetNewDirection, so that a single decision can be
// read back without waiting for the vehicle to drive there.
constexpr const char* Roads = "tests/scenes/roads/drivers.json";
const Vector3 SouthNodes{0.f, 0.f, -300.f};    // StartA; StartB 30 m east of it

// A null name gives a null node, which lets the case tables write nullptr for no node. A name that
// is given must exist in the scene, since the result of the find is used at once.
RoadControl* NodeOf(TestWorld& w, const char* name) { return name ? w.Find(name).GetComponent<RoadControl>() : nullptr; }

// The result is dereferenced unchecked, so the vehicle must carry a driver. It is also called on
// vehicles that have been switched off, as at the end of the recall test.
RoadNavi& DriverOf(Object& vehicle) { return *vehicle.GetComponentInChildren<RoadNavi>(true); }

TestWorld Load() {
    TestWorld w = TestWorld::Load(Roads);
    // PlayerPos is static and outlives a world, so it is set again for each load, before the first
    // frame in which a driver could read it.
    PlayerMotor::PlayerPos = SouthNodes;       // no player body here: the drivers measure from this
    w.Frames(1);
    return w;
}

// The heading a driver gave the body, past the bearing of its front node, in degrees.
float TurnPast(const Transform& body, const RoadControl& front) {
    // atan2 takes x before z, which gives a bearing from north towards east, the same sense as the
    // body's yaw. The remainder folds the difference into -180 to 180: a yaw of 3 against a
    // bearing of 359 gives 4, not -356.
    const Vector3 to = front.GetTransform().Position() - body.Position();
    return std::remainder(body.EulerAngles().y - glm::degrees(std::atan2(to.x, to.z)), 360.f);
}

TEST(RoadDrivers, AtItsStartADriverTakesTheLaterNodeWithinFiftyMetresOrLeavesTheVehicleToItsBrain) {
    TestWorld w = Load();
    // On the road the car stands 5 m east of StartA and 25 m west of StartB, both within fifty
    // metres, so StartB shows that nearness does not decide. The point at z -1200 is 900 m from
    // those nodes.
    struct Case {
        const char* Name;
        const char* Template;
        Vector3 At;
        const char* Front;                     // none: nullptr
        bool DriverOn, BrainOn;
    } const cases[] = {
        {"a car by two nodes takes the later, not the nearer", "CivilianCar", SouthNodes + Vector3(5.f, 0.5f, 0.f), "StartB", true, false},
        {"a car off the road keeps its brain", "CivilianCar", {0.f, 0.5f, -1200.f}, nullptr, true, true},
        {"an unarmed pickup on the road drives without its brain", "MilitaryPickupAPC", SouthNodes + Vector3(5.f, 0.5f, 5.f), "StartB", true, false},
        {"a pickup off the road hands itself to its brain", "MilitaryPickupAPC", {0.f, 0.5f, -1200.f}, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Object& vehicle = w.Spawn(c.Template, c.At);
        w.Frames(2);
        RoadNavi& driver = DriverOf(vehicle);
        EXPECT_EQ(driver.RoadwaypointFront.Get(), NodeOf(w, c.Front));
        EXPECT_EQ(driver.StartRoadWaypointFound, c.Front != nullptr);
        EXPECT_EQ(driver.Enabled(), c.DriverOn);
        EXPECT_EQ(driver.RefTankAI->Enabled(), c.BrainOn);
        // A driver that has switched itself off must also have released the motor, or the brain
        // would take over a vehicle still marked as road driven.
        if (!c.DriverOn) EXPECT_FALSE(driver.RefTankMotor->UsingRoadNavi);
    }
}

TEST(RoadDrivers, ACivilianCarOffTheRoadIsStillRecalledFarFromThePlayer) {
    TestWorld w = Load();
    Object& near = w.Spawn("CivilianCar", {0.f, 0.5f, -600.f});   // 300 m off, no node within 50 m
    Object& far = w.Spawn("CivilianCar", {0.f, 0.5f, -1200.f});
    // Long enough for the recall to have run. The player is taken to be at z -300, so the two cars
    // are 300 m and 900 m from him and just the second may go.
    w.Seconds(1.1);
    const VehicleManager& pool = *VehicleManager::Instance;
    EXPECT_TRUE(near.ActiveSelf());
    EXPECT_FALSE(far.ActiveSelf());
    ASSERT_EQ(pool.VehiclesInPool.size(), 1u);
    // The pool holds the vehicle's driver component, not the vehicle object.
    EXPECT_EQ(pool.VehiclesInPool[0].Get(), &DriverOf(far));
}

TEST(RoadDrivers, AtABorderOnlyThoseWhoseSideMayCrossDriveOnAndTheOthersTurnBack) {
    TestWorld w = Load();
    struct Case {
        const char* Name;
        const char* Template;
        int Faction;
        bool AtWar;                            // the home nation and faction 3
        bool HasCome;                          // it has a rear node, the one it came from
        const char* Front;
    } const cases[] = {
        {"the home army's pickup at peace turns back", "MilitaryPickupAPC", 2, false, true, "Home"},
        {"the home army's pickup at war crosses", "MilitaryPickupAPC", 2, true, true, "Abroad"},
        {"a home car at peace turns back", "CivilianCar", 2, false, true, "Home"},
        {"a home car at war crosses", "CivilianCar", 2, true, true, "Abroad"},
        {"a foreign army's pickup at peace turns back", "MilitaryPickupAPC", 3, false, true, "Home"},
        {"a foreign army's pickup at war crosses", "MilitaryPickupAPC", 3, true, true, "Abroad"},
        {"a foreign car crosses at peace", "CivilianCar", 3, false, true, "Abroad"},
        {"with nowhere to turn back to it waits at the border", "MilitaryPickupAPC", 2, false, false, "Border"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Spawned far from the road, the driver finds no start node of its own, and the nodes
        // written below are the ones it decides from.
        Object& vehicle = w.Spawn(c.Template, {0.f, 0.5f, -1200.f});
        w.Frames(1);
        RoadNavi& driver = DriverOf(vehicle);
        driver.RefTankAI->Faction = c.Faction;
        // The war flag sits on a manager that all the cases share, so each case writes it, peace
        // as well as war.
        MinistryOfForeignAffairsManager::Instance->NW_NationWar = c.AtWar;
        driver.RoadwaypointFront = NodeOf(w, "Border");
        driver.RoadwaypointRear = NodeOf(w, c.HasCome ? "Home" : nullptr);
        driver.IgnoreBorderCrossing = false;
        driver.SelectWaypoint();
        EXPECT_EQ(driver.RoadwaypointFront.Get(), NodeOf(w, c.Front));
        // Turning back makes the rear node the new front and leaves the rear as it was, so both
        // now name Home. Without a rear node there is nothing to swap in and the front stays at
        // Border.
        if (std::string(c.Front) == "Home") EXPECT_EQ(driver.RoadwaypointRear.Get(), NodeOf(w, "Home")) << "the rear is left";
        // The vehicles share one spawn point, so each is removed before the next appears there.
        w.Kill(vehicle);
    }
    // A vehicle with no brain has no side and makes no step there.
    Object& vehicle = w.Spawn("CivilianCar", {0.f, 0.5f, -1200.f});
    w.Frames(1);
    RoadNavi& driver = DriverOf(vehicle);
    // An empty brain reference leaves no faction to judge by. The front must then stay at Border
    // although a rear node is there to turn back to.
    driver.RefTankAI = Ref<TankAI>();
    driver.RoadwaypointFront = NodeOf(w, "Border");
    driver.RoadwaypointRear = NodeOf(w, "Home");
    driver.SelectWaypoint();
    EXPECT_EQ(driver.RoadwaypointFront.Get(), NodeOf(w, "Border"));
}

TEST(RoadDrivers, ATankerTakesTheTerminalsBranchEveryTimeAndOtherTrafficNever) {
    TestWorld w = Load();
    for (const auto& [name, into] : {std::pair{"VQ_OilTankerT1", "Bay"}, std::pair{"CivilianCar", "Up"}}) {
        SCOPED_TRACE(name);
        RoadNavi& driver = DriverOf(w.Spawn(name, {0.f, 0.5f, -1200.f}));
        w.Frames(1);
        // The choice is repeated because a random one could be right by luck: an even draw would
        // pass twenty times running about once in a million.
        for (int i = 0; i < 20; ++i) {
            // SelectWaypoint moves both references on, so the approach from Up to Fork is laid out
            // again for each pass. The car's way on is back to Up, the node it came from, rather
            // than into the terminal.
            driver.RoadwaypointFront = NodeOf(w, "Fork");
            driver.RoadwaypointRear = NodeOf(w, "Up");
            driver.SelectWaypoint();
            ASSERT_EQ(driver.RoadwaypointFront.Get(), NodeOf(w, into));
            EXPECT_EQ(driver.RoadwaypointRear.Get(), NodeOf(w, "Fork"));
        }
    }
}

// A vehicle stuck on high ground backs up on a heading turned 16 to 24 degrees more, until a draw
// of 0.3 ends it; on low ground, or moving, it only keeps 2 to 5 degrees off its node.
TEST(RoadDrivers, AStuckVehicleBacksUpOnATurnedHeadingUntilADrawEndsIt) {
    TestWorld w = Load();
    // The stuck bounds are the sums of the two turns: 2 + 16 = 18 at the least and 5 + 24 = 29 at
    // the most. Height 1 itself already counts as high ground.
    struct Case {
        const char* Name;
        float Height, Speed;
        float TurnMin, TurnMax;
        bool Reverses;
    } const cases[] = {
        {"stuck at height 1", 1.f, 0.f, 18.f, 29.f, true},
        {"stuck below height 1", 0.9f, 0.f, 2.f, 5.f, false},
        {"moving at 1 m/s", 1.5f, 1.f, 2.f, 5.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Object& vehicle = w.Spawn("CivilianCar", {0.f, 0.5f, -1200.f});
        w.Frames(1);
        RoadNavi& driver = DriverOf(vehicle);
        TankMotor& motor = *driver.RefTankMotor;
        Rigidbody& body = *motor.TankRigidbody;
        driver.RoadwaypointFront = NodeOf(w, "StartA");
        // The body is set 40 m due south of StartA, facing north, so the bearing is 0 and the
        // measured turn is simply the new yaw.
        body.Teleport(SouthNodes + Vector3(0.f, c.Height, -40.f), Quaternion(1.f, 0.f, 0.f, 0.f));
        int reversing = 0, ended = 0;
        constexpr int Passes = 400;
        for (int i = 0; i < Passes; ++i) {
            // Written again on each pass so that every call sees the speed of the case. No frame
            // runs in this loop; the calls alone change the state.
            body.SetVelocity({0.f, 0.f, c.Speed});
            // Read before the call, so that a change from reversing to not reversing can be
            // counted as an ended one.
            const bool was = motor.RoadNaviReversing;
            driver.SetNewDirection();
            const float turn = TurnPast(vehicle.GetTransform(), *driver.RoadwaypointFront);
            // The bounds hold on every pass, so the stuck vehicle keeps the wider turn even on a
            // call whose draw ends the reversing. The hundredth of a degree allows for rounding.
            ASSERT_GE(turn, c.TurnMin - 0.01f);
            ASSERT_LE(turn, c.TurnMax + 0.01f);
            reversing += motor.RoadNaviReversing;
            ended += was && !motor.RoadNaviReversing;
        }
        if (c.Reverses) {
            // With a 0.3 chance of ending, about 0.7 of the calls leave it reversing: 280 of 400,
            // accepted within 28 either way.
            EXPECT_NEAR(reversing, Passes * 0.7f, Passes * 0.07f);
            EXPECT_GT(ended, 0);
        } else {
            EXPECT_EQ(reversing, 0);
        }
        w.Kill(vehicle);
    }
}

TEST(RoadDrivers, ACarRadioPlaysOnlyAfterAMinuteNearThePlayerAndOneAtATime) {
    TestWorld w = Load();
    RoadNavi& first = DriverOf(w.Spawn("CivilianCar", SouthNodes + Vector3(5.f, 0.5f, 0.f)));
    RoadNavi& second = DriverOf(w.Spawn("CivilianCar", SouthNodes + Vector3(25.f, 0.5f, 0.f)));
    RoadNavi& beyond = DriverOf(w.Spawn("CivilianCar", {0.f, 0.5f, -100.f}));   // 200 m off, no node near
    const MusicManager& music = *MusicManager::Instance;
    auto playing = [](RoadNavi& d) { return d.CarSpeakerAudioSource->IsPlaying(); };
    // Half a second short of the minute, so a radio that starts too early is caught here.
    w.Seconds(59.5);
    EXPECT_FALSE(playing(first) || playing(second) || playing(beyond)) << "not in the first minute";
    EXPECT_FALSE(music.CarSpeakerMusicPlaying);
    // The moment a radio starts is not fixed, so the test steps second by second and gives up
    // after 400. The check after the loop tells a start from a timeout.
    for (int s = 0; s < 400 && !music.CarSpeakerMusicPlaying; ++s) w.Seconds(1);
    ASSERT_TRUE(music.CarSpeakerMusicPlaying);
    // Either near car may be the one that starts. If the source belongs to neither, this falls to
    // second and the check two lines down fails.
    RoadNavi& radio = music.CarMusicAudioSource.Get() == first.CarSpeakerAudioSource.Get() ? first : second;
    RoadNavi& other = &radio == &first ? second : first;
    ASSERT_EQ(music.CarMusicAudioSource.Get(), radio.CarSpeakerAudioSource.Get());
    // The tune is followed in half-second steps for at most 300 s, and the other near car has to
    // stay silent throughout.
    for (int s = 0; s < 600 && playing(radio); ++s) {
        EXPECT_FALSE(playing(other)) << "one radio at a time";
        w.Seconds(0.5);
    }
    ASSERT_FALSE(playing(radio));
    // The manager does not drop its reference the moment the sound stops, so it is given a little
    // over four seconds.
    w.Seconds(4.05);
    EXPECT_FALSE(music.CarMusicAudioSource) << "the silent radio is let go";
    EXPECT_FALSE(playing(beyond));
}

TEST(RoadDrivers, ACamelTurnsFourToTenDegreesOffBacksUpWhenStuckAndIsNotSteeredRiddenOrDead) {
    TestWorld w = Load();
    Object& camel = w.Spawn("CamelTraffic", SouthNodes + Vector3(0.f, 0.f, -40.f));
    w.Frames(1);
    RoadNaviCamel& driver = *camel.GetComponent<RoadNaviCamel>();
    HorseControl& body = *driver.RefHorseControl;
    driver.RoadwaypointFront = NodeOf(w, "StartA");
    // The stuck range is again a sum: 4 + 16 = 20 up to 10 + 24 = 34. Unlike the car, the camel
    // reverses without standing on high ground.
    for (const auto& [speed, low, high, reverses] : {std::tuple{2.f, 4.f, 10.f, false}, std::tuple{0.f, 20.f, 34.f, true}}) {
        SCOPED_TRACE(speed);
        // The same camel serves both speeds, so the flag is cleared before counting.
        body.RoadNaviReversing = false;
        int reversing = 0;
        for (int i = 0; i < 200; ++i) {
            body.HorseRigidbody->SetVelocity({0.f, 0.f, speed});
            driver.SetNewDirection();
            const float turn = TurnPast(camel.GetTransform(), *driver.RoadwaypointFront);
            ASSERT_GE(turn, low - 0.01f);
            ASSERT_LE(turn, high + 0.01f);
            reversing += body.RoadNaviReversing;
        }
        EXPECT_EQ(reversing > 0, reverses) << "low on the ground too";
    }
    struct Case {
        const char* Name;
        bool Ridden, Dead;
        const char* FrontAfter;
    } const cases[] = {
        {"led by its driver it steps on", false, false, "StartA"},
        {"ridden by the player", true, false, "StartB"},
        {"dead", false, true, "StartB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both flags are written for each case because the camel is reused; the dead one must no
        // longer count as ridden.
        body.PlayerIsRiding = c.Ridden;
        body.Dead = c.Dead;
        // Two metres from StartB the camel has as good as reached its front node. A driver still
        // in charge steps on to StartA within the second that follows, while one that has let go
        // leaves StartB in place.
        body.HorseRigidbody->Teleport(NodeOf(w, "StartB")->GetTransform().Position() + Vector3(0.f, 0.f, 2.f),
                                      Quaternion(1.f, 0.f, 0.f, 0.f));
        driver.RoadwaypointFront = NodeOf(w, "StartB");
        driver.RoadwaypointRear = Ref<RoadControl>();
        w.Seconds(1.05);
        EXPECT_EQ(driver.RoadwaypointFront.Get(), NodeOf(w, c.FrontAfter));
    }
}

} // namespace
