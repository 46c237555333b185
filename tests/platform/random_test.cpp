/*
 * Checks the random functions by drawing many values per case from fixed seeds, so a failure can
 * be repeated. The range tests look at both bounds and coverage, including empty, reversed and
 * full-width ranges. The last test compares whole mixed sequences under equal and different seeds.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace {

constexpr int Draws = 4000;

struct IntRange {
    int A, B;
};

// Each case also lists every value a small range must reach, so a range that never draws its low
// end or its last value fails.
TEST(Random, RangeStaysBelowTheUpperEndAndReachesEveryValue) {
    // The upper end is excluded, so {0, 1} gives only 0, while {3, 3} and {5, 2} hold no value and
    // give the first argument.
    const IntRange cases[] = {{0, 1}, {-5, 5}, {3, 3}, {5, 2}, {0, 2}, {INT_MIN, INT_MAX}, {-3, INT_MAX}};
    Random::Seed(11);
    for (const auto [a, b] : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << a << ", " << b << ")");
        std::set<int> seen;
        for (int i = 0; i < Draws; ++i) {
            const int value = Random::Range(a, b);
            if (b <= a) {
                ASSERT_EQ(value, a);
            } else {
                ASSERT_GE(value, a);
                ASSERT_LT(value, b);
            }
            seen.insert(value);
        }
        // Widening comes first because INT_MAX - INT_MIN overflows an int. Ranges of more than 16
        // values are checked for bounds only.
        if (b > a && static_cast<long long>(b) - a <= 16) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(b - a));
        }
    }
}

TEST(Random, RangeInclusiveReachesBothEnds) {
    const IntRange cases[] = {{0, 1}, {-5, 5}, {3, 3}, {5, 2}, {INT_MIN, INT_MAX}};
    Random::Seed(12);
    for (const auto [a, b] : cases) {
        SCOPED_TRACE(testing::Message() << "RangeInclusive(" << a << ", " << b << ")");
        std::set<int> seen;
        for (int i = 0; i < Draws; ++i) {
            const int value = Random::RangeInclusive(a, b);
            if (b < a) {
                ASSERT_EQ(value, a);
            } else {
                ASSERT_GE(value, a);
                ASSERT_LE(value, b);
            }
            seen.insert(value);
        }
        if (b >= a && static_cast<long long>(b) - a <= 16) {
            // Both ends count here: -5 to 5 must give 5 + 5 + 1 = 11 different values.
            EXPECT_EQ(seen.size(), static_cast<size_t>(b - a + 1));
        }
    }
}

TEST(Random, FloatFormsStayInBoundsAndSpreadOverThem) {
    struct FloatRange {
        float A, B;
    };
    const FloatRange cases[] = {{0.f, 1.f}, {-2.5f, 2.5f}, {3.f, 3.f}, {5.f, 2.f}, {-1e-7f, 1e30f}};
    Random::Seed(13);
    double valueSum = 0;
    for (int i = 0; i < Draws; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.f);
        ASSERT_LE(value, 1.f);
        valueSum += value;
    }
    EXPECT_NEAR(valueSum / Draws, 0.5, 0.05);

    for (const auto [a, b] : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << a << "f, " << b << "f)");
        // Reversed float bounds span the same interval, so {5, 2} may give values from 2 to 5,
        // unlike the integer form.
        const float low = std::min(a, b), high = std::max(a, b);
        float least = high, most = low;
        for (int i = 0; i < Draws; ++i) {
            const float value = Random::Range(a, b);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
            least = std::min(least, value);
            most = std::max(most, value);
        }
        // The extremes must come within 5% of each end: for -2.5 to 2.5, at most -2.25 and at
        // least 2.25.
        EXPECT_LE(least, low + (high - low) * 0.05f);
        EXPECT_GE(most, high - (high - low) * 0.05f);
    }
}

// Interleaves four kinds of draw, so a seed must repeat their combined order, not just one kind.
std::vector<float> MixedDraws() {
    std::vector<float> draws;
    for (int i = 0; i < 200; ++i) {
        draws.push_back(Random::Value());
        draws.push_back(static_cast<float>(Random::Range(0, 1000)));
        draws.push_back(static_cast<float>(Random::RangeInclusive(-7, 7)));
        draws.push_back(Random::Range(-3.f, 9.f));
    }
    return draws;
}

TEST(Random, SameSeedRepeatsTheRunAndAnotherSeedDoesNot) {
    Random::Seed(42);
    const std::vector<float> first = MixedDraws();
    Random::Seed(42);
    EXPECT_EQ(MixedDraws(), first);
    Random::Seed(43);
    EXPECT_NE(MixedDraws(), first);
}

} // namespace
