// A warship's brain on open water and in narrow waters: whom it takes for its ship target and when
// it lets the target go, and the helm its bow feelers give it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "naval/IroncladAI.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* OpenWater = "tests/scenes/naval/open_water.json";

IroncladControl& Ship(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<IroncladControl>(); }
IroncladAI& Brain(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<IroncladAI>(); }

// Hit until she is a wreck, as a mine or a ram does it.
void Sink(IroncladControl& ship) {
    ship.HP = 0.f;
    ship.UpdateHP();
}

bool Listed(const IroncladAI& ai, const Object& ship) {
    return std::any_of(ai.EnemyShipsNear.begin(), ai.EnemyShipsNear.end(), [&](const ObjectRef& r) { return r.Get() == &ship; });
}

TEST(ShipBrain, HerSensorListsEnemyShipsAndBargesButNotFriends) {
    TestWorld w = TestWorld::Load(OpenWater);
    w.Seconds(0.5);
    const IroncladAI& hunter = Brain(w, "Hunter");
    EXPECT_TRUE(Listed(hunter, w.Find("Near"))) << "250 m off";
    EXPECT_TRUE(Listed(hunter, w.Find("Barge"))) << "an enemy mortar barge is a target too";
    EXPECT_FALSE(Listed(hunter, w.Find("Middle"))) << "beyond the sensor";
    EXPECT_FALSE(Listed(Brain(w, "Near"), w.Find("Middle"))) << "a ship of her own side";
    ASSERT_FALSE(hunter.EnemyShipsNear.empty());
    EXPECT_EQ(hunter.TargetMain.Get(), hunter.EnemyShipsNear.front().Get()) << "chosen as she was seen";
}

// The first entry within 800 m and afloat is the target, not the nearest; those before it that are
// out of range leave the list, those after it are not looked at.
TEST(ShipBrain, TheFirstShipInRangeIsTheTargetAndTheWalkStopsThere) {
    TestWorld w = TestWorld::Load(OpenWater);
    w.Seconds(0.5);
    IroncladAI& hunter = Brain(w, "Hunter");
    Object &far = w.Find("Far"), &middle = w.Find("Middle"), &near = w.Find("Near");
    hunter.EnemyShipsNear = {&far, &middle, &near};
    hunter.TargetMain = nullptr;
    w.Seconds(4.1);
    EXPECT_EQ(hunter.TargetMain.Get(), &middle);
    EXPECT_NEAR(hunter.TargetMainDistanceSqr, 500.f * 500.f, 2000.f);
    EXPECT_EQ(hunter.EnemyShipsNear, (std::vector<ObjectRef>{&middle, &near})) << "900 m dropped, 250 m unexamined";
}

TEST(ShipBrain, ASunkTargetIsLetGoWithinFourSecondsListOrNoList) {
    struct Case {
        const char* Name;
        bool SailsOutOfRangeFirst;
    };
    for (const Case c : {Case{"sunk in range", false}, Case{"sunk after sailing beyond 800 m", true}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(OpenWater);
        w.Seconds(0.5);
        IroncladAI& hunter = Brain(w, "Hunter");
        IroncladControl& middle = Ship(w, "Middle");
        hunter.EnemyShipsNear = {&middle.GetObject()};
        w.Seconds(4.1);
        ASSERT_EQ(hunter.TargetMain.Get(), &middle.GetObject());
        if (c.SailsOutOfRangeFirst) {
            middle.BoatRigidbody->Teleport(hunter.GetTransform().Position() + Vector3(0.f, 0.f, 1000.f), middle.GetTransform().Rotation());
            w.Seconds(4.1);
            EXPECT_TRUE(hunter.EnemyShipsNear.empty()) << "dropped from the list";
            EXPECT_EQ(hunter.TargetMain.Get(), &middle.GetObject()) << "but still the target while no other ship qualifies";
        }
        Sink(middle);
        w.Seconds(4.1);
        EXPECT_FALSE(hunter.TargetMain) << "no fire at a wreck";
        EXPECT_TRUE(hunter.EnemyShipsNear.empty());
    }
}

TEST(ShipBrain, HerBowFeelersPutTheHelmOverAwayFromTheShore) {
    TestWorld w = TestWorld::Load("tests/scenes/naval/strait.json");
    w.Seconds(3.5);                                // every brain has set its helm at least once
    struct Case {
        const char* Ship;
        bool Left, Right;
        float Helm;
    };
    for (const Case& c : {Case{"InTheStrait", true, true, 1.f}, Case{"ShoreToPort", true, false, 0.8f},
                          Case{"ShoreToStarboard", false, true, -0.8f}}) {
        SCOPED_TRACE(c.Ship);
        const IroncladAI& ai = Brain(w, c.Ship);
        EXPECT_EQ(ai.LeftCollision, c.Left);
        EXPECT_EQ(ai.RightCollision, c.Right);
        EXPECT_FLOAT_EQ(ai.RefIroncladMotor->TurnLeftRight, c.Helm);
    }
    const IroncladAI& open = Brain(w, "OpenWater");
    EXPECT_FALSE(open.LeftCollision || open.RightCollision);
    const float wander = open.RefIroncladMotor->TurnLeftRight;
    EXPECT_TRUE(wander == 0.f || wander == 0.25f || wander == -0.25f) << wander;
}

} // namespace
