#pragma once
#include "platform/MathTypes.h"

class Object;

// Acting on the UI as a finger does, for tests and tools: each helper sends the same input events
// a player's finger sends and lets frames of the current world pass, so handlers run in their
// usual place in the frame. Points are screen pixels, origin bottom left. The helpers' fingers have
// ids from 100 up, clear of the ones tests move by hand.
namespace ui {

Vector2 Center(const Object& element);        // where the element lies now, shown or not

void Tap(Vector2 point);                      // down; a frame; up; a frame
void Click(const Object& element);            // a tap on the element's centre
void Press(const Object& element);            // a finger down on its centre; a frame
void Release(const Object& element);          // the finger that pressed it lifts where it is; a frame
// A finger down at from, moved to to in equal steps over the given frames, then lifted; a frame
// after each step.
void Drag(Vector2 from, Vector2 to, int frames = 5);

} // namespace ui
