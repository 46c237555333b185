#pragma once
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Ref.h"

class RectTransform;
struct ScreenRect;

// An on-screen stick. A finger that goes down on it takes it until lifted; the finger's offset from
// the stick's centre over half the stick's size gives the axes, -1..1 inside the unit circle, 0 in
// the dead zone. They are reported to Input under the two axis names, and the handle (anchored at
// the stick's centre) follows the finger. Hidden or released, the stick reads 0.
// With DoubleTapFire the stick also raises a fire flag when it is pressed again on the right 40 % of
// the screen within 0.4 s of the finger last leaving it there and within 40 pixels of the previous
// press; the flag clears when the finger leaves the right 40 % of the screen.
// A tap is a quick double tap: the press that raised the fire flag, lifted within TapSeconds and
// within 40 pixels of where it went down (a single touch only steers). Tapped() holds for the
// frame the finger lifts.
class Joystick : public Component {
public:
    std::string HorizontalAxis = "Horizontal";
    std::string VerticalAxis = "Vertical";
    float DeadZone = 0.f;                   // part of the radius, 0..1
    Ref<RectTransform> Handle;
    bool DoubleTapFire = false;
    float TapSeconds = 0.3f;


    Vector2 Axes() const { return axes; }
    bool FireButtonIsDown() const { return fire; }
    bool Tapped() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<Joystick>& t);

private:
    friend class UiSystem;
    // From the UI system: the finger's position, the stick's rectangle, pixels per canvas unit
    // inside the stick, and the screen width; pixels throughout.
    void FingerDown(Vector2 at, const ScreenRect& rect, Vector2 unit, float screenWidth);
    void FingerMoved(Vector2 at, const ScreenRect& rect, Vector2 unit, float screenWidth);
    void FingerUp(Vector2 at, float screenWidth);
    void SetAxes(Vector2 value, Vector2 handleOffset);

    Vector2 axes{0.f};
    bool fire = false;
    bool pressedBefore = false, releasedInZone = false;
    Vector2 lastPress{0.f};
    double lastRelease = 0.0;
    double lastDown = 0.0;
    uint64_t tapFrame = 0;                  // the frame of the last tap; 0 none
};
