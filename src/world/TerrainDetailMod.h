#pragma once
#include "platform/Component.h"
#include <utility>
#include <vector>

#include "platform/MathTypes.h"

class Terrain;

// Turns a world point into a detail-layer cell of a terrain and keeps it, with that terrain, for
// the crop-field edits that follow, and plants square and round fields there. The grow cycle of the
// plantation fields is not written yet.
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
    // A square field (the farm menu's): 64 more plants in each cell of the 13 x 13 square round the
    // point's cell. A patch reaching off the layer plants nothing.
    void QuelmiraPlantField(const Vector3& position, int layer, Terrain* terrain);
    // A round field (a pivot farm's): 64 more plants in each cell of a 9 x 9 square round the
    // point's cell and the three middle cells beyond each side, 93 cells. A patch reaching off the
    // layer plants nothing.
    void QuelmiraPlantRoundField(const Vector3& position, int layer, Terrain* terrain);

    static void Describe(TypeInfo<TerrainDetailMod>& t);

private:
    // Adds to each cell of the patch, or to none when one lies off the layer.
    void Plant(int layer, Terrain& terrain, const std::vector<std::pair<int, int>>& patch, int amount);
};
