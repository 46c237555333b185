/*
 * Forwards each call to World::Current and keeps no state of its own, so a current world must be
 * set before any of these functions is called.
 */
#include "platform/Time.h"

#include "platform/World.h"

namespace Time {
double Now() { return World::Current->Now(); }
float DeltaTime() { return World::Current->DeltaTime(); }
float FixedDeltaTime() { return World::Current->FixedDeltaTime(); }
void SetFixedDeltaTime(float seconds) { World::Current->SetFixedDeltaTime(seconds); }
float TimeScale() { return World::Current->TimeScale(); }
void SetTimeScale(float scale) { World::Current->SetTimeScale(scale); }
double RealtimeSinceStartup() { return World::Current->RealtimeSinceStartup(); }
uint64_t FrameCount() { return World::Current->FrameCount(); }
} // namespace Time
