// Residents' walks along the road graph as time passes (tests/scenes/roads/pedestrian_walks.json):
// who sets out and from which node, how far from home he may go unseen, how long a walk lasts and
// where it ends; and the capital's residents walking its roads in a new game.
#include <string>

#include <gtest/gtest.h>

#include "../frame/front_road.h"
#include "../frame/walk_to.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "rivals/RoadControl.h"
#include "rivals/SoldierRoadNavi.h"
#include "support/TestWorld.h"
#include "support/enter_fixture.h"

namespace {

TestWorld EnterWalks() { return EnterFixtureAfterBoot("tests/scenes/roads/pedestrian_walks.json"); }

SoldierRoadNavi& Walker(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<SoldierRoadNavi>(); }
// The walker steers, but his place and the RoadNaviOn flag belong to the motor he refers to, so
// the helpers below read them there.
SoldierMotor& Body(const SoldierRoadNavi& walker) { return *walker.RefSoldierMotor; }
Vector3 At(const SoldierRoadNavi& walker) { return Body(walker).GetTransform().Position(); }
// Distance over the ground: height is left out, so slopes and the body's own height do not count.
float Level(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Moves the rigid body and keeps the present rotation, so he changes place without turning. The
// walk itself goes on, which the test of the far walker relies on.
void Move(const SoldierRoadNavi& walker, const Vector3& to) {
    Body(walker).HumanRigidBody->Teleport(to, Body(walker).GetTransform().Rotation());
}

} // namespace

TEST(Pedestrians, AtTheirFirstChanceResidentsNearARoadSetOutFromTheLastNodeWithin50m) {
    TestWorld w = EnterWalks();
    // Half a second past the first chance at 10 s, so those who set out have hardly left and their
    // starts can still be compared with where they stand.
    w.Seconds(10.5);
    const struct {
        const char* who;
        bool walks;
        const char* front;
    } cases[] = {
        {"Resident", true, "Road2"},           // 22 m from Road1 and Road2: the later one
        {"HomeResident", true, "Road2"},
        {"Shopkeeper", false, ""},             // keeps his shop
        {"FarResident", false, ""},            // 90 m from the road
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        const SoldierRoadNavi& walker = Walker(w, c.who);
        EXPECT_TRUE(walker.StartPositionSet) << "his start is recorded all the same";
        EXPECT_LT(Level(walker.StartPosition, w.Find(c.who).GetTransform().Position()), 2.f);
        EXPECT_EQ(Body(walker).RoadNaviOn, c.walks);
        EXPECT_EQ(walker.StartRoadWaypointFound, c.walks);
        // A walker without a node gives an empty name, which is what the table holds for the two
        // who stay.
        EXPECT_EQ(walker.RoadwaypointFront ? walker.RoadwaypointFront->GetObject().Name : std::string(), c.front);
    }
    const SoldierRoadNavi& resident = Walker(w, "Resident");
    // Compared exactly, without a tolerance, because the brain must hold the node's own position.
    EXPECT_EQ(Body(resident).FromSoldierAI->Waypoint, resident.RoadwaypointFront->GetTransform().Position())
        << "his brain is told the node";
    EXPECT_FALSE(Walker(w, "Shopkeeper").IsRoutineRunning("MainTimer"));
    EXPECT_TRUE(Walker(w, "Resident").IsRoutineRunning("MainTimer"));
}

TEST(Pedestrians, AWalkGoesNodeToNodeAndEndsByThe181stPassWhereItBegan) {
    TestWorld w = EnterWalks();
    w.Seconds(10.2);
    SoldierRoadNavi& walker = Walker(w, "Resident");
    ASSERT_TRUE(Body(walker).RoadNaviOn);
    // He faces his node and then 8 to 16 degrees to the right of it.
    const Vector3 to = walker.RoadwaypointFront->GetTransform().Position() - At(walker);
    // The signed turn from the node's direction to the way he faces, positive to the right. The
    // limits below leave a degree to spare on each side of 8 to 16.
    const float off = walk_to::Turn(walk_to::Bearing(to), walk_to::Bearing(Body(walker).GetTransform().Forward()));
    EXPECT_GE(off, 7.f);
    EXPECT_LE(off, 17.f);
    const Vector3 start = walker.StartPosition;
    float farthest = 0.f;
    bool stepped = false;
    // A pass comes each second. Starting at 10.2 s keeps every check 0.2 s clear of one, so the
    // count of passes cannot slip by one.
    for (int pass = 1; pass <= 180; ++pass) {
        w.Seconds(1);
        ASSERT_TRUE(Body(walker).RoadNaviOn) << "still walking at pass " << pass;
        stepped = stepped || walker.RoadwaypointRear;
        farthest = std::max(farthest, Level(At(walker), start));
    }
    EXPECT_TRUE(stepped) << "he reached a node and went on";
    // Without this a resident who never moved would also pass the last check, that he is back at
    // his start.
    EXPECT_GT(farthest, 20.f);
    w.Seconds(1);
    EXPECT_FALSE(Body(walker).RoadNaviOn) << "the 181st pass ends it";
    EXPECT_FALSE(walker.StartPositionSet);
    EXPECT_FALSE(walker.IsRoutineRunning("MainTimer"));
    EXPECT_LT(Level(At(walker), start), 1.f) << "back where he set out";
}

TEST(Pedestrians, FarFromHomeHeIsPutBackOnlyWhileNobodySeesHim) {
    TestWorld w = EnterWalks();
    w.Seconds(11);
    SoldierRoadNavi& home = Walker(w, "HomeResident");
    ASSERT_TRUE(Body(home).RoadNaviOn);
    w.Seconds(1);
    const Vector3 house = w.Find("Home").GetTransform().Position();
    const Vector3 d = At(home) - house;
    // The stored distance is squared and includes height, so it is compared with a full dot
    // product; the tolerance of 30 is in square metres, not metres.
    EXPECT_NEAR(home.DistanceToHomeSqr, glm::dot(d, d), 30.f) << "measured from his home, not from his start";

    // The order matters: the first row must leave him walking, since the second begins by
    // requiring it. He set out near z = −40, so 170 lies 210 m away and −200 lies 160 m away; the
    // nearer place is the one that sends him back.
    const struct {
        const char* where;
        Vector3 to;
        bool putBack;
    } cases[] = {
        {"in his view, 210 m from the start", {0.f, 0.f, 170.f}, false},
        {"behind him, 160 m from the start", {0.f, 0.f, -200.f}, true},
    };
    SoldierRoadNavi& walker = Walker(w, "Resident");
    const Vector3 start = walker.StartPosition;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(Body(walker).RoadNaviOn);
        Move(walker, c.to);
        // Up to 1.5 s in small steps, enough for one pass a second, stopping as soon as the walk
        // ends so that he is looked at where he was put.
        for (int i = 0; i < 30 && Body(walker).RoadNaviOn; ++i) w.Seconds(0.05);   // up to the next pass
        EXPECT_EQ(!Body(walker).RoadNaviOn, c.putBack);
        EXPECT_EQ(Level(At(walker), start) < 1.f, c.putBack);
    }
}

