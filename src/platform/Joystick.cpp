/*
 * Turns finger positions from the UI system into two axis values, a fire flag and a tap frame. A
 * press runs the move path too, so the stick steers from the first touch. Lifting, enabling and
 * disabling pass zeros through SetAxes, which keeps the stored axes, the values in Input and the
 * handle in step.
 */
#include "platform/Joystick.h"

#include <algorithm>

#include "platform/Describe.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace {
constexpr float FireZoneFrom = 0.6f;          // of the screen's width
constexpr double FireTapSeconds = 0.4;
constexpr float FireTapPixels = 40.f;
} // namespace

void Joystick::SetAxes(Vector2 value, Vector2 handleOffset) {
    axes = value;
    Input::SetVirtualAxis(HorizontalAxis, axes.x);
    Input::SetVirtualAxis(VerticalAxis, axes.y);
    if (Handle) Handle->Position = handleOffset;
}

void Joystick::OnEnable() { SetAxes(Vector2(0.f), Vector2(0.f)); }

void Joystick::OnDisable() {
    SetAxes(Vector2(0.f), Vector2(0.f));
    fire = false;
}

void Joystick::FingerMoved(Vector2 at, const ScreenRect& rect, Vector2 unit, float screenWidth) {
    const Vector2 radius = glm::max(rect.Size() * 0.5f, Vector2(1e-3f));
    Vector2 v = (at - rect.Center()) / radius;
    const float length = glm::length(v);
    if (length > 1.f) v /= length;
    // The length of v is at most 1 here, so the handle stops at the rim. Pixels become canvas
    // units: v.x 0.5, a radius of 100 pixels and 2 pixels per unit put it at 25.
    const Vector2 handle = v * radius / glm::max(unit, Vector2(1e-6f));
    SetAxes(length <= DeadZone ? Vector2(0.f) : v, handle);
    if (fire && at.x < screenWidth * FireZoneFrom) fire = false;
}

void Joystick::FingerDown(Vector2 at, const ScreenRect& rect, Vector2 unit, float screenWidth) {
    if (DoubleTapFire && at.x >= screenWidth * FireZoneFrom) {
        const double now = GetObject().GetWorld().Now();
        // lastPress still holds the previous press, so this test must run before the new one
        // overwrites it below.
        if (pressedBefore && releasedInZone && now - lastRelease <= FireTapSeconds && glm::distance(at, lastPress) <= FireTapPixels)
            fire = true;
    }
    pressedBefore = true;
    lastPress = at;
    lastDown = GetObject().GetWorld().Now();
    FingerMoved(at, rect, unit, screenWidth);
}

bool Joystick::Tapped() const { return tapFrame != 0 && tapFrame == GetObject().GetWorld().FrameCount(); }

void Joystick::FingerUp(Vector2 at, float screenWidth) {
    const World& world = GetObject().GetWorld();
    // Needs fire as the press left it, so it comes before the flag is cleared.
    if (fire && world.Now() - lastDown <= TapSeconds && glm::distance(at, lastPress) <= FireTapPixels) tapFrame = world.FrameCount();
    releasedInZone = at.x >= screenWidth * FireZoneFrom;
    lastRelease = world.Now();
    fire = false;
    SetAxes(Vector2(0.f), Vector2(0.f));
}

void Joystick::Describe(TypeInfo<Joystick>& t) {
    t.Field("HorizontalAxis", &Joystick::HorizontalAxis)
        .Field("VerticalAxis", &Joystick::VerticalAxis)
        .Field("DeadZone", &Joystick::DeadZone)
        .Field("Handle", &Joystick::Handle)
        .Field("DoubleTapFire", &Joystick::DoubleTapFire)
        .Field("TapSeconds", &Joystick::TapSeconds);
}

REGISTER_COMPONENT(Joystick);
