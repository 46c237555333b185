/*
 * Plays a finger on the UI by sending touch events to Input and running a frame of the current
 * world after each, so that every phase is seen by a frame of its own. Tap, Click and Drag use one
 * fixed finger and finish within the call. Press and Release are a pair: the map in Pressed keeps
 * each held finger and its point from one to the other.
 */
#include "platform/ui.h"

#include <algorithm>
#include <map>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/UiSystem.h"
#include "platform/World.h"

namespace {
constexpr int TapFinger = 100;

struct Held {
    int Finger;
    Vector2 At;
};

// Fingers pressed by Press, by the element they pressed; handles, so a later object is never taken
// for a gone one.
using Key = std::pair<uint32_t, uint32_t>;
Key KeyOf(const Object& o) { return {o.SelfHandle().Index, o.SelfHandle().Generation}; }

std::map<Key, Held>& Pressed() {
    static std::map<Key, Held> pressed;
    return pressed;
}

void PassFrame() {
    if (World::Current) World::Current->Frame();
    else Log::ProgrammingError("ui helpers need a world to run frames in");
}

// The lowest id from 101 up that no pressed element holds: with 101 and 102 down it gives 103, and
// once 101 lifts, 101 again. 100 stays with Tap and Drag, which can therefore run while elements
// are held.
int FreeFinger() {
    int id = TapFinger + 1;
    for (bool used = true; used; ++id) {
        used = std::any_of(Pressed().begin(), Pressed().end(), [&](const auto& p) { return p.second.Finger == id; });
        if (!used) return id;
    }
    return id;
}
} // namespace

namespace ui {

Vector2 Center(const Object& element) {
    const UiSystem* system = World::Current ? World::Current->GetSystem<UiSystem>() : nullptr;
    if (!system) {
        Log::ProgrammingError("ui::Center of \"", element.Name, "\" without a world and its UI system");
        return Vector2(0.f);
    }
    return system->RectOf(element).Center();
}

void Tap(Vector2 point) {
    Input::TouchEvent(TapFinger, TouchPhase::Began, point);
    PassFrame();
    Input::TouchEvent(TapFinger, TouchPhase::Ended, point);
    PassFrame();
}

void Click(const Object& element) { Tap(Center(element)); }

void Press(const Object& element) {
    if (Pressed().count(KeyOf(element))) {
        Log::ProgrammingError("ui::Press of \"", element.Name, "\", which is pressed already");
        return;
    }
    const Held held{FreeFinger(), Center(element)};
    Pressed()[KeyOf(element)] = held;
    Input::TouchEvent(held.Finger, TouchPhase::Began, held.At);
    PassFrame();
}

void Release(const Object& element) {
    auto it = Pressed().find(KeyOf(element));
    if (it == Pressed().end()) {
        Log::ProgrammingError("ui::Release of \"", element.Name, "\", which ui::Press did not press");
        return;
    }
    // Lifts at the point where the press began, even if the element has moved since.
    Input::TouchEvent(it->second.Finger, TouchPhase::Ended, it->second.At);
    // Erased before the frame runs, so the finger and the element are free again for whatever its
    // handlers do.
    Pressed().erase(it);
    PassFrame();
}

void Drag(Vector2 from, Vector2 to, int frames) {
    Input::TouchEvent(TapFinger, TouchPhase::Began, from);
    PassFrame();
    // Zero or negative frames count as one step, straight to the end, which also keeps the
    // division below from being by zero. From x 0 to 100 in 5 frames the finger moves to 20, 40,
    // 60, 80 and 100.
    const int steps = std::max(1, frames);
    for (int i = 1; i <= steps; ++i) {
        Input::TouchEvent(TapFinger, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        PassFrame();
    }
    Input::TouchEvent(TapFinger, TouchPhase::Ended, to);
    PassFrame();
}

} // namespace ui
