#pragma once
#include "platform/Component.h"

class Terrain;

// On a terrain object: has the terrain tuned to the device's quality level by TerrainManager when
// it is made. Without a manager the terrain keeps its authored drawing settings.
class TerrainControl : public Component {
public:
    Ref<Terrain> terrain;                      // its own, found at creation

    void OnCreate() override;
    void OnStart() override;

    static void Describe(TypeInfo<TerrainControl>& t);

private:
    bool tuned = false;
    void Tune();
};
