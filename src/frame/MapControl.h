#pragma once
#include "platform/Component.h"

// Holds the quad the map is drawn on; it does nothing itself.
class MapControl : public Component {
public:
    ObjectRef MapQuad;

    static void Describe(TypeInfo<MapControl>& t);
};
