/*
 * Checks how numbers become text under digit patterns, with two rounding rules side by side:
 * Format sends halves away from zero and FormatRoundToEven sends them to the even neighbour. Both
 * judge a half by the decimal as written, not by the binary value behind it. The cases sit mainly
 * in tables, walked by loops that name the value and pattern on failure. The last test listens to
 * the log to see unknown patterns reported.
 */
#include "platform/NumberFormat.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

using NumberFormat::Format;
using NumberFormat::FormatRoundToEven;

struct Case {
    double Value;
    const char* Pattern;
    const char* Expected;
};

TEST(NumberFormat, FormatRoundsHalfAwayFromZeroOnTheWrittenDecimal) {
    // The double nearest to 1.005 lies just below it, yet "1.01" is wanted because the written
    // digits end in a half. Zeros in the pattern set the least number of digits and not the most:
    // 99.95 under "00.0" grows to "100.0". A minus sign goes when the rounded result is zero, as
    // for -0.4 under "0".
    const Case cases[] = {
        {2.5, "0", "3"},           {3.5, "0", "4"},          {2.4999, "0", "2"},
        {-0.5, "0", "-1"},         {-2.5, "0", "-3"},        {-1.25, "0.0", "-1.3"},
        {1.005, "0.00", "1.01"},   {2.675, "0.00", "2.68"},  {0.125, "0.00", "0.13"},
        {0.005, "0.00", "0.01"},   {0.004999, "0.00", "0.00"},
        {9.995, "0.00", "10.00"},  {99.95, "00.0", "100.0"}, {-9.5, "00", "-10"},
        {7, "00", "07"},           {7, "000", "007"},        {0.5, "00.00", "00.50"},
        {-3, "000", "-003"},       {1234.5, "00", "1235"},   {12.3, "0.000", "12.300"},
        {0, "00.00", "00.00"},     {-0.0, "0", "0"},         {-0.04, "0.0", "0.0"},
        {-0.4, "0", "0"},          {1e-7, "0.00", "0.00"},
        {1e20, "0", "100000000000000000000"},
        {123456789.125, "0.00", "123456789.13"},
    };
    for (const auto& [value, pattern, expected] : cases) {
        EXPECT_EQ(Format(value, pattern), expected) << value << " with \"" << pattern << "\"";
    }
}

// '#' digits: "##.#" drops leading and trailing zeros (zero prints nothing, with no minus sign);
// "#0.0" keeps one integer digit and its decimal, as the weather's HUD line reads.
TEST(NumberFormat, HashDigitsShowOnlyWhereTheyAreNoLeadingOrTrailingZero) {
    // Rounding comes before the zeros are dropped: 0.96 under "##.#" rounds to 1.0 and then shows
    // as "1".
    const Case cases[] = {
        {-17.4, "##.#", "-17.4"}, {5.0, "##.#", "5"},      {0.5, "##.#", ".5"},    {0, "##.#", ""},
        {-0.04, "##.#", ""},      {-0.5, "##.#", "-.5"},   {10.0, "##.#", "10"},   {123.45, "##.#", "123.5"},
        {0.96, "##.#", "1"},      {-25.06, "##.#", "-25.1"}, {3.2, "#0.0", "3.2"}, {0, "#0.0", "0.0"},
        {0.04, "#0.0", "0.0"},    {12.35, "#0.0", "12.4"}, {1.5, "0.0#", "1.5"},  {1.555, "0.0#", "1.56"},
    };
    for (const auto& [value, pattern, expected] : cases) {
        EXPECT_EQ(Format(value, pattern), expected) << value << " with \"" << pattern << "\"";
    }
    EXPECT_EQ(Format(-17.4f, "##.#") + "c  " + Format(3.2f, "#0.0") + "m/s", "-17.4c  3.2m/s");
}

TEST(NumberFormat, FloatsRoundAsTheirOwnShortestDecimal) {
    // As doubles these lie just below the half (1.005f is 1.00499999...), so widening first fails.
    EXPECT_EQ(Format(2.45f, "0.0"), "2.5");
    EXPECT_EQ(Format(1.005f, "0.00"), "1.01");
    EXPECT_EQ(Format(-2.675f, "0.00"), "-2.68");
    // The float's decimal 2.45 is an exact half between 2.4 and 2.5, and the even last digit is 4.
    // Format, given the same number, goes up to 2.5.
    EXPECT_EQ(FormatRoundToEven(2.45f, "0.0"), "2.4");
    EXPECT_EQ(NumberFormat::RoundToEven(2.45f, 1), 2.4f);
    EXPECT_EQ(Format(42, "000"), "042");            // whole numbers take the same path
}

