#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Terrain;

// Turns a world point into a detail-layer cell of a terrain and keeps it, with that terrain, for
// the crop-field edits that follow. Only the conversion lives here so far; planting and the grow
// cycle are not written yet.
class TerrainDetailMod : public Component {
public:
    static TerrainDetailMod* Instance;

    int TerrainCoordPosX = 0;                  // column (x) of the last converted detail cell
    int TerrainCoordPosY = 0;                  // row (z)
    int Offset = 1;                            // cells taken off before rounding
    Vector3 TerrainPositionTranslated{0.f};    // (fx, 0, fz) of the last conversion
    Ref<Terrain> ConvertedTerrain;             // the terrain of the last conversion

    void OnCreate() override;
    void OnDestroy() override;

    void ConvertPosition(const Vector3& position, Terrain* terrain);

    static void Describe(TypeInfo<TerrainDetailMod>& t);
};
