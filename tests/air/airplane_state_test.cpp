// The aircraft's state and weapons: the player's kill credit, a bomber's stick and its resupply,
// the rocket's push and resupply, launch points the load outgrows, a missile whose target is gone,
// and a wreck removed while the player sits in it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "air/AirplaneUI.h"
#include "air/GuidedMissileControl.h"
#include "flight_range.h"
#include "frame/GameManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/SphereCollider.h"

namespace {

// The destruction is driven by hand: damage share and hit points are written straight into the
// control, and UpdateHP turns them into a wreck and, from a share of 50 up, into a kill.
TEST(AirplaneState, APlayerWhoDidFiftyDamageIsCreditedTheKillAndOneWhoDid49Point9IsNot) {
    struct Case { float Damage; int Credited; };
    for (const Case c : {Case{50.f, 1}, Case{49.9f, 0}}) {
        SCOPED_TRACE(c.Damage);
        TestWorld w = FlightRange();
        Aircraft a = Parked(w, "PolikarpovI16", {60, 0.7f, 0});
        // The count is compared as a difference, so the test does not depend on what the manager
        // starts with.
        const int before = GameManager::Instance->PlanesDestroyed;
        // As a shell does: the hit points fall, the player's share is noted, the update follows.
        a.Control.DmgByplayer = c.Damage;
        a.Control.HP = 0.f;
        a.Control.UpdateHP();
        EXPECT_TRUE(a.Control.Destroyed);
        // The hit points are still zero here, so this call and the Crash after it both meet an
        // aircraft already destroyed. With 50 damage the difference must stay 1, not become 2 or
        // 3.
        a.Control.UpdateHP();
        a.Control.Crash();                     // a wreck that falls on the ground is not counted again
        EXPECT_EQ(GameManager::Instance->PlanesDestroyed - before, c.Credited);
    }
}

// Damaged follows the hit points both ways at each UpdateHP, 39 setting it and 60 clearing it,
// while the smoke is only switched on there and needs an engine stop to go out.
TEST(AirplaneState, BelowFortyHitPointsItSmokesAndIsDamagedAndWeldedBackOnlyTheFlagClears) {
    TestWorld w = FlightRange();
    Aircraft a = Parked(w, "FokkerXXI", {60, 0.7f, 0});
    Object& smoke = *a.Control.EngineSmokeParticlesL;
    a.Control.HP = 39.f;
    a.Control.UpdateHP();
    EXPECT_TRUE(a.Control.Damaged);
    EXPECT_TRUE(smoke.ActiveSelf());
    a.Control.HP = 60.f;                       // welded
    a.Control.UpdateHP();
    EXPECT_FALSE(a.Control.Damaged);
    EXPECT_TRUE(smoke.ActiveSelf()) << "the smoke stays until the engine stops";
    a.Control.EngineStart();
    a.Control.EngineStop();
    EXPECT_FALSE(smoke.ActiveSelf());
}

// The soldiers stand 20 to 26 m from the helicopter and never climb in; their entries in
// SoldiersPickedUp are what puts them aboard. Destruction must kill each one listed and then empty
// the list.
TEST(AirplaneState, AHelicopterDestroyedWithSoldiersAboardKillsEachOfThem) {
    TestWorld w = FlightRange();
    Aircraft a = Parked(w, "Mi24Hind", {60, 1.5f, 0});
    std::vector<SoldierMotor*> aboard;
    for (int i = 0; i < 3; ++i) {
        Object& soldier = w.Spawn("SoldierN", {80.f + 3.f * i, 0.05f, 0});
        aboard.push_back(soldier.GetComponent<SoldierMotor>());
    }
    // One frame lets the soldiers' start steps run before they are listed and killed.
    w.Frames(1);
    for (SoldierMotor* s : aboard) a.Control.SoldiersPickedUp.push_back(Ref<SoldierMotor>(s));
    a.Control.HP = 0.f;
    a.Control.UpdateHP();
    for (SoldierMotor* s : aboard) EXPECT_TRUE(s->Dead);
    EXPECT_TRUE(a.Control.SoldiersPickedUp.empty());
}

TEST(AirplaneState, ABomberDropsFiveBombsFromItsSecondPointTheLastFromItsFirstAndHasSixAgain12SecondsLater) {
    // Below is how far under the drop point the bomb appears, measured along the aircraft's own
    // down axis: nothing for the Finnish bomber, half a metre for the Soviet one.
    struct Case { const char* Template; float Below; };
    for (const Case c : {Case{"TupolevSB2FIN", 0.f}, Case{"TupolevSB2RUS", 0.5f}}) {
        SCOPED_TRACE(c.Template);
        TestWorld w = FlightRange();
        Aircraft a = Parked(w, c.Template, {60, 0.8f, 0});
        ASSERT_EQ(a.Control.BombAmmo, 6);
        Place(a, {60, 200, 0}, {0, 0, 0});
        w.Frames(1);
        for (int bomb = 0; bomb < 6; ++bomb) {
            a.Control.BombDrop();
            const Transform& plane = a.Body.GetTransform();
            // Bombs 0 to 4 leave from the second point and bomb 5, the last of the six, from the
            // first. The point is read right after the drop, before any frame can move the
            // aircraft or the bomb.
            const Object& from = bomb < 5 ? *a.Control.Bomb2LocalPos : *a.Control.Bomb1LocalPos;
            const Vector3 expected = from.GetTransform().Position() - plane.Up() * c.Below;
            ASSERT_TRUE(a.Control.Bomb);
            EXPECT_LT(glm::distance(a.Control.Bomb->GetTransform().Position(), expected), 0.01f) << "bomb " << bomb + 1;
            // The true makes the search include inactive objects. The sphere is switched off at
            // this moment, so without it the search would come back empty.
            const SphereCollider* sphere = a.Control.Bomb->GetComponentInChildren<SphereCollider>(true);
            ASSERT_NE(sphere, nullptr);
            EXPECT_FALSE(sphere->GetObject().ActiveInHierarchy()) << "released with its collision sphere off";
            w.Seconds(0.3);
            EXPECT_TRUE(sphere->GetObject().ActiveInHierarchy()) << "armed a quarter second later";
        }
        EXPECT_EQ(a.Control.BombAmmo, 0);
        const int bombs = w.Count("AirplaneBomb");
        w.Seconds(5);
        a.Control.BombDrop();                  // empty: nothing leaves, the resupply stays due
        EXPECT_EQ(w.Count("AirplaneBomb"), bombs);
        // The loop's last wait of 0.3 s, the 5 s and these 6.6 s make 11.9 s since the last bomb,
        // so the load is still empty; the next 0.3 s reach 12.2 s. Had the empty drop at 5.3 s
        // restarted the wait, the bombs would not be back by then.
        w.Seconds(6.6);
        EXPECT_EQ(a.Control.BombAmmo, 0);
        w.Seconds(0.3);
        EXPECT_EQ(a.Control.BombAmmo, 6) << "12 s after the last bomb";
    }
}

// Shots leave 3 m to the right or left of a fighter's nose, the guns taking turns.
TEST(AirplaneState, ABurstIsSevenShotsOverThreeQuartersOfASecondFromAlternatingGunsAndAnAIPilotWaitsTwoSeconds) {
    TestWorld w = FlightRange();
    Aircraft a = Parked(w, "FokkerXXI", {60, 0.7f, 0});
    Place(a, {60, 300, 0}, {0, 0, 0});
    FlyByAI(a);
    // Without gravity the aircraft does not drop away during the burst and the pauses after it.
    a.Motor.PlaneRigidbody->UseGravity = false;
    w.Frames(1);
    std::vector<float> sides;                  // across the nose, of each shot as it leaves
    const Object* last = nullptr;
    a.Control.MachineGunFire();
    for (int frame = 0; frame < 27; ++frame) {
        // MGProjectile holds just the latest shot, so it is polled every frame and compared with
        // the last one seen, to record each shot once. Seven shots over 0.75 s are 0.125 s apart;
        // the size check below would show a missed one.
        if (Object* shot = a.Control.MGProjectile.Get(); shot && shot != last) {
            // In the aircraft's own space x is the offset across the nose, about 3 for the right
            // gun and -3 for the left, whatever its place or heading in the world.
            sides.push_back(a.Body.GetTransform().InverseTransformPoint(shot->GetTransform().Position()).x);
            last = shot;
        }
        w.Frames(1);
    }
    EXPECT_EQ(w.Count("AirplaneMGBullet"), 7);
    ASSERT_EQ(sides.size(), 7u);
    for (size_t i = 0; i < sides.size(); ++i) {
        EXPECT_NEAR(std::fabs(sides[i]), 3.f, 0.8f);
        // Two neighbouring shots from opposite sides give a negative product, as 3 times -3 is -9;
        // two from the same gun would give a positive one.
        if (i > 0) { EXPECT_LT(sides[i] * sides[i - 1], 0.f) << "shot " << i + 1 << " from the other gun"; }
    }
    a.Control.MachineGunFire();                // within the pilot's pause: no burst
    w.Seconds(1);
    EXPECT_EQ(w.Count("AirplaneMGBullet"), 7);
    // With the second before it this makes 2.1 s since the refused call, so the two-second pause
    // is over however late in it that call came. The next burst brings the total from 7 to 14.
    w.Seconds(1.1);
    a.Control.MachineGunFire();
    w.Seconds(1);
    EXPECT_EQ(w.Count("AirplaneMGBullet"), 14);
}

// The push is one step's force on a 4 kg rocket: its speed right after tells the force.
TEST(AirplaneState, ARocketIsPushed25000AndFromAJet25000Plus200TimesTheAirSpeed) {
    struct Case { const char* Template; float Speed; float Push; };
    for (const Case c : {Case{"FokkerXXI", 60.f, 25000.f}, Case{"MIG23", 150.f, 25000.f + 200.f * 150.f}}) {
        SCOPED_TRACE(c.Template);
        TestWorld w = FlightRange();
        Aircraft a = Parked(w, c.Template, {60, 0.7f, 0});
        FlyByAI(a);
        Place(a, {60, 300, 0}, {0, 0, c.Speed});
        w.Frames(1);
        // The air speed is read after the frame and just before firing, because the jet's push
        // depends on its speed at launch, which may no longer be exactly the 150 it was placed
        // with.
        const float airSpeed = a.Motor.AirSpeed;
        a.Control.RocketFire();
        ASSERT_TRUE(a.Control.Rocket);
        Object& rocket = *a.Control.Rocket;
        const float mass = rocket.GetComponent<Rigidbody>()->Mass;
        w.Frames(1);
        // Force times the 0.02 s step over mass: on 4 kg, 25000 gives 125 m/s, and a jet at 150
        // m/s gives 55000 and so 275 m/s. The aircraft's own speed is not added; its 60 m/s would
        // far exceed the 2 percent tolerance.
        const float expected = (c.Template[0] == 'M' ? 25000.f + 200.f * airSpeed : c.Push) * 0.02f / mass;
        EXPECT_NEAR(glm::dot(rocket.GetComponent<Rigidbody>()->Velocity(), a.Body.GetTransform().Forward()), expected,
                    expected * 0.02f);
    }
}

TEST(AirplaneState, AFighterGetsItsRocketsBack12SecondsAfterTheLastAndAType4BomberNone) {
    struct Case { const char* Template; int Load; int Back; };
    for (const Case c : {Case{"FokkerXXI", 6, 6}, Case{"MIG23", 32, 32}, Case{"Mi24Hind", 64, 64}, Case{"TupolevSB2RUS", 1, 0}}) {
        SCOPED_TRACE(c.Template);
        TestWorld w = FlightRange();
        Aircraft a = Parked(w, c.Template, {60, 1.5f, 0});
        // A bomber is handed one rocket so that it too has a last one to fire; the case then shows
        // that no resupply follows.
        if (c.Template[0] == 'T') a.Control.RocketAmmo = c.Load;   // bombers start with none
        EXPECT_EQ(a.Control.RocketAmmo, c.Load);
        // The whole load goes in one go with no frame between the calls, so the 12 s run from this
        // moment for each aircraft, whether it carries 6 rockets or 64.
        for (int i = 0; i < c.Load; ++i) a.Control.RocketFire();
        EXPECT_EQ(a.Control.RocketAmmo, 0);
        w.Seconds(12.2);
        EXPECT_EQ(a.Control.RocketAmmo, c.Back);
    }
}

// A load larger than the launch points: the shots without a point are skipped, the rest leave.
TEST(AirplaneState, ARocketWithoutALaunchPointIsSkippedAndTheOthersLeave) {
    TestWorld w = FlightRange();
    Aircraft a = Parked(w, "FokkerXXI", {60, 0.7f, 0});
    // The case rests on six launch points: with a load of 8, two shots have none. If the template
    // gains points, the load and the expected count must change with it.
    ASSERT_EQ(a.Control.RocketLocalPos.size(), 6u);
    a.Control.RocketAmmo = 8;
    for (int i = 0; i < 8; ++i) a.Control.RocketFire();
    w.Frames(1);
    EXPECT_EQ(w.Count("AirplaneRocket"), 6);
    // A skipped shot still spends its round: eight calls empty the load though six rockets left.
    EXPECT_EQ(a.Control.RocketAmmo, 0);
}

TEST(AirplaneState, AMissileLeavesUnguidedWhenItsLockedTargetIsGoneOrDestroyed) {
    enum Target { Live, Destroyed, Gone };
    for (const Target t : {Live, Destroyed, Gone}) {
        // The trace prints the number of the case: 0 live, 1 destroyed, 2 gone.
        SCOPED_TRACE(t);
        TestWorld w = FlightRange();
        Aircraft jet = Parked(w, "MIG23", {60, 0.7f, 0});
        Aircraft target = Parked(w, "FokkerXXI", {60, 0.7f, 400});
        ASSERT_EQ(jet.Control.MissileAmmo, 2);
        // The lock is set while the target is still whole and is not touched again, so in the last
        // two cases the jet fires on a lock that has gone stale.
        jet.AI.TargetMainAir = ObjectRef(&target.Body);   // as the seeker's lock leaves it
        if (t == Destroyed) {
            target.Control.HP = 0.f;
            target.Control.UpdateHP();
        }
        if (t == Gone) {
            w.Kill(target.Body);
            w.Frames(1);
        }
        jet.Control.MissileFire();
        ASSERT_TRUE(jet.Control.Missile);
        const GuidedMissileControl* missile = jet.Control.Missile->GetComponent<GuidedMissileControl>();
        ASSERT_NE(missile, nullptr);
        // The missile leaves and costs one round in all three cases; what differs is whether it
        // carries a target to steer at.
        EXPECT_EQ(missile->TargetMainAirplaneControl.Get() != nullptr, t == Live);
        EXPECT_EQ(jet.Control.MissileAmmo, 1);
    }
}

TEST(AirplaneState, ASovietAircraftCountsIntoItsRegionAndARegionWithoutAnEntryIsSkipped) {
    TestWorld w = FlightRange();
    RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
    // Two entries stand for regions 1 and 2, region 2 being the second. They must be set before
    // the aircraft are brought in, since each one is counted while it is being set up.
    regime.AircraftsDeployedInRegions = {0, 0};
    Parked(w, "PolikarpovI16", {60, 0.7f, 0});
    Parked(w, "PolikarpovI16", {60, 0.7f, -6000});
    Aircraft east = Parked(w, "PolikarpovI16", {2500, 0.7f, 0});
    Parked(w, "FokkerXXI", {60, 0.7f, 50});
    EXPECT_EQ(east.Control.Region, 2);
    // Four aircraft give two counts: the one at z -6000 lies in a region without an entry, and the
    // Finnish one is not counted.
    EXPECT_EQ(regime.AircraftsDeployedInRegions, (std::vector<int>{1, 1}));
}

// Fifty AI aircraft crash together: a slow one's pilot bails out on four draws in ten, a
// fast one's never.
TEST(AirplaneState, ASlowAICrashBailsItsPilotOutFourTimesInTenAndAFastOneNever) {
    struct Case { float Speed; int Least, Most; };
    // Four in ten of 50 is 20, with a standard deviation of about 3.5, so 12 to 28 leaves room for
    // chance on both sides. A fast crash allows no bail-out at all.
    for (const Case c : {Case{0.f, 12, 28}, Case{60.f, 0, 0}}) {
        SCOPED_TRACE(c.Speed);
        TestWorld w = FlightRange();
        std::vector<Aircraft> planes;
        // They hang 300 m up in a row 40 m apart, from x -1000 to 960, so that they do not touch
        // each other.
        for (int i = 0; i < 50; ++i) planes.push_back(Parked(w, "FokkerXXI", {-1000.f + 40.f * i, 300.f, 1000.f}));
        for (Aircraft& a : planes) {
            FlyByAI(a);
            a.Motor.PlaneRigidbody->UseGravity = false;
            Place(a, a.Body.GetTransform().Position(), {0, 0, c.Speed});
        }
        w.Frames(1);
        for (Aircraft& a : planes) a.Control.Crash();
        w.Frames(1);
        const int bailed = w.Count("PilotFIN");
        EXPECT_GE(bailed, c.Least);
        EXPECT_LE(bailed, c.Most);
        int crew = 0;
        for (const Aircraft& a : planes) crew += a.Control.Crew;
        // The sum starts at one man per fighter: if 20 bail out, 30 must remain.
        EXPECT_EQ(crew, 50 - bailed) << "each pilot who bailed out left the crew";
    }
}

// Shot down where he sits, the wreck is removed 30 s later: he is put out of it first and stays.
TEST(AirplaneState, AWreckRemovedWithThePlayerInItPutsHimOutFirst) {
    TestWorld w = FlightRange();
    Aircraft a = Parked(w, "FokkerXXI", {60, 0.7f, 0});
    Board(w, a);
    ASSERT_TRUE(a.Control.PlayerInPlane);
    // UpdateHP is deliberately not called here, so the destruction has to come from the aircraft's
    // own frame while he is aboard.
    a.Control.HP = 0.f;
    w.Frames(1);                               // the flight model's update destroys it
    ASSERT_TRUE(a.Control.Destroyed);
    w.Seconds(30.5);
    EXPECT_EQ(w.TryFind("FokkerXXI"), nullptr);
    // This stops the test if he is gone, as the lines below reach through the instance.
    ASSERT_NE(PlayerMotor::Instance, nullptr) << "his body was not removed with the wreck";
    EXPECT_FALSE(PlayerMotor::Instance->Flying);
    // He must hang on no parent any more: a child of the wreck would have been removed along with
    // it.
    EXPECT_EQ(PlayerMotor::Instance->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(PlayerMotor::Instance->GetObject().ActiveInHierarchy());
}

} // namespace
