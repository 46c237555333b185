#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Terrain;
class TerrainHeightMod;

// The one way in to the main battlefield ground at run time: height queries, snapping an object to
// the ground, planting a terrain tree, and the dig forwarded to the height-map editor. TerrainMain
// is the tile under the player, kept current by the player's own ground ray; every call reads it
// afresh. The edits themselves are TerrainHeightMod's and TerrainTextureMod's.
class TerrainModManager : public Component {
public:
    static TerrainModManager* Instance;

    Ref<Terrain> TerrainMain;
    Ref<TerrainHeightMod> FromTerrainHeightMod;

    void OnCreate() override;
    void OnDestroy() override;

    // Metres above the terrain's origin at the position's height-map cell; at or past an edge, the
    // edge cell's.
    float GetTerrainHeight(const Vector3& position);
    // Moves the object up or down onto TerrainMain; x and z stay.
    void SetObjectToTerrainHeight(Object& moveobject);
    void PlantTree(const Vector3& position, int TreePrototypeIndex, Terrain* terrain);
    // Converts against the terrain (none: TerrainMain) and dents TerrainMain there.
    void Dig(const Vector3& positiontomod, Terrain* terrain, float pickaxechargetime);
    // Converts against TerrainMain and repaints the ploughed patch there.
    void PlowField(const Vector3& position);
    // A plantation field's crop in the detail cells round the position on TerrainMain: seedlings
    // (layer 4) come up, give way to the crop of the field's kind (layer 0 cotton .. 3 yams), and
    // thin at each harvest. A terrain without the layer keeps its ground as it is.
    void PlantSeedlings(const Vector3& position);
    void FieldGrowth(const Vector3& position, int fieldtype);
    void FieldHarvest(const Vector3& position, int fieldtype);

    // The world-to-cell rule of every map: the fraction of the terrain's size times the map's
    // resolution, halves to even. The far edge gives the resolution itself, one past the last cell.
    static int CellOf(float fraction, int resolution);

    static void Describe(TypeInfo<TerrainModManager>& t);
};
