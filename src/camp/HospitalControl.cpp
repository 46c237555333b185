/*
 * Registers a sound chance with an empty body and an endless timer that draws a fresh random wait
 * on every pass.
 */
#include "camp/HospitalControl.h"

#include "platform/Describe.h"
#include "platform/Random.h"

void HospitalControl::PlayRandomSoundChance() {}

Routine HospitalControl::MainTimer() {
    for (;;) co_await Wait(Random::Range(1.f, 6.f));
}

void HospitalControl::Describe(TypeInfo<HospitalControl>& t) {
    t.Method("PlayRandomSoundChance", &HospitalControl::PlayRandomSoundChance);
    t.Routine("MainTimer", &HospitalControl::MainTimer);
}

REGISTER_COMPONENT(HospitalControl);
