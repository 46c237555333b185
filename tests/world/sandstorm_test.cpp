// Sandstorms over a desert battlefield: none in the first five minutes, then a small chance every
// 10 s, and a certain one after 1000 s with none alive; it starts 600 m to the player's right at
// 10 m, rolls at him at 6 to 9 m/s and on beyond, and is gone once over two minutes old and more
// than 500 m away. None starts while he flies. On tests/scenes/world/sandstorms.json.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Object.h"
#include "platform/World.h"
#include "frame/front_road.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"
#include "world/SandstormControl.h"
#include "world/SandstormManager.h"

namespace {

TestWorld Desert(uint32_t seed = 1) { return TestWorld::Load("tests/scenes/world/sandstorms.json", {.Seed = seed}); }

// Runs until the first storm begins, at most the given time; the game time it began, or -1.
double FirstStorm(TestWorld& w, double within) {
    for (double t = 0; t < within; t += 10) {
        if (!SandstormManager::Instance->Sandstorms.empty()) return t;
        w.Seconds(10);
    }
    return SandstormManager::Instance->Sandstorms.empty() ? -1 : within;
}

TEST(Sandstorms, NoneInTheFirstFiveMinutesAndOneCertainAfterAThousandSeconds) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        TestWorld w = Desert(seed);
        const double began = FirstStorm(w, 1020);
        EXPECT_GT(began, 300) << "the first chance comes at 310 s";
        EXPECT_LE(began, 1010);
        ASSERT_EQ(SandstormManager::Instance->Sandstorms.size(), 1u);
        EXPECT_LT(SandstormManager::Instance->TimeSinceLastStorm, 10.f) << "the count starts again";
    }
}

TEST(Sandstorms, ItStartsToHisRightAndRollsAtHimAndOnUntilFarAndOld) {
    TestWorld w = Desert();
    SandstormManager& storms = *SandstormManager::Instance;
    storms.TimeSinceLastStorm = 995.f;                 // the forced start at the next decision
    w.Seconds(10.05);
    ASSERT_EQ(storms.Sandstorms.size(), 1u);
    Object& storm = *storms.Sandstorms.front();
    const SandstormControl& control = *storm.GetComponent<SandstormControl>();
    const Vector3 start = storm.GetTransform().Position();
    EXPECT_NEAR(start.x, 600.f, 2.f) << "600 m to his right";
    EXPECT_NEAR(start.y, 10.f, 1e-3f) << "at 10 m";
    EXPECT_NEAR(start.z, 0.f, 1e-3f);
    EXPECT_GE(control.Speed, 0.2f);
    EXPECT_LE(control.Speed, 0.3f);
    EXPECT_NEAR(Math::SignedAngle(storm.GetTransform().EulerAngles().y), -90.f, 0.5f) << "heading for him";

    w.Seconds(10);
    const float rolled = 600.f - storm.GetTransform().Position().x;
    EXPECT_NEAR(rolled, control.Speed * 30.f * 10.f, 2.f);

    w.Seconds(250);
    EXPECT_TRUE(storms.Sandstorms.empty()) << "gone, and off the list";
    EXPECT_EQ(w.TryFind("Sandstorm"), nullptr);
}

TEST(Sandstorms, NoneStartsWhileHeFliesAndTheCountRunsOn) {
    TestWorld w = Desert();
    SandstormManager& storms = *SandstormManager::Instance;
    PlayerMotor::Instance->Flying = true;
    storms.TimeSinceLastStorm = 990.f;
    w.Seconds(30);
    EXPECT_TRUE(storms.Sandstorms.empty());
    EXPECT_NEAR(storms.TimeSinceLastStorm, 1020.f, 1e-3f);
    PlayerMotor::Instance->Flying = false;
    w.Seconds(10.05);
    EXPECT_EQ(storms.Sandstorms.size(), 1u) << "the first step on the ground brings it";
}

