// The labour camp's labourers as a player meets them: walked up to from the start of a new game and
// tapped, which opens the labourer's page; a follower facing the player near him and walking after
// him farther off; one led into his work square going back to work; the overseer's coercion read off
// the labourer's page.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/front_road.h"
#include "frame/labour_camp.h"
#include "frame/rebel_sentry.h"
#include "frame/walk_to.h"
#include "government/HumanAI.h"
#include "government/HumanMotor.h"
#include "government/SlaveManager.h"
#include "infantry/HumanStats.h"
#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"

namespace {

using front_road::Tap;

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }
std::string Shows(TestWorld& w, const char* text) { return w.Find(text).GetComponent<Text>()->Value; }
Vector3 At(const Object& o) { return o.GetTransform().Position(); }

// The picked labourer follows on the overseer page's order; the page is shut again.
void TellToFollow(TestWorld& w, const char* labourer) {
    TapOnLabourer(w, labourer);
    Tap(w, "OverseerButton");
    Tap(w, "SlaveFollowButton");
    Tap(w, "OverseerBackButton");
}

// He steps (as he would come) to the spot given, facing north.
void StepTo(Vector3 spot) {
    PlayerMotor::Instance->PlayerRigidbody->Teleport(spot, Math::Euler({0.f, 0.f, 0.f}));
}

TEST(Labourers, FromANewGameHeWalksToTheCampAndATapOnALabourerOpensHisPage) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    EXPECT_FALSE(Shown(w, "SlaveUI"));
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));   // he fires on every walk from the start place
    const Vector3 before(-150.f, 2.f, -222.f);
    // Round the officers' quarter behind him, then south down the camp's road.
    for (const Vector3 spot : {Vector3(-142.f, 2.f, -40.f), Vector3(-142.f, 2.f, -55.f), Vector3(-150.f, 2.f, -110.f),
                               Vector3(-156.f, 2.f, -140.f), Vector3(-156.f, 2.f, -170.f), before})
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, spot, [&] { return walk_to::Level(walk_to::PlayerAt(), spot) < 2.f; }));
    ASSERT_NO_FATAL_FAILURE(Face(w, At(w.Find("LabourerIdris"))));
    w.Seconds(0.3);

    TapOnLabourer(w, "LabourerIdris");
    ASSERT_TRUE(Shown(w, "SlaveUI"));
    HumanStats& sheet = *w.Find("LabourerIdris").GetComponent<HumanStats>();
    sheet.Value = 120.f;
    sheet.Loyalty = 61.5f;
    sheet.Energy = 90.f;
    w.Frames(1);
    EXPECT_EQ(Shows(w, "SlaveName"), "Idris");
    EXPECT_EQ(Shows(w, "SlaveEstValueAmount"), "Est. Value: 120");
    EXPECT_EQ(Shows(w, "SlaveLoyalty"), "Loyalty: 61.5");
    EXPECT_EQ(Shows(w, "SlaveEnergy"), "Energy: 90");

    Tap(w, "SlaveBackButton");
    EXPECT_FALSE(Shown(w, "SlaveUI"));
    TapOnLabourer(w, "LabourerIdris");
    EXPECT_TRUE(Shown(w, "SlaveUI")) << "each tap opens it again";
}

// A follower keeps facing the player; within 3 m he stands, beyond it he walks after him at the
// follower's pace, 80 to 100 % of his top speed of 2 m/s.
TEST(Labourers, AFollowerFacesThePlayerAndStandsNearHimAndWalksAfterHimFartherOff) {
    TestWorld w = EnterLabourCamp();
    w.Seconds(1);
    StandBeforeTheLabourers(w);
    TellToFollow(w, "LabourerIdris");
    Object& idris = w.Find("LabourerIdris");
    struct Case {
        float metres;
        bool walks;
    };
    for (const Case c : {Case{2.5f, false}, Case{3.5f, true}}) {
        SCOPED_TRACE(c.metres);
        const Vector3 him = At(idris);
        StepTo({him.x, 2.05f, him.z + c.metres});
        w.Seconds(c.walks ? 0.1 : 3.5);                 // standing, he sees an idle pass or two through
        const Vector3 toPlayer = At(*PlayerMotor::Player) - At(idris);
        const Vector3 facing = idris.GetTransform().Forward();
        EXPECT_GT(glm::dot(glm::normalize(Vector2(facing.x, facing.z)), glm::normalize(Vector2(toPlayer.x, toPlayer.z))), 0.99f)
            << "he faces the player";
        const Vector3 v = idris.GetComponent<Rigidbody>()->Velocity();
        const float forward = glm::dot(Vector2(v.x, v.z), glm::normalize(Vector2(facing.x, facing.z)));
        if (c.walks) {
            EXPECT_GE(forward, 1.6f * 0.98f) << "drag takes a little of the pace set";
            EXPECT_LE(forward, 2.f);
        } else {
            EXPECT_LT(std::hypot(v.x, v.z), 0.1f);
        }
    }
}

