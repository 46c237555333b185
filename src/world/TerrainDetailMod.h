#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/Component.h"

#include "platform/MathTypes.h"

class Terrain;

// Turns a world point into a detail-layer cell of a terrain and keeps it, with that terrain, for
// the crop-field edits that follow: square and round fields, the grow cycle of a plantation field
// on the stored cell and terrain, and grass growing and drying over a whole layer. Each edit copies
// the whole layer, changes it and writes it back; a patch reaching off the layer, or a layer the
// terrain lacks, changes nothing.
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


    // The grow cycle works on the cell and terrain the last conversion stored; the position is the
    // caller's, converted already.
    void FieldPlantSeedlings(const Vector3& position, int layer);      // +16 in the square patch
    void FieldGrowth(const Vector3& position, int layer);              // +16 in the square patch
    void FieldRemoveSeedlings(const Vector3& position, int layer);     // planted cells of the patch to 0
    void FieldHarvest(const Vector3& position, int layer);             // planted cells of the patch -2
    void GrassGrowthAllPatches(int layer);                             // every planted cell +1
    void DroughtDecreaseAllPatches(int layer);                         // every cell above 1, -1
    // Clears the 5 x 5 cells round the stored cell, on a terrain of 3 ground textures or more.
    void FieldClearGrassAllSecttions(int layer);

    static void Describe(TypeInfo<TerrainDetailMod>& t);

private:
    using Patch = std::vector<std::pair<int, int>>;   // (row, column), row then column
    // Changes each cell of the patch, or none when one lies off the layer.
    void Edit(int layer, Terrain& terrain, const Patch& patch, const std::function<int(int)>& change);
    void Plant(int layer, Terrain& terrain, const Patch& patch, int amount);
    void EditStored(int layer, const Patch& patch, const std::function<int(int)>& change);
    void EditWholeLayer(int layer, const std::function<int(int)>& change);
    Patch Square(int half) const;              // rows and columns within half of the stored cell
};