TEST(NumberFormat, RoundToEvenSendsHalvesToTheEvenNeighbour) {
    // 0.125 goes down to 0.12 and 0.375 up to 0.38, as 2 and 8 are even. 0.1251 is past the half,
    // so it goes up to 0.13 whatever the neighbour.
    const Case cases[] = {
        {2.5, "0", "2"},        {3.5, "0", "4"},          {-2.5, "0", "-2"},  {-0.5, "0", "0"},
        {0.125, "0.00", "0.12"}, {0.375, "0.00", "0.38"}, {2.675, "0.00", "2.68"},
        {0.1251, "0.00", "0.13"}, {9.5, "00", "10"},
    };
    for (const auto& [value, pattern, expected] : cases) {
        EXPECT_EQ(FormatRoundToEven(value, pattern), expected) << value << " with \"" << pattern << "\"";
    }

    struct Rounded {
        double Value;
        int Decimals;
        double Expected;
    };
    // A value with fewer decimals than asked for comes back unchanged, as 1.5 at 3 does, and so
    // does 1e300, which must not overflow on the way.
    const Rounded rounded[] = {
        {2.5, 0, 2.0}, {3.5, 0, 4.0}, {-2.5, 0, -2.0}, {0.125, 2, 0.12}, {2.675, 2, 2.68},
        {0.1251, 2, 0.13}, {1.5, 3, 1.5}, {1e300, 2, 1e300},
    };
    for (const auto& [value, decimals, expected] : rounded) {
        EXPECT_EQ(NumberFormat::RoundToEven(value, decimals), expected) << value << " at " << decimals;
    }
}

TEST(NumberFormat, RoundHalfAwayFromZeroToWholeNumbers) {
    EXPECT_EQ(NumberFormat::RoundHalfAwayFromZero(2.5), 3);
    EXPECT_EQ(NumberFormat::RoundHalfAwayFromZero(-2.5), -3);
    EXPECT_EQ(NumberFormat::RoundHalfAwayFromZero(2.4999), 2);
    // Results beyond the range of int stop at its ends, and NaN gives 0, since converting such
    // values to int directly is undefined in C++.
    EXPECT_EQ(NumberFormat::RoundHalfAwayFromZero(1e20), INT_MAX);
    EXPECT_EQ(NumberFormat::RoundHalfAwayFromZero(-1e20), INT_MIN);
    EXPECT_EQ(NumberFormat::RoundHalfAwayFromZero(std::nan("")), 0);
}

// Characters round the digits are copied as they stand, the sign of the nation's money among them.
TEST(NumberFormat, CharactersRoundTheDigitsAreCopied) {
    // The minus sign goes right before the digits and not before the copied text: -3.2 under "Ð
    // 0M" gives "Ð -3M".
    const Case cases[] = {
        {0.9, "0.000 $/Ð", "0.900 $/Ð"}, {3.456, "00.00 M", "03.46 M"}, {-3.2, "Ð 0M", "Ð -3M"},
        {40, "0%", "40%"},                          {7, "x00", "x07"},
    };
    for (const auto& [value, pattern, expected] : cases) {
        EXPECT_EQ(Format(value, pattern), expected) << value << " with \"" << pattern << "\"";
    }
    EXPECT_EQ(NumberFormat::General(120000.f), "120000");
    EXPECT_EQ(NumberFormat::General(0.5), "0.5");
    EXPECT_EQ(NumberFormat::General(-0.0), "0");
}

// Collects the programming errors logged during a test; other log lines are passed over.
class NumberFormatLog : public testing::Test {
protected:
    std::vector<std::string> errors;
    void SetUp() override {
        Log::SetSink([this](std::string_view line, bool programmingError) {
            if (programmingError) errors.emplace_back(line);
        });
    }
    // The sink holds a pointer to this fixture, so it has to be taken out before the fixture is
    // destroyed.
    void TearDown() override { Log::SetSink({}); }
};

TEST_F(NumberFormatLog, UnknownPatternIsReportedAndFormatsAsWholeNumber) {
    // Among these are an optional digit inside the required ones, a point lacking digits on one
    // side, a second point and a character between digits. An x before the digits is accepted, as
    // in "x00", but not one between them.
    for (const char* pattern : {"0#.#", "#.#0", "0.", ".00", "", "0.0.0", "0,000", "0x0"}) {
        errors.clear();
        // The fallback still rounds halves away from zero, so 2.5 gives "3".
        EXPECT_EQ(Format(2.5, pattern), "3") << '"' << pattern << '"';
        ASSERT_EQ(errors.size(), 1u) << '"' << pattern << '"';
        EXPECT_NE(errors[0].find(std::string("\"") + pattern + "\""), std::string::npos) << errors[0];
    }
    errors.clear();
    // A pattern that is understood must leave the log empty, which shows that the errors above
    // come from the patterns and not from the value.
    EXPECT_EQ(Format(2.5, "00.0"), "02.5");
    EXPECT_TRUE(errors.empty());
}

} // namespace
