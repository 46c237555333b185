#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <set>

namespace {
enum class Kind { Key, Finger, MouseMove, MouseButton };
struct Event {
    Kind What;
    std::string Name;           // a key
    int Id = 0;                 // a finger or a mouse button
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position{0.f};
    bool Down = false;
};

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

void ApplyKey(State& s, const Event& k) {
    if (k.Down) {
        if (s.Held.insert(k.Name).second) s.Down.insert(k.Name);
    } else if (s.Held.erase(k.Name)) {
        s.Up.insert(k.Name);
    }
}

void ApplyFinger(State& s, const Event& t) {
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



void ApplyMouseButton(State& s, const Event& b) {
    if (b.Id < 0 || b.Id > 2) return;
    if (b.Down && !s.MouseHeld[b.Id]) s.MouseDown[b.Id] = true;
    if (!b.Down && s.MouseHeld[b.Id]) s.MouseUp[b.Id] = true;
    s.MouseHeld[b.Id] = b.Down;
}

void Apply(State& s, const Event& e) {
    switch (e.What) {
    case Kind::Key: ApplyKey(s, e); break;
    case Kind::Finger: ApplyFinger(s, e); break;
    case Kind::MouseMove: s.Mouse = e.Position; break;
    case Kind::MouseButton: ApplyMouseButton(s, e); break;
    }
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

void KeyEvent(std::string_view name, bool down) {
    S().Pending.push_back({.What = Kind::Key, .Name = std::string(name), .Down = down});
}
void TouchEvent(int id, TouchPhase phase, Vector2 position) {
    S().Pending.push_back({.What = Kind::Finger, .Id = id, .Phase = phase, .Position = position});
}
void MouseMoveEvent(Vector2 position) { S().Pending.push_back({.What = Kind::MouseMove, .Position = position}); }
void MouseButtonEvent(int button, bool down) {
    S().Pending.push_back({.What = Kind::MouseButton, .Id = button, .Down = down});
}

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
    for (const Event& e : events) Apply(s, e);
}

void Reset() { S() = State(); }

} // namespace Input
