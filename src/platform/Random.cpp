#include "platform/Random.h"

#include <algorithm>
#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

// An unbiased draw in [0, span) for span in [1, 2^32]. The standard distributions are avoided:
// their output differs between library versions, and a seed must repeat on every build.
uint32_t Below(uint64_t span) {
    constexpr uint64_t Full = uint64_t{1} << 32;
    if (span >= Full) return Generator()();
    const uint64_t limit = Full - Full % span;     // the largest multiple of span that fits
    uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<uint32_t>(draw % span);
}

int Offset(int a, uint32_t steps) {
    return static_cast<int>(static_cast<int64_t>(a) + steps);
}
} // namespace

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

float Random::Value() {
    // 2^24 + 1 evenly spaced steps, each exact as a float, so 0 and 1 come out exactly.
    constexpr uint32_t Steps = uint32_t{1} << 24;
    return static_cast<float>(Below(Steps + 1)) / static_cast<float>(Steps);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    return Offset(a, Below(static_cast<uint64_t>(static_cast<int64_t>(b) - a)));
}

int Random::RangeInclusive(int a, int b) {
    if (b < a) return a;
    return Offset(a, Below(static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1));
}

float Random::Range(float a, float b) {
    const float value = a + (b - a) * Value();
    // Float rounding in the sum may step just past an end.
    return std::clamp(value, std::min(a, b), std::max(a, b));
}
