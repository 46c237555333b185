/*
 * Plays timed scripts of input into a world, and records input as text lines. Load and Parse turn
 * the text into actions in order of time. Feed, called as the world's time goes on, first moves
 * the running actions along and then begins those that are due, looking up the buttons and sticks
 * they name. Actions act only by sending events to Input, so they meet the same queue and waiting
 * rules as real input. InputRecorder listens to Input and writes each event it hears behind the
 * world's time.
 */
#include "platform/InputScript.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Object.h"
#include "platform/UiSystem.h"
#include "platform/World.h"

namespace {
// Fingers of the script: one a line, above the ids of real fingers, tests and the ui helpers.
constexpr int ScriptFingerBase = 1000;
// A script is typed or recorded; anything larger is the wrong file.
constexpr std::uintmax_t LargestScript = 16u << 20;

bool ReadNumber(std::istringstream& in, double& out) { return static_cast<bool>(in >> out) && std::isfinite(out); }

// The shortest text that reads back as the same double, so a replay meets each event on the very
// frame it was recorded in.
std::string Exact(double value) {
    // Most short values stop at nine digits: 0.5 prints as "0.5". Seventeen significant digits are
    // enough for any double, so the loop ends with an exact text.
    char text[40];
    for (int digits = 9; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// Six significant digits, for messages only; times that are read back go through Exact.
std::string Seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool ReadPoint(std::istringstream& in, Vector2& out) {
    double x, y;
    // out is written only when both numbers were read, so a failed try leaves the caller's point
    // as it was.
    if (!ReadNumber(in, x) || !ReadNumber(in, y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool AtEnd(std::istringstream& in) {
    std::string rest;
    // Takes a word off the stream when there is one, so it belongs last in a chain of reads.
    return !(in >> rest);
}

Object* FindNamed(World& world, const std::string& name) {
    // When several objects share the name, the first in the world's order is taken.
    for (Object* o : world.Objects())
        if (o->Name == name) return o;
    return nullptr;
}
} // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error = path + ": cannot be read (no such file)";
        return false;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": not a regular file; an input script is a text file";
        return false;
    }
    // On an error file_size returns the largest uintmax_t, so ec is tested before the size is
    // compared; opening the file then decides.
    if (const std::uintmax_t size = std::filesystem::file_size(path, ec); !ec && size > LargestScript) {
        error = path + ": " + std::to_string(size) + " bytes; an input script has " + std::to_string(LargestScript >> 20) +
                " MiB at most";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

// Forgets the earlier script and anything it still had running or held, without sending the events
// that would lift those fingers. On failure, error names the file and line, and the actions before
// that line stay in the list.
bool InputScript::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    actions.clear();
    running.clear();
    held.clear();
    rawFingers.clear();
    next = 0;
    file = fileName;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double last = 0;
    while (std::getline(lines, line)) {
        ++number;
        const auto hash = line.find('#');
        // A # starts a comment anywhere in a line, so no name in a script can contain one.
        if (hash != std::string::npos) line.erase(hash);
        // Counting \r as blank lets empty lines with Windows line endings pass.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        Action a;
        std::string why;
        if (!ParseLine(line, number, a, why)) {
            error = file + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        // Feed stops at the first action that is not yet due, so the list must be in order of
        // time. Equal times are allowed and begin in the order of their lines.
        if (a.Time < last) {
            error = file + ":" + std::to_string(number) + ": the time goes backwards (" + std::to_string(a.Time) +
                    " after " + std::to_string(last) + ")";
            return false;
        }
        last = a.Time;
        actions.push_back(std::move(a));
    }
    return true;
}

bool InputScript::ParseLine(const std::string& line, int number, Action& a, std::string& why) {
    std::istringstream in(line);
    std::string verb;
    a.Line = number;
    if (!ReadNumber(in, a.Time) || a.Time < 0) {
        why = "a line starts with its time in seconds (0 or more)";
        return false;
    }
    if (!(in >> verb)) {
        why = "a verb must follow the time";
        return false;
    }
    bool ok = false;
    if (verb == "tap") {
        // The rest of the line is kept as text because it may be read twice, first as a point and
        // then as a name. "120 80" is a point, while "120" alone fails as a point and becomes a
        // button's name.
        std::string rest;
        std::getline(in, rest);
        std::istringstream point(rest);
        if (ReadPoint(point, a.From) && AtEnd(point)) {
            a.What = Verb::TapPoint;
            ok = true;
        } else {
            // A new stream is needed, since the failed read has left the first one in its error
            // state.
            std::istringstream name(rest);
            a.What = Verb::Tap;
            ok = static_cast<bool>(name >> a.Name) && AtEnd(name);
        }
        if (!ok) why = "tap takes a button's name or a point: tap NAME | tap X Y";
        return ok;
    }
    if (verb == "press" || verb == "release") {
        a.What = verb == "press" ? Verb::Press : Verb::Release;
        ok = static_cast<bool>(in >> a.Name) && AtEnd(in);
        if (!ok) why = verb + " takes a button's name";
    } else if (verb == "key") {
        a.What = Verb::Key;
        ok = static_cast<bool>(in >> a.Name) && ReadNumber(in, a.Duration) && a.Duration >= 0 && AtEnd(in);
        if (!ok) why = "key takes a key name and how long to hold it: key space 0.5";
        else if (!Input::IsKeyName(a.Name)) ok = false, why = "no key is named \"" + a.Name + "\"";
    } else if (verb == "stick") {
        a.What = Verb::Stick;
        ok = static_cast<bool>(in >> a.Name) && (a.Name == "left" || a.Name == "right") && ReadPoint(in, a.To) &&
             ReadNumber(in, a.Duration) && a.Duration >= 0 && AtEnd(in) && std::abs(a.To.x) <= 1 && std::abs(a.To.y) <= 1;
        if (!ok) why = "stick takes left or right, x and y from -1 to 1, and how long: stick left 0 1 2.0";
    } else if (verb == "drag") {
        a.What = Verb::Drag;
        ok = ReadPoint(in, a.From) && ReadPoint(in, a.To) && ReadNumber(in, a.Duration) && a.Duration >= 0 && AtEnd(in);
        if (!ok) why = "drag takes two points and how long: drag X1 Y1 X2 Y2 SECONDS";
    } else if (verb == "finger") {
        a.What = Verb::Finger;
        std::string phase;
        ok = static_cast<bool>(in >> a.Finger >> phase) && ReadPoint(in, a.From) && AtEnd(in);
        // 0 to 2 index the table of phases in Begin; -1 marks an unknown word and is refused
        // below.
        a.Phase = phase == "down" ? 0 : phase == "move" ? 1 : phase == "up" ? 2 : -1;
        ok = ok && a.Phase >= 0 && a.Finger != Input::MouseFingerId;
        if (!ok) why = "finger takes an id, down, move or up, and a point: finger 3 down 120 80";
    } else if (verb == "keydown" || verb == "keyup") {
        a.What = verb == "keydown" ? Verb::KeyDown : Verb::KeyUp;
        ok = static_cast<bool>(in >> a.Name) && AtEnd(in);
        if (!ok) why = verb + " takes a key name";
        else if (!Input::IsKeyName(a.Name)) ok = false, why = "no key is named \"" + a.Name + "\"";
    } else if (verb == "mouse") {
        // Mouse lines share Verb::Finger and are told apart by MouseFingerId; phase 1 is a move.
        a.What = Verb::Finger;
        a.Finger = Input::MouseFingerId;
        a.Phase = 1;
        ok = ReadPoint(in, a.From) && AtEnd(in);
        if (!ok) why = "mouse takes a point: mouse X Y";
    } else if (verb == "mousebutton") {
        a.What = Verb::Finger;
        a.Finger = Input::MouseFingerId;
        std::string state;
        int button = -1;
        ok = static_cast<bool>(in >> button >> state) && button >= 0 && button <= 2 && (state == "down" || state == "up") &&
             AtEnd(in);
        // Packs button and direction into one number, which Begin takes apart: 12 is button 2
        // going down (12 % 10 = 2, below 20), and 20 is button 0 going up.
        a.Phase = state == "down" ? 10 + button : 20 + button;
        if (!ok) why = "mousebutton takes 0, 1 or 2 and down or up";
    } else {
        why = "unknown verb \"" + verb + "\" (tap, press, release, key, stick, drag, finger, keydown, keyup, mouse, mousebutton)";
    }
    return ok;
}

// Finds the action's button or stick in the world as it is now; true for actions that name none.
bool InputScript::Resolve(World& world, Action& a, std::string& error) const {
    const std::string where = file + ":" + std::to_string(a.Line) + ": ";
    if (a.What == Verb::Tap || a.What == Verb::Press || a.What == Verb::Release) {
        Object* o = FindNamed(world, a.Name);
        if (!o || !o->GetComponent<Button>()) {
            error = where + "no button named \"" + a.Name + "\" in the scene";
            return false;
        }
        a.Target = ObjectRef(o);
    } else if (a.What == Verb::Stick) {
        const std::string axis = a.Name == "left" ? "Horizontal" : "HorizontalR";
        // The loop does not stop at a match, so with several sticks on the axis the last one is
        // used.
        for (Object* o : world.Objects())
            if (auto* j = o->GetComponent<Joystick>(); j && j->HorizontalAxis == axis) a.Target = ObjectRef(o);
        if (!a.Target) {
            error = where + "the scene has no " + a.Name + " stick";
            return false;
        }
    }
    return true;
}

bool InputScript::Bind(World& world, std::string& error) {
    // A miss here is looked up again when the line comes; only a script that can never meet its
    // button in the first scene's run fails then.
    std::string ignored;
    // The result is ignored on purpose: Feed calls Resolve again for an action that still has no
    // target.
    for (Action& a : actions) Resolve(world, a, ignored);
    error.clear();
    return true;
}

Vector2 InputScript::Where(const Action& a) const {
    // Without a target the script's own point is used. With one, the centre is asked for at each
    // call, so a button that moves is followed.
    if (!a.Target) return a.From;
    const UiSystem* ui = World::Current->GetSystem<UiSystem>();
    return ui ? ui->RectOf(*a.Target).Center() : a.From;
}

// One finger for each action, by its place in the list: index 2 gets 1002. Actions that overlap in
// time therefore never share a finger.
int InputScript::FingerOf(std::size_t index) { return ScriptFingerBase + static_cast<int>(index); }

void InputScript::Begin(std::size_t index, double now) {
    const Action& a = actions[index];
    const int finger = FingerOf(index);
    switch (a.What) {
    case Verb::Tap:
    case Verb::TapPoint:
        Input::TouchEvent(finger, TouchPhase::Began, Where(a));
        // The end time is not used for taps: Continue lifts the finger at the next Feed, whatever
        // the time.
        running.push_back({index, now, 0});
        return;
    case Verb::Press:
        Input::TouchEvent(finger, TouchPhase::Began, Where(a));
        // A press is kept by name rather than in running, because only a release line ends it.
        // Several presses of one name add up, and a single release lifts them all.
        held[a.Name].push_back(finger);
        return;
    case Verb::Release:
        // A release with no press before it sends nothing.
        if (auto it = held.find(a.Name); it != held.end()) {
            for (int pressed : it->second) Input::TouchEvent(pressed, TouchPhase::Ended, Where(a));
            held.erase(it);
        }
        return;
    case Verb::Key:
        Input::KeyEvent(a.Name, true);
        // The hold is counted from the frame the key really went down, not from the time in the
        // script.
        running.push_back({index, now + a.Duration, 0});
        return;
    case Verb::Stick:
    case Verb::Drag:
        // The stick is touched at its centre first; Continue pushes it out from there at the next
        // Feed.
        Input::TouchEvent(finger, TouchPhase::Began, a.What == Verb::Stick ? Where(a) : a.From);
        running.push_back({index, now + a.Duration, 0});
        return;
    case Verb::Finger:
        if (a.Finger != Input::MouseFingerId) {
            // The script's own id for the recorded finger, from its down to its up, so recorded
            // ids never meet the script's other fingers.
            static const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
            // try_emplace keeps an id that is already there. If "finger 3 down" is action 5,
            // finger 3 is 1005 for its moves and its up as well; a later down of finger 3 gets a
            // new id.
            const int id = rawFingers.try_emplace(a.Finger, finger).first->second;
            Input::TouchEvent(id, phases[a.Phase], a.From);
            if (a.Phase == 2) rawFingers.erase(a.Finger);
        } else if (a.Phase == 1) {
            Input::MouseMoveEvent(a.From);
        } else {
            Input::MouseButtonEvent(a.Phase % 10, a.Phase < 20);
        }
        return;
    case Verb::KeyDown:
    case Verb::KeyUp:
        Input::KeyEvent(a.Name, a.What == Verb::KeyDown);
        return;
    }
}

// Moves an action on by one frame; false when it is over.
bool InputScript::Continue(Running& r, double now) {
    const Action& a = actions[r.Action];
    const int finger = FingerOf(r.Action);
    ++r.Step;
    switch (a.What) {
    case Verb::Tap:
    case Verb::TapPoint:
        Input::TouchEvent(finger, TouchPhase::Ended, Where(a));
        return false;
    case Verb::Key:
        // The key goes up at the first Feed at or after the end time, so even a hold of 0 seconds
        // lasts until the next Feed.
        if (now < r.Ends) return true;
        Input::KeyEvent(a.Name, false);
        return false;
    case Verb::Stick: {
        if (!a.Target) {                       // the scene holding the stick has gone
            Input::TouchEvent(finger, TouchPhase::Ended, a.From);
            return false;
        }
        const ScreenRect rect = World::Current->GetSystem<UiSystem>()->RectOf(*a.Target);
        // Full deflection reaches the edge of the rectangle: centre x 150, width 200 and To.x 1
        // give 150 + 1 * 200 * 0.5 = 250.
        const Vector2 at = rect.Center() + a.To * rect.Size() * 0.5f;
        if (now < r.Ends) {
            Input::TouchEvent(finger, TouchPhase::Moved, at);
            return true;
        }
        Input::TouchEvent(finger, TouchPhase::Ended, at);
        return false;
    }
    case Verb::Drag: {
        // Avoids dividing by zero. A drag of 0 seconds has already reached its end time here, so
        // it goes straight to its end point.
        const double length = a.Duration > 0 ? a.Duration : 1.0;
        // A 2 second drag from x 100 to 300 is at t = 0.25, so x 150, half a second after its
        // script time. Ends counts from the frame the drag began, which can be a little later, so
        // the cap at 1 keeps the finger from passing the end point.
        const float t = static_cast<float>(std::min(1.0, (now - a.Time) / length));
        const Vector2 at = a.From + (a.To - a.From) * t;
        if (now < r.Ends) {
            Input::TouchEvent(finger, TouchPhase::Moved, at);
            return true;
        }
        Input::TouchEvent(finger, TouchPhase::Ended, a.To);
        return false;
    }
    // The other verbs are finished within Begin and never enter running.
    default:
        return false;
    }
}

bool InputScript::Feed(World& world, std::string& error) {
    const double now = world.Now();
    // Those still running close up in order in one pass: many taps at one time end together.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running.size(); ++i)
        if (Continue(running[i], now)) running[kept++] = running[i];
    // Shortened before new actions begin, since Begin appends to running. An action begun below is
    // first continued at the next Feed, which keeps a tap's down and up in separate calls.
    running.resize(kept);
    // The small margin absorbs rounding in a summed clock: ten steps of 0.1 add up to
    // 0.9999999999999999, and a line at 1 must still run then.
    while (next < actions.size() && actions[next].Time <= now + 1e-9) {
        Action& a = actions[next];
        // Actions that name nothing pass Resolve at once. On failure next stays where it is, so
        // another Feed would try the same line again.
        if (!a.Target && !Resolve(world, a, error)) return false;
        // A release is not tested, so a button that was hidden while pressed can still be let go.
        if ((a.What == Verb::Tap || a.What == Verb::Press) && !a.Target->ActiveInHierarchy()) {
            error = file + ":" + std::to_string(a.Line) + ": the button \"" + a.Name + "\" is not shown at " +
                    Seconds(now) + " s; a finger there would meet nothing";
            return false;
        }
        Begin(next++, now);
    }
    return true;
}

// Does not look at held: a press without a release leaves its finger down and the script still
// counts as finished.
bool InputScript::Finished() const { return next >= actions.size() && running.empty(); }

bool InputRecorder::Open(const std::string& path, std::string& error) {
    // Ends a recording that is still open, so its file is closed before out is replaced.
    Close();
    out = std::fopen(path.c_str(), "w");
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    std::fprintf(out, "# recorded play: replay with --input\n");
    // The listener holds the file itself and not the recorder, so it must be removed before the
    // file is closed.
    std::FILE* file = out;
    Input::SetListener([file](const std::string& line) {
        // Events sent before there is a world are written at time 0.
        const double now = World::Current ? World::Current->Now() : 0.0;
        std::fprintf(file, "%s %s\n", Exact(now).c_str(), line.c_str());
    });
    return true;
}

void InputRecorder::Close() {
    if (!out) return;
    // Comes before fclose, as an event sent in between would write to a closed file. Clearing out
    // afterwards makes a second Close do nothing.
    Input::SetListener({});
    std::fclose(out);
    out = nullptr;
}
