#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MathTypes.h"

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int Id = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position{0.f};          // pixels, origin bottom left
};

// The input of this frame: keys by name, fingers, the mouse and the axes. Everything arrives as
// events (from the window layer or from tests) and is folded into state at the start of a frame, so
// a test's injected press reads exactly like a player's. A key, button or finger changes at most once
// a frame: an event that would undo this frame's change (a press and its release in one frame) waits
// for the next frame, so no press goes unseen.
namespace Input {

// The left mouse button acts as one more finger, with this id, in Pointers().
constexpr int MouseFingerId = -1;

// --- what game code reads ---------------------------------------------------------------------
// Key names: "a".."z", "0".."9", "space", "return", "escape", "tab", "backspace", "delete",
// "insert", "home", "end", "page up", "page down", "up", "down", "left", "right", "left shift",
// "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "f1".."f12", "enter" (keypad),
// "[0]".."[9]", "[+]", "[-]", "[*]", "[/]", "[.]", and "-", "=", "[", "]", ";", "'", ",", ".",
// "/", "\\", "`". Asking for another name is a programming error.
bool GetKey(std::string_view name);           // held
bool GetKeyDown(std::string_view name);       // went down this frame
bool GetKeyUp(std::string_view name);         // went up this frame
bool IsKeyName(std::string_view name);

int TouchCount();
const Touch& GetTouch(int index);
const std::vector<Touch>& Touches();          // fingers only
const std::vector<Touch>& Pointers();         // fingers and the left mouse button, for the UI and picking
bool TouchSupported();                        // the device has a touch screen

Vector2 MousePosition();                      // pixels, origin bottom left
bool GetMouseButton(int button);              // 0 left, 1 right, 2 middle
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);

// "Horizontal" and "Vertical" (left stick, or a/d and s/w on a keyboard), "HorizontalR" and
// "VerticalR" (right stick, or the arrow keys), each -1..1; any axis an on-screen stick reports.
float GetAxis(std::string_view name);

// --- what the window layer, the on-screen sticks and tests send -------------------------------
void KeyEvent(std::string_view name, bool down);
void TouchEvent(int id, TouchPhase phase, Vector2 position);
void MouseMoveEvent(Vector2 position);
void MouseButtonEvent(int button, bool down);
void SetVirtualAxis(std::string_view name, float value);   // takes effect at once
void SetTouchSupported(bool supported);

// Hears every event sent, as a line of an input script without its time (for recording play).
void SetListener(std::function<void(const std::string& line)> listener);
void BeginFrame();                            // folds the events in; called by the world
void Reset();                                 // forgets every key, finger, axis and event
} // namespace Input
