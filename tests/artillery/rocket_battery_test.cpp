// The rocket battery: the player tilts its rail and turns it by the left stick, reads its heading
// and fires, the fire button and the resting rocket coming back; its crew fires on enemy people
// and riders, never on a ship; and from the first scene he takes the placed battery in GameMain.
#include <gtest/gtest.h>

#include "artillery/CannonControl.h"
#include "artillery/RocketAI.h"
#include "artillery/RocketControl.h"
#include "artillery/RocketProjectile.h"
#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "frame/game_main.h"
#include "frame/walk_to.h"
#include "artillery/gun_line_taps.h"

namespace {

constexpr const char* OpenField = "tests/scenes/artillery/mg_field.json";
constexpr const char* Crewed = "tests/scenes/artillery/battery_field.json";

RocketControl& TakeABattery(TestWorld& w, float heading = 0.f, bool sovietRockets = false) {
    Object& battery = w.Spawn("RocketBattery", {0.f, 0.f, 4.f}, {0.f, heading, 0.f});
    battery.GetComponent<RocketControl>()->UnionHaleType = sovietRockets;
    w.Seconds(1);
    for (int i = 0; i < 40 && !Shown(w, "RocketUI"); ++i) Hold(w, {0.f, 200.f}, 0.25);
    EXPECT_TRUE(Shown(w, "RocketNearUI"));
    ui::Click(w.Find("OperateRocketButton"));
    return *battery.GetComponent<RocketControl>();
}

float Tilt(const RocketControl& b) { return b.BarrelObject->GetTransform().EulerAngles().x; }

TEST(RocketBatteryPlayer, TheRailTiltsTo15EitherSideAndPastThatOnlyBack) {
    auto w = TestWorld::Load(OpenField);
    RocketControl& battery = TakeABattery(w);
    ASSERT_TRUE(battery.PlayerOperating);
    Hold(w, {0.f, 200.f}, 1.0);
    const float low = Tilt(battery);
    EXPECT_GE(low, 15.f);
    EXPECT_LT(low, 16.f);
    Hold(w, {0.f, 200.f}, 0.5);
    EXPECT_NEAR(Tilt(battery), low, 0.01f) << "past 15 the push on does nothing";
    Hold(w, {0.f, -200.f}, 2.0);
    const float high = Tilt(battery);
    EXPECT_LE(high, 345.f);
    EXPECT_GT(high, 344.f);
    Hold(w, {0.f, -200.f}, 0.5);
    EXPECT_NEAR(Tilt(battery), high, 0.01f) << "past 345 the push on does nothing";
    Hold(w, {0.f, 200.f}, 0.25);
    EXPECT_GT(Tilt(battery), high + 3.f);
    const float heading = battery.GetTransform().EulerAngles().y;
    Hold(w, {200.f, 0.f}, 1.0);
    EXPECT_NEAR(battery.GetTransform().EulerAngles().y - heading, 10.f, 1.f) << "ten degrees a second";
}

// The panel reads the heading in whole degrees and names the battery's rocket kind.
TEST(RocketBatteryPlayer, TheDirectionReadsTheHeadingInWholeDegreesBesideTheRocketsLabels) {
    for (const bool soviet : {false, true}) {
        SCOPED_TRACE(soviet);
        auto w = TestWorld::Load(OpenField);
        RocketControl& battery = TakeABattery(w, 89.6f, soviet);
        w.Frames(1);
        EXPECT_NEAR(battery.GetTransform().EulerAngles().y, 89.6f, 0.01f);
        EXPECT_EQ(w.Find("RocketDirection").GetComponent<Text>()->Value, "Direction : 90");
        EXPECT_EQ(Shown(w, "RocketCSAType"), !soviet);
        EXPECT_EQ(Shown(w, "RocketCSAWeight"), !soviet);
        EXPECT_EQ(Shown(w, "RocketUnionType"), soviet);
        EXPECT_EQ(Shown(w, "RocketUnionWeight"), soviet);
    }
}

TEST(RocketBatteryPlayer, HisRocketLeavesTheRestingRocketsPlaceWithA12SecondFuseAndTheButtonIsBackAt4) {
    auto w = TestWorld::Load(OpenField);
    RocketControl& battery = TakeABattery(w);
    const Vector3 rest = battery.RocketPassive->GetTransform().Position();
    ui::Click(w.Find("FireRocketButton"));
    ASSERT_TRUE(battery.Projectile);
    const RocketProjectile& rocket = *battery.Projectile->GetComponent<RocketProjectile>();
    EXPECT_TRUE(rocket.ShotByPlayer);
    EXPECT_NEAR(rocket.FuseTime, 12.f, 0.1f);
    EXPECT_EQ(rocket.ProjectileType, 1);
    EXPECT_NEAR(glm::distance(battery.Projectile->GetTransform().Position(), rest), 0.f, 0.5f);
    EXPECT_FALSE(battery.RocketPassive->ActiveSelf());
    EXPECT_FALSE(battery.PlayerReloaded);
    w.Seconds(3.8);
    EXPECT_FALSE(w.Find("FireRocketButton").ActiveSelf());
    w.Seconds(0.4);
    EXPECT_TRUE(w.Find("FireRocketButton").ActiveSelf());
    EXPECT_TRUE(battery.RocketPassive->ActiveSelf());
    w.Seconds(6);
    EXPECT_TRUE(battery.PlayerReloaded);
}

// --- the crew ------------------------------------------------------------------------------------

struct Shot {
    Object* Target = nullptr;
    RocketProjectile* Rocket = nullptr;
};

// The first rocket the crew fires within the time given, and what it was laid on.
Shot FirstShot(TestWorld& w, RocketControl& battery, double seconds) {
    for (double t = 0.0; t < seconds; t += 1.0 / 30.0) {
        w.Frames(1);
        if (battery.Projectile) return {battery.FromRocketAI->TargetMain.Get(), battery.Projectile->GetComponent<RocketProjectile>()};
    }
    return {};
}

Object& Still(Object& o) {
    if (auto* body = o.GetComponent<Rigidbody>()) body->IsKinematic = true;
    return o;
}

TEST(RocketBatteryCrew, FiresAKindOneRocketOnAnEnemySoldierOrRiderAndTheRestingRocketIsBack4sLater) {
    for (const char* kind : {"SoldierN", "CavalryN"}) {
        SCOPED_TRACE(kind);
        auto w = TestWorld::Load(Crewed);
        RocketControl& battery = *w.Find("MannedBattery").GetComponent<RocketControl>();
        Object& enemy = Still(w.Spawn(kind, {60.f, 0.f, 200.f}));
        Object* expected = std::string(kind) == "CavalryN" ? w.TryFind("CavalryN") : &enemy;
        const Shot shot = FirstShot(w, battery, 80.0);
        ASSERT_TRUE(shot.Rocket) << "no rocket fired";
        EXPECT_EQ(shot.Target, expected);
        EXPECT_EQ(shot.Rocket->ProjectileType, 1);
        EXPECT_FALSE(shot.Rocket->ShotByPlayer);
        EXPECT_NEAR(shot.Rocket->FuseTime, 12.f, 0.1f);
        EXPECT_EQ(battery.Opmode, 1);
        EXPECT_FALSE(battery.RocketPassive->ActiveSelf());
        w.Seconds(3.8);
        EXPECT_FALSE(battery.RocketPassive->ActiveSelf());
        w.Seconds(0.4);
        EXPECT_TRUE(battery.RocketPassive->ActiveSelf()) << "reloaded 4 s after the shot";
    }
}

// The ship is sensed but never classified: a nearest pick drops it, and a random pick that draws it
// fires nothing, even when a gun met in an earlier pass is still noted.
TEST(RocketBatteryCrew, AShipInTheSensorIsNeverFiredOnAndLeavesTheListWhileAnEnemyGunIs) {
    auto w = TestWorld::Load(Crewed);
    RocketControl& battery = *w.Find("MannedBattery").GetComponent<RocketControl>();
    Object& ship = w.Spawn("IroncladFIN", {60.f, 0.f, 300.f});
    Object& gun = w.Spawn("FieldGunLeFH18", {60.f, 0.f, 150.f});
    gun.GetComponent<CannonControl>()->Faction = 2;
    const RocketAI& crew = *battery.FromRocketAI;
    bool listed = false, dropped = false;
    int onGun = 0, onShip = 0;
    Object* last = nullptr;
    for (double t = 0.0; t < 150.0; t += 1.0 / 30.0) {
        w.Frames(1);
        const bool in = std::find(crew.Targets.begin(), crew.Targets.end(), ObjectRef(&ship)) != crew.Targets.end();
        dropped = dropped || (listed && !in);
        listed = listed || in;
        if (battery.Projectile && battery.Projectile.Get() != last) {
            last = battery.Projectile.Get();
            onGun += crew.TargetMain.Get() == &gun ? 1 : 0;
            onShip += crew.TargetMain.Get() == &ship ? 1 : 0;
        }
    }
    EXPECT_TRUE(listed) << "the sensor takes ships";
    EXPECT_TRUE(dropped) << "a nearest pick drops it";
    EXPECT_GE(onGun, 1);
    EXPECT_EQ(onShip, 0);
}

// A living man met in an earlier pass does not make a ship drawn later a target: the target drawn
// is judged itself. Beyond the crew's reach both leave the list at each nearest pick, so each pulse
// lists them afresh, the ship among the entries a random pick draws from.
TEST(RocketBatteryCrew, AShipDrawnAfterALivingManWasExaminedIsNeverTheTarget) {
    auto w = TestWorld::Load(Crewed);
    RocketControl& battery = *w.Find("MannedBattery").GetComponent<RocketControl>();
    RocketAI& crew = *battery.FromRocketAI;
    crew.MaxTargetDistance = 100.f;
    Still(w.Spawn("SoldierN", {60.f, 0.f, 200.f}));
    Object& ship = w.Spawn("IroncladFIN", {60.f, 0.f, 300.f});
    int drawn = 0;
    bool fired = false;                        // a rocket is gone 15 s after its launch, so watch for one
    for (double t = 0.0; t < 200.0; t += 1.0 / 30.0) {
        w.Frames(1);
        drawn += crew.TargetMain.Get() == &ship ? 1 : 0;
        fired = fired || static_cast<bool>(battery.Projectile);
    }
    EXPECT_EQ(drawn, 0) << "frames with the ship as the target";
    EXPECT_TRUE(fired) << "the man is fired on";
}

// --- from the first scene -----------------------------------------------------------------------

TEST(RocketBatteryRoad, InGameMainHeTakesTheGunLinesBatteryFiresAndLeaves) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.StartYear = 1969; gm.UnionFaction = false; });
    w.Seconds(1);
    Object& batteryObject = w.Find("FinnishRocketBattery");
    RocketControl& battery = *batteryObject.GetComponent<RocketControl>();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, batteryObject.GetTransform().Position(), [&] { return Shown(w, "RocketUI"); }));
    ASSERT_TRUE(Shown(w, "RocketNearUI"));
    ui::Click(w.Find("OperateRocketButton"));
    ASSERT_TRUE(battery.PlayerOperating);
    Hold(w, {0.f, -200.f}, 0.5);                       // the rail up a little
    ui::Click(w.Find("FireRocketButton"));
    ASSERT_TRUE(battery.Projectile);
    EXPECT_TRUE(battery.Projectile->GetComponent<RocketProjectile>()->ShotByPlayer);
    w.Seconds(4.2);
    EXPECT_TRUE(w.Find("FireRocketButton").ActiveSelf());
    ui::Click(w.Find("RocketExitButton"));
    EXPECT_FALSE(battery.PlayerOperating);
    EXPECT_TRUE(Shown(w, "RocketNearUI"));
}

} // namespace
