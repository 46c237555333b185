#pragma once
#include <cstdint>

// Game time of the current world: scaled, counted in whole ticks underneath, and running on across
// scene loads.
namespace Time {
double Now();                       // seconds of game time since the world began
float DeltaTime();                  // this frame's scaled time; the step length inside a physics step
float FixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float TimeScale();
void SetTimeScale(float scale);
double RealtimeSinceStartup();      // wall-clock seconds, unscaled
uint64_t FrameCount();
} // namespace Time
