// The observation balloon: near within its cube; boarded, it rises 2 s later at 0.5 m/s to 32 m and
// holds; brought down it closes 40 % of its offset a second and lands; jumped out of, it sinks
// empty and snaps to its start.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/BalloonControl.h"
#include "vehicles/BalloonManager.h"
#include "vehicles/BalloonUI.h"

namespace {

TestWorld Field() { return TestWorld::Load("tests/scenes/vehicles/balloons.json"); }

// Both helpers look the balloon up by name on each call and hand out nothing that outlives the
// world, so the TestWorld must stay alive while the reference is in use.
BalloonControl& Balloon(TestWorld& w) { return *w.Find("Balloon").GetComponent<BalloonControl>(); }
float Height(TestWorld& w) { return w.Find("Balloon").GetTransform().Position().y; }

// The 1.2 s after the teleport let the periodic nearness check make this balloon the active one;
// FlyBalloon acts on the active balloon, so tapping sooner would do nothing. A failed ASSERT_EQ
// leaves only this helper, not the test that called it.
void Aboard(TestWorld& w) {
    w.Find("Player").GetComponent<Rigidbody>()->Teleport({1.f, 1.f, 1.f}, Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Seconds(1.2);
    ASSERT_EQ(BalloonManager::Instance->ActiveBalloon.Get(), &Balloon(w));
    BalloonUI::Instance->FlyBalloon();
}

TEST(Balloons, NearOnlyWithinItsCubeOnEveryAxis) {
    struct Case {
        Vector3 Offset;                                 // of the balloon from the player
        bool Near;
    };
    // The second and fourth offsets are about 5.7 m and 6.9 m long yet count as near, which a
    // sphere of 5 m would refuse: each axis is measured alone. Exactly 5 m on one axis is already
    // outside.
    for (const Case& c : {Case{{4.f, 6.f, 0.f}, false}, Case{{4.f, 4.f, 0.f}, true}, Case{{5.f, 0.f, 0.f}, false},
                          Case{{0.f, -4.9f, 4.9f}, true}}) {
        SCOPED_TRACE(testing::Message() << c.Offset.x << ", " << c.Offset.y << ", " << c.Offset.z);
        auto w = Field();
        w.Frames(2);
        const Vector3 player = w.Find("Player").GetTransform().Position();
        w.Find("Balloon").GetTransform().SetPosition(player + c.Offset);
        // Called by hand right after the move, so the result does not depend on when the timed
        // check next runs.
        Balloon(w).CheckArea();
        EXPECT_EQ(Balloon(w).PlayerNear, c.Near);
        EXPECT_EQ(BalloonManager::Instance->ActiveBalloon.Get() == &Balloon(w), c.Near);
    }
}

TEST(Balloons, ItRisesTwoSecondsAfterBoardingAndHoldsAt32Metres) {
    auto w = Field();
    Aboard(w);
    EXPECT_TRUE(PlayerMotor::Instance->InBalloon);
    EXPECT_EQ(PlayerMotor::Instance->GetTransform().Parent(), &w.Find("Balloon"));
    EXPECT_FALSE(w.Find("NearBalloonUI").ActiveSelf());
    EXPECT_TRUE(w.Find("OperateBalloonUI").ActiveSelf());
    w.Seconds(1.9);
    EXPECT_FLOAT_EQ(Height(w), 0.f);
    // 12 s after boarding, less the 2 s delay, leaves 10 s at 0.5 m/s, so 5 m. The next 56 s bring
    // the rising time to 66 s, 2 s more than the 64 s that 32 m take.
    w.Seconds(10.1);
    EXPECT_NEAR(Height(w), 5.f, 0.1f);
    w.Seconds(56);
    EXPECT_NEAR(Height(w), 32.f, 0.05f) << "64 s of rising";
    w.Seconds(10);
    EXPECT_NEAR(Height(w), 32.f, 0.05f) << "it holds";
    EXPECT_NEAR(PlayerMotor::Instance->GetTransform().Position().y, 32.f, 0.05f) << "he goes up with it";
}

TEST(Balloons, DownClosesFortyPercentASecondAndLandsWithHimAboard) {
    auto w = Field();
    Aboard(w);
    w.Seconds(22);                                      // 10 m up
    const float up = Height(w);
    BalloonUI::Instance->DownBalloon();
    w.Seconds(1);
    // The offset shrinks continuously, by a factor of exp(-0.4), about 0.67: from 10 m to about
    // 6.7 m, not to the 6 m of a single 40 % step. The 2 % tolerance tells the two apart.
    EXPECT_NEAR(Height(w), up * std::exp(-0.4f), up * 0.02f) << "40 % of what is left, every second";
    w.Seconds(15);
    EXPECT_TRUE(Balloon(w).OnGround);
    EXPECT_FALSE(Balloon(w).FlyBalloon);
    EXPECT_LE(Height(w), 0.1f);
    EXPECT_TRUE(PlayerMotor::Instance->InBalloon) << "he stays aboard";
}

TEST(Balloons, DownWithinTheTwoSecondsItNeverRises) {
    auto w = Field();
    Aboard(w);
    w.Seconds(1);
    BalloonUI::Instance->DownBalloon();
    // Runs 4 s past the moment the rise was due, so a start that was still pending would show in
    // the height.
    w.Seconds(5);
    EXPECT_FLOAT_EQ(Height(w), 0.f);
    EXPECT_TRUE(Balloon(w).OnGround);
}

TEST(Balloons, JumpingOutAtTheTopDropsHimAheadAndTheEmptyBalloonSnapsToItsStart) {
    auto w = Field();
    Aboard(w);
    w.Seconds(70);
    Transform& body = PlayerMotor::Instance->GetTransform();
    const Vector3 was = body.Position();
    const Vector3 ahead = body.Forward();
    w.Frames(1);
    BalloonUI::Instance->JumpBalloon();
    EXPECT_EQ(body.Parent(), nullptr);
    EXPECT_NEAR(glm::distance(body.Position(), was + 1.5f * ahead), 0.f, 0.1f);
    EXPECT_FALSE(PlayerMotor::Instance->InBalloon);
    EXPECT_TRUE(w.Find("NearBalloonUI").ActiveSelf());
    EXPECT_FALSE(w.Find("OperateBalloonUI").ActiveSelf());
    w.Seconds(8);
    EXPECT_LT(body.Position().y, 2.f) << "he falls";
    w.Seconds(20);
    EXPECT_TRUE(Balloon(w).OnGround);
    // Compared exactly: closing a share of the offset each second only approaches the start, so
    // equality needs the final snap.
    EXPECT_EQ(w.Find("Balloon").GetTransform().Position(), Vector3(0.f)) << "empty, it snaps to its start";
}

// A tap the frame the check let the balloon go: the buttons have nothing to act on.
TEST(Balloons, TheButtonsDoNothingWithNoBalloonActive) {
    auto w = Field();
    w.Seconds(1.2);
    ASSERT_FALSE(BalloonManager::Instance->ActiveBalloon);
    BalloonUI::Instance->FlyBalloon();
    BalloonUI::Instance->DownBalloon();
    BalloonUI::Instance->JumpBalloon();
    // Longer than the 2 s boarding delay, so a flight started by one of the taps would have begun
    // by now.
    w.Seconds(3);
    EXPECT_FALSE(PlayerMotor::Instance->InBalloon);
    EXPECT_FALSE(Balloon(w).FlyBack);
    EXPECT_FALSE(Balloon(w).FlyBalloon);
    // This panel is active even with no balloon in reach; it gives way to the operating panel only
    // once he is aboard.
    EXPECT_TRUE(w.Find("NearBalloonUI").ActiveSelf());
    EXPECT_FALSE(w.Find("OperateBalloonUI").ActiveSelf());
}

} // namespace
