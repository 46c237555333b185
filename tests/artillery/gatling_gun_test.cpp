// The machine gun: the player lays it by the left stick, fires by holding the button, moves it and
// places it; its gunner engages enemies inside his cone in bursts, on the ground, on a vehicle and
// in a turret; and from the first scene he takes the placed gun in GameMain.
#include <gtest/gtest.h>

#include <set>

#include "artillery/GatlingGunAI.h"
#include "artillery/GatlingGunControl.h"
#include "frame/GameManager.h"
#include "frame/RotatorGeneric.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/TankMotor.h"
#include "frame/game_main.h"
#include "frame/walk_to.h"
#include "artillery/gun_line_taps.h"

namespace {

constexpr const char* OpenField = "tests/scenes/artillery/mg_field.json";
constexpr const char* Gunners = "tests/scenes/artillery/mg_gunners.json";

// He walks ahead until the machine gun's panel comes up, at most ten seconds.
void WalkUp(TestWorld& w) {
    // The push is given in quarter seconds so that the panel is looked at between them, and he
    // stops soon after it appears instead of walking on for the full ten seconds.
    for (int i = 0; i < 40 && !Shown(w, "GatlingGunUI"); ++i) Hold(w, {0.f, 200.f}, 0.25);
}

// A gun 3 m ahead of him, its barrel resting away from him; he walks up and takes it.
GatlingGunControl& TakeAGun(TestWorld& w, const char* kind, int faction = 1) {
    // The carriage is turned by 180 and the barrel rests at 180 on it; together they make a full
    // turn, which points the barrel along +z, the way he is walking.
    Object& gun = w.Spawn(kind, {0.f, 0.f, 3.f}, {0.f, 180.f, 0.f});
    gun.GetComponent<GatlingGunControl>()->Faction = faction;
    w.Seconds(1);
    WalkUp(w);
    // A plain expectation, because the fatal kind can only be used in functions that return void
    // and this one returns the gun.
    EXPECT_TRUE(Shown(w, "GatlingGunNearUI"));
    ui::Click(w.Find("UseGatlingGunButton"));
    return *gun.GetComponent<GatlingGunControl>();
}

// These angles run from 0 to 360, so a barrel raised ten degrees above level reads 350 and not
// -10. Swing and pitch are measured against their parents, while the heading is the carriage's own
// in the world.
float Swing(const GatlingGunControl& gun) { return gun.BarrelHorizAimObject->GetTransform().LocalEulerAngles().y; }
float Pitch(const GatlingGunControl& gun) { return gun.BarrelObject->GetTransform().LocalEulerAngles().x; }
float Heading(const GatlingGunControl& gun) { return gun.GetTransform().EulerAngles().y; }

// The bullets the gun fires while time passes, told apart by the gun's last-fired reference.
int BulletsOver(TestWorld& w, GatlingGunControl& gun, double seconds) {
    std::set<Object*> bullets;
    // The bullet fired before the call may still be referenced by the gun and must not be counted
    // again.
    const Object* before = gun.Projectile.Get();
    // At 30 frames a second 1.1 s gives 33 frames and one more, and 0.15 s gives 4 and one more,
    // about 0.17 s in all. Looking after each frame catches each bullet as long as the gun fires
    // no more than one in a frame.
    for (int frame = 0; frame < static_cast<int>(seconds * 30.0) + 1; ++frame) {
        w.Frames(1);
        if (Object* b = gun.Projectile.Get(); b && b != before) bullets.insert(b);
    }
    return static_cast<int>(bullets.size());
}

TEST(GatlingGunPlayer, TheBarrelSwingsFifteenDegreesThenTheCarriageTurnsFourASecondOrEightOnSkis) {
    struct Case {
        const char* Kind;
        float CarriageRate;
    };
    for (const Case& c : {Case{"MaximMG", 4.f}, Case{"MaximMGSki", 8.f}}) {
        SCOPED_TRACE(c.Kind);
        auto w = TestWorld::Load(OpenField);
        GatlingGunControl& gun = TakeAGun(w, c.Kind);
        ASSERT_TRUE(gun.PlayerOperating);
        ASSERT_NEAR(Swing(gun), 180.f, 0.1f);
        // Ten degrees in half a second make 20 a second, or about 0.67 in one frame; the margin of
        // 0.8 is therefore a little more than a frame's movement.
        Hold(w, {-200.f, 0.f}, 0.5);                   // left: the barrel swings to 170
        EXPECT_NEAR(Swing(gun), 170.f, 0.8f);
        EXPECT_NEAR(Heading(gun), 180.f, 0.01f) << "the carriage stands";
        Hold(w, {200.f, 0.f}, 0.25);                   // right: it swings back
        EXPECT_NEAR(Swing(gun), 175.f, 0.8f);
        EXPECT_NEAR(Heading(gun), 180.f, 0.01f);
        // From 175 it needs half a second to come down to 165, so 0.6 s is enough to run into the
        // stop.
        Hold(w, {-200.f, 0.f}, 0.6);                   // to the stop at 165
        // The angle is read instead of assumed, since the barrel moves in whole frame steps and
        // may come to rest slightly past 165. The checks that follow compare with this reading.
        const float stop = Swing(gun);
        EXPECT_LE(stop, 165.f);
        const float before = Heading(gun);
        Hold(w, {-200.f, 0.f}, 1.0);                   // held left at the stop: the carriage turns
        EXPECT_NEAR(Swing(gun), stop, 0.01f);
        // Turning left lowers the heading, from 180 to about 176 or 172 in the second, so the
        // difference is positive and does not cross zero.
        EXPECT_NEAR(before - Heading(gun), c.CarriageRate, 0.6f);
        if (!gun.SkiType) EXPECT_TRUE(gun.RefRotatorGenericWheelL->RotationOn) << "the wheels turn with the carriage";
        Hold(w, {200.f, 0.f}, 0.25);                   // right again: the barrel swings
        EXPECT_GT(Swing(gun), stop + 3.f);
        if (!gun.SkiType) EXPECT_FALSE(gun.RefRotatorGenericWheelL->RotationOn);
    }
}

TEST(GatlingGunPlayer, TheBarrelPitchesTenDegreesEitherSideAndPastThatOnlyBack) {
    auto w = TestWorld::Load(OpenField);
    GatlingGunControl& gun = TakeAGun(w, "MaximMG");
    Hold(w, {0.f, 200.f}, 0.25);                       // from level at 5: free either way
    EXPECT_NEAR(Pitch(gun), 5.f, 0.8f);
    // Another half second would bring it from 5 to 15, but it stops at the first frame that
    // reaches 10. A frame moves it by about 0.67, which is why it must stay under 11.
    Hold(w, {0.f, 200.f}, 0.5);
    const float low = Pitch(gun);
    EXPECT_GE(low, 10.f);
    EXPECT_LT(low, 11.f);
    Hold(w, {0.f, 200.f}, 0.5);
    EXPECT_NEAR(Pitch(gun), low, 0.01f) << "past 10 the push on does nothing";
    Hold(w, {0.f, -200.f}, 0.25);
    EXPECT_LT(Pitch(gun), low - 3.f) << "the push back acts";
    // From about 5 the way to ten above level is some 15 degrees, and 1.5 s could cover 30, so the
    // barrel is sure to meet its upper stop.
    Hold(w, {0.f, -200.f}, 1.5);
    const float high = Pitch(gun);
    EXPECT_LE(high, 350.f);
    EXPECT_GT(high, 349.f);
    Hold(w, {0.f, -200.f}, 0.5);
    EXPECT_NEAR(Pitch(gun), high, 0.01f) << "past 350 the push on does nothing";
    Hold(w, {0.f, 200.f}, 0.25);
    EXPECT_GT(Pitch(gun), high + 3.f);
}

TEST(GatlingGunPlayer, HoldingFireGivesFourBulletsASecondOnTheSidesLayerAndNeverRunsDry) {
    struct Case {
        int Faction, Layer;
    };
    // Side 1 has a layer to itself, and side 3 shares the layer of side 2.
    for (const Case& c : {Case{1, 17}, Case{2, 18}, Case{3, 18}}) {
        SCOPED_TRACE(c.Faction);
        auto w = TestWorld::Load(OpenField);
        GatlingGunControl& gun = TakeAGun(w, "MaximMG", c.Faction);
        Object& fire = w.Find("GatlingFireButton");
        ui::Press(fire);
        EXPECT_EQ(BulletsOver(w, gun, 1.1), 4);
        EXPECT_TRUE(gun.FireParticles->ActiveSelf());
        ui::Release(fire);
        EXPECT_FALSE(gun.FireParticles->ActiveSelf());
        ASSERT_TRUE(gun.Projectile);
        EXPECT_EQ(gun.Projectile->Layer(), c.Layer);
        EXPECT_EQ(BulletsOver(w, gun, 1.0), 0) << "released, it stops";
        ui::Press(fire);
        // The button is down for five frames, about 0.17 s, which keeps the press just under the
        // 0.2 s needed for a first bullet.
        const int quick = BulletsOver(w, gun, 0.15);
        ui::Release(fire);
        // He has let go, but the gun is watched for another second, so that a bullet still pending
        // from the press would be counted.
        EXPECT_EQ(quick + BulletsOver(w, gun, 1.0), 0) << "released within 0.2 s, no bullet";
        EXPECT_EQ(gun.Ammunition, 60);
    }
}

// Moved, the gun rides 2 m ahead of him until he places it; then it stays where it was set down.
TEST(GatlingGunPlayer, MovedItRidesTwoMetresAheadUntilThePlaceButtonSetsItDown) {
    auto w = TestWorld::Load(OpenField);
    GatlingGunControl& gun = TakeAGun(w, "MaximMG");
    // He has to leave the gun first: the panel with the move button is expected only once he no
    // longer works it.
    ui::Click(w.Find("GatlingGunExitButton"));
    ASSERT_TRUE(Shown(w, "GatlingGunNearUI"));
    ui::Click(w.Find("MoveGatlingGunButton"));
    EXPECT_TRUE(gun.PlayerMoving);
    Hold(w, {200.f, 0.f}, 1.0);                        // he turns right
    Hold(w, {0.f, 200.f}, 2.0);                        // and walks on
    const Transform& player = PlayerMotor::Player->GetTransform();
    // Worked out from where he stands after the walk and compared in x and z alone, because the
    // height of the gun follows the ground and not him.
    const Vector3 ahead = player.Position() + 2.f * player.Forward();
    EXPECT_NEAR(gun.GetTransform().Position().x, ahead.x, 0.3f);
    EXPECT_NEAR(gun.GetTransform().Position().z, ahead.z, 0.3f);
    EXPECT_NEAR(Heading(gun), PlayerMotor::RotationY, 1.f);
    ASSERT_TRUE(Shown(w, "PlaceGatlingGunButton"));
    ui::Click(w.Find("PlaceGatlingGunButton"));
    EXPECT_FALSE(gun.PlayerMoving);
    const Vector3 placed = gun.GetTransform().Position();
    Hold(w, {0.f, -200.f}, 1.0);                       // he steps back; the gun stays
    Hold(w, {200.f, 0.f}, 1.0);
    EXPECT_NEAR(glm::distance(gun.GetTransform().Position(), placed), 0.f, 0.01f);
}

// --- the gunner ---------------------------------------------------------------------------------

// He stands where he is put.
Object& EnemyAt(TestWorld& w, Vector3 at) {
    Object& man = w.Spawn("SoldierN", at);
    man.GetComponent<Rigidbody>()->IsKinematic = true;
    return man;
}

// Zero degrees is +z and the angle grows towards +x: 90 degrees and 50 m give a point 50 m along
// +x, and 270 gives one along -x.
Vector3 Bearing(Vector3 from, float degrees, float metres) {
    const float r = glm::radians(degrees);
    return from + metres * Vector3(std::sin(r), 0.f, std::cos(r));
}

// Seconds until the gun opens fire, or -1 within the time given.
double FiresWithin(TestWorld& w, const GatlingGunControl& gun, double seconds) {
    // The particles are looked at before each step, so a gun that is already firing gives 0.
    // Callers must test for >= 0, since 0 is a success and only -1 means it stayed silent.
    for (double t = 0.0; t < seconds; t += 1.0 / 30.0) {
        if (gun.FireParticles->ActiveSelf()) return t;
        w.Frames(1);
    }
    return -1.0;
}

TEST(GatlingGunner, AnEnemyAt44DegreesFromTheRestIsEngagedAt45Not) {
    // One degree separates the pairs, and both signs are tried, so the limit is shown to be
    // exclusive at 45 and equal on either side of the rest direction.
    for (const auto& [degrees, engaged] : {std::pair{44.f, true}, std::pair{-44.f, true}, std::pair{45.f, false}, std::pair{-45.f, false}}) {
        SCOPED_TRACE(degrees);
        auto w = TestWorld::Load(Gunners);
        GatlingGunControl& gun = *w.Find("MannedGun").GetComponent<GatlingGunControl>();
        Object& enemy = EnemyAt(w, Bearing(gun.GetTransform().Position(), degrees, 60.f));
        const double opened = FiresWithin(w, gun, 4.0);
        EXPECT_EQ(opened >= 0.0, engaged);
        if (engaged) EXPECT_EQ(gun.RefGatlingGunAI->TargetMain.Get(), &enemy);
        else EXPECT_EQ(gun.RefGatlingGunAI->Targets.size(), 1u) << "listed, he stays listed";
    }
}

TEST(GatlingGunner, ABurstLasts1_5To3SecondsAndEndsWithTheBarrelLevel) {
    auto w = TestWorld::Load(Gunners);
    GatlingGunControl& gun = *w.Find("MannedGun").GetComponent<GatlingGunControl>();
    EnemyAt(w, Bearing(gun.GetTransform().Position(), 10.f, 60.f));
    ASSERT_GE(FiresWithin(w, gun, 4.0), 0.0);
    bool aimed = false;
    double burst = 0.0;
    // The length is counted in frames from the one in which fire was first seen. The cap of 5 s
    // ends the loop if the gun never stops, and the bounds below then fail.
    for (; gun.FireParticles->ActiveSelf() && burst < 5.0; burst += 1.0 / 30.0) {
        w.Frames(1);
        aimed = aimed || Pitch(gun) != 0.f;
    }
    // The bounds are 0.05 s wider than the burst on each side, one and a half frames, because the
    // count can only move in steps of 1/30 s.
    EXPECT_GE(burst, 1.45);
    EXPECT_LE(burst, 3.05);
    // Compared exactly, so the barrel must be put back to zero at the end of the burst and not
    // merely brought near it.
    EXPECT_EQ(gun.BarrelObject->GetTransform().LocalEulerAngles(), Vector3(0.f)) << "levelled after the burst";
    EXPECT_TRUE(gun.RefGatlingGunAI->Targets.empty()) << "the burst empties the list";
}

TEST(GatlingGunner, AnEnemyOutsideTheConeStaysListedUntilOneInsideIsChosen) {
    auto w = TestWorld::Load(Gunners);
    GatlingGunControl& gun = *w.Find("MannedGun").GetComponent<GatlingGunControl>();
    GatlingGunAI& ai = *gun.RefGatlingGunAI;
    Object& wide = EnemyAt(w, Bearing(gun.GetTransform().Position(), 90.f, 50.f));
    w.Seconds(3.2);
    ASSERT_EQ(ai.Targets.size(), 1u);
    EXPECT_EQ(ai.Targets[0].Get(), &wide);
    EXPECT_FALSE(gun.FireParticles->ActiveSelf());
    // This man is farther off, at 80 m against 50 m, and is chosen all the same, so lying inside
    // the cone matters more than being near.
    Object& ahead = EnemyAt(w, Bearing(gun.GetTransform().Position(), 0.f, 80.f));
    ASSERT_GE(FiresWithin(w, gun, 4.0), 0.0);
    EXPECT_EQ(ai.TargetMain.Get(), &ahead);
    // The list is emptied when the target is taken, so the man at 90 degrees is gone from it too
    // and would have to be sensed anew.
    EXPECT_TRUE(ai.Targets.empty());
}

TEST(GatlingGunner, RidersAreNeverListedAndAGunWithoutAGunnerNeverSenses) {
    auto w = TestWorld::Load(Gunners);
    GatlingGunControl& manned = *w.Find("MannedGun").GetComponent<GatlingGunControl>();
    GatlingGunControl& empty = *w.Find("EmptyGun").GetComponent<GatlingGunControl>();
    // The rider stands straight ahead at 40 m, where a man on foot would be engaged; what keeps
    // him off the list is his kind and not his place.
    w.Spawn("CavalryN", Bearing(manned.GetTransform().Position(), 0.f, 40.f));
    EnemyAt(w, Bearing(empty.GetTransform().Position(), 270.f, 30.f));
    bool emptySensed = false;
    // Looked at in each of the 120 frames, because a detection that switches on only briefly would
    // be missed by a single look at the end.
    for (int frame = 0; frame < 4 * 30; ++frame, w.Frames(1)) emptySensed = emptySensed || empty.RefGatlingGunAI->Detection->ActiveSelf();
    EXPECT_TRUE(manned.RefGatlingGunAI->Targets.empty());
    EXPECT_FALSE(manned.FireParticles->ActiveSelf());
    EXPECT_FALSE(emptySensed);
    EXPECT_EQ(empty.FrameCounter, 0);
    EXPECT_TRUE(empty.RefGatlingGunAI->Targets.empty());
}

// The hull gun fires along the vehicle, the front turret gun along its turret, the rear one back.
TEST(GatlingGunner, OnAVehicleTheGunsFireAlongTheirMountsInShorterBursts) {
    struct Case {
        float Bearing;
        const char* Firing;
    };
    // Each enemy stands 10 degrees off the axis of one turret gun: 170 is 10 from straight back.
    // That puts him well inside the cone of one gun and far outside the other's.
    for (const Case& c : {Case{10.f, "FrontTurretGun"}, Case{170.f, "RearTurretGun"}}) {
        SCOPED_TRACE(c.Bearing);
        auto w = TestWorld::Load(Gunners);
        Object& tank = w.Find("Tank");
        EnemyAt(w, Bearing(tank.GetTransform().Position(), c.Bearing, 60.f));
        GatlingGunControl& firing = *w.Find(c.Firing).GetComponent<GatlingGunControl>();
        ASSERT_GE(FiresWithin(w, firing, 4.0), 0.0);
        double burst = 0.0;
        for (; firing.FireParticles->ActiveSelf() && burst < 4.0; burst += 1.0 / 30.0) w.Frames(1);
        // One to two seconds with the same small margin, against 1.5 to 3 for the gun on the
        // ground.
        EXPECT_GE(burst, 0.95);
        EXPECT_LE(burst, 2.05);
        for (const char* other : {"FrontTurretGun", "RearTurretGun"}) {
            // Made a string so that the names are compared by their text; comparing the two
            // pointers would only tell whether they share an address.
            if (std::string(other) == c.Firing) continue;
            EXPECT_EQ(w.Find(other).GetComponent<GatlingGunControl>()->RefGatlingGunAI->TargetMain.Get(), nullptr) << other;
        }
    }
}

// While he drives the vehicle its gun senses nothing and fires at nothing.
TEST(GatlingGunner, AMountedGunFiresNothingWhileThePlayerDrivesItsVehicle) {
    auto w = TestWorld::Load("tests/scenes/artillery/mg_drive.json");
    w.Seconds(1);
    Object& tank = w.Find("Tank");
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    // Short pushes with a pause after each, half a second together, so he gets up to 20 s to reach
    // the tank and the panel is looked at between pushes.
    for (int i = 0; i < 40 && !w.Find("NearTankUI").ActiveSelf(); ++i) {
        w.HoldStick(stick, {0.f, 100.f}, 0.2);
        w.Seconds(0.3);
    }
    w.Seconds(2.1);
    ASSERT_TRUE(w.Find("NearTankUI").ActiveSelf());
    ui::Click(w.Find("EnterTankButton"));
    ASSERT_TRUE(tank.GetComponent<TankMotor>()->PlayerDriving);
    GatlingGunControl& gun = *w.Find("TurretGun").GetComponent<GatlingGunControl>();
    // Put there only after he has taken the wheel, so the gun has no chance to pick up the enemy
    // while the vehicle is still undriven.
    EnemyAt(w, Bearing(tank.GetTransform().Position(), 0.f, 60.f));
    bool sensed = false;
    // Seven seconds is well beyond the four within which the guns in the tests above open fire, so
    // the silence is not just a check that has yet to come.
    for (int frame = 0; frame < 7 * 30; ++frame, w.Frames(1)) sensed = sensed || gun.RefGatlingGunAI->Detection->ActiveSelf();
    EXPECT_FALSE(sensed);
    EXPECT_FALSE(gun.FireParticles->ActiveSelf());
    EXPECT_EQ(gun.RefGatlingGunAI->TargetMain.Get(), nullptr);
}

// --- from the first scene -----------------------------------------------------------------------

TEST(GatlingGunRoad, InGameMainHeTakesThePlacedGunFiresMovesAndPlacesItAndLeaves) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.StartYear = 1969; gm.UnionFaction = false; });
    w.Seconds(1);
    Object& gunObject = w.Find("PostMachineGun");
    GatlingGunControl& gun = *gunObject.GetComponent<GatlingGunControl>();
    // West of the quarter first, then south behind it.
    const Vector3 west = PlayerMotor::Player->GetTransform().Position() + Vector3(-12.f, 0.f, 0.f);
    // A fatal failure inside the walk only leaves that helper; the wrapper ends the test here too,
    // so the later steps do not run from the wrong place.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, west, [&] { return walk_to::Level(walk_to::PlayerAt(), west) < 1.5f; }));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, gunObject.GetTransform().Position(), [&] { return Shown(w, "GatlingGunUI"); }));
    ASSERT_TRUE(Shown(w, "GatlingGunNearUI"));
    ui::Click(w.Find("UseGatlingGunButton"));
    ASSERT_TRUE(gun.PlayerOperating);
    Object& fire = w.Find("GatlingFireButton");
    ui::Press(fire);
    EXPECT_EQ(BulletsOver(w, gun, 1.1), 4);
    ui::Release(fire);
    ui::Click(w.Find("GatlingGunExitButton"));
    EXPECT_FALSE(gun.PlayerOperating);
    ui::Click(w.Find("MoveGatlingGunButton"));
    Hold(w, {0.f, 200.f}, 1.5);
    const Transform& player = PlayerMotor::Player->GetTransform();
    const Vector3 ahead = player.Position() + 2.f * player.Forward();
    // Measured on the level, since the ground under the gun need not be as high as the ground
    // under him.
    EXPECT_NEAR(walk_to::Level(gun.GetTransform().Position(), ahead), 0.f, 0.3f);
    ui::Click(w.Find("PlaceGatlingGunButton"));
    const Vector3 placed = gun.GetTransform().Position();
    Hold(w, {0.f, -200.f}, 2.0);
    EXPECT_NEAR(glm::distance(gun.GetTransform().Position(), placed), 0.f, 0.01f) << "placed, it stays";
}

} // namespace
