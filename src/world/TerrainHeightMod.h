#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Terrain;
class TerrainModManager;

// Lowers the main terrain's height map where the player digs, and answers the facade's height
// lookups. It works on the last height-map cell it converted; the dent has no floor. A dent that
// would reach past the map changes nothing.
class TerrainHeightMod : public Component {
public:
    Ref<TerrainModManager> FromTerrainModManager;
    int DigPosX = 0;                           // row (z) of the last converted cell
    int DigPosY = 0;                           // column (x)
    static Vector3 TerrainPositionTranslated;  // (fx, 0, fz) of the last conversion
    float DigDepthFactor = 0.f;                // normalised height a side cell loses per second of charge

    // Stores the cell of the position; no terrain means the facade's TerrainMain.
    void ConvertVectorToTerrainInts(const Vector3& position, Terrain* terrain);
    void Dig(float pickaxechargetime);
    // Metres at the cell of (posx, posz) on TerrainMain, the edge cell's at or past an edge.
    float TerrainHeight(float posx, float posz);

    static void Describe(TypeInfo<TerrainHeightMod>& t);

private:
    Terrain* Main() const;
};
