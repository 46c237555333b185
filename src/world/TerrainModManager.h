#pragma once
#include "platform/Component.h"

class Terrain;

// The terrain tile that terrain edits and height queries work on: the one under the player, kept
// current by the player's own timer. The edits themselves are the terrain subsystem's.
class TerrainModManager : public Component {
public:
    static TerrainModManager* Instance;

    Ref<Terrain> TerrainMain;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<TerrainModManager>& t);
};
