#pragma once
#include "platform/Component.h"

// The battle scene's sky from the game clock: the night flag the soldiers' and guns' senses read,
// the sun following the player and turning with the hour by day, hidden by night, and the ambient
// light and the sky's thickness from the daylight.
class DayNightCycle : public Component {
public:
    static DayNightCycle* Instance;

    bool Night = false;
    int CycleNr = 0;                           // 1 day, 2 night, 0 before the first decision
    float TimeOfDay = 0.f;                     // copies of the clock's
    float LightOfDay = 0.f;
    ObjectRef SunParent;                       // shown by day, hidden by night
    ObjectRef SunRotator;                      // its child that carries the sun's angle
    float AmbientIntensityDay = 1.f;           // at full daylight
    float MaxAtmosphereThickness = 1.f;        // at noon
    float AtmosphereThickness = 1.f;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void SetDay();
    void SetNight();
    void DayUpdate();

    static void Describe(TypeInfo<DayNightCycle>& t);
};