// Led into his work square, a follower goes back to work at his next idle pass and stays there
// when the player walks on; outside it he follows on.
TEST(Labourers, AFollowerLedIntoHisWorkSquareGoesBackToWork) {
    TestWorld w = EnterLabourCamp();
    w.Seconds(1);
    StandBeforeTheLabourers(w);
    TellToFollow(w, "LabourerMoussa");
    Object& moussa = w.Find("LabourerMoussa");
    const HumanAI& brain = *moussa.GetComponent<HumanAI>();
    HumanMotor& body = *moussa.GetComponent<HumanMotor>();
    w.Seconds(4);
    EXPECT_FALSE(brain.NearBase);
    EXPECT_EQ(body.Opmode, 1) << "outside his square he follows on";

    StepTo({brain.RallyPoint.x - 2.f, 2.05f, brain.RallyPoint.z});   // 20 m west, at his work
    for (int i = 0; i < 40 && body.Opmode == 1; ++i) w.Seconds(0.5);
    EXPECT_TRUE(brain.NearBase);
    EXPECT_EQ(body.Opmode, 0);
    const Vector3 left = At(moussa);
    StepTo({brain.RallyPoint.x, 2.05f, brain.RallyPoint.z + 14.f});
    w.Seconds(8);
    EXPECT_GT(walk_to::Level(At(moussa), At(*PlayerMotor::Player)), 6.f) << "back at work he stays behind";
    EXPECT_LT(walk_to::Level(At(moussa), left), 10.f);
}

