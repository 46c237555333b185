#pragma once
#include "platform/MathTypes.h"

struct RaycastHit;

// Taps on the 3D world: a finger that lands on no UI element is offered to the object under it, so
// a unit or a map icon can be chosen by touching it. The UI calls this for each new finger it does
// not take.
namespace Picking {

// What a tap at a screen point (pixels, origin bottom left) lands on in the current world: the
// enabled cameras are tried from the highest depth down, each only inside its viewport and out to
// its far plane, and the first camera whose ray meets a collider wins. The rays see what
// Physics::Raycast sees with the default mask, where the last physics step left things.
bool Raycast(Vector2 screenPoint, RaycastHit& hit);

// Calls OnTouch on the started, enabled components of the hit collider's object, then on those of
// its body's object when that is another one (a vehicle's part answers for the vehicle too).
void Touch(const RaycastHit& hit);

} // namespace Picking
