#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

// The full-screen fade to or from black, on a black raw image that covers the screen. The hospital
// and the sector transfer replay it through Reset.
class FadeBlack : public Component {
public:
    bool FadeToBlack = false;                  // true: clear to black; false: black to clear
    float FadeSpeed = 1.f;                     // alpha per second
    float StartDelay = 0.f;                    // seconds before the first fade
    float NewAlphaValue = 1.f;                 // the current alpha; may end a little past 0 or 1
    bool FadeIsDone = true;                    // finished, or not started yet
    ::Color NewColor{0.f, 0.f, 0.f, 1.f};     // the colour last given to the image

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Reset();
    void DelayedStart();

    static void Describe(TypeInfo<FadeBlack>& t);
};