// The square is open: a labourer on its edge stands outside it, and his height counts for nothing.
TEST(Labourers, HisWorkSquareHoldsHimOnlyStrictlyInsideItsEdges) {
    TestWorld w = TestWorld::Load("tests/scenes/government/labour_square.json");
    struct Case {
        Vector3 at;
        bool inside;
    };
    const Case cases[] = {{{0.f, 0.f, 0.f}, true},    {{5.9f, 0.f, -5.9f}, true}, {{6.f, 0.f, 0.f}, false},
                          {{0.f, 0.f, -6.f}, false},  {{-6.5f, 0.f, 1.f}, false}, {{2.f, 0.f, 3.f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
        Object& man = w.Spawn("Labourer", c.at);
        man.GetComponent<HumanMotor>()->MoveActivity = 0.f;   // he stands where he is put
        HumanAI& brain = *man.GetComponent<HumanAI>();
        brain.Arearange = 6;
        brain.RallyPoint = {0.f, 30.f, 0.f};           // the square's height is nothing to him
        brain.NearBase = !c.inside;
        w.Seconds(1.1);
        EXPECT_EQ(brain.NearBase, c.inside);
        w.Kill(man);
        w.Frames(1);
    }
}

// His feelers turn him from what stands close ahead: from a wall before both, the way his coin
// says; from one on his left alone to the right, and on his right alone to the left.
TEST(Labourers, HisFeelersTurnHimFromAWallAhead) {
    TestWorld w = TestWorld::Load("tests/scenes/government/labour_square.json");
    struct Case {
        const char* wall;
        float x;                                         // he stands 0.9 m short of the wall, facing it
        bool left, right;
    };
    for (const Case& c : {Case{"before both feelers", 0.f, true, true}, Case{"on his left", 3.25f, true, false},
                          Case{"on his right", -3.25f, false, true}}) {
        SCOPED_TRACE(c.wall);
        Object& man = w.Spawn("Labourer", {c.x, 0.f, 8.85f});
        HumanMotor& body = *man.GetComponent<HumanMotor>();
        body.MoveActivity = 0.f;
        w.Frames(3);
        EXPECT_EQ(body.FrontLCollision, c.left);
        EXPECT_EQ(body.FrontRCollision, c.right);
        ASSERT_TRUE(body.JustChangedDirection);
        const bool left = c.left && c.right ? body.LeftIfBothPositive : c.right;
        EXPECT_EQ(body.TurningLeft, left);
        EXPECT_EQ(body.TurningRight, !left);
        w.Seconds(3);
        EXPECT_FALSE(body.FrontLCollision || body.FrontRCollision) << "he has turned away from it";
        w.Kill(man);
        w.Frames(2);
    }
}

// His steps keep pace with him whichever way he walks: half his forward speed.
TEST(Labourers, HisStepsKeepPaceWithHimWhicheverWayHeWalks) {
    TestWorld w = TestWorld::Load("tests/scenes/government/labour_square.json");
    for (const float heading : {0.f, 90.f, 180.f, 270.f}) {
        SCOPED_TRACE(heading);
        Object& man = w.Spawn("Labourer", {0.f, 0.f, -20.f}, {0.f, heading, 0.f});
        HumanMotor& body = *man.GetComponent<HumanMotor>();
        body.MoveActivity = 1.f;
        for (int i = 0; i < 40 && body.SpeedCurrent == 0.f; ++i) w.Seconds(0.1);
        w.Seconds(0.2);
        ASSERT_GT(body.SpeedCurrent, 0.f);
        const Vector3 v = man.GetComponent<Rigidbody>()->Velocity();
        const float forward = glm::dot(v, man.GetTransform().Forward());
        EXPECT_GT(forward, 0.7f);
        EXPECT_NEAR(man.GetComponent<Animator>()->GetFloat("WalkSpeed"), forward * 0.5f, 0.05f);
        w.Kill(man);
        w.Frames(2);
    }
}

// Each coercion level set on the overseer's page tells on the labourer's page 30 s on: mild gains a
// point of loyalty for 2 of energy, medium costs 4 of energy, harsh a point of loyalty and 8.
TEST(Labourers, TheLabourersPageShowsWhatEachCoercionLevelDoesInThirtySeconds) {
    TestWorld w = EnterLabourCamp();
    w.Seconds(1);
    StandBeforeTheLabourers(w);
    TapOnLabourer(w, "LabourerIdris");
    ASSERT_TRUE(Shown(w, "SlaveUI"));
    HumanStats& sheet = *w.Find("LabourerIdris").GetComponent<HumanStats>();
    struct Case {
        const char* button;
        const char* loyalty;
        const char* energy;
    };
    const Case cases[] = {{"OverseerCoercion1Button", "Loyalty: 61", "Energy: 88"},
                          {"OverseerCoercion2Button", "Loyalty: 60", "Energy: 86"},
                          {"OverseerCoercion3Button", "Loyalty: 59", "Energy: 82"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(w, "OverseerButton");
        Tap(w, "OverseerCoercionButton");
        Tap(w, c.button);
        Tap(w, "OverseerBackButton");
        // The overseer's page closed his. Idris may have walked about in the last 30 s: the player
        // stands before him again, as he stood at the start, and taps him.
        const Vector3 idris = w.Find("LabourerIdris").GetTransform().Position();
        PlayerMotor::Instance->PlayerRigidbody->Teleport({idris.x, 2.05f, idris.z + 9.f}, Math::Euler({0.f, 180.f, 0.f}));
        w.Seconds(0.5);
        TapOnLabourer(w, "LabourerIdris");
        ASSERT_TRUE(Shown(w, "SlaveUI"));
        sheet.Loyalty = 60.f;
        sheet.Energy = 90.f;
        w.Seconds(30);                                   // one pass of his sheet's 30 s timer
        ASSERT_TRUE(Shown(w, "SlaveUI"));
        EXPECT_EQ(Shows(w, "SlaveLoyalty"), c.loyalty);
        EXPECT_EQ(Shows(w, "SlaveEnergy"), c.energy);
    }
}

} // namespace
