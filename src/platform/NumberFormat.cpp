/*
 * Formats and rounds numbers, mostly by working on their decimal digits as text. Format and
 * FormatRoundToEven share FormatAs: Split parts the pattern's number from the text round it,
 * Shortest writes the value as digits, Round cuts them to the pattern's decimals and Layout puts
 * the result together. RoundToEven takes the same digit steps and parses the text back into a
 * number. General and RoundHalfAwayFromZero stand apart and rely on snprintf and std::round.
 */
#include "platform/NumberFormat.h"

#include "platform/Log.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

namespace NumberFormat {
namespace {

enum class Rounding { HalfAwayFromZero, HalfToEven };

// The defaults are those of the pattern "0". "##0.0#" gives IntegerDigits 1, Decimals 2 and
// MinDecimals 1.
struct Pattern {
    size_t IntegerDigits = 1;
    size_t Decimals = 0;                           // at most
    size_t MinDecimals = 0;                        // trailing zeros kept
};

// How many characters of text are c, counted from its start.
size_t Leading(std::string_view text, char c) { return std::min(text.find_first_not_of(c), text.size()); }

// Gives nothing for a malformed pattern: each side of the point must be one run of each character
// in the right order, and neither may be empty, so ".0" and "0." both fail. "#" alone is valid and
// asks for no integer digits.
std::optional<Pattern> ParsePattern(std::string_view pattern) {
    const size_t point = pattern.find('.');
    const std::string_view integer = pattern.substr(0, point);
    // '#'s, then '0's: the zeros are the integer digits always shown.
    const size_t hashes = Leading(integer, '#');
    if (integer.empty() || Leading(integer.substr(hashes), '0') != integer.size() - hashes) return {};
    const size_t integerDigits = integer.size() - hashes;
    if (point == std::string_view::npos) return Pattern{integerDigits, 0, 0};
    // '0's, then '#'s: the zeros are the decimals always shown, the '#'s those shown unless zero.
    const std::string_view fraction = pattern.substr(point + 1);
    const size_t zeros = Leading(fraction, '0');
    if (fraction.empty() || Leading(fraction.substr(zeros), '#') != fraction.size() - zeros) return {};
    return Pattern{integerDigits, fraction.size(), zeros};
}

Pattern PatternOrDefault(std::string_view pattern) {
    if (const auto parsed = ParsePattern(pattern)) return *parsed;
    Log::ProgrammingError("NumberFormat: unknown pattern \"", pattern,
                          "\" (expected '#'s then zeros, optionally '.', zeros and '#'s); formatting with \"0\"");
    return {};
}

// A number written out in decimal: its digits with the point taken out, and how many of them
// follow the point.
struct Decimal {
    bool Negative = false;
    std::string Digits;
    size_t Decimals = 0;
};

// The shortest decimal that reads back as the same value: the number as the user sees it.
template <typename T> Decimal Shortest(T value) {
    char buffer[400];                              // the longest double in fixed form is ~330
    // Fixed form never has an exponent, so the text is just a sign, digits and perhaps a point.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    Decimal decimal;
    if (text.front() == '-') {
        decimal.Negative = true;
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    decimal.Digits = std::string(text.substr(0, point));
    if (point != std::string_view::npos) {
        decimal.Digits += text.substr(point + 1);
        decimal.Decimals = text.size() - point - 1;
    }
    return decimal;
}

// Rounds the digit string in place, leaving exactly the given number of decimals. For 2.45 at one
// decimal, Digits is "245" and keep is 3 - (2 - 1) = 2, so "5" is dropped: half away from zero
// gives "25", or 2.5, while half to even leaves "24", because 4 is even.
void Round(Decimal& decimal, size_t decimals, Rounding rounding) {
    if (decimal.Decimals <= decimals) {
        // Padding keeps Decimals in step with Digits; Layout later trims the zeros the pattern
        // doesn't ask for.
        decimal.Digits.append(decimals - decimal.Decimals, '0');
        decimal.Decimals = decimals;
        return;
    }
    const size_t keep = decimal.Digits.size() - (decimal.Decimals - decimals);
    const std::string_view dropped = std::string_view(decimal.Digits).substr(keep);
    bool up;
    if (dropped[0] != '5') {
        // The first dropped digit decides unless it is a 5; then any later nonzero digit puts the
        // value past the half.
        up = dropped[0] > '5';
    } else if (dropped.find_first_not_of('0', 1) != std::string_view::npos) {
        up = true;                                 // past the half
    } else {
        const bool lastOdd = keep > 0 && (decimal.Digits[keep - 1] - '0') % 2 == 1;
        up = rounding == Rounding::HalfAwayFromZero || lastOdd;
    }
    decimal.Digits.resize(keep);
    decimal.Decimals = decimals;
    if (!up) return;
    // Carries through trailing nines: 9.96 at one decimal keeps "99", which becomes "00" and then
    // "100", read with one decimal as 10.0.
    size_t i = keep;
    while (i > 0 && decimal.Digits[i - 1] == '9') decimal.Digits[--i] = '0';
    if (i == 0) {
        decimal.Digits.insert(decimal.Digits.begin(), '1');
    } else {
        ++decimal.Digits[i - 1];
    }
}

// Expects digits already rounded, with Decimals no larger than their count. The point is written
// only if a decimal is left after trimming.
std::string Layout(const Decimal& decimal, size_t integerDigits, size_t minDecimals) {
    const std::string_view digits = decimal.Digits;
    std::string_view integer = digits.substr(0, digits.size() - decimal.Decimals);
    std::string_view fraction = digits.substr(digits.size() - decimal.Decimals);
    while (fraction.size() > minDecimals && fraction.back() == '0') fraction.remove_suffix(1);
    // All leading zeros go first and are then padded back to integerDigits, so 0.5 gives ".5" for
    // 0 digits and "00.5" for 2.
    integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
    // Judged on the rounded digits: -0.04 at one decimal has become "00", so its minus sign is
    // left out.
    const bool zero = digits.find_first_not_of('0') == std::string_view::npos;

    std::string text;
    if (decimal.Negative && !zero) text += '-';
    if (integer.size() < integerDigits) text.append(integerDigits - integer.size(), '0');
    text += integer;
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    return text;
}

// A pattern's number and the characters copied round it: "0.000 $/Ð" is "0.000" and " $/Ð".
struct Parts {
    std::string_view Before, Number, After;
};

Parts Split(std::string_view pattern) {
    const size_t first = pattern.find_first_of("#0.");
    size_t last = pattern.find_last_of("#0");
    // With no digit place to be found, the whole pattern is passed on as the number, so that
    // ParsePattern rejects it and the mistake is logged.
    if (first == std::string_view::npos || last == std::string_view::npos || last < first) return {{}, pattern, {}};
    if (last + 1 < pattern.size() && pattern[last + 1] == '.') ++last;   // "0." is a broken number, not "0" and "."
    return {pattern.substr(0, first), pattern.substr(first, last + 1 - first), pattern.substr(last + 1)};
}

// T stays float for a float, because Shortest depends on the type: 0.1f is written "0.1", but
// widened to double first it would be "0.10000000149011612". The text round the number is copied
// even for NaN, infinities and a pattern that fell back to "0".
template <typename T> std::string FormatAs(T value, std::string_view pattern, Rounding rounding) {
    const Parts parts = Split(pattern);
    const Pattern parsed = PatternOrDefault(parts.Number);
    std::string text(parts.Before);
    if (std::isnan(value)) {
        text += "NaN";
    } else if (std::isinf(value)) {
        text += value < 0 ? "-Infinity" : "Infinity";
    } else {
        Decimal decimal = Shortest(value);
        Round(decimal, parsed.Decimals, rounding);
        text += Layout(decimal, parsed.IntegerDigits, parsed.MinDecimals);
    }
    text += parts.After;
    return text;
}

// Rounds through text: 0.125 at 2 has the digits "0125", drops the "5" and keeps "012" because 2
// is even, then reads "0.12" back. 0.135 ends in an odd 3 and goes up to 0.14.
template <typename T> T RoundToEvenAs(T value, int decimals) {
    if (decimals < 0) {
        Log::ProgrammingError("NumberFormat::RoundToEven: negative decimals ", decimals, "; using 0");
        decimals = 0;
    }
    if (!std::isfinite(value)) return value;
    Decimal decimal = Shortest(value);
    // Nothing to drop, so the value is returned untouched, without a trip through text.
    if (decimal.Decimals <= static_cast<size_t>(decimals)) return value;
    Round(decimal, static_cast<size_t>(decimals), Rounding::HalfToEven);
    const std::string text = Layout(decimal, 1, static_cast<size_t>(decimals));
    T rounded{};
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

} // namespace

std::string Format(double value, std::string_view pattern) {
    return FormatAs(value, pattern, Rounding::HalfAwayFromZero);
}

std::string Format(float value, std::string_view pattern) {
    return FormatAs(value, pattern, Rounding::HalfAwayFromZero);
}

std::string FormatRoundToEven(double value, std::string_view pattern) {
    return FormatAs(value, pattern, Rounding::HalfToEven);
}

std::string FormatRoundToEven(float value, std::string_view pattern) {
    return FormatAs(value, pattern, Rounding::HalfToEven);
}

std::string General(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[32];
    // %g turns to an exponent for large and very small values: 10000000 gives "1e+07" and 0.00001
    // gives "1e-05".
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    std::string text(buffer);
    return text == "-0" ? "0" : text;
}

double RoundToEven(double value, int decimals) { return RoundToEvenAs(value, decimals); }
float RoundToEven(float value, int decimals) { return RoundToEvenAs(value, decimals); }

int RoundHalfAwayFromZero(double value) {
    // NaN would fail both range checks below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // std::round already rounds half away from zero, and a double that prints as a half is one.
    const double rounded = std::round(value);
    // The limits are checked while the value is still a double, since casting one outside int's
    // range is undefined; infinities are clamped here too.
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(rounded);
}

} // namespace NumberFormat
