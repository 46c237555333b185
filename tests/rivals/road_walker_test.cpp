// The one step by which every road walker chooses its next node, and the placement marks the
// traffic pools leave on a node.
#include <gtest/gtest.h>

#include <map>

#include "platform/Object.h"
#include "platform/Random.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadNavi.h"
#include "support/TestWorld.h"

namespace {

// Seen through the cases below, End, Mid and Cross lie in a row, Up and Down branch off Cross, and
// Lone has no links. The expected nodes and draw numbers rest on that shape, so a changed scene
// means new rows.
constexpr const char* Walk = "tests/scenes/roads/walk.json";

// A null name gives an empty reference, which stands for a walker that has not stepped yet.
Ref<RoadControl> Node(TestWorld& w, const char* name) {
    if (!name) return {};
    return Ref<RoadControl>(w.Find(name).GetComponent<RoadControl>());
}

TEST(RoadWalker, ADrawPicksOneSetLinkAndOnlyADeadEndTurnsBack) {
    TestWorld w = TestWorld::Load(Walk);
    w.Frames(1);
    struct Case {
        const char* Name;
        const char* Front;
        const char* Rear;                      // none: nullptr
        // Unset directions are skipped in the count, so at Cross draw 0 is Mid, 1 is Up and 2 is
        // Down.
        int Draw;                              // among the set links, East, West, North, South
        const char* NewFront;
        const char* NewRear;
        bool Steps;
    } const cases[] = {
        {"a dead end turns back", "End", "Mid", 0, "Mid", "End", true},
        {"a straight stretch goes on", "Mid", "End", 0, "Cross", "Mid", true},
        {"a straight stretch drawn back makes no step", "Mid", "End", 1, "Mid", "End", false},
        {"a crossing drawn back makes no step", "Cross", "Mid", 0, "Cross", "Mid", false},
        {"a crossing goes north", "Cross", "Mid", 1, "Up", "Cross", true},
        {"a crossing goes south", "Cross", "Mid", 2, "Down", "Cross", true},
        {"before the first step every link is open", "Mid", nullptr, 1, "End", "Mid", true},
        {"a node without links makes no step", "Lone", nullptr, 0, "Lone", nullptr, false},
        {"a draw past the set links makes no step", "Mid", "End", 2, "Mid", "End", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<RoadControl> front = Node(w, c.Front), rear = Node(w, c.Rear);
        // Step moves the walker by rewriting both references: from Mid with End behind, draw 0
        // leaves Cross in front and Mid behind. On a false return both must still hold what they
        // held before.
        EXPECT_EQ(RoadControl::Step(front, rear, c.Draw), c.Steps);
        EXPECT_EQ(front.Get(), Node(w, c.NewFront).Get());
        EXPECT_EQ(rear.Get(), Node(w, c.NewRear).Get());
    }
}

TEST(RoadWalker, TheRandomStepDrawsEverySetLinkAsOftenAndNeverHangsOnALoneNode) {
    TestWorld w = TestWorld::Load(Walk);
    w.Frames(1);
    Random::Seed(59);
    std::map<std::string, int> outcomes;       // the node a walker from Mid at the crossing ends on
    constexpr int Tries = 3000;
    for (int i = 0; i < Tries; ++i) {
        Ref<RoadControl> front = Node(w, "Cross"), rear = Node(w, "Mid");
        RoadControl::RandomStep(front, rear);
        ++outcomes[front->GetObject().Name];
    }
    EXPECT_EQ(outcomes.size(), 3u) << "up, down, or no step at the draw back";
    for (const auto& [name, count] : outcomes) {
        SCOPED_TRACE(name);
        // Each outcome is due about 1000 times in 3000, give or take 150. The draw back to Mid is
        // counted under Cross, since the walker stays there.
        EXPECT_NEAR(count, Tries / 3, Tries / 20);
    }
    Ref<RoadControl> lone = Node(w, "Lone"), none;
    EXPECT_FALSE(RoadControl::RandomStep(lone, none));
    EXPECT_EQ(lone.Get(), Node(w, "Lone").Get());
}

TEST(RoadWalker, APlacementMarkLastsTwentyToAHundredAndTwentySecondsAfterTheLastPlacement) {
    TestWorld w = TestWorld::Load(Walk);
    w.Frames(1);
    RoadControl& mid = *Node(w, "Mid");
    RoadNavi& car = *w.Find("Car").GetComponent<RoadNavi>();
    mid.VehicleDeploy(car);
    // The second placement comes while the first mark may still stand. The checks then fall 19.9 s
    // and 120.1 s after the second one, so a mark timed from the first could be gone too early.
    w.Seconds(50.0);
    mid.VehicleDeploy(car);
    w.Seconds(19.9);
    EXPECT_FALSE(mid.VehiclesDeployed.empty()) << "no mark is cleared before 20 s";
    w.Seconds(100.2);
    EXPECT_TRUE(mid.VehiclesDeployed.empty());
}

} // namespace
