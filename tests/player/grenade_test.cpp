// Grenades thrown by the HUD's throw buttons: the hold charges the throw, the release throws the
// side's grenade 40 degrees above the line of sight and starts the button's cooldown; the blast
// hurts people by their distance from it.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "frame/game_main.h"
#include "artillery/DestructionControl.h"
#include "infantry/HandGrenade.h"
#include "infantry/HumanStats.h"
#include "platform/Object.h"
#include "platform/ui.h"
#include "player/HandGrenadeToolControl.h"
#include "player/PlayerMotor.h"
#include "platform/Rigidbody.h"
#include "vehicles/TankControl.h"

namespace {

// Each side runs in a world of its own, so one cooldown cannot leak into the other. The button is
// looked at half a second before and half a second after its cooldown ends: at 9.5 s and 10.5 s
// for the Soviet throw, at 23.5 s and 24.5 s for the Finnish one.
TEST(Grenades, AHeldThrowLeavesAboveTheSightAndTheButtonReturnsAfterTheSidesCooldown) {
    struct Case {
        bool Soviet;
        const char* Button;
        const char* Thrown;
        double Cooldown;
    };
    for (const Case& c : {Case{true, "GrenadeThrowUnionButton", "RGD33GrenadeRUS", 10}, Case{false, "GrenadeStickFINButton", "StickGrenadeFIN", 24}}) {
        SCOPED_TRACE(c.Button);
        TestWorld w = EnterGameMain([&](GameManager& gm) { gm.UnionFaction = c.Soviet; });
        w.Seconds(1);
        Object& button = w.Find(c.Button);
        ASSERT_TRUE(button.ActiveInHierarchy());
        ui::Press(button);
        w.Seconds(0.6);
        // The charge is read while the button is still held. After 0.6 s it must lie between 0.649
        // and 0.751.
        EXPECT_NEAR(HandGrenadeToolControl::Instance->GrenadeThrowForce, 0.7f, 0.051f);
        ui::Release(button);
        // No frame runs between the release and this read, so the throw has to happen inside the
        // release itself.
        Object* grenade = HandGrenadeToolControl::Instance->Grenade.Get();
        ASSERT_NE(grenade, nullptr);
        EXPECT_EQ(grenade->Name, c.Thrown);
        const Transform& head = PlayerMotor::Instance->Head->GetTransform();
        // Both directions are unit vectors, so their dot product is the cosine of the angle
        // between them. Rounding can push it just past 1, where acos gives NaN, hence the clamp.
        // The factor 57.2958 turns radians into degrees.
        const float degrees = std::acos(std::clamp(glm::dot(head.Forward(), grenade->GetTransform().Forward()), -1.f, 1.f)) * 57.2958f;
        EXPECT_NEAR(degrees, 40.f, 2.f) << "it tumbles 50 degrees a second from the frame it leaves";
        EXPECT_FALSE(button.ActiveSelf());
        w.Seconds(c.Cooldown - 0.5);
        EXPECT_FALSE(button.ActiveSelf());
        w.Seconds(1);
        EXPECT_TRUE(button.ActiveSelf());
    }
}

TEST(Grenades, TheSovietSpecialChargeThrowsNothing) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.UnionFaction = true; });
    w.Seconds(1);
    EXPECT_FALSE(w.Find("GrenadeATSatchelChargeFINButton").ActiveSelf());
    // No Soviet button reaches it; the arm itself is asked.
    HandGrenadeToolControl::Instance->ATGrenadeSpecialButtonUp();
    // The world is new and nothing has been thrown in it, so a null reference here means the call
    // made no grenade.
    EXPECT_EQ(HandGrenadeToolControl::Instance->Grenade.Get(), nullptr);
}

TEST(Grenades, TheBlastHurtsEachSoldierByHisDistance) {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    const Vector3 at = PlayerMotor::PlayerPos + Vector3(40.f, 0.5f, 40.f);
    struct Case {
        float Distance, Loss;
    };
    // A loss of 500 leaves the nearest man at -400, so health is expected to go below zero and not
    // stop there.
    const Case cases[] = {{0.1f, 500.f}, {2.f, 62.5f}, {4.f, 41.67f}};
    std::vector<HumanStats*> sheets;
    for (int i = 0; i < 3; ++i) {
        // The three men stand about 120 degrees apart around the blast, at 0, 2.1 and 4.2 radians,
        // and at its height. Each one's distance is then exactly the radius in the table, and none
        // stands behind another.
        const float a = 2.1f * static_cast<float>(i);
        sheets.push_back(w.Spawn("SoldierS", at + cases[i].Distance * Vector3(std::cos(a), 0.f, std::sin(a))).GetComponent<HumanStats>());
    }
    w.Spawn("HandGrenadeBlast", at);
    w.Frames(3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].Distance);
        EXPECT_NEAR(sheets[i]->Health, 100.f - cases[i].Loss, 0.05f);
    }
}

} // namespace

