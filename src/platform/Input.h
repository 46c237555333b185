#pragma once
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

// The input of this frame: keys by name, fingers and the mouse. Everything arrives as events (from
// the window layer or from tests) and is folded into state at the start of a frame, so a test's
// injected press reads exactly like a player's.
namespace Input {

// --- what game code reads ---------------------------------------------------------------------
bool GetKey(std::string_view name);           // held
bool GetKeyDown(std::string_view name);       // went down this frame
bool GetKeyUp(std::string_view name);         // went up this frame
int TouchCount();
const Touch& GetTouch(int index);
const std::vector<Touch>& Touches();
Vector2 MousePosition();
bool GetMouseButton(int button);              // 0 left, 1 right, 2 middle
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);

// --- what the window layer and tests send -----------------------------------------------------
void KeyEvent(std::string_view name, bool down);
void TouchEvent(int id, TouchPhase phase, Vector2 position);
void MouseMoveEvent(Vector2 position);
void MouseButtonEvent(int button, bool down);

void BeginFrame();                            // folds the events in; called by the world
void Reset();                                 // forgets every key, finger and event
} // namespace Input
