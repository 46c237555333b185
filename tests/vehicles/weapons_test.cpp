// The vehicle's weapons and the vehicle commands: the gun's reload, the held machine gun, the rocket
// rack's salvo and reload, the flame, the twin-cannon pickup's gunners, and the five commands.
#include <gtest/gtest.h>

#include "infantry/SoldierMotor.h"
#include "vehicles/Bm13Control.h"
#include "vehicles/TankManager.h"
#include "yard.h"

namespace {

// The tests give a vehicle its firing orders, let simulated time pass and count the projectiles in
// the world by template name. Such a count covers only objects that still exist, so each wait has
// to fit both the firing rhythm and the projectile's lifetime. The command test at the end works
// on the tank manager instead: it fills the list of near tanks, gives orders and reads each tank's
// mode and waypoint.
int Shells(TestWorld& w) { return w.Count("TankShell"); }

TEST(VehicleWeapons, ASecondShotWaitsForTheThreeSecondReload) {
    TestWorld w = Yard();
    Vehicle t = Bring(w, "T26RUS", {0, 0.3f, 40});
    t.Control.Passive = true;
    t.Control.FireShot();
    w.Frames(1);
    EXPECT_EQ(Shells(w), 1);
    // The second order comes just over 2.9 s after the first and is refused; the third comes just
    // past 3 s and fires. The refused order must not restart the reload, or the third would fail
    // too.
    w.Seconds(2.9);
    t.Control.FireShot();
    w.Frames(1);
    EXPECT_EQ(Shells(w), 1);
    w.Seconds(0.1);
    t.Control.FireShot();
    w.Frames(1);
    EXPECT_EQ(Shells(w), 2);
}

TEST(VehicleWeapons, TheMachineGunHeldForOnePointOneSecondsFiresFiveBullets) {
    TestWorld w = Yard();
    Vehicle t = Bring(w, "T26RUS", {0, 0.3f, 40});
    t.Control.Passive = true;
    t.Motor.PlayerDriving = true;                      // the player's bullets, back to his pool when spent
    t.Control.MachineGunButtonDownClick();
    t.Control.MachineGunButtonDownClick();             // a second press while held starts nothing
    w.Seconds(1.1);
    t.Control.MachineGunButtonUpClick();
    // Half a second after the release the count is still five, so letting go ends the firing. A
    // second loop started by the double press would have raised it as well.
    w.Seconds(0.5);
    EXPECT_EQ(w.Count("VehicleMGBullet"), 5);
    EXPECT_FALSE(t.Control.MachineGunFiring);
}

TEST(VehicleWeapons, TheRackFiresSixteenRocketsHalfASecondApartAndRefillsInSixteenSecondsFromTen) {
    TestWorld w = Yard();
    Vehicle t = Bring(w, "BM13RocketArtillery", {0, 0.3f, 40});
    t.Control.Passive = true;
    Bm13Control& rack = *t.Control.RefBm13Control;
    Object& target = w.Spawn("SoldierS", {0, 0, 140});
    t.AI.TargetMain = ObjectRef(&target);
    t.Control.BM13RocketsFire();
    // Rocket n leaves at (n - 1) * 0.5 s: one is out at 0.25 s, fifteen at 7.25 s (the fifteenth
    // left at 7.0 s), and all sixteen at 7.75 s.
    w.Seconds(0.25);
    EXPECT_EQ(w.Count("RocketBM13"), 1);
    w.Seconds(7.0);
    EXPECT_EQ(w.Count("RocketBM13"), 15);
    w.Seconds(0.5);
    EXPECT_EQ(w.Count("RocketBM13"), 16);
    EXPECT_EQ(rack.RocketsOnRamp, 0);
    t.Control.BM13RocketsFire();                       // still firing: refused
    w.Seconds(2.5);                                    // 10.25 s
    EXPECT_TRUE(rack.Reloading);
    EXPECT_EQ(rack.RocketsOnRamp, 0);
    // Refilling starts at 10 s and adds a rocket each second, so 15.75 s later fifteen are on the
    // ramp and the sixteenth follows at 26 s. The last rocket of the salvo left at 7.5 s and was
    // gone by 22.5 s.
    w.Seconds(15.5);                                   // 25.75 s
    EXPECT_EQ(rack.RocketsOnRamp, 15);
    w.Seconds(0.5);
    EXPECT_EQ(rack.RocketsOnRamp, 16);
    EXPECT_FALSE(rack.Reloading);
    EXPECT_EQ(w.Count("RocketBM13"), 0) << "none fired while reloading, and the salvo's gone 15 s after each launch";
}

TEST(VehicleWeapons, TheRackNeverFiresAtATargetWithinSixtyMetresNorReadsPastItsRockets) {
    TestWorld w = Yard();
    Vehicle t = Bring(w, "BM13RocketArtillery", {0, 0.3f, 40});
    t.Control.Passive = true;
    // The rack stands at z = 40, so this target is 59.9 m away, just inside the limit. Moved to z
    // = 140 further down, it is 100 m away.
    Object& near = w.Spawn("SoldierS", {0, 0, 99.9f});
    t.AI.TargetMain = ObjectRef(&near);
    t.Control.BM13RocketsFire();
    w.Seconds(1);
    EXPECT_EQ(w.Count("RocketBM13"), 0);

    Bm13Control& rack = *t.Control.RefBm13Control;
    // Only the list of shown rockets shrinks; the number on the ramp stays sixteen. The salvo
    // follows that number, so the fifth rocket onward must fire without reading an entry in the
    // list.
    rack.Rockets.resize(4);                            // a ramp that shows fewer rockets than it holds
    near.GetTransform().SetPosition({0, 0, 140});
    w.Frames(1);
    t.Control.BM13RocketsFire();
    // Past the last launch at 7.5 s but before the first rocket is removed at 15 s, so all sixteen
    // are counted together.
    w.Seconds(8);
    EXPECT_EQ(w.Count("RocketBM13"), 16);
}

TEST(VehicleWeapons, AFlameBurstKillsSoldiersOfBothSides) {
    TestWorld w = Yard();
    Vehicle t = Bring(w, "OT130FlameTank", {0, 0.3f, 40});
    t.Control.Passive = true;
    // The two stand 6 m ahead of the tank, 0.8 m to either side of its centre line.
    Object& finn = w.Spawn("SoldierS", {-0.8f, 0, 46});
    Object& soviet = w.Spawn("SoldierN", {0.8f, 0, 46});
    w.Frames(2);
    t.Control.FireFlameThrower();
    w.Seconds(0.6);
    EXPECT_TRUE(finn.GetComponent<SoldierMotor>()->Dead);
    EXPECT_TRUE(soviet.GetComponent<SoldierMotor>()->Dead);
    EXPECT_TRUE(t.Control.FlameThrowerFiring);
    w.Seconds(6);
    EXPECT_FALSE(t.Control.FlameThrowerFiring);
}

TEST(VehicleWeapons, TheBurningPatchesAFlameBurstThrowsBurnOutEightSecondsEach) {
    TestWorld w = Yard();
    Vehicle t = Bring(w, "OT130FlameTank", {0, 0.3f, 40});
    t.Control.Passive = true;
    w.Frames(2);
    t.Control.FireFlameThrower();
    w.Seconds(1);
    const int early = w.Count("FlamesOnGround");
    EXPECT_GT(early, 0);
    w.Seconds(6);                              // the burst is over
    EXPECT_FALSE(t.Control.FlameThrowerFiring);
    EXPECT_GT(w.Count("FlamesOnGround"), 0) << "the last patches still burn";
    // It is now 15 s after the order. The burst had ended by 7 s, so even a patch thrown at its
    // very end has had its 8 s.
    w.Seconds(8);
    EXPECT_EQ(w.Count("FlamesOnGround"), 0);
}

TEST(VehicleWeapons, ATwinCannonPickupFiresOnlyWithAGunnerInOneOfItsTwoSeats) {
    struct Case {
        int Entries;         // seat entries in Soldiers
        int Manned;          // of them holding a soldier, from the first
        bool Fires;
    };
    // An entry alone is not a gunner: lists of one, two and three empty references must all hold
    // fire, as must an empty list. Three entries is also more than the two seats.
    for (const Case& c : {Case{0, 0, false}, Case{1, 1, true}, Case{1, 0, false}, Case{2, 0, false}, Case{3, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.Entries << " entries, " << c.Manned << " manned");
        TestWorld w = Yard();
        Object& o = w.Spawn("PickupZU23", {0, 0.3f, 40});
        o.GetComponent<TankControl>()->Passive = true;
        w.Frames(1);
        TankControl& pickup = *o.GetComponent<TankControl>();
        // Cleared after the start frame, so that the list holds exactly the entries of the case.
        pickup.Soldiers.clear();
        for (int i = 0; i < c.Entries; ++i)
            pickup.Soldiers.push_back(i < c.Manned ? ObjectRef(&w.Spawn("SoldierS", {0, 2, 40})) : ObjectRef());
        pickup.FireShot();
        w.Frames(1);
        EXPECT_EQ(Shells(w), c.Fires ? 1 : 0);
    }
}

TEST(VehicleCommands, FormLineSendsThreeFollowersSixTwelveAndEighteenMetresRightAndKeepsThem) {
    TestWorld w = Yard();
    TankManager& tanks = *TankManager::Instance;
    std::vector<Vehicle> following;
    for (int i = 0; i < 3; ++i) {
        following.push_back(Bring(w, "T26RUS", {-20.f * static_cast<float>(i + 1), 0.3f, -40}));
        // The reference is to the object in the world, not to the Vehicle in the vector, so it
        // stays good when the vector grows and moves its elements.
        tanks.TanksNear.push_back(ObjectRef(&following.back().Body));
    }
    tanks.TanksNearFollowCommand();
    ASSERT_EQ(tanks.TanksFollowing.size(), 3u);
    for (const Vehicle& v : following) EXPECT_EQ(v.AI.Opmode, 4);
    tanks.TanksFormLineCommand();
    const Transform& player = PlayerMotor::Instance->GetTransform();
    for (int i = 0; i < 3; ++i) {
        // The place in line follows the order of the list: 6 m for the first, 12 m for the second,
        // 18 m for the third.
        const Vector3 point = player.Position() + player.Right() * (6.f * static_cast<float>(i + 1));
        EXPECT_NEAR(glm::distance(following[static_cast<size_t>(i)].AI.Waypoint, point), 0.f, 1e-3f) << i;
    }
    EXPECT_EQ(tanks.TanksFollowing.size(), 3u);

    struct Order {
        void (TankManager::*Command)();
        int Opmode;
    };
    for (const Order& o : {Order{&TankManager::TanksStayCommand, 1}, Order{&TankManager::TanksStandGroundCommand, 0},
                           Order{&TankManager::TanksChargeCommand, 5}}) {
        // Each of these orders empties the following list, unlike the line order, so the tanks are
        // called to follow again first. That works every time because the near list keeps its
        // entries.
        tanks.TanksNearFollowCommand();
        (tanks.*o.Command)();
        EXPECT_TRUE(tanks.TanksFollowing.empty());
        for (const Vehicle& v : following) EXPECT_EQ(v.AI.Opmode, o.Opmode);
    }
    // One shared point for all three tanks. It can be checked after the loop only because the
    // charge is the last order in the table.
    const Vector3 charge = player.Position() + player.Forward() * 375.f;
    for (const Vehicle& v : following) EXPECT_NEAR(glm::distance(v.AI.Waypoint, charge), 0.f, 1e-3f);
}

} // namespace
