#pragma once
#include <cstdint>

// The game's one random generator. Everything that rolls dice draws from it, so a run started with
// the same seed repeats exactly. Until Seed is called it starts from a fixed seed; the application
// seeds it when a run should differ from the last.
class Random {
public:
    static void Seed(uint32_t seed);

    static float Value();                          // [0, 1], both ends possible
    static int Range(int a, int b);                // [a, b); a when b <= a
    static int RangeInclusive(int a, int b);       // [a, b]; a when b < a
    static float Range(float a, float b);          // between a and b, both ends possible
};
