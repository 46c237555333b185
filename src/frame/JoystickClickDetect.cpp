/*
 * Each call looks at the first touch in the list and reacts when the finger matching FingerId goes
 * down or lifts. NoTouch keeps the outcome between calls.
 */
#include "frame/JoystickClickDetect.h"

#include "platform/Application.h"
#include "platform/Describe.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace {
constexpr float DoubleTapSeconds = 0.6f;
constexpr float RightSideFraction = 0.6f;        // of the screen's width
} // namespace

void JoystickClickDetect::HandleTouch() {
    // GetTouch(0) needs at least one touch in the list.
    if (Input::TouchCount() == 0) return;
    const Touch& touch = Input::GetTouch(0);
    if (touch.Id != FingerId) return;
    if (touch.Phase == TouchPhase::Began) {
        if (TimeSinceTouch < DoubleTapSeconds) Log::Write("Fire");
        lastPosition = touch.Position;
        FingerId = touch.Id;
        NoTouch = false;
        TimeSinceTouch = 0.f;
    } else if (touch.Phase == TouchPhase::Ended && touch.Position.x > RightSideFraction * Application::ScreenWidth()) {
        // On a screen 1000 pixels wide, a lift at x = 700 gets here and one at 500 changes
        // nothing.
        NoTouch = true;
    }
}

void JoystickClickDetect::Describe(TypeInfo<JoystickClickDetect>& t) {
    t.Field("FingerId", &JoystickClickDetect::FingerId)
        .Field("lastPosition", &JoystickClickDetect::lastPosition)
        .Field("TimeSinceTouch", &JoystickClickDetect::TimeSinceTouch)
        .Field("NoTouch", &JoystickClickDetect::NoTouch);
    t.Method("HandleTouch", &JoystickClickDetect::HandleTouch);
}

REGISTER_COMPONENT(JoystickClickDetect);
