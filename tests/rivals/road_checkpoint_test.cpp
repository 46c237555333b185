// The road registry's search for a node on a straight stretch of road near a point, and the army
// checkpoint the player builds on the node near him.
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "support/TestWorld.h"

namespace {

// Both tests load this scene and run one frame before they reach for RoadManager::Instance. The
// first puts points and ranges straight to the registry's search and compares the name of the node
// it returns. The second fills in the near-player node by hand, asks for a checkpoint and follows
// the links between node and checkpoint in both directions.
constexpr const char* Road = "tests/scenes/rivals/road_checkpoint.json";

TEST(RoadCheckpoint, TheSearchTakesTheFirstRegisteredTwoLinkNodeStrictlyWithinRange) {
    TestWorld w = TestWorld::Load(Road);
    w.Frames(1);
    const RoadManager& roads = *RoadManager::Instance;
    struct Case {
        const char* Name;
        Vector3 At;
        float Range;
        const char* Found;                     // none: nullptr
    } const cases[] = {
        {"the crossing and the end do not count", {150, 0, 0}, 20.f, nullptr},
        {"both stretch nodes in range: the first registered, not the nearest", {90, 0, 0}, 60.f, "Fifty"},
        {"only the nearer", {90, 0, 0}, 20.f, "Hundred"},
        {"exactly at the range is outside it", {50, 0, 30}, 30.f, nullptr},
    };
    // The cases are consistent with stretch nodes at x 50 and x 100. From x 90 they lie 40 m and
    // 10 m off, so a range of 60 takes in both and a range of 20 just the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const RoadControl* found = roads.CheckRoadWaypointNear(c.At, c.Range);
        if (!c.Found) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        // A fatal check, because the next line dereferences the result; a miss here also ends the
        // cases after it.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetObject().Name, c.Found);
    }
}

TEST(RoadCheckpoint, TheArmyCheckpointStandsOnTheNodeNearThePlayerLinkedBothWays) {
    TestWorld w = TestWorld::Load(Road);
    w.Frames(1);
    RoadManager& roads = *RoadManager::Instance;
    roads.SetupArmyCheckPoint();
    EXPECT_EQ(w.Count("ArmyCheckpoint"), 0) << "no node near the player";
    RoadControl& fifty = *w.Find("Fifty").GetComponent<RoadControl>();
    // The call before this one ran with the field empty and had to build nothing.
    roads.RoadWaypointNearPlayer = &fifty;      // as the registry's near-player check leaves it
    roads.SetupArmyCheckPoint();
    ASSERT_TRUE(roads.ArmyCheckpoint);
    const Object& checkpoint = *roads.ArmyCheckpoint;
    EXPECT_EQ(checkpoint.GetTransform().Position(), fifty.GetTransform().Position());
    EXPECT_LT(glm::distance(checkpoint.GetTransform().Forward(), fifty.GetTransform().Forward()), 1e-4f) << "turned as the node";
    EXPECT_EQ(checkpoint.GetComponent<RoadCheckpointControl>()->RefRoadControl.Get(), &fifty);
    EXPECT_EQ(fifty.RefRoadCheckpointControl.Get(), checkpoint.GetComponent<RoadCheckpointControl>());
}

} // namespace
