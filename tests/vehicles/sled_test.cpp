// Sleds as a player meets them on the snow: only sled 1 offers itself, by x and z distance; aboard,
// the keys drive it, the animal string bends into turns and straightens; off, he stands where he
// sat. The sled he rides stays his whatever its check finds.
#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "support/TestWorld.h"
#include "vehicles/SledControl.h"
#include "vehicles/SledManager.h"
#include "vehicles/SledMotor.h"
#include "vehicles/SledUI.h"

namespace {

TestWorld Snow() { return TestWorld::Load("tests/scenes/vehicles/sleds.json"); }

void StandAt(TestWorld& w, Vector3 at) {
    w.Find("Player").GetComponent<Rigidbody>()->Teleport(at, Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Seconds(1.2);                                     // a check comes every second
}

SledControl& Sled(TestWorld& w, const char* name = "Sled1") { return *w.Find(name).GetComponent<SledControl>(); }

void Board(TestWorld& w) {
    StandAt(w, {0.f, 1.f, -2.f});
    ASSERT_TRUE(w.Find("NearSledUI").ActiveSelf());
    SledUI::Instance->EnterSled();
    w.Frames(1);
}

Vector3 SledAt(TestWorld& w) { return w.Find("Sled1").GetTransform().Position(); }

TEST(Sleds, OnlySledOneOffersItselfWithinItsSquareWhateverTheHeight) {
    struct Case {
        Vector3 At;
        bool Near;
        const char* Sled;
    };
    for (const Case& c : {Case{{3.9f, 1.f, 3.9f}, true, "Sled1"}, Case{{3.9f, 30.f, -3.9f}, true, "Sled1"},
                          Case{{4.f, 1.f, 0.f}, false, nullptr}, Case{{0.f, 1.f, 4.5f}, false, nullptr},
                          Case{{60.f, 1.f, -2.f}, false, nullptr}}) {
        SCOPED_TRACE(testing::Message() << c.At.x << ", " << c.At.y << ", " << c.At.z);
        auto w = Snow();
        Rigidbody& body = *w.Find("Player").GetComponent<Rigidbody>();
        body.IsKinematic = true;                        // he hangs where he is put
        StandAt(w, c.At);
        EXPECT_EQ(w.Find("NearSledUI").ActiveSelf(), c.Near);
        EXPECT_EQ(Sled(w).PlayerNear, c.Near);
        const SledControl* active = SledManager::Instance->ActiveSled.Get();
        EXPECT_EQ(active, c.Sled ? &Sled(w, c.Sled) : nullptr);
    }
}

TEST(Sleds, BoardingSeatsHimBehindTheSledAndLeavingStandsHimThere) {
    auto w = Snow();
    Board(w);
    PlayerMotor& player = *PlayerMotor::Instance;
    Transform& body = player.GetTransform();
    EXPECT_EQ(body.Parent(), &w.Find("Sled1"));
    EXPECT_NEAR(glm::distance(body.LocalPosition(), Vector3(0.f, 0.5f, -2.5f)), 0.f, 1e-4f);
    EXPECT_TRUE(player.PlayerRigidbody->IsKinematic);
    EXPECT_EQ(player.PlayerRigidbody->Constraints, Freeze::Position);
    EXPECT_TRUE(player.DrivingSled && player.Mounted);
    EXPECT_TRUE(Sled(w).PlayerRiding);
    EXPECT_FALSE(w.Find("NearSledUI").ActiveSelf());
    EXPECT_TRUE(w.Find("OperateSledUI").ActiveSelf());
    const Vector3 seat = body.Position();
    SledUI::Instance->ExitSled();
    EXPECT_EQ(body.Parent(), nullptr);
    EXPECT_NEAR(glm::distance(body.Position(), seat), 0.f, 1e-3f);
    EXPECT_FALSE(w.Find("OperateSledUI").ActiveSelf());
}

// Four animals pull 8000 x dt ahead, 5200 x dt back: from rest the sled goes about 0.65 as far back.
TEST(Sleds, FourAnimalsPullItAheadAndLessBack) {
    float ahead = 0.f, back = 0.f;
    for (const char* key : {"w", "s"}) {
        auto w = Snow();
        Board(w);
        const Vector3 from = SledAt(w);
        w.PressKey(key);
        w.Seconds(1.0);
        w.ReleaseKey(key);
        (key[0] == 'w' ? ahead : back) = SledAt(w).z - from.z;
    }
    EXPECT_GT(ahead, 0.3f);
    EXPECT_LT(back, 0.f);
    EXPECT_NEAR(-back / ahead, 0.65f, 0.1f);
}

TEST(Sleds, AStandingSledDoesNotTurnAndARunningOneDoes) {
    auto w = Snow();
    Board(w);
    Transform& sled = w.Find("Sled1").GetTransform();
    w.PressKey("d");
    w.Seconds(1.0);
    EXPECT_NEAR(sled.EulerAngles().y, 0.f, 0.01f) << "standing";
    w.PressKey("w");
    w.Seconds(2.0);
    w.ReleaseKey("w");
    w.ReleaseKey("d");
    EXPECT_GT(Math::SignedAngle(sled.EulerAngles().y), 1.f) << "running";
}

// The bend follows the stick, is let go at 1 a second and stops within 0.05 of straight; the
// sections turn 32, 24 and 16 times it.
TEST(Sleds, TheAnimalStringBendsIntoTheTurnAndStraightensWhenLetGo) {
    auto w = Snow();
    Board(w);
    SledControl& sled = Sled(w);
    w.PressKey("d");
    w.Seconds(1.5);
    EXPECT_GT(sled.DogColBaseRotation, 0.95f);
    const float bend = sled.DogColBaseRotation;
    EXPECT_NEAR(sled.FrontDogCollider->GetTransform().LocalEulerAngles().y, 32.f * bend, 0.5f);
    EXPECT_NEAR(sled.MidDogCollider->GetTransform().LocalEulerAngles().y, 24.f * bend, 0.5f);
    EXPECT_NEAR(sled.RearDogCollider->GetTransform().LocalEulerAngles().y, 16.f * bend, 0.5f);
    EXPECT_NEAR(sled.FrontDogCollider->GetTransform().LocalPosition().x, 3.f * bend, 0.05f);
    w.ReleaseKey("d");
    w.Seconds(0.5);
    EXPECT_NEAR(sled.DogColBaseRotation, bend - 0.5f, 0.05f);
    w.Seconds(1.0);
    EXPECT_LE(std::fabs(sled.DogColBaseRotation), 0.05f);
    const float rest = sled.DogColBaseRotation;
    w.Seconds(0.5);
    EXPECT_FLOAT_EQ(sled.DogColBaseRotation, rest) << "it stops bending";
}

TEST(Sleds, WithTheAnimalsOutOfHarnessItNeitherRunsNorTurnsAndTheyAreSilent) {
    auto w = Snow();
    SledManager::Instance->DogsAreFree = true;
    Board(w);
    const Vector3 from = SledAt(w);
    w.PressKey("w");
    w.PressKey("d");
    w.Seconds(1.0);
    EXPECT_LT(glm::distance(SledAt(w), from), 0.01f);
    EXPECT_NEAR(w.Find("Sled1").GetTransform().EulerAngles().y, 0.f, 0.01f);
    EXPECT_FALSE(w.Find("Sled1").GetComponent<SledMotor>()->DogBreathing->IsPlaying());
}

// A sled's square narrower than where he sits: its check finds him not near, yet the sled stays
// his, and leaving it sets him free.
TEST(Sleds, TheSledHeRidesStaysHisWhenItsCheckFindsHimOutside) {
    auto w = Snow();
    Board(w);
    Sled(w).Arearange = 2;                           // he sits 2.5 m behind its centre
    w.Seconds(3);
    EXPECT_FALSE(Sled(w).PlayerNear);
    EXPECT_EQ(SledManager::Instance->ActiveSled.Get(), &Sled(w));
    SledUI::Instance->ExitSled();
    EXPECT_EQ(PlayerMotor::Instance->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(PlayerMotor::Instance->PlayerRigidbody->IsKinematic);
    EXPECT_FALSE(Sled(w).PlayerRiding);
}

TEST(Sleds, AKnockOutOnTheSledTakesHimOff) {
    auto w = Snow();
    Board(w);
    PlayerStats& stats = *PlayerStats::Instance;
    stats.Health = 0.f;
    stats.HealthUpdate();
    EXPECT_TRUE(stats.PlayerIsDead);
    EXPECT_EQ(PlayerMotor::Instance->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(PlayerMotor::Instance->DrivingSled);
    EXPECT_FALSE(PlayerMotor::Instance->Mounted);
    EXPECT_FALSE(Sled(w).PlayerRiding);
    EXPECT_FALSE(w.Find("OperateSledUI").ActiveSelf());
}

// A tap on the board button the frame the check let the sled go has nothing to board.
TEST(Sleds, BoardingWithNoSledOfferedDoesNothing) {
    auto w = Snow();
    w.Seconds(1.2);
    ASSERT_FALSE(SledManager::Instance->ActiveSled);
    SledUI::Instance->EnterSled();
    EXPECT_EQ(PlayerMotor::Instance->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(PlayerMotor::Instance->DrivingSled);
    EXPECT_FALSE(w.Find("OperateSledUI").ActiveSelf());
}

} // namespace
