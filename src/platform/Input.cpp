/*
 * Turns input events into a state that stays the same for the whole frame. The key, touch and
 * mouse event functions tell the listener and queue in Pending; BeginFrame clears last frame's
 * changes, applies the queue in order and puts back what has to wait. It then works out the mouse
 * finger and the Pointers list. The getters read the result from the one shared State, while
 * virtual axes and touch support skip the queue and are written to it directly.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cstdio>
#include <array>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/Log.h"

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
    // Held lasts from press to release; Down and Up hold only this frame's changes. The
    // transparent std::less<> lets a string_view be looked up without building a string.
    std::set<std::string, std::less<>> Held, Down, Up;
    std::vector<Touch> Touches;
    // Holds indices, so it must be rebuilt whenever Touches loses an element; BeginFrame does
    // that.
    std::unordered_map<int, std::size_t> TouchAt;   // a finger's place in Touches, by its id
    std::vector<Touch> Pointers;        // Touches plus the mouse finger, rebuilt each frame
    Touch MouseFinger{Input::MouseFingerId, TouchPhase::Ended, Vector2(0.f)};
    bool MouseFingerLive = false;
    Vector2 Mouse{0.f};
    std::array<bool, 3> MouseHeld{}, MouseDown{}, MouseUp{};
    std::map<std::string, float, std::less<>> Virtual;
    bool TouchSupported = false;
};

State& S() {
    static State state;
    return state;
}

const std::set<std::string, std::less<>>& KeyNames() {
    static const std::set<std::string, std::less<>> names = [] {
        std::set<std::string, std::less<>> n = {
            "space", "return", "escape", "tab", "backspace", "delete", "insert", "home", "end", "page up",
            "page down", "up", "down", "left", "right", "left shift", "right shift", "left ctrl", "right ctrl",
            "left alt", "right alt", "enter", "[+]", "[-]", "[*]", "[/]", "[.]", "-", "=", "[", "]", ";",
            "'", ",", ".", "/", "\\", "`"};
        for (char c = 'a'; c <= 'z'; ++c) n.insert(std::string(1, c));
        for (char c = '0'; c <= '9'; ++c) {
            n.insert(std::string(1, c));
            n.insert(std::string("[") + c + "]");
        }
        for (int f = 1; f <= 12; ++f) n.insert("f" + std::to_string(f));
        return n;
    }();
    return names;
}

bool CheckKeyName(std::string_view name) {
    if (Input::IsKeyName(name)) return true;
    Log::ProgrammingError("no key named \"", name, "\"");
    return false;
}

// The pointer leads into Touches and is good only until that vector grows or is erased from.
Touch* FindFinger(State& s, int id) {
    const auto it = s.TouchAt.find(id);
    return it == s.TouchAt.end() ? nullptr : &s.Touches[it->second];
}

// Each Apply returns false when the event would undo this frame's change and must wait a frame.
bool ApplyKey(State& s, const Event& k) {
    // A press and release of "space" queued together: the press enters Held and Down, then the
    // release finds it in Down and waits. The next BeginFrame clears Down, and the release goes
    // through into Up. A repeated press of a held key is accepted but sets no new Down, because
    // insert reports that nothing was added.
    if (k.Down) {
        if (s.Up.count(k.Name)) return false;
        if (s.Held.insert(k.Name).second) s.Down.insert(k.Name);
    } else {
        if (s.Down.count(k.Name)) return false;
        if (s.Held.erase(k.Name)) s.Up.insert(k.Name);
    }
    return true;
}

bool ApplyFinger(State& s, const Event& t) {
    Touch* finger = FindFinger(s, t.Id);
    if (!finger) {
        // An unknown finger starts a touch even when its first event is a move, and always as
        // Began. The end of an unknown finger is dropped.
        if (t.Phase != TouchPhase::Ended) {
            s.TouchAt[t.Id] = s.Touches.size();
            s.Touches.push_back({t.Id, TouchPhase::Began, t.Position});
        }
        return true;
    }
    if (finger->Phase == TouchPhase::Ended) return false;                    // a new touch of the same finger
    // Readers must see Began for one frame, so an end in the same frame waits.
    if (t.Phase == TouchPhase::Ended && finger->Phase == TouchPhase::Began) return false;
    if (t.Phase == TouchPhase::Ended) finger->Phase = TouchPhase::Ended;
    else if (finger->Phase != TouchPhase::Began) finger->Phase = TouchPhase::Moved;   // began keeps Began
    // Several moves in one frame leave just the last position, and a lifted finger ends at the
    // place its end event gives.
    finger->Position = t.Position;
    return true;
}

bool ApplyMouseButton(State& s, const Event& b) {
    // Other buttons count as applied, so they are dropped here; returning false would put them
    // back in the queue every frame.
    if (b.Id < 0 || b.Id > 2) return true;
    if (b.Down && !s.MouseHeld[b.Id]) {
        if (s.MouseUp[b.Id]) return false;
        s.MouseDown[b.Id] = true;
    }
    if (!b.Down && s.MouseHeld[b.Id]) {
        if (s.MouseDown[b.Id]) return false;
        s.MouseUp[b.Id] = true;
    }
    // Reached only when the event need not wait. A repeated down or up passes both tests above and
    // changes nothing.
    s.MouseHeld[b.Id] = b.Down;
    return true;
}

bool Apply(State& s, const Event& e) {
    switch (e.What) {
    case Kind::Key: return ApplyKey(s, e);
    case Kind::Finger: return ApplyFinger(s, e);
    case Kind::MouseMove: s.Mouse = e.Position; return true;
    case Kind::MouseButton: return ApplyMouseButton(s, e);
    }
    return true;
}

// Events of one key, finger or button stay in order: once one waits, the later ones wait too.
std::string ChannelOf(const Event& e) {
    // The prefix keeps key "1" ("k1"), finger 1 ("f1") and button 1 ("m1") apart. Mouse moves have
    // an empty channel: they apply at once, even behind a waiting button event.
    switch (e.What) {
    case Kind::Key: return "k" + e.Name;
    case Kind::Finger: return "f" + std::to_string(e.Id);
    case Kind::MouseButton: return "m" + std::to_string(e.Id);
    case Kind::MouseMove: return {};
    }
    return {};
}

// Must run after the events are applied. MouseDown[0] and MouseUp[0] are never both set in one
// frame, as ApplyMouseButton makes the second change wait, so the order of the tests loses no
// release.
void UpdateMouseFinger(State& s, Vector2 mouseBefore) {
    Touch& m = s.MouseFinger;
    if (s.MouseDown[0]) {
        m = {Input::MouseFingerId, TouchPhase::Began, s.Mouse};
        s.MouseFingerLive = true;
    } else if (!s.MouseFingerLive) {
        return;
    } else if (s.MouseUp[0]) {
        m.Phase = TouchPhase::Ended;
        m.Position = s.Mouse;
    } else {
        // Compares with the position before this frame's events, so a mouse that moved and came
        // back counts as stationary.
        m.Phase = s.Mouse == mouseBefore ? TouchPhase::Stationary : TouchPhase::Moved;
        m.Position = s.Mouse;
    }
}

bool InRange(int button) { return button >= 0 && button <= 2; }
// A pair of keys acts as a stick pushed to the deflection, one way or the other.
float KeyAxis(std::string_view negative, std::string_view positive, float deflection = 1.f) {
    // Both keys held cancel out: 1 - 1 = 0.
    return (S().Held.count(positive) ? deflection : 0.f) - (S().Held.count(negative) ? deflection : 0.f);
}
// The arrow keys push the right stick just past half way: the walking turn is then about 95
// degrees a second, where a full push would spin him at over 400.
constexpr float ArrowKeyDeflection = 0.51f;
} // namespace

namespace Input {

bool IsKeyName(std::string_view name) { return KeyNames().count(name) > 0; }
// The name is checked first, so an unknown key is logged and reads as not held.
bool GetKey(std::string_view name) { return CheckKeyName(name) && S().Held.count(name) > 0; }
bool GetKeyDown(std::string_view name) { return CheckKeyName(name) && S().Down.count(name) > 0; }
bool GetKeyUp(std::string_view name) { return CheckKeyName(name) && S().Up.count(name) > 0; }
int TouchCount() { return static_cast<int>(S().Touches.size()); }
// at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and throws
// too.
const Touch& GetTouch(int index) { return S().Touches.at(static_cast<std::size_t>(index)); }
const std::vector<Touch>& Touches() { return S().Touches; }
const std::vector<Touch>& Pointers() { return S().Pointers; }
bool TouchSupported() { return S().TouchSupported; }
Vector2 MousePosition() { return S().Mouse; }
bool GetMouseButton(int button) { return InRange(button) && S().MouseHeld[button]; }
bool GetMouseButtonDown(int button) { return InRange(button) && S().MouseDown[button]; }
bool GetMouseButtonUp(int button) { return InRange(button) && S().MouseUp[button]; }

float GetAxis(std::string_view name) {
    State& s = S();
    float keys = 0.f;
    if (name == "Horizontal") keys = KeyAxis("a", "d");
    else if (name == "Vertical") keys = KeyAxis("s", "w");
    else if (name == "HorizontalR") keys = KeyAxis("left", "right", ArrowKeyDeflection);
    else if (name == "VerticalR") keys = KeyAxis("down", "up", ArrowKeyDeflection);
    auto it = s.Virtual.find(name);
    // Beyond the four built-in names, an axis is known only once SetVirtualAxis has set it.
    const bool known = it != s.Virtual.end() || name == "Horizontal" || name == "Vertical" || name == "HorizontalR" ||
                       name == "VerticalR";
    if (!known) {
        Log::ProgrammingError("no input axis named \"", name, "\"");
        return 0.f;
    }
    // Stick and keys add up before the clamp: a stick at 0.5 with "a" held gives -0.5, and 0.8
    // with "d" held gives 1, not 1.8.
    return std::clamp((it == s.Virtual.end() ? 0.f : it->second) + keys, -1.f, 1.f);
}

namespace {
// Kept outside State, so Reset leaves the listener in place.
std::function<void(const std::string&)>& Listener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

void Tell(const std::string& line) {
    if (Listener()) Listener()(line);
}

std::string Point(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g %.9g", p.x, p.y);   // exact for a float, short for whole pixels
    return text;
}
} // namespace

void SetListener(std::function<void(const std::string& line)> listener) { Listener() = std::move(listener); }

void KeyEvent(std::string_view name, bool down) {
    if (!CheckKeyName(name)) return;
    // Told when sent, not when applied. An event that waits a frame is therefore heard once, and
    // an unknown key name not at all.
    Tell(std::string(down ? "keydown " : "keyup ") + std::string(name));
    S().Pending.push_back({.What = Kind::Key, .Name = std::string(name), .Down = down});
}
void TouchEvent(int id, TouchPhase phase, Vector2 position) {
    if (id == MouseFingerId) {
        Log::ProgrammingError("finger id ", id, " belongs to the mouse");
        return;
    }
    // Indexed by TouchPhase, so the order must match the enum; Moved and Stationary are both told
    // as "move".
    static const char* const phases[] = {"down", "move", "move", "up"};
    Tell("finger " + std::to_string(id) + " " + phases[static_cast<int>(phase)] + " " + Point(position));
    S().Pending.push_back({.What = Kind::Finger, .Id = id, .Phase = phase, .Position = position});
}
void MouseMoveEvent(Vector2 position) {
    Tell("mouse " + Point(position));
    S().Pending.push_back({.What = Kind::MouseMove, .Position = position});
}
void MouseButtonEvent(int button, bool down) {
    Tell("mousebutton " + std::to_string(button) + (down ? " down" : " up"));
    S().Pending.push_back({.What = Kind::MouseButton, .Id = button, .Down = down});
}
// The value stays until it is set again or Reset is called; BeginFrame does not return it to zero.
// The listener does not hear of it.
void SetVirtualAxis(std::string_view name, float value) {
    auto it = S().Virtual.find(name);
    if (it == S().Virtual.end()) S().Virtual.emplace(std::string(name), value);
    else it->second = value;
}
void SetTouchSupported(bool supported) { S().TouchSupported = supported; }

void BeginFrame() {
    State& s = S();
    // These must be empty before any event is applied, because the Apply functions read them to
    // decide what has to wait.
    s.Down.clear();
    s.Up.clear();
    s.MouseDown = {};
    s.MouseUp = {};
    // Fingers that ended last frame are gone; the rest stand still until an event moves them.
    s.Touches.erase(std::remove_if(s.Touches.begin(), s.Touches.end(),
                                   [](const Touch& t) { return t.Phase == TouchPhase::Ended; }),
                    s.Touches.end());
    s.TouchAt.clear();
    for (std::size_t i = 0; i < s.Touches.size(); ++i) {
        s.Touches[i].Phase = TouchPhase::Stationary;
        s.TouchAt[s.Touches[i].Id] = i;
    }
    // The finger stays live through the frame that shows it as Ended and is dropped here. Left
    // live, it would come back as Stationary in UpdateMouseFinger.
    if (s.MouseFingerLive && s.MouseFinger.Phase == TouchPhase::Ended) s.MouseFingerLive = false;
    const Vector2 mouseBefore = s.Mouse;

    std::vector<Event> events;
    // Taking the queue out leaves Pending free for the events that wait. They go back in their old
    // order, ahead of whatever is sent later.
    events.swap(s.Pending);
    std::set<std::string> waiting;
    for (Event& e : events) {
        const std::string channel = ChannelOf(e);
        // With down, up, down of one key in a frame, the up waits. Without this test the second
        // down would be accepted as a repeat of a held key and lost; with it, the three changes
        // are spread over three frames.
        if (!channel.empty() && waiting.count(channel)) {
            s.Pending.push_back(std::move(e));
            continue;
        }
        if (!Apply(s, e)) {
            waiting.insert(channel);
            s.Pending.push_back(std::move(e));
        }
    }
    UpdateMouseFinger(s, mouseBefore);
    s.Pointers = s.Touches;
    if (s.MouseFingerLive) s.Pointers.push_back(s.MouseFinger);
}

// Also drops queued events and turns TouchSupported back to false.
void Reset() { S() = State(); }

} // namespace Input
