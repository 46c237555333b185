// A horse's own idle timer: every 1 to 4 s it draws a walk (0.9 to 1, or none) and a turn (up to
// 0.6 of its turn factor either way, or none), each four times in ten; a dead horse draws no more.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Object.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"

namespace {

TEST(HorseWander, ItDrawsAWalkAndATurnEveryFewSecondsAndStopsWhenDead) {
    TestWorld w = TestWorld::Load("tests/scenes/services/horses.json");
    HorseControl& horse = *w.Find("Horse").GetComponent<HorseControl>();
    horse.RotationSpeedFactor = 2.f;
    int walks = 0, turns = 0, samples = 0;
    for (int second = 0; second < 240; ++second) {
        w.Seconds(1);
        ++samples;
        if (horse.SpeedFactor != 0.f) {
            ++walks;
            EXPECT_GE(horse.SpeedFactor, 0.9f);
            EXPECT_LE(horse.SpeedFactor, 1.f);
        }
        if (horse.RotationSpeed != 0.f) ++turns;
        EXPECT_LE(std::fabs(horse.RotationSpeed), 0.6f * 2.f);
    }
    // Four draws in ten, sampled each second over four minutes.
    EXPECT_NEAR(static_cast<double>(walks) / samples, 0.4, 0.15);
    EXPECT_NEAR(static_cast<double>(turns) / samples, 0.4, 0.15);

    horse.HorseDeath();
    EXPECT_EQ(horse.SpeedFactor, 0.f);
    w.Seconds(10);
    EXPECT_EQ(horse.SpeedFactor, 0.f);
    EXPECT_EQ(horse.RotationSpeed, 0.f);
}

} // namespace