TEST(Pedestrians, ADeadWalkersCounterRisesAndNothingElse) {
    TestWorld w = EnterWalks();
    w.Seconds(100);
    SoldierRoadNavi& walker = Walker(w, "Resident");
    ASSERT_TRUE(Body(walker).RoadNaviOn);
    Body(walker).SoldierDeath();
    // A second for the body to come to rest before its place is noted, or the fall itself would
    // count as movement.
    w.Seconds(1);
    const Ref<RoadControl> front = walker.RoadwaypointFront;
    const Vector3 fell = At(walker);
    const float counted = walker.TimeSpentInRoadNaviMode;
    w.Seconds(100);                            // his body lies there 120 s at least
    EXPECT_NEAR(walker.TimeSpentInRoadNaviMode, counted + 100.f, 1.f);
    // About 91 passes before the note and 100 after it make some 191, beyond the 181 that end a
    // living man's walk, so the walk had its chance to end and did not.
    EXPECT_GT(walker.TimeSpentInRoadNaviMode, 181.f);
    EXPECT_TRUE(walker.StartPositionSet) << "the walk does not end";
    EXPECT_EQ(walker.RoadwaypointFront, front);
    EXPECT_LT(Level(At(walker), fell), 1.f) << "he is not put back";
}

TEST(Pedestrians, ADesertTravellerWhoseTimerRunsWithoutAWalkStaysWhereHeIs) {
    TestWorld w = EnterWalks();
    SoldierRoadNavi& traveller = Walker(w, "Traveller");
    EXPECT_TRUE(traveller.IsRoutineRunning("MainTimer")) << "started by his enabling";
    const Vector3 was = At(traveller);
    // Four seconds more than the 181 passes a walk may last, so the timer has surely run out.
    w.Seconds(185);
    EXPECT_FALSE(traveller.IsRoutineRunning("MainTimer")) << "its time ran out";
    // The limit is wide enough for his own wandering, yet would show a jump to a start position
    // that was never recorded.
    EXPECT_LT(Level(At(traveller), was), 30.f) << "not sent to a start he never had";
}

TEST(PedestriansRoad, FromTheFirstSceneTheCapitalsResidentsWalkItsRoadAndItsShopkeeperStays) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene()->Name, "GameMainNew");
    bool walked = false, stepped = false, shopkeeperWalked = false;
    // Stops as soon as one resident has passed a node, so the shopkeeper is watched for that long
    // and not always for 90 s.
    for (int s = 0; s < 90 && !stepped; ++s) {
        w.Seconds(1);
        for (const char* name : {"CapitalResident1", "CapitalResident2", "CapitalResident3", "CapitalResident4"}) {
            const SoldierRoadNavi& walker = Walker(w, name);
            walked = walked || Body(walker).RoadNaviOn;
            // The rear node counts only while he is walking, so one left over from an ended walk
            // would not do.
            stepped = stepped || (Body(walker).RoadNaviOn && walker.RoadwaypointRear);
        }
        shopkeeperWalked = shopkeeperWalked || Body(Walker(w, "CapitalShopkeeper")).RoadNaviOn;
    }
    EXPECT_TRUE(walked) << "a resident set out along the road";
    EXPECT_TRUE(stepped) << "and went on from his first node";
    EXPECT_FALSE(shopkeeperWalked);
}
