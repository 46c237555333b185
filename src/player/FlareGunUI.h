#pragma once
#include "platform/Component.h"

// The flare pistol's panel (tool 9): the fire button's press raises the pistol to the eye, its
// release launches a signal flare through the revolver's control, lowers the sights, hides the
// button for 6 s and may teach tactics or leadership. The flare itself marks where it bursts.
class FlareGunUI : public Component {
public:
    static FlareGunUI* Instance;

    ObjectRef FlareFireButton;

    void OnCreate() override;
    void OnDestroy() override;

    void FireFlareButtonDown();
    void FireFlareButtonUp();
    void FlareButtonOn();
    void DelayFieldOfViewToNormal();

    static void Describe(TypeInfo<FlareGunUI>& t);
};
