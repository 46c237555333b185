#pragma once
#include "platform/Component.h"

class DockControl;

// The water in front of a dock's launch marker, named for its dock; the free-space test measures
// the player's ship from the marker itself.
class DockSpaceDetect : public Component {
public:
    Ref<DockControl> RefDockControl;

    static void Describe(TypeInfo<DockSpaceDetect>& t);
};
