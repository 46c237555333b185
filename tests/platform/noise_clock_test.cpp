/*
 * Checks the Perlin noise over a grid of points and the clock that tests can set. The noise tests
 * share ForGrid, which hands them the same points each time. The clock is global state, so its
 * test clears the fixed time before reading the real one.
 */
#include "platform/Clock.h"
#include "platform/Noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Samples a grid that crosses the origin and many lattice cells, off the whole numbers where the
// noise is always 0.5.
template <typename F> void ForGrid(F&& visit) {
    // Steps of 0.73 and 0.61 give 110 by 132 points, at varying places within the lattice cells.
    for (float x = -40.f; x < 40.f; x += 0.73f) {
        for (float y = -40.f; y < 40.f; y += 0.61f) visit(x, y);
    }
}

TEST(Noise, PerlinStaysInTheUnitRangeAndUsesIt) {
    // Each starts at the far end of the range, so the first sample replaces it unless it lies
    // right there.
    float least = 1.f, most = 0.f;
    ForGrid([&](float x, float y) {
        const float value = Noise::Perlin(x, y);
        ASSERT_GE(value, 0.f) << x << ", " << y;
        ASSERT_LE(value, 1.f) << x << ", " << y;
        least = std::min(least, value);
        most = std::max(most, value);
    });
    EXPECT_LT(least, 0.25f);
    EXPECT_GT(most, 0.75f);
}

TEST(Noise, PerlinIsRepeatableAndSmooth) {
    ForGrid([](float x, float y) {
        const float value = Noise::Perlin(x, y);
        ASSERT_EQ(Noise::Perlin(x, y), value) << x << ", " << y;
        ASSERT_LT(std::abs(Noise::Perlin(x + 0.01f, y) - value), 0.05f) << x << ", " << y;
        ASSERT_LT(std::abs(Noise::Perlin(x, y + 0.01f) - value), 0.05f) << x << ", " << y;
    });
}

TEST(Clock, FixedTimeIsReadBackUntilCleared) {
    const DateTime fixed{1999, 12, 31, 23, 59, 58};       // before any real "now"
    Clock::SetFixed(fixed);
    EXPECT_EQ(Clock::Now(), fixed);
    EXPECT_EQ(Clock::Now(), fixed);                // it does not run on

    Clock::ClearFixed();
    const DateTime now = Clock::Now();
    // The fixed year, 1999, would fail here if it had not been cleared.
    EXPECT_GE(now.Year, 2024);
    EXPECT_GE(now.Month, 1);
    EXPECT_LE(now.Month, 12);
    EXPECT_GE(now.Day, 1);
    EXPECT_LE(now.Day, 31);
    EXPECT_GE(now.Hour, 0);
    EXPECT_LE(now.Hour, 23);
}

} // namespace
