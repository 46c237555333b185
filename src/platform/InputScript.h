#pragma once
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Ref.h"

class World;

// Scripted play: a plain-text list of input events at game times, fed to the same input service a
// player's fingers and keys feed. One event a line, "<seconds> <verb> <arguments>", '#' starts a
// comment:
//   2.0 tap FireButton            tap a button (by its object's name) or "tap 640 360" (pixels)
//   2.5 press FireButton          a finger down on the button, held ...
//   3.0 release FireButton        ... until released
//   4.0 key space 0.5             hold a key for that long
//   5.0 stick left 0 1 2.0        hold the left (or right) stick at x, y (-1..1) for that long
//   6.0 drag 100 100 400 100 1.0  a finger dragged from one point to another over that time
//   7.0 finger 3 down 120 80      raw events, as --record writes them: finger ID down|move|up X Y,
//   7.0 keydown r / keyup r       key down and up
// Times never go backwards. Points are screen pixels, origin bottom left.
class InputScript {
public:
    // Reads a script; on a fault returns false with "FILE:LINE: what is wrong" in error.
    bool Parse(const std::string& text, const std::string& fileName, std::string& error);
    // Load takes a regular file of at most 16 MiB.
    bool Load(const std::string& path, std::string& error);

    // Finds the buttons and sticks the script names in the loaded scene. A name the scene lacks is
    // looked up again when its line comes, since a run may start in a menu that loads the scene
    // holding it; false with the line when it names no button or stick the scene has.
    bool Bind(World& world, std::string& error);

    // Sends every event due by the world's present time; call before each frame. False, with the
    // line, when an event's button or stick is in no scene by its time, or a tap or press meets a
    // button that is not shown then: the run should stop.
    bool Feed(World& world, std::string& error);
    bool Finished() const;

private:
    enum class Verb { Tap, TapPoint, Press, Release, Key, Stick, Drag, Finger, KeyDown, KeyUp };
    struct Action {
        double Time = 0, Duration = 0;
        int Line = 0;
        Verb What = Verb::Tap;
        std::string Name;            // a button's object, a key, or "left"/"right"
        Vector2 From{0.f}, To{0.f};
        int Finger = 0;
        int Phase = 0;               // raw finger events: 0 down, 1 move, 2 up
        ObjectRef Target;
    };
    struct Running {
        std::size_t Action;
        double Ends;
        int Step;
    };

    bool ParseLine(const std::string& line, int number, Action& out, std::string& why);
    bool Resolve(World& world, Action& a, std::string& error) const;
    Vector2 Where(const Action& a) const;
    void Begin(std::size_t index, double now);
    bool Continue(Running& r, double now);
    static int FingerOf(std::size_t index);     // the finger of a line's action, unique in the script

    std::vector<Action> actions;
    std::vector<Running> running;
    std::map<std::string, std::vector<int>> held;   // fingers down on a button, by its name
    std::map<int, int> rawFingers;                  // a recorded finger's id: the script's id for it
    std::size_t next = 0;
    std::string file;
};

// Writes what the player does as an input script that InputScript plays back.
class InputRecorder {
public:
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return out != nullptr; }
    ~InputRecorder() { Close(); }

private:
    std::FILE* out = nullptr;
};
