// The off-map barrage's timing as the manager runs it: a second request moves the pending start
// and stop, so a loop already falling goes on beside the new one until the new stop; and without
// the battlefield ground nothing falls. (The HUD's button, locked for 180 s, cannot ask twice
// within one barrage: these requests go to the manager itself.)
#include <gtest/gtest.h>

#include "artillery/ArtilleryManager.h"
#include "platform/Object.h"
#include "support/TestWorld.h"

namespace {

// Each impact lies 12 s before it is taken away, so the impacts lying about count the shells of the
// last 12 s.
TEST(Barrage, ASecondRequestMovesTheStartAndTheStopAndTheEarlierLoopFallsOnUntilTheNewStop) {
    auto w = TestWorld::Load("tests/scenes/artillery/projectile_field.json");
    w.Seconds(1.5);                            // his ground ray has found the battlefield
    ArtilleryManager& artillery = *ArtilleryManager::Instance;
    artillery.MinFireInterval = artillery.MaxFireInterval = 1.f;   // a shell a second from each loop
    artillery.RequestBarrage();                // falls from 10 s to 40 s
    w.Seconds(20);
    EXPECT_EQ(w.Count("BarrageShellImpact"), 10) << "shells at 11 to 20 s";
    artillery.RequestBarrage();                // now from 30 s, and both loops stop at 60 s
    w.Seconds(5.5);
    EXPECT_EQ(w.Count("BarrageShellImpact"), 12) << "the first loop falls on through the new delay";
    w.Seconds(30);
    EXPECT_EQ(w.Count("BarrageShellImpact"), 24) << "two loops side by side past the first stop";
    w.Seconds(17);
    EXPECT_EQ(w.Count("BarrageShellImpact"), 0) << "the new stop ended both";
}

TEST(Barrage, WithoutTheBattlefieldGroundTheBarrageRunsButNothingFalls) {
    auto w = TestWorld::Load("tests/scenes/artillery/gun_field.json");   // a plain box of ground
    w.Seconds(1.5);
    ArtilleryManager& artillery = *ArtilleryManager::Instance;
    artillery.RequestBarrage();
    w.Seconds(20);
    EXPECT_TRUE(artillery.IsRoutineRunning("MainTimer"));
    w.Seconds(25);
    EXPECT_FALSE(artillery.IsRoutineRunning("MainTimer"));
    EXPECT_FALSE(artillery.ArtilleryShell);
    EXPECT_EQ(w.Count("BarrageShellImpact"), 0);
}

} // namespace
