#pragma once
// The ministry panels in the nation layer, entered as a new game enters it: a panel opens by its
// entry of the HUD's ministry menu, and its buttons are tapped as a player taps them.
#include <string>

#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/Text.h"
#include "support/TestWorld.h"
#include "frame/front_road.h"
#include "frame/nation_layer.h"

namespace ministry_panels {

inline std::string TextOf(TestWorld& w, const char* name) {
    const Text* text = w.Find(name).GetComponent<Text>();
    return text ? text->Value : std::string("(no text)");
}

// Taps the button the given number of times, a frame after each tap.
inline void Press(TestWorld& w, const char* button, int times = 1) {
    for (int i = 0; i < times; ++i) {
        ASSERT_TRUE(front_road::Tap(w, button));
        w.Frames(1);
    }
}

// The nation layer a second after the start, with the panel of the menu entry given open.
inline TestWorld OpenFromMenu(const char* entry, const char* panel) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1);
    Press(w, entry);
    EXPECT_TRUE(w.Find(panel).ActiveSelf()) << entry << " opens " << panel;
    return w;
}

} // namespace ministry_panels
