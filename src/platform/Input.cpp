#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <set>
#include <variant>

namespace {
struct KeyChange { std::string Name; bool Down; };
struct TouchChange { int Id; TouchPhase Phase; Vector2 Position; };
struct MouseMove { Vector2 Position; };
struct MouseButton { int Button; bool Down; };
using Event = std::variant<KeyChange, TouchChange, MouseMove, MouseButton>;

struct State {
    std::vector<Event> Pending;
    std::set<std::string, std::less<>> Held, Down, Up;
    std::vector<Touch> Touches;
    Vector2 Mouse{0.f};
    std::array<bool, 3> MouseHeld{}, MouseDown{}, MouseUp{};
};

State& S() {
    static State state;
    return state;
}

void Apply(State& s, const KeyChange& k) {
    if (k.Down) {
        if (s.Held.insert(k.Name).second) s.Down.insert(k.Name);
    } else if (s.Held.erase(k.Name)) {
        s.Up.insert(k.Name);
    }
}

void Apply(State& s, const TouchChange& t) {
    auto it = std::find_if(s.Touches.begin(), s.Touches.end(), [&](const Touch& x) { return x.Id == t.Id; });
    if (it == s.Touches.end()) {
        if (t.Phase == TouchPhase::Ended) return;
        s.Touches.push_back({t.Id, TouchPhase::Began, t.Position});
        return;
    }
    // A finger that began this frame keeps Began even if it also moved; ended wins over all.
    if (t.Phase == TouchPhase::Ended) it->Phase = TouchPhase::Ended;
    else if (it->Phase != TouchPhase::Began) it->Phase = TouchPhase::Moved;
    it->Position = t.Position;
}

void Apply(State& s, const MouseMove& m) { s.Mouse = m.Position; }

void Apply(State& s, const MouseButton& b) {
    if (b.Button < 0 || b.Button > 2) return;
    if (b.Down && !s.MouseHeld[b.Button]) s.MouseDown[b.Button] = true;
    if (!b.Down && s.MouseHeld[b.Button]) s.MouseUp[b.Button] = true;
    s.MouseHeld[b.Button] = b.Down;
}

bool InRange(int button) { return button >= 0 && button <= 2; }
} // namespace

namespace Input {

bool GetKey(std::string_view name) { return S().Held.count(name) > 0; }
bool GetKeyDown(std::string_view name) { return S().Down.count(name) > 0; }
bool GetKeyUp(std::string_view name) { return S().Up.count(name) > 0; }
int TouchCount() { return static_cast<int>(S().Touches.size()); }
const Touch& GetTouch(int index) { return S().Touches.at(static_cast<std::size_t>(index)); }
const std::vector<Touch>& Touches() { return S().Touches; }
Vector2 MousePosition() { return S().Mouse; }
bool GetMouseButton(int button) { return InRange(button) && S().MouseHeld[button]; }
bool GetMouseButtonDown(int button) { return InRange(button) && S().MouseDown[button]; }
bool GetMouseButtonUp(int button) { return InRange(button) && S().MouseUp[button]; }

void KeyEvent(std::string_view name, bool down) { S().Pending.push_back(KeyChange{std::string(name), down}); }
void TouchEvent(int id, TouchPhase phase, Vector2 position) { S().Pending.push_back(TouchChange{id, phase, position}); }
void MouseMoveEvent(Vector2 position) { S().Pending.push_back(MouseMove{position}); }
void MouseButtonEvent(int button, bool down) { S().Pending.push_back(MouseButton{button, down}); }

void BeginFrame() {
    State& s = S();
    s.Down.clear();
    s.Up.clear();
    s.MouseDown = {};
    s.MouseUp = {};
    // Fingers that ended last frame are gone; the rest stand still until an event moves them.
    s.Touches.erase(std::remove_if(s.Touches.begin(), s.Touches.end(),
                                   [](const Touch& t) { return t.Phase == TouchPhase::Ended; }),
                    s.Touches.end());
    for (Touch& t : s.Touches) t.Phase = TouchPhase::Stationary;
    std::vector<Event> events;
    events.swap(s.Pending);
    for (const Event& e : events) std::visit([&](const auto& ev) { Apply(s, ev); }, e);
}

void Reset() { S() = State(); }

} // namespace Input
