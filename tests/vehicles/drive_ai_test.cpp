// The vehicle's drive rules and its AI: the slope factor, the follow stop near the player, the
// road push by the speed limit, the sensor's pulse, the choice of target, the bail-out, the
// charge's end, the sensor's filters and the distance switch.
#include <gtest/gtest.h>

#include "frame/GameManager.h"
#include "government/MinistryOfJusticeManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Collider.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "rivals/RoadNavi.h"
#include "vehicles/TankCTRL.h"
#include "vehicles/TankDetect.h"
#include "yard.h"

namespace {

// The drive force of the T26RUS at full input with speed and slope factors of 1. Dividing a
// measured force by it leaves the number of times the slope factor was applied.
constexpr float Tracked = 2600000.f;

TEST(VehicleDrive, TheSlopeFactorCountsTwiceAtTwoMetresASecondOrLessAndOnceAbove) {
    struct Case {
        float Slope, Speed, Times;
    };
    TestWorld w = Yard();
    Vehicle t = Bring(w, "T26RUS", {0, 0.3f, 40});
    // With a slope factor of 1.2, a speed of exactly 2 m/s still squares it, 1.2 * 1.2 = 1.44,
    // while 2.01 m/s applies it once, 1.2. The rows with a factor of 1 give 1 at either speed, so
    // they check the base force alone.
    for (const Case& c : {Case{1.f, 1.f, 1.f}, Case{1.f, 3.f, 1.f}, Case{1.2f, 2.f, 1.44f}, Case{1.2f, 2.01f, 1.2f}}) {
        SCOPED_TRACE(testing::Message() << c.Slope << " at " << c.Speed << " m/s");
        // One tank serves all the rows, so every input is set again each time. No frame runs
        // between setting them and reading the force, so the motor's own update cannot replace
        // them with measured values.
        t.AI.Opmode = 1;
        t.Motor.SlopeFactor = c.Slope;
        t.Motor.Speed = c.Speed;
        t.Motor.SpeedFactor = 1.f;
        EXPECT_NEAR(t.Motor.AIDriveForce(1.f) / Tracked, c.Times, 1e-5f);
    }
}

TEST(VehicleDrive, AFollowingTankOrCarStopsWithinFourteenMetresOfThePlayerATruckDoesNot) {
    struct Case {
        const char* Template;
        float Metres;
        bool Pushed;
    };
    // The rows at 13.9 m and 14.1 m bracket the stop distance for the tank and the car. The truck
    // is put much closer, at 5 m, and is still pushed, so the stop depends on the kind of vehicle
    // as well as the distance.
    for (const Case& c : {Case{"T26RUS", 13.9f, false}, Case{"T26RUS", 14.1f, true}, Case{"PoliceCar", 13.9f, false},
                          Case{"PoliceCar", 14.1f, true}, Case{"TruckRUS", 5.f, true}}) {
        SCOPED_TRACE(testing::Message() << c.Template << " at " << c.Metres);
        TestWorld w = Yard();
        Vehicle t = Bring(w, c.Template, {0, 0.3f, 100});
        // Placed relative to where the body really is after Bring, not its spawn point, so the 0.1
        // m margins round 14 m hold. The -0.3 takes off the tank's spawn height.
        PutPlayerAt(w, t.Body.GetTransform().Position() + Vector3(c.Metres, -0.3f, 0.f));
        t.AI.Opmode = 4;
        t.Motor.SpeedFactor = 1.15f;
        EXPECT_EQ(t.Motor.AIDriveForce(1.f) > 0.f, c.Pushed);
    }
}

TEST(VehicleDrive, TheRoadPushFollowsTheSpeedLimitForCiviliansAlwaysAndForTheArmyFromNine) {
    struct Case {
        bool Civilian;
        int SpeedLimit;
        float Times;
    };
    // The civilian rows differ by 0.1224 over four steps of the limit, or 0.0306 a step. A
    // straight line through them would give 0.9948 at 8, so the military row's plain 1 shows that
    // the limit is not applied there, while at 10 both kinds get the same 1.056.
    for (const Case& c : {Case{true, 6, 0.9336f}, Case{false, 8, 1.f}, Case{true, 10, 1.056f}, Case{false, 10, 1.056f}}) {
        SCOPED_TRACE(testing::Message() << (c.Civilian ? "civilian" : "military") << " at " << c.SpeedLimit);
        TestWorld w = Yard();
        Object& car = w.Spawn("PoliceCar", {0, 0.3f, 20});
        RoadNavi& road = *car.AddComponent<RoadNavi>();
        road.Civilian = c.Civilian;
        // The references are joined by hand in both directions, driver to control and motor to
        // driver, before the first frame; the two frames then let the motor take up the road and
        // the driver find its first node.
        road.RefTankControl = Ref<TankControl>(car.GetComponent<TankControl>());
        TankMotor& motor = *car.GetComponent<TankMotor>();
        motor.RefRoadNavi = Ref<RoadNavi>(&road);
        w.Frames(2);
        EXPECT_TRUE(motor.UsingRoadNavi);
        EXPECT_TRUE(road.StartRoadWaypointFound) << "the node 10 m on";
        MinistryOfJusticeManager::Instance->SpeedLimit = c.SpeedLimit;
        // The base push is 2500000 * 1.6 = 4000000, so a civilian at a limit of 6 should get
        // 3734400.
        EXPECT_NEAR(motor.RoadDriveForce(1.f) / (2500000.f * 1.6f), c.Times, 1e-5f);
    }
}

TEST(VehicleAI, TheSensorIsOnTwoStepsInNinetyTheFirstTimeAtTheNinetieth) {
    TestWorld w = Yard();
    // Matching the physics step to the frame lets the test count steps by counting frames; with
    // several steps in a frame, a pulse two steps long could pass unseen.
    Time::SetFixedDeltaTime(1.f / 30.f);               // one physics step a frame
    Vehicle t = Bring(w, "T26RUS", {0, 0.3f, 300});
    Object& sensor = *t.AI.Detect;
    // Starts from the tank's own counter, since making the tank may already have run some steps.
    int steps = t.AI.FrameCounter;
    while (steps < 89) {
        w.Frames(1);
        ++steps;
        ASSERT_EQ(t.AI.FrameCounter, steps);
        ASSERT_FALSE(sensor.ActiveSelf()) << steps;
    }
    int on = 0;
    // The first pass is the 90th step, so the 900 passes cover steps 90 to 989. Pulses begin at
    // 90, 180 and so on to 900: ten of two steps each, hence 20.
    for (int i = 0; i < 900; ++i) {
        w.Frames(1);
        if (i == 0) {
            EXPECT_TRUE(sensor.ActiveSelf()) << "on at the 90th step";
        }
        if (sensor.ActiveSelf()) ++on;
    }
    EXPECT_EQ(on, 20);
}

TEST(VehicleAI, TheNearestLiveTargetWithinReachWinsAndTiesKeepTheEarlier) {
    TestWorld w = Yard();
    Object& body = w.Spawn("T26RUS", {0, 0.3f, 0});
    // Set before any frame has run, so the tank has not yet driven off and the distances below
    // hold.
    body.GetComponent<TankControl>()->Passive = true;  // it stands where it is put
    Vehicle t{body, *body.GetComponent<TankControl>(), *body.GetComponent<TankMotor>(), *body.GetComponent<TankAI>()};
    auto soldier = [&](Vector3 at) -> Object& {
        Object& o = w.Spawn("SoldierS", at);
        // Kinematic bodies are not pushed apart by physics. Without this the two soldiers on the
        // same spot would separate and the tie would no longer be exact.
        o.GetComponent<SoldierMotor>()->HumanRigidBody->IsKinematic = true;   // they stand where they are put
        return o;
    };
    Object& dead = soldier({0, 0, 10});
    Object& far = soldier({0, 0, 310});
    Object& first = soldier({30, 0, 0});
    Object& tie = soldier({30, 0, 0});                // at the same spot: an exact tie
    Object& beyond = soldier({0, 0, 60});
    w.Frames(1);
    dead.GetComponent<SoldierMotor>()->SoldierDeath();
    // The nearest entry is the dead man at 10 m, so picking by distance alone would fail. The man
    // at 310 m is out of reach, and the two at 30 m tie, with the earlier one expected to win over
    // both his twin and the man at 60 m. The survivors keep their order, which is why the winner
    // is then at index 0.
    t.AI.Targets = {ObjectRef(&dead), ObjectRef(&far), ObjectRef(&first), ObjectRef(&tie), ObjectRef(&beyond)};
    t.AI.TargetSelection();
    EXPECT_EQ(t.AI.TargetMain.Get(), &first);
    ASSERT_EQ(t.AI.Targets.size(), 3u) << "the dead and the out-of-reach leave the list";
    EXPECT_EQ(t.AI.Targets[0].Get(), &first);

    // The main target stays while the last entry looked at is dead, and goes by its own death.
    Object& lastDead = soldier({0, 0, 100});
    // He needs a frame in the world before he is killed, as the first group had.
    w.Frames(1);
    lastDead.GetComponent<SoldierMotor>()->SoldierDeath();
    // Added last on purpose: a dead final entry must not clear a main target that is still alive.
    t.AI.Targets.push_back(ObjectRef(&lastDead));
    t.AI.TargetSelection();
    EXPECT_EQ(t.AI.TargetMain.Get(), &first);
    // With the main target dead, the choice is made afresh between the twin at 30 m and the man at
    // 60 m.
    first.GetComponent<SoldierMotor>()->SoldierDeath();
    t.AI.TargetSelection();
    EXPECT_EQ(t.AI.TargetMain.Get(), &tie) << "the nearest of those left";
    EXPECT_NE(&far, nullptr);
}

TEST(VehicleAI, TheCrewMayBailOutAtThirtyHitPointsAndNeverAtThirtyPointOne) {
    for (const float hp : {30.f, 30.1f}) {
        SCOPED_TRACE(hp);
        TestWorld w = Yard();
        Vehicle t = Bring(w, "T26RUS", {0, 0.3f, 40});
        t.Control.HP = hp;
        const int soldiers = w.Count("SoldierN");
        // The crew need not leave on the first call, so the decision is offered 300 times. At 30
        // hit points that is enough for them to go, and at 30.1 the same number of calls must
        // leave all three inside.
        for (int i = 0; i < 300; ++i) t.AI.UpdateAI();
        EXPECT_EQ(t.Control.Crew, hp <= 30.f ? 0 : 3);
        // Counted as a difference from before the calls: each of the three crew who leaves appears
        // as one soldier.
        EXPECT_EQ(w.Count("SoldierN") - soldiers, hp <= 30.f ? 3 : 0);
    }
}

TEST(VehicleAI, AChargeEndsWithinFiftyMetresOfItsWaypoint) {
    // The bound is strict: 49.9 m ends the charge and puts the tank in op mode 1, while exactly 50
    // m leaves it in op mode 5.
    for (const auto& [metres, ends] : {std::pair{49.9f, true}, std::pair{50.f, false}}) {
        SCOPED_TRACE(metres);
        TestWorld w = Yard();
        Vehicle t = Bring(w, "T26RUS", {0, 0.3f, 40});
        t.AI.Opmode = 5;
        // Measured from the body's present position and along x alone, so the distance is the
        // tabled one whatever height the tank has settled at.
        t.AI.Waypoint = t.Body.GetTransform().Position() + Vector3(metres, 0.f, 0.f);
        t.AI.UpdateAI();
        EXPECT_EQ(t.AI.Opmode, ends ? 1 : 5);
    }
}

// What the sensor of a vehicle of the given template lists when each object enters it.
TEST(VehicleSensor, ListsFoesBySideTagAndWar) {
    // Each name stands for one set-up in the switch below. The Neighbour entries are given faction
    // 3, the Road entries carry a RoadNavi, the Wreck entries are marked destroyed, and WheelFIN
    // is a single part of a tank, not the tank itself.
    enum class Who {
        SoldierN, CivilianN, DeadN, SoldierS, NeighbourS, Player, TankRUS, RoadTankRUS, CivilRoadCar, TankFIN, NeighbourTank,
        WreckFIN, WheelFIN, WreckRoadTankRUS
    };
    struct Case {
        const char* Sensor;
        int SensorFaction;
        Who Entering;
        bool Soviet;         // the player's side
        bool Listed;
    };
    // Many rows differ from another in one respect, to show which rule decides. The player is
    // listed by either sensor only when he is on the other side; a Soviet tank is listed by the
    // Finnish one only with a military RoadNavi, and no longer once wrecked. With faction 3 the
    // T26RUS lists neither the soldier nor the Soviet player.
    const Case cases[] = {
        {"PanzerIII", 1, Who::SoldierN, true, true},      {"PanzerIII", 1, Who::CivilianN, true, false},
        {"PanzerIII", 1, Who::DeadN, true, false},        {"PanzerIII", 1, Who::Player, true, true},
        {"PanzerIII", 1, Who::Player, false, false},      {"PanzerIII", 1, Who::TankRUS, true, false},
        {"PanzerIII", 1, Who::RoadTankRUS, true, true},   {"PanzerIII", 1, Who::CivilRoadCar, true, false},
        {"T26RUS", 2, Who::SoldierS, true, true},         {"T26RUS", 2, Who::NeighbourS, true, false},
        {"T26RUS", 2, Who::Player, false, true},          {"T26RUS", 2, Who::Player, true, false},
        {"T26RUS", 2, Who::TankFIN, true, true},          {"T26RUS", 2, Who::TankRUS, true, false},
        {"T26RUS", 2, Who::NeighbourTank, true, false},   {"T26RUS", 3, Who::SoldierN, true, false},
        {"T26RUS", 3, Who::Player, true, false},          {"T26RUS", 2, Who::WreckFIN, true, false},
        {"T26RUS", 2, Who::WheelFIN, true, false},        {"PanzerIII", 1, Who::WreckRoadTankRUS, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Sensor << " of faction " << c.SensorFaction << ", entering #"
                                        << static_cast<int>(c.Entering) << (c.Soviet ? ", Soviet player" : ", Finnish player"));
        TestWorld w = Yard();
        GameManager::Instance->UnionFaction = c.Soviet;
        Object& sensorVehicle = w.Spawn(c.Sensor, {0, 0.3f, 0});
        sensorVehicle.GetComponent<TankControl>()->Passive = true;
        sensorVehicle.GetComponent<TankAI>()->Faction = c.SensorFaction;
        Object* entering = nullptr;
        // The last argument picks the road driver: 0 adds none, 1 a military one, 2 a civilian
        // one. Passive keeps the vehicle where it is put.
        auto vehicle = [&](const char* name, int faction, int road) -> Object* {
            Object& v = w.Spawn(name, {0, 0.3f, 50});
            v.GetComponent<TankControl>()->Passive = true;
            v.GetComponent<TankAI>()->Faction = faction;
            if (road) v.AddComponent<RoadNavi>()->Civilian = road == 2;
            return &v;
        };
        switch (c.Entering) {
        case Who::SoldierN: entering = &w.Spawn("SoldierN", {0, 0, 50}); break;
        case Who::CivilianN:
            entering = &w.Spawn("SoldierN", {0, 0, 50});
            entering->GetComponent<SoldierMotor>()->Civilian = true;
            break;
        // Spawned alive here like SoldierN; he is killed further down, once a frame has run.
        case Who::DeadN: entering = &w.Spawn("SoldierN", {0, 0, 50}); break;
        case Who::SoldierS: entering = &w.Spawn("SoldierS", {0, 0, 50}); break;
        case Who::NeighbourS:
            entering = &w.Spawn("SoldierS", {0, 0, 50});
            entering->GetComponent<SoldierAI>()->Faction = 3;
            break;
        case Who::Player: entering = PlayerMotor::Player.Get(); break;
        case Who::TankRUS: entering = vehicle("T26RUS", 2, 0); break;
        case Who::RoadTankRUS: entering = vehicle("T26RUS", 2, 1); break;
        case Who::CivilRoadCar: entering = vehicle("PoliceCar", 2, 2); break;
        case Who::TankFIN: entering = vehicle("PanzerIII", 1, 0); break;
        case Who::NeighbourTank: entering = vehicle("PanzerIII", 3, 0); break;
        case Who::WreckFIN:
            entering = vehicle("PanzerIII", 1, 0);
            entering->GetComponent<TankControl>()->Destroyed = true;
            break;
        case Who::WheelFIN:
            // If no child has this name, entering stays null and the assertion after the switch
            // stops the test, so a renamed part cannot pass as one that was not listed.
            for (Object* part : vehicle("PanzerIII", 1, 0)->GetTransform().Children())
                if (part->Name == "GroundContact1") entering = part;
            break;
        case Who::WreckRoadTankRUS:
            entering = vehicle("T26RUS", 2, 1);
            entering->GetComponent<TankControl>()->Destroyed = true;
            break;
        }
        ASSERT_NE(entering, nullptr);
        w.Frames(1);
        if (c.Entering == Who::DeadN) entering->GetComponent<SoldierMotor>()->SoldierDeath();
        TankAI& ai = *sensorVehicle.GetComponent<TankAI>();
        // The frame above may have let the sensor list something by itself; from here on, only the
        // entries made by hand count.
        ai.Targets.clear();
        Collider* collider = entering->GetComponent<Collider>();
        ASSERT_NE(collider, nullptr);
        // Entering again, as each of its colliders does, lists it once.
        for (int i = 0; i < 2; ++i) ai.Detect->GetComponent<TankDetect>()->OnTriggerEnter(*collider);
        EXPECT_EQ(ai.Targets.size(), c.Listed ? 1u : 0u);
    }
}

TEST(VehicleSensor, TheFrontKillsASoldierOfItsOwnSideItRunsInto) {
    TestWorld w = Yard();
    Vehicle t = Bring(w, "T26RUS", {0, 0.3f, 40});
    t.Control.Passive = true;
    // He stands 2.6 m ahead of the tank's centre. With the tank passive, its gun is kept out of
    // it, so his death within 0.2 s comes from touching the front.
    Object& own = w.Spawn("SoldierN", {0, 0, 42.6f});
    w.Seconds(0.2);
    EXPECT_TRUE(own.GetComponent<SoldierMotor>()->Dead);
}

TEST(DistanceSwitch, SeenVehiclesRunToEightHundredMetresUnseenToFiveHundred) {
    struct Case {
        float Metres;
        bool Seen;           // no main mesh counts as seen
        bool StartOff;
        bool OffAfter;
    };
    // At 700 m only being seen decides, as the first two rows show. The third starts switched off
    // and must come back on at 799 m, so the switch works in both directions; at exactly 800 m
    // even a seen tank goes off.
    for (const Case& c : {Case{700.f, true, false, false}, Case{700.f, false, false, true}, Case{799.f, true, true, false},
                          Case{800.f, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.Metres << (c.Seen ? " seen" : " unseen") << (c.StartOff ? " from off" : ""));
        TestWorld w = Yard();
        // Behind him: his head camera looks along +z.
        Vehicle t = Bring(w, "T26RUS", {0, 0.3f, -c.Metres});
        TankCTRL& ctrl = *t.Body.GetComponent<TankCTRL>();
        t.Motor.SpeedFactorMaster = 0.f;                // it stands where it is put
        if (c.StartOff) ctrl.DisableTank();
        // Clearing the reference makes the tank count as seen although it stands behind the
        // camera; the unseen row keeps its mesh, which the camera does not show.
        if (c.Seen) t.Motor.TankMainMeshRend = Ref<MeshRenderer>();
        // Leaves time for the periodic distance check to run, so the state read below is its
        // decision and not the starting one.
        w.Seconds(6.2);
        EXPECT_EQ(ctrl.TankDisabled, c.OffAfter);
        // Motor, AI and body switch together: while the tank is off its body is kinematic, so
        // physics does not move it with nothing driving it.
        EXPECT_EQ(t.Motor.Enabled(), !c.OffAfter);
        EXPECT_EQ(t.AI.Enabled(), !c.OffAfter);
        EXPECT_EQ(t.Motor.TankRigidbody->IsKinematic, c.OffAfter);
    }
}

} // namespace
