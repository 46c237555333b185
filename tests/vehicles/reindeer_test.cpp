// Reindeer on open ground round the player: the square in which the brain counts him near, the
// walk up to him, two shots, the meat, health and warmth a dead one gives, the corpse that stays
// while seen, and the switch that puts far reindeer out.
#include <gtest/gtest.h>

#include <cmath>

#include "camp/ResManager.h"
#include "platform/CapsuleCollider.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "support/TestWorld.h"
#include "vehicles/ReindeerAI.h"
#include "vehicles/ReindeerCTRL.h"
#include "vehicles/ReindeerControl.h"
#include "vehicles/ReindeerMotor.h"

namespace {

TestWorld Ground() {
    TestWorld w = TestWorld::Load("tests/scenes/vehicles/animals.json");
    w.Frames(1);
    return w;
}

struct Deer {
    Object& Root;
    Object& Body;
    ReindeerControl& Sheet;
    ReindeerAI& Brain;
    ReindeerMotor& Motor;
    ReindeerCTRL& Switch;
};

Deer Bring(TestWorld& w, Vector3 at, float yaw = 0.f) {
    Object& root = w.Spawn("Reindeer", at, {0.f, yaw, 0.f});
    w.Frames(1);
    Object& body = *root.GetTransform().Children().front();
    return {root, body, *body.GetComponent<ReindeerControl>(), *body.GetComponent<ReindeerAI>(),
            *body.GetComponent<ReindeerMotor>(), *root.GetComponent<ReindeerCTRL>()};
}

float Flat(const Object& o) {
    const Vector3 d = o.GetTransform().Position() - PlayerMotor::PlayerPos;
    return std::hypot(d.x, d.z);
}

// A rifle bullet from 3 m off, flying at the body's middle as a shot does.
void Shoot(TestWorld& w, const Object& target) {
    const Vector3 aim = target.GetTransform().Position() + Vector3(0.f, 0.75f, 0.f);
    Object& bullet = w.Spawn("MusketProjectile", aim + Vector3(-3.f, 0.f, 0.f));
    bullet.SetActive(true);   // the pool's bullet rests inactive until a shooter takes it, as here
    bullet.GetComponent<Rigidbody>()->SetVelocity({300.f, 0.f, 0.f});
    w.Seconds(0.1);
}

// Wild or harnessed, a reindeer settles with its hooves on the ground, and a shot at the middle
// of its body is a hit.
TEST(Reindeer, ItStandsOnItsHoovesAndItsBodyTakesTheShot) {
    for (const char* kind : {"Reindeer", "ReindeerTransport"}) {
        SCOPED_TRACE(kind);
        TestWorld w = Ground();
        Object& root = w.Spawn(kind, {12.f, 0.3f, 20.f});
        w.Seconds(3);
        Object& body = *root.GetTransform().Children().front();
        EXPECT_NEAR(body.GetTransform().Position().y, 0.f, 0.05f) << "the hooves are on the ground";
        ReindeerControl& sheet = *body.GetComponent<ReindeerControl>();
        const float hp = sheet.HP;
        Shoot(w, body);
        EXPECT_FLOAT_EQ(sheet.HP, hp - 50.f);
    }
}

TEST(Reindeer, TheBrainCountsHimNearOnlyInsideTheSquareOfEightMetres) {
    struct Case {
        float Dx, Dz;
        bool Near;
    };
    for (const Case& c : {Case{7.9f, -7.9f, true}, Case{8.f, 0.f, false}, Case{0.f, -8.f, false}, Case{-7.5f, 7.5f, true}}) {
        SCOPED_TRACE(testing::Message() << c.Dx << ", " << c.Dz);
        TestWorld w = Ground();
        Deer d = Bring(w, {c.Dx, 0.f, c.Dz});
        w.Seconds(2.05);
        EXPECT_EQ(d.Brain.PlayerNear, c.Near);
    }
}

// A new one stands; with him near it comes up to him, stops short of 4 m and, now and then,
// wanders off to come back again.
TEST(Reindeer, NearHimItWalksUpStopsWithinFourMetresAndNowAndThenWandersOff) {
    TestWorld w = Ground();
    Deer d = Bring(w, {6.f, 0.05f, 5.f});
    w.Seconds(1.9);
    EXPECT_NEAR(Flat(d.Body), std::hypot(6.f, 5.f), 0.1f) << "a new reindeer stands";
    bool cameUp = false, wandered = false;
    int arrivals = 0;
    float prev = Flat(d.Body);
    for (int i = 0; i < 1200; ++i) {
        const int before = d.Motor.Opmode;
        w.Seconds(0.05);
        const float now = Flat(d.Body);
        if (d.Motor.Opmode == 1) cameUp = true;
        if (before == 1 && d.Motor.Opmode == 0) wandered = true;
        if (before == 1 && d.Motor.Opmode == 1 && prev > 4.2f && now <= 4.2f) {
            ++arrivals;
            EXPECT_GT(now, 3.6f) << "it stops at 4 m, not on him";
        }
        prev = now;
    }
    EXPECT_TRUE(cameUp);
    EXPECT_TRUE(wandered);
    EXPECT_GT(arrivals, 0);
}

TEST(Reindeer, OneShotLeavesItThirtyFiveToFiftyAndTheSecondKillsItOnItsSide) {
    TestWorld w = Ground();
    for (float x : {20.f, 30.f, 40.f}) {
        Deer d = Bring(w, {x, 0.05f, 30.f});
        EXPECT_GE(d.Sheet.HP, 85.f);
        Shoot(w, d.Body);
        EXPECT_GE(d.Sheet.HP, 35.f);
        EXPECT_LE(d.Sheet.HP, 50.f);
        EXPECT_FALSE(d.Sheet.Dead);
        Shoot(w, d.Body);
        EXPECT_TRUE(d.Sheet.Dead);
        EXPECT_EQ(d.Body.Tag, "Corpse");
        EXPECT_NEAR(d.Body.GetTransform().EulerAngles().z, 270.f, 0.5f);
        EXPECT_FALSE(d.Body.GetComponent<CapsuleCollider>()->Enabled());
        EXPECT_FALSE(d.Body.GetComponent<SphereCollider>()->Enabled());
        EXPECT_FALSE(d.Brain.Enabled());
    }
}

// Standing 2 m from a dead one he gets its meat at the next check, not at once, and only once;
// the meat heals him up to 60 health by 20 and warms him by a quarter, within 0.25 to 1.
TEST(Reindeer, AtADeadOneHeGetsItsMeatOnceAtTheNextCheckWithHealthAndWarmth) {
    struct Case {
        int Health, HealthAfter;
        float Warmth, WarmthAfter;
    };
    for (const Case& c : {Case{60, 80, 0.1f, 0.35f}, Case{70, 70, 0.9f, 1.f}}) {
        SCOPED_TRACE(c.Health);
        TestWorld w = Ground();
        Deer d = Bring(w, {2.f, 0.05f, 0.f});
        PlayerStats::Instance->Health = c.Health;
        PlayerMotor::Instance->PlayerTemperatureFactor = c.Warmth;
        const int meat = d.Sheet.Meat;
        EXPECT_GE(meat, 3);
        EXPECT_LE(meat, 5);
        w.Seconds(1);
        d.Sheet.ReindeerDeath();
        w.Seconds(4.5);
        EXPECT_EQ(ResManager::Instance->Meat, 0.f) << "not at once";
        w.Seconds(1);
        EXPECT_EQ(ResManager::Instance->Meat, static_cast<float>(meat));
        EXPECT_EQ(w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value, "Meat: " + std::to_string(meat));
        EXPECT_EQ(PlayerStats::Instance->Health, c.HealthAfter);
        EXPECT_FLOAT_EQ(PlayerMotor::Instance->PlayerTemperatureFactor, c.WarmthAfter);
        EXPECT_EQ(w.Count("Reindeer"), 0) << "the switch goes with the meat";
        w.Seconds(12);
        EXPECT_EQ(ResManager::Instance->Meat, static_cast<float>(meat)) << "once";
    }
}

// 45 to 59 s after its death an unseen corpse goes; one in the camera's view stays another while.
TEST(Reindeer, ACorpseInViewStaysAnotherWhileAndAnUnseenOneGoesInFortyFiveToFiftyNineSeconds) {
    TestWorld w = Ground();
    Deer seen = Bring(w, {0.f, 0.05f, 40.f});
    Deer unseen = Bring(w, {0.f, 0.05f, -80.f});
    const ObjectRef seenBody(&seen.Body), unseenBody(&unseen.Body);
    seen.Sheet.ReindeerDeath();
    unseen.Sheet.ReindeerDeath();
    w.Seconds(44.5);
    EXPECT_TRUE(unseenBody.Get());
    w.Seconds(15);
    EXPECT_FALSE(unseenBody.Get());
    EXPECT_TRUE(seenBody.Get()) << "in view when its time came";
}

TEST(Reindeer, BeyondFiveHundredMetresItIsSwitchedOffAndBackOnWithin) {
    TestWorld w = Ground();
    Deer d = Bring(w, {0.f, 0.05f, 520.f});
    w.Seconds(6.1);
    EXPECT_TRUE(d.Switch.Disabled);
    EXPECT_FALSE(d.Body.ActiveSelf());
    EXPECT_TRUE(d.Root.ActiveSelf()) << "the switch stays on";
    PlayerMotor::Instance->GetTransform().SetPosition({0.f, 1.f, 30.f});
    w.Seconds(6);
    EXPECT_FALSE(d.Switch.Disabled);
    EXPECT_TRUE(d.Body.ActiveSelf());
}

} // namespace
