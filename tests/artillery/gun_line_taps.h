#pragma once
// The player at a gun of the gun line: whether a panel shows, and a push of the left stick held
// for a while, the finger off before the next goes down.
#include "platform/Object.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

inline bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

inline void Hold(TestWorld& w, Vector2 push, double seconds) {
    w.HoldStick(ui::Center(w.Find("LeftStick")), push, seconds);
    w.Frames(1);
}
