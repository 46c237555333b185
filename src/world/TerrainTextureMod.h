#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class Terrain;

// Repaints the splat map at the last cell it converted: a 5 × 5 patch of dug soil or a 13 × 13
// ploughed field, each cell about 30 % base ground and 70 % disturbed ground with a little noise.
// Only layers 0 and 1 are written; a patch that would reach past the map changes nothing.
class TerrainTextureMod : public Component {
public:
    static TerrainTextureMod* Instance;

    int DigPosX = 0;                           // row (z) of the last converted splat cell
    int DigPosY = 0;                           // column (x)
    int OffSet = 0;                            // cells towards the origin a patch's centre moves
    Vector3 TerrainPositionTranslated{0.f};    // (fx, 0, fz) of the last conversion

    void OnCreate() override;
    void OnDestroy() override;

    void ConvertToTerrainInts(const Vector3& position, Terrain* terrain);
    void DigTextureChange(Terrain* terrain);
    void FieldTextureChange(Terrain* terrain);

    static void Describe(TypeInfo<TerrainTextureMod>& t);

private:
    void Repaint(Terrain* terrain, int half);
};
