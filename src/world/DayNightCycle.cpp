/*
 * Turns the hour and daylight of TimeManager into a day or night state, a sun position and angle,
 * ambient light and sky thickness. A frame copies the clock, switches state if the hour has
 * crossed a threshold, moves the sun by day, then updates the light. Without a clock the last
 * values stay in force. SetDay and SetNight keep Night, CycleNr and the sun's visibility in step,
 * so the state should change through them.
 */
#include "world/DayNightCycle.h"

#include "frame/TimeManager.h"
#include "platform/Describe.h"
#include "platform/RenderSettings.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"

DayNightCycle* DayNightCycle::Instance = nullptr;

namespace {
// The cycle's own thresholds: night from 21:00 to 03:00.
constexpr float DayFrom = 0.125f, DayUntil = 0.875f;
} // namespace

// The guess uses a narrower band than OnFrame: an hour of 0.2 starts as night here and turns to
// day on the first frame.
void DayNightCycle::OnCreate() {
    Instance = this;
    // A first guess from the scene's own hour; the first frame corrects it from the clock.
    if (TimeOfDay >= 0.25f && TimeOfDay <= 0.75f) SetDay();
    else SetNight();
}

void DayNightCycle::OnDestroy() {
    // A newer cycle may already have taken Instance, and its registration must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

void DayNightCycle::OnStart() {
    if (const TimeManager* clock = TimeManager::Instance) TimeOfDay = clock->TimeOfDay;
}

void DayNightCycle::OnFrame() {
    if (const TimeManager* clock = TimeManager::Instance) {
        TimeOfDay = clock->TimeOfDay;
        LightOfDay = clock->LightOfDay;
    }
    const bool day = TimeOfDay >= DayFrom && TimeOfDay <= DayUntil;
    // Comparing with CycleNr makes the switch run once per change instead of on each frame.
    if (!day && CycleNr != 2) SetNight();
    if (day && CycleNr != 1) SetDay();
    if (CycleNr == 1) {
        if (SunParent && PlayerMotor::Player) SunParent->GetTransform().SetPosition(PlayerMotor::Player->GetTransform().Position());
        // -90 degrees at 03:00, 0 at noon, +90 at 21:00.
        if (SunRotator) SunRotator->GetTransform().SetLocalRotation(Math::Euler({0.f, 0.f, (TimeOfDay * 480.f - 240.f) * 0.5f}));
    }
    DayUpdate();
}

void DayNightCycle::SetDay() {
    Night = false;
    Show(SunParent, true);
    CycleNr = 1;
}

void DayNightCycle::SetNight() {
    Night = true;
    Show(SunParent, false);
    CycleNr = 2;
}

void DayNightCycle::DayUpdate() {
    // With a maximum of 1, full daylight gives 1 and none gives 0.65. This comes before the
    // settings check, so the field stays current without them.
    AtmosphereThickness = MaxAtmosphereThickness - 0.35f * (1.f - LightOfDay);
    RenderSettings* air = RenderSettings::Instance;
    if (!air) return;
    air->AmbientIntensity = AmbientIntensityDay * LightOfDay;
    air->Sky.SetFloat("_AtmosphereThickness", AtmosphereThickness);
}

void DayNightCycle::Describe(TypeInfo<DayNightCycle>& t) {
    t.Field("Night", &DayNightCycle::Night)
        .Field("CycleNr", &DayNightCycle::CycleNr)
        .Field("TimeOfDay", &DayNightCycle::TimeOfDay)
        .Field("LightOfDay", &DayNightCycle::LightOfDay)
        .Field("SunParent", &DayNightCycle::SunParent)
        .Field("SunRotator", &DayNightCycle::SunRotator)
        .Field("AmbientIntensityDay", &DayNightCycle::AmbientIntensityDay)
        .Field("MaxAtmosphereThickness", &DayNightCycle::MaxAtmosphereThickness)
        .Field("AtmosphereThickness", &DayNightCycle::AtmosphereThickness);
    t.Method("SetDay", &DayNightCycle::SetDay).Method("SetNight", &DayNightCycle::SetNight).Method("DayUpdate", &DayNightCycle::DayUpdate);
}

REGISTER_COMPONENT(DayNightCycle);
