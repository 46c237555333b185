// The road graph as its nodes come up: the way a straight stretch points, the registry that lists
// nodes made before it, and the node near the player on which he builds the army's checkpoint.
#include <gtest/gtest.h>

#include <vector>

#include "../frame/front_road.h"
#include "../frame/nation_layer.h"
#include "../frame/walk_to.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadCheckpointControl.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadManager.h"
#include "support/TestWorld.h"

namespace {

// The first two tests load a small graph scene and check what its nodes settle by themselves:
// their turn, their place in the registry and the links a step follows. The later two use the
// nation layer, where the player's distance to a node decides whether the checkpoint button shows
// and a tap on it builds the checkpoint. One of them teleports him to exact distances; the other
// starts a new game and walks him there.
constexpr const char* Graph = "tests/scenes/roads/graph.json";

RoadControl& NodeOf(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<RoadControl>(); }

// Folded into -180 to 180, so a yaw of 359.995 reads as -0.005 and still passes as near 0.
float Yaw(const Object& o) { return std::remainder(o.GetTransform().EulerAngles().y, 360.f); }

TEST(RoadGraph, ATwoLinkNodeFacesItsFirstLinkAndOthersKeepTheirTurn) {
    TestWorld w = TestWorld::Load(Graph);
    w.Frames(1);
    EXPECT_NEAR(Yaw(w.Find("Corner")), 90.f, 0.01f) << "east, before north";
    EXPECT_NEAR(Yaw(w.Find("North")), 90.f, 0.01f) << "its east link, the crossing";
    EXPECT_NEAR(Yaw(w.Find("Three")), 33.f, 0.01f) << "three links";
    EXPECT_EQ(NodeOf(w, "Three").RoadConnections, 3);
    EXPECT_NEAR(Yaw(w.Find("Aside")), 0.f, 0.01f) << "a dead end";
}

TEST(RoadGraph, NodesMadeBeforeTheRegistryJoinItATenthOfASecondLaterAndALeftOutNodeNever) {
    TestWorld w = TestWorld::Load(Graph);
    w.Frames(1);
    const RoadManager& roads = *RoadManager::Instance;
    // After one frame the list must still be empty, which shows that the nodes join by the delayed
    // path and not as they come up.
    EXPECT_TRUE(roads.RoadWaypoints.empty());
    w.Seconds(0.1);
    std::vector<std::string> listed;
    for (const Ref<RoadControl>& node : roads.RoadWaypoints) listed.push_back(node->GetObject().Name);
    // The comparison covers order as well as content, and Aside is missing from the list.
    EXPECT_EQ(listed, (std::vector<std::string>{"Corner", "East", "North", "Three"}));
    // Time for a repeated registration to show itself as a longer list.
    w.Seconds(5);
    EXPECT_EQ(roads.RoadWaypoints.size(), 4u) << "each once";
    Ref<RoadControl> front(&NodeOf(w, "East")), rear(&NodeOf(w, "Corner"));
    // Step changes the references it is given: coming from Corner, front moves from East to Aside.
    // A node outside the registry can therefore still be driven to.
    ASSERT_TRUE(RoadControl::Step(front, rear, 0));
    EXPECT_EQ(front.Get(), &NodeOf(w, "Aside")) << "reached through its link";
}

// The capital's northern road, 60 m from the hospital where a new game starts: its second node
// lies on a straight stretch.
constexpr const char* Stretch = "RoadNode02";

// He stands east of the node, on the ground it lies on.
void StandOff(TestWorld& w, const Vector3& node, float metres) {
    // The small lift of 0.05 sets him down just above the node's height.
    PlayerMotor::Instance->PlayerRigidbody->Teleport(node + Vector3(metres, 0.05f, 0.f), Math::Euler({0.f, 90.f, 0.f}));
    w.Frames(1);
}

TEST(RoadGraph, TheCheckpointButtonShowsWithinTwelveMetresOfAStretchAndEachTapBuildsOneThere) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1);
    RoadControl& node = NodeOf(w, Stretch);
    const Vector3 at = node.GetTransform().Position();
    Object& button = w.Find("ArmyCheckPointButton");
    struct Case {
        float Metres;
        bool Shown;
    } const cases[] = {{11.9f, true}, {12.05f, false}, {11.f, true}, {30.f, false}};
    // Shown and hidden alternate, so each case has to change the button's state and cannot pass on
    // what the last one left. The limit is held between 11.9 m and 12.05 m.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Metres);
        StandOff(w, at, c.Metres);
        // The near-player check does not run every frame, so each new position gets a little over
        // two seconds to take effect.
        w.Seconds(2.05);
        EXPECT_EQ(button.ActiveSelf(), c.Shown);
        EXPECT_EQ(RoadManager::Instance->RoadWaypointNearPlayer.Get(), c.Shown ? &node : nullptr);
    }
    // The last case left him 30 m away with no node near, so he is brought back and the check is
    // given time before the taps.
    StandOff(w, at, 5.f);
    w.Seconds(2.05);
    std::vector<Object*> built;
    // The second tap comes with a checkpoint already on the node. It must build another, which
    // takes over both the registry's reference and the node's link.
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(front_road::Tap(w, "ArmyCheckPointButton"));
        w.Frames(1);
        ASSERT_TRUE(RoadManager::Instance->ArmyCheckpoint);
        built.push_back(RoadManager::Instance->ArmyCheckpoint.Get());
        const Object& checkpoint = *built.back();
        EXPECT_EQ(checkpoint.GetTransform().Position(), at);
        EXPECT_LT(glm::distance(checkpoint.GetTransform().Forward(), node.GetTransform().Forward()), 1e-4f);
        const RoadCheckpointControl* control = checkpoint.GetComponent<RoadCheckpointControl>();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->RefRoadControl.Get(), &node);
        EXPECT_EQ(node.RefRoadCheckpointControl.Get(), control) << "the node points at the newest";
    }
    EXPECT_NE(built[0], built[1]);
}

TEST(RoadGraph, FromTheFirstSceneHeWalksUpToTheCapitalsRoadAndBuildsACheckpointOnIt) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene()->Name, "GameMainNew");
    const Vector3 node = w.Find(Stretch).GetTransform().Position();
    // The walk ends once the button is active. A fatal failure inside a helper returns from that
    // helper alone, so the wrapper is needed to stop the test here too.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, node, [&] { return w.Find("ArmyCheckPointButton").ActiveInHierarchy(); }));
    EXPECT_LT(walk_to::Level(walk_to::PlayerAt(), node), 12.f);
    // Counted before the tap, so that the one found afterwards is known to come from it.
    EXPECT_EQ(w.Count("ArmyCheckpoint"), 0);
    ASSERT_TRUE(front_road::Tap(w, "ArmyCheckPointButton"));
    w.Frames(1);
    EXPECT_EQ(w.Count("ArmyCheckpoint"), 1);
    EXPECT_EQ(NodeOf(w, Stretch).RefRoadCheckpointControl->GetObject().Name, "ArmyCheckpoint");
}

} // namespace
