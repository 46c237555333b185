// A naval stronghold counts the warships of both sides in its water: the owner's flag flies while
// its ships hold it (side 1 holds ties), the neutral one and a blockade of the owner's docks, noted
// in the navy and announced once, while the enemy outnumbers them; barges are not counted and a
// ship lost inside is dropped at the next change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/QuickTextUI.h"
#include "naval/IroncladControl.h"
#include "naval/NavalStrongholdControl.h"
#include "naval/NavyManager.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* StraitScene = "tests/scenes/naval/held_strait.json";

IroncladControl& Ship(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<IroncladControl>(); }

// Into the stronghold's water, 25 m apart, or back to where it lay 40 m apart.
void Sail(TestWorld& w, const char* ship, bool in) {
    Object& o = w.Find(ship);
    Vector3 at = o.GetTransform().Position();
    // The two mappings undo each other: a ship at x = 340 goes in to x = -25 and comes out to 340
    // again. Calls for one ship must therefore alternate, as sending her in twice would put her at
    // about x = -253.
    at = in ? Vector3(-50.f + (at.x - 300.f) / 40.f * 25.f, 0.f, 300.f) : Vector3(300.f + (at.x + 50.f) / 25.f * 40.f, 0.f, 220.f);
    o.GetComponent<Rigidbody>()->Teleport(at, o.GetTransform().Rotation());
    w.Frames(3);
}

// The text is read while its display is active and counts as empty otherwise, so an old message
// left in a hidden display is not taken for a new one.
std::string Message() {
    const QuickTextUI& q = *QuickTextUI::Instance;
    return q.QuickTextDisplayUI->ActiveSelf() ? q.QuickTextDisplay->Value : "";
}

// Gives the first active flag in this order, so a second one flying at the same time would go
// unnoticed.
const char* Flying(TestWorld& w) {
    for (const char* flag : {"ConfederateFlag", "UnionFlag", "NeutralFlag"})
        if (w.Find(flag).ActiveSelf()) return flag;
    return "none";
}

// The owner is set before the first frames run, so the stronghold does not spend them under the
// scene's own owner.
struct Waters {
    TestWorld W = TestWorld::Load(StraitScene);
    NavalStrongholdControl& Point = *W.Find("Strait").GetComponent<NavalStrongholdControl>();
    explicit Waters(int owner) {
        Point.Faction = owner;
        W.Frames(2);
    }
};

} // namespace

// Ships enter one by one in the order listed, and the stronghold judges each arrival. The third
// case thus passes through the second one's blockade before Sov2 lifts it. The barge causes no
// count at all, so no flag has been raised.
TEST(NavalStrongholds, TheOwnersShipsHoldItSideOneHoldingTies) {
    struct Case {
        const char* Name;
        int Owner;
        std::vector<const char*> In;
        const char* Flag;
        bool Blockaded;
    };
    const Case cases[] = {
        {"owner 1 with two ships against two", 1, {"Finn1", "Finn2", "Sov1", "Sov2"}, "ConfederateFlag", false},
        {"owner 2 with one ship against one", 2, {"Sov1", "Finn1"}, "NeutralFlag", true},
        {"owner 2 with two against one", 2, {"Sov1", "Finn1", "Sov2"}, "UnionFlag", false},
        {"a barge alone", 2, {"Barge"}, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Waters s(c.Owner);
        for (const char* ship : c.In) Sail(s.W, ship, true);
        EXPECT_STREQ(Flying(s.W), c.Flag);
        EXPECT_EQ(s.Point.Blockaded, c.Blockaded);
        // The navy notes the stronghold itself under the blockaded side, and the entry must be
        // empty when there is no blockade.
        EXPECT_EQ(NavyManager::Instance->DockBlockedUnion.Get(), c.Blockaded ? &s.Point.GetObject() : nullptr);
        EXPECT_FALSE(NavyManager::Instance->DockBlockedCSN);
    }
}

// One against one is enough to blockade owner 2, who loses ties. Finn2's coming and going leaves
// the blockade standing, and it lifts when Finn1 goes and Sov1 is alone.
TEST(NavalStrongholds, ABlockadeIsAnnouncedOnceAndLiftedWhenTheEnemyLeaves) {
    Waters s(2);
    Sail(s.W, "Sov1", true);
    Sail(s.W, "Finn1", true);
    EXPECT_EQ(Message(), "Dock Blockade!");
    // Time for the first message to go, so that an empty one after Finn2 enters means that nothing
    // new was announced.
    s.W.Seconds(3);
    Sail(s.W, "Finn2", true);
    EXPECT_EQ(Message(), "") << "once";
    Sail(s.W, "Finn2", false);
    Sail(s.W, "Finn1", false);
    EXPECT_STREQ(Flying(s.W), "UnionFlag");
    EXPECT_EQ(Message(), "Blockade is lifted!");
    EXPECT_FALSE(s.Point.Blockaded);
    EXPECT_FALSE(NavyManager::Instance->DockBlockedUnion);
    // None against none would be a tie for side 1, yet an empty water keeps the flag it had.
    Sail(s.W, "Sov1", false);
    EXPECT_STREQ(Flying(s.W), "UnionFlag") << "all gone, nothing changes";
    EXPECT_TRUE(s.Point.UnionShipsNear.empty());
}

TEST(NavalStrongholds, AShipSunkInsideIsDroppedAtTheNextChange) {
    Waters s(2);
    Sail(s.W, "Sov1", true);
    Sail(s.W, "Finn1", true);
    Sail(s.W, "Finn2", true);
    ASSERT_TRUE(s.Point.Blockaded);
    IroncladControl& sunk = Ship(s.W, "Finn1");
    // Setting the flag moves nobody in or out, so the lists are not gone through yet.
    sunk.Destroyed = true;
    EXPECT_EQ(s.Point.ConfederateShipsNear.size(), 2u) << "kept until something changes";
    Sail(s.W, "Barge", true);
    EXPECT_EQ(s.Point.ConfederateShipsNear.size(), 2u) << "a barge changes nothing";
    // Sov2's arrival brings the recount. With the wreck dropped it is two against one and the
    // owner holds; with her still counted it would be a tie, and the blockade would stand.
    Sail(s.W, "Sov2", true);
    EXPECT_EQ(s.Point.ConfederateShipsNear.size(), 1u);
    ASSERT_EQ(s.Point.ConfederateShipsMissing.size(), 1u);
    EXPECT_EQ(s.Point.ConfederateShipsMissing[0].Get(), &sunk.GetObject());
    EXPECT_STREQ(Flying(s.W), "UnionFlag");
    EXPECT_FALSE(s.Point.Blockaded);
}