namespace {

// A spent grenade lying against a tank must not wear it down on every later touch.
TEST(Grenades, OnlyTheContactThatExplodesAGrenadeHarmsTheVehicle) {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    const Vector3 at = PlayerMotor::PlayerPos + Vector3(-40.f, 0.f, 40.f);
    Object& tank = w.Spawn("T26RUS", at);
    TankControl& control = *tank.GetComponent<TankControl>();
    w.Seconds(1);
    // Taken after a second of standing, so that the tank's arrival on the ground is not counted as
    // grenade damage.
    const float before = control.HP;
    Object& grenade = w.Spawn("RGD33GrenadeRUS", at + Vector3(0.f, 3.f, 0.f));
    w.Seconds(1.5);
    ASSERT_TRUE(grenade.GetComponent<HandGrenade>()->Exploded);
    const float after = control.HP;
    // The two bounds allow a loss of 35 to 78 points for the one explosion.
    EXPECT_GE(before - after, 20.f + 15.f);
    EXPECT_LE(before - after, 49.f + 29.f);
    // Lifting the grenade 5 m ends the contact, and the two frames give physics time to notice.
    // Putting it back then makes a new contact, which resting against the hull would not.
    for (int touch = 0; touch < 3; ++touch) {
        grenade.GetComponent<Rigidbody>()->Teleport(at + Vector3(0.f, 5.f, 0.f), Quaternion(1.f, 0.f, 0.f, 0.f));
        w.Frames(2);
        grenade.GetComponent<Rigidbody>()->Teleport(at, Quaternion(1.f, 0.f, 0.f, 0.f));
        w.Frames(2);
    }
    EXPECT_FLOAT_EQ(control.HP, after);
}

} // namespace

namespace {

// A grenade dropped from high up explodes late in its 15 s: what the explosion made still goes
// at its time after the grenade itself is gone.
TEST(Grenades, WhatALateExplosionMadeGoesAtItsTimeAfterTheGrenadeIsGone) {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    const char* const made[] = {"GrenadeFlash", "GrenadeSmoke", "GrenadeFire", "HandGrenadeBlast", "MolotovBlast"};
    for (const char* kind : {"RGD33GrenadeRUS", "Molotov"}) {
        SCOPED_TRACE(kind);
        std::vector<int> before;
        // The scene may hold objects of these names already, so the test compares counts with
        // those before the drop and does not expect zero.
        for (const char* name : made) before.push_back(w.Count(name));
        const Vector3 at = PlayerMotor::PlayerPos + Vector3(30.f, 200.f, 30.f);
        const ObjectRef grenade(&w.Spawn(kind, at));
        HandGrenade& bomb = *grenade->GetComponent<HandGrenade>();
        double fallen = 0.0;
        // The reference turns false once the grenade is destroyed. It must be tested before bomb,
        // a plain reference into that object, is read.
        while (grenade && !bomb.Exploded && fallen < 15.0) {
            w.Seconds(0.25);
            fallen += 0.25;
        }
        ASSERT_TRUE(grenade && bomb.Exploded) << "it reaches the ground in its 15 s";
        EXPECT_GT(fallen, 5.5) << "late enough that its smoke outlasts it";
        // More than 5.5 s of falling plus these 11 s is over 16.5 s, past the grenade's own 15 s,
        // so both it and its effects must be gone.
        w.Seconds(11);
        EXPECT_FALSE(grenade);
        for (std::size_t i = 0; i < std::size(made); ++i) EXPECT_EQ(w.Count(made[i]), before[i]) << made[i];
    }
}

TEST(Grenades, AFireBottleOnACombustibleHouseSetsItAlight) {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    const Vector3 at = PlayerMotor::PlayerPos + Vector3(60.f, 0.f, -20.f);
    Object& house = w.Spawn("HouseDestructible", at);
    w.Frames(2);
    w.Spawn("Molotov", at + Vector3(0.f, 9.f, 0.f));
    // A free fall of 9 m takes about 1.4 s, so two seconds cover the drop and the impact.
    w.Seconds(2);
    EXPECT_TRUE(house.GetComponent<DestructionControl>()->FireStarted);
}

} // namespace
