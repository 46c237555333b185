#pragma once
// The hammer's menus as the player works them: taps by name, what is shown, the message lines, and
// the menu opened on a category's page.
#include <string>

#include "frame/front_road.h"
#include "persistence/campaign.h"
#include "platform/Object.h"
#include "support/TestWorld.h"

namespace hammer {

inline bool Shown(TestWorld& w, const char* name) {
    Object* o = w.TryFind(name);
    return o && o->ActiveInHierarchy();
}

inline void Tap(TestWorld& w, const std::string& button) {
    front_road::Tap(w, button);
    w.Frames(1);
}

// The message line in colour, or nothing when it is hidden.
inline std::string ColourLine(TestWorld& w) { return Line(w, "QuickTextColorDisplay"); }

// The hammer in hand from the tool menu.
inline void TakeTheHammer(TestWorld& w) {
    if (Shown(w, "HammerUI")) return;
    if (!Shown(w, "ToolMenuUI")) Tap(w, "ToolButton");
    Tap(w, "HammerButton");
}

// The hammer in hand, then the category's page.
inline void OpenPage(TestWorld& w, const char* category) {
    TakeTheHammer(w);
    Tap(w, category);
}

// Hammer, category, item, build.
inline void BuildFromPage(TestWorld& w, const char* category, const std::string& item) {
    OpenPage(w, category);
    Tap(w, item);
    Tap(w, "BuildMainButton");
}

} // namespace hammer
