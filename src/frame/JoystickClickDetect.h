#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// Watches one finger for a quick second tap (logged as "Fire") and for its leaving on the right
// of the screen. Nothing calls HandleTouch unless the scene wires it to an input event.
class JoystickClickDetect : public Component {
public:
    int FingerId = 0;
    Vector2 lastPosition{0.f};                 // pixels
    float TimeSinceTouch = 0.f;                // seconds; nothing advances it
    bool NoTouch = false;

    void HandleTouch();

    static void Describe(TypeInfo<JoystickClickDetect>& t);
};
