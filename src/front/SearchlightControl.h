#pragma once
#include "platform/Component.h"

// A searchlight that sweeps the sky at night: every 1 to 3 s it looks at the clock, and while it is
// night its light burns and its head turns and tilts at random, or turns after a target the scene
// gives it. By day it stands dark and still.
class SearchlightControl : public Component {
public:
    ObjectRef HorizRotator;                    // turns about its vertical axis
    ObjectRef BarrelObject;                    // tilts about its local x axis only
    ObjectRef LightOn;                         // shown while it sweeps
    ObjectRef TargetMain;                      // scene data; nothing sets it in play
    bool Updating = false;                     // the aiming routine runs
    bool Night = false;
    float randomvalue = 0.f;                   // [0, 1], drawn each cycle of the main timer
    float randomrangevalue = 0.f;              // [-1, 1], drawn each cycle of the main timer

    void OnStart() override;

    Routine MainTimer();
    Routine UpdateCoroutine();                 // every 0.033 s: the aiming step
    void CheckTime();
    void AimStep();

    // The barrel's tilt in degrees, [0, 360): 0 level, rising towards 360 as it points up.
    float BarrelTilt() const;

    static void Describe(TypeInfo<SearchlightControl>& t);
};
