#pragma once
#include <concepts>
#include <string>
#include <string_view>

// Numbers as the player reads them: scores, money, distances, timers. A pattern is zeros, optionally
// a '.' and more zeros: the zeros before the point are the fewest integer digits shown ("00" shows
// 7 as "07"), those after it the decimals shown. A '#' is a digit shown only when it is not a
// leading or trailing zero: '#'s go before the integer zeros and after the decimal ones, so "##.#"
// shows 5.0 as "5", 0.5 as ".5" and 0 as nothing, and "#0.0" is "0.0". Rounding works on the number as it would be
// written out (its shortest decimal form), so 2.45f with "0.0" is "2.5" although the float lies just
// below 2.45. A result that shows as zero carries no minus sign. Any other character before or after
// the digits is copied: "0.000 $/x" shows 0.9 as "0.900 $/x".
namespace NumberFormat {

// Rounds half away from zero: 2.5 with "0" is "3", -0.5 is "-1".
std::string Format(double value, std::string_view pattern);
std::string Format(float value, std::string_view pattern);
template <std::integral T> std::string Format(T value, std::string_view pattern) {
    return Format(static_cast<double>(value), pattern);
}

// Rounds half to even: 2.5 with "0" is "2", 3.5 is "4".
std::string FormatRoundToEven(double value, std::string_view pattern);
std::string FormatRoundToEven(float value, std::string_view pattern);
template <std::integral T> std::string FormatRoundToEven(T value, std::string_view pattern) {
    return FormatRoundToEven(static_cast<double>(value), pattern);
}

// Without a pattern: up to seven significant digits, no trailing zeros ("120000", "0.5").
std::string General(double value);

// Rounds half to even at the given decimal place (0 or more): 0.125 at 2 is 0.12.
double RoundToEven(double value, int decimals);
float RoundToEven(float value, int decimals);

// Rounds half away from zero to a whole number, clamped to int's range; NaN gives 0.
int RoundHalfAwayFromZero(double value);

} // namespace NumberFormat
