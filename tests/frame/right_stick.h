#pragma once
// The right on-screen stick's fire as a player works it: a touch and, within the stick's double-tap
// time, a second press on the same spot, which raises the fire; lifting it ends the hold.
#include "platform/Object.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

inline Vector2 RightStick(TestWorld& w) { return ui::Center(w.Find("RightStick")); }

inline void RightStickFireDown(TestWorld& w, int finger = 1) {
    const Vector2 at = RightStick(w);
    w.FingerDown(finger, at);
    w.Frames(1);
    w.FingerUp(finger, at);
    w.Frames(2);
    w.FingerDown(finger, at);
    w.Frames(1);
}

inline void RightStickFireUp(TestWorld& w, int finger = 1) {
    w.FingerUp(finger, RightStick(w));
    w.Frames(1);
}
