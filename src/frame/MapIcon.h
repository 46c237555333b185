#pragma once
#include "platform/Component.h"

// A map icon keeps its tilt towards the map camera and drops any heading its parent gives it, so
// icons lie flat and square on the map.
class MapIcon : public Component {
public:
    void OnStart() override;

    static void Describe(TypeInfo<MapIcon>& t);
};
