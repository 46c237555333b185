// Markers on the road graph: where one starts, how long its hops take, where the road step takes
// it, and how the player's first coming within 400 m stops it for good. On
// tests/scenes/roads/marker_graph.json, and beside convoys on tests/scenes/armies/convoy_roads.json.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Random.h"
#include "rivals/RoadControl.h"
#include "rivals/RoadNaviSimul.h"
#include "rivals/army_navi.h"

namespace {

using army_navi::At;

constexpr const char* Graph = "tests/scenes/roads/marker_graph.json";

RoadNaviSimul& MakeMarker(TestWorld& w, const char* name, Vector3 at, float speed, const char* front = nullptr) {
    Object& o = w->CreateObject(name);
    o.GetTransform().SetPosition(at);
    RoadNaviSimul& marker = *o.AddComponent<RoadNaviSimul>();
    marker.SpeedkmH = speed;
    if (front) marker.RoadwaypointFront = w.Find(front).GetComponent<RoadControl>();
    return marker;
}

Vector3 Where(const RoadNaviSimul& marker) { return marker.GetTransform().Position(); }

// The nodes it stands on, in order, sampled every quarter second of the time given.
std::vector<Vector3> Trail(TestWorld& w, const RoadNaviSimul& marker, double seconds) {
    std::vector<Vector3> trail{Where(marker)};
    for (int i = 0; i < static_cast<int>(seconds * 4); ++i) {
        w.Seconds(0.25);
        if (Where(marker) != trail.back()) trail.push_back(Where(marker));
    }
    return trail;
}

TEST(RoadMarkerStart, ItStartsOnTheLastNodeWithinFortyMetresAndWithoutOneNeverMoves) {
    TestWorld w = TestWorld::Load(Graph);
    RoadNaviSimul& near = MakeMarker(w, "Near", {3000.f, 0.f, 0.f}, 0.f);
    RoadNaviSimul& lost = MakeMarker(w, "Lost", {2000.f, 0.f, 0.f}, 0.f);
    w.Frames(1);
    EXPECT_TRUE(near.StartRoadWaypointFound);
    EXPECT_EQ(near.RoadwaypointFront.Get(), w.Find("SearchB").GetComponent<RoadControl>())
        << "39.9 m counts and comes later in the registry; 40 m does not count";
    w.Seconds(1.5);
    EXPECT_EQ(Where(near), At(w, "SearchB"));
    EXPECT_FALSE(lost.StartRoadWaypointFound);
    w.Seconds(30);
    EXPECT_EQ(Where(lost), Vector3(2000.f, 0.f, 0.f));
}

// Its hop takes d x SpeedkmH / 3.6 + 1 seconds: 556.56 s for 100 m at 20, and 1 s at 0 whatever
// the way. Along a one-way line it goes on node by node, and the dead end sends it back.
TEST(RoadMarkerHops, TheHopGrowsWithSpeedAndAtNoughtComesEverySecond) {
    TestWorld w = TestWorld::Load(Graph);
    RoadNaviSimul& slow = MakeMarker(w, "Slow", {4000.f, 0.f, -100.f}, 20.f, "Lone");
    RoadNaviSimul& quick = MakeMarker(w, "Quick", At(w, "Line0"), 0.f);
    w.Frames(1);
    const char* line[] = {"Line0", "Line1", "Line2", "Line3", "Line2", "Line3"};
    for (int k = 0; k < 6; ++k) {
        w.Seconds(k == 0 ? 1.5 : 1.0);
        EXPECT_EQ(Where(quick), At(w, line[k])) << "at " << k + 1.5 << " s";
    }
    w.Seconds(556.4 - 6.5);
    EXPECT_EQ(Where(slow), Vector3(4000.f, 0.f, -100.f));
    w.Seconds(0.4);
    EXPECT_EQ(Where(slow), At(w, "Lone"));
    w.Seconds(10);
    EXPECT_EQ(Where(slow), At(w, "Lone")) << "a node without links holds it, hopping in place";
}

// Entering the junction from the west at 2 s, the step draws among its three links; a draw of the
// west arm, whence it came, keeps it there until the next hop 1 s later.
TEST(RoadMarkerHops, AtAJunctionADrawOfTheWayItCameKeepsItThereASecond) {
    const struct {
        int Draw;
        const char* Then;
    } cases[] = {{0, "JE"}, {1, "Junction"}, {2, "JN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Then);
        TestWorld w = TestWorld::Load(Graph);
        RoadNaviSimul& marker = MakeMarker(w, "Marker", At(w, "JW"), 0.f);
        w.Frames(1);
        army_navi::SeedBefore(w, 0.0, 2.0, [&] { return Random::Range(0, 3) == c.Draw; });
        EXPECT_EQ(Where(marker), At(w, "Junction"));
        w.Seconds(0.9);
        EXPECT_EQ(Where(marker), At(w, c.Then));
    }
}

TEST(RoadMarkerHops, RoundALoopOfTwoWayNodesItNeverStepsBack) {
    TestWorld w = TestWorld::Load(Graph);
    RoadNaviSimul& marker = MakeMarker(w, "Marker", At(w, "Loop0"), 0.f);
    w.Frames(1);
    const std::vector<Vector3> trail = Trail(w, marker, 60);
    ASSERT_GE(trail.size(), 21u) << "20 hops";
    int way = 0;
    for (std::size_t i = 1; i < trail.size(); ++i) {
        int from = -1, to = -1;
        for (int k = 0; k < 6; ++k) {
            const Vector3 node = At(w, ("Loop" + std::to_string(k)).c_str());
            if (node == trail[i - 1]) from = k;
            if (node == trail[i]) to = k;
        }
        ASSERT_TRUE(from >= 0 && to >= 0) << "hop " << i << " leaves the loop";
        const int step = (to - from + 6) % 6;
        ASSERT_TRUE(step == 1 || step == 5) << "hop " << i << " skips a node";
        if (way == 0) way = step;
        EXPECT_EQ(step, way) << "hop " << i << " steps back";
    }
}

// Standing still: a marker 399.9 m off stops on its first node for good, one 400 m off goes on;
// one without a node near stands anyway and still counts him near.
TEST(RoadMarkerPlayer, WithinFourHundredMetresItStopsForGood) {
    TestWorld w = TestWorld::Load(Graph);
    w.Frames(1);
    RoadNaviSimul& inside = MakeMarker(w, "Inside", At(w, "Inside"), 0.f);
    RoadNaviSimul& edge = MakeMarker(w, "Edge", At(w, "Edge"), 0.f);
    const Vector3 player = PlayerMotor::Player->GetTransform().Position();
    RoadNaviSimul& lost = MakeMarker(w, "Lost", player + Vector3(399.9f, 0.f, 0.f), 0.f);
    const std::vector<Vector3> insideTrail = Trail(w, inside, 10);
    EXPECT_TRUE(inside.ForcesSpawned);
    EXPECT_EQ(insideTrail.size(), 1u) << "it never left its node";
    EXPECT_TRUE(lost.ForcesSpawned);
    EXPECT_EQ(Where(lost), player + Vector3(399.9f, 0.f, 0.f));
    EXPECT_FALSE(edge.ForcesSpawned);
    const std::vector<Vector3> edgeTrail = Trail(w, edge, 6);
    EXPECT_GE(edgeTrail.size(), 4u) << "at 400 m it goes on hopping";
}

// He walks up to a marker going back and forth on a short road 430 to 480 m north of him.
TEST(RoadMarkerPlayer, WalkedUpToItStopsAndWalkingAwayDoesNotStartItAgain) {
    TestWorld w = TestWorld::Load(Graph);
    RoadNaviSimul& marker = MakeMarker(w, "Marker", At(w, "Pair"), 0.2f);
    w.Frames(1);
    ASSERT_NO_FATAL_FAILURE(army_navi::Walk(w, At(w, "Pair"), [&] { return marker.ForcesSpawned; }));
    EXPECT_LT(army_navi::PlayerDistance(Where(marker)), 400.f);
    EXPECT_GT(army_navi::PlayerDistance(Where(marker)), 390.f) << "it stopped the second he came within 400 m";
    const Vector3 stopped = Where(marker);
    const Vector3 pair = At(w, "Pair");
    ASSERT_NO_FATAL_FAILURE(army_navi::Walk(w, {0.f, 0.f, -200.f}, [&] { return army_navi::PlayerDistance(pair) > 460.f; }));
    EXPECT_EQ(Trail(w, marker, 10).size(), 1u);
    EXPECT_EQ(Where(marker), stopped);
}

// Beside a convoy on the same node short of the home checkpoint: the convoy stops before the
// checkpoint for good on its own 5 s schedule, while the marker travels onto it like onto any
// node, and neither attack nor anything else comes of it.
TEST(RoadMarkerConvoy, OnTheConvoysNodeItKeepsItsOwnDelaysAndTravelsOntoTheCheckpoint) {
    TestWorld w = TestWorld::Load(army_navi::Roads);
    ArmyNavi& convoy = army_navi::MakeConvoy(w, "Convoy", At(w, "GateRoad"), 2);
    RoadNaviSimul& marker = MakeMarker(w, "Marker", At(w, "GateRoad"), 0.1f);
    // What the convoy puts out (the rebels' own road vehicles may come meanwhile); the marker's
    // would show in its ForcesSpawned.
    const auto forces = [&] {
        return convoy.LightVehiclesSpawned.size() + convoy.TanksSpawned.size() + convoy.SoldiersSpawned.size() +
               convoy.TouristVehiclesSpawned.size();
    };
    const std::size_t before = forces();
    w.Frames(1);
    w.Seconds(1.5);
    EXPECT_EQ(Where(marker), At(w, "GateRoad"));
    w.Seconds(3.6);                            // 100 m at 0.1: 3.78 s on
    EXPECT_EQ(Where(marker), At(w, "GateNode"));
    w.Seconds(60);
    EXPECT_EQ(convoy.GetTransform().Position(), At(w, "GateRoad"));
    EXPECT_FALSE(marker.ForcesSpawned);
    EXPECT_EQ(forces(), before) << "nothing was spawned";
    EXPECT_FALSE(army_navi::Intel("One of our Checkpoints was lost."));
}

// No rule of the game calls it: the test calls it by name. The convoy roads' six ring nodes lie
// 250 to 354 m round the player; the lone post 430 m off does not count.
TEST(RoadMarkerInvasion, SpawnMassiveVehicleInvasionPutsRebelPickupsOnTheNodesRoundThePlayer) {
    TestWorld w = TestWorld::Load(army_navi::Roads);
    RoadNaviSimul& marker = MakeMarker(w, "Marker", {9000.f, 0.f, 9000.f}, 20.f);
    w.Frames(2);
    const int before = w.Count("PickupS5UB16") + w.Count("PickupZU23");
    Random::Seed(7);
    marker.SpawnMassiveVehicleInvasion();
    w.Frames(1);
    const int spawned = w.Count("PickupS5UB16") + w.Count("PickupZU23") - before;
    EXPECT_GE(spawned, 1);
    EXPECT_LE(spawned, 6);
    ASSERT_TRUE(marker.Vehicle);
    const Vector3 v = marker.Vehicle->GetTransform().Position();
    const float d = std::hypot(v.x - PlayerMotor::PlayerPos.x, v.z - PlayerMotor::PlayerPos.z);
    EXPECT_GT(d, 230.f);
    EXPECT_LT(d, 370.f);
    const std::string line = army_navi::MessageLine();
    EXPECT_TRUE(line == "Massive Rebel Attack" || line == "Rebels are Attacking") << line;
}

} // namespace