// A storm removed some other way than by its own end (here destroyed outright) must not keep the
// list full: the next storm comes all the same.
TEST(Sandstorms, AStormGoneByOtherMeansNoLongerHoldsTheNextBack) {
    TestWorld w = Desert();
    SandstormManager& storms = *SandstormManager::Instance;
    storms.TimeSinceLastStorm = 995.f;
    w.Seconds(10.05);
    ASSERT_EQ(storms.Sandstorms.size(), 1u);
    w.Kill(*storms.Sandstorms.front());
    storms.TimeSinceLastStorm = 995.f;
    w.Seconds(10);
    ASSERT_EQ(storms.Sandstorms.size(), 1u) << "a new storm";
    EXPECT_TRUE(storms.Sandstorms.front()) << "and a live one";
}

// Each new storm asks the rebels once; about a third of them bring an ambush 30 s on.
TEST(Sandstorms, EachStormGivesTheRebelsOneChance) {
    TestWorld w = Desert();
    SandstormManager& storms = *SandstormManager::Instance;
    RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
    int ambushes = 0;
    for (int storm = 0; storm < 15; ++storm) {
        storms.TimeSinceLastStorm = 995.f;
        w.Seconds(10);
        ASSERT_EQ(storms.Sandstorms.size(), 1u);
        if (rebels.IsInvoking("SandstormAttackStart")) ++ambushes;
        rebels.CancelInvoke("SandstormAttackStart");
        w.Kill(*storms.Sandstorms.front());
        w.Frames(1);
    }
    EXPECT_GT(ambushes, 0);
    EXPECT_LT(ambushes, 12);
}

TEST(Sandstorms, WithoutTheRebelsNoStormStarts) {
    TestWorld w = TestWorld::Load("tests/scenes/world/sandstorms_without_rebels.json");
    SandstormManager::Instance->TimeSinceLastStorm = 995.f;
    w.Seconds(30);
    w.ExpectProgrammingError("no RebelStrategyManager");
    EXPECT_TRUE(SandstormManager::Instance->Sandstorms.empty());
    EXPECT_EQ(w.TryFind("Sandstorm"), nullptr);
}

// The road from the main menu: a new Soviet game starts in the nation layer, the desert, where the
// storms' count runs from the start. The nation layer runs too slowly headless for the full 1000 s,
// so the count is moved on to 990 s, as if he had stood there that long; at the next steps the
// forced storm rolls in from 600 m to his right and heads for him.
TEST(Sandstorms, ANewGameFromTheMenuBringsItsSandstormAsTimePasses) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    ASSERT_EQ(w->ActiveScene()->Name, "GameMainNew");
    SandstormManager* storms = SandstormManager::Instance;
    ASSERT_NE(storms, nullptr);
    w.Seconds(20);
    EXPECT_TRUE(storms->Sandstorms.empty()) << "none in the first minutes";
    EXPECT_NEAR(storms->TimeSinceLastStorm, 20.f, 10.f) << "the count runs from the scene's start";
    storms->TimeSinceLastStorm = 990.f;
    // Watched in half seconds, so the storm is measured as it comes, before it has closed in.
    for (int step = 0; step < 40 && storms->Sandstorms.empty(); ++step) w.Seconds(0.5);
    ASSERT_EQ(storms->Sandstorms.size(), 1u) << "the storm at the first step past 1000 s";
    Object& storm = *storms->Sandstorms.front();
    const auto range = [&] {
        const Vector3 d = storm.GetTransform().Position() - PlayerMotor::Player->GetTransform().Position();
        return glm::length(Vector2(d.x, d.z));
    };
    EXPECT_NEAR(storm.GetTransform().Position().y, 10.f, 1.f);
    EXPECT_GT(range(), 500.f);
    EXPECT_LT(range(), 610.f);
    const float before = range();
    w.Seconds(10);
    EXPECT_NEAR(before - range(), 75.f, 16.f) << "6 to 9 m/s towards him";
}

} // namespace
