#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

class Terrain;
struct DetailPrototype;

// The authoring scene's tool for up to eight terrains: sets up their detail prototypes (grass
// textures and stone meshes), scatters grass or stones over them where their splat maps and
// heights allow, and sets their grass wind. No battle calls it; the terrains it prepares are saved
// with the scene data.
class TerrainAutoGenDetail : public Component {
public:
    static TerrainAutoGenDetail* Instance;

    Ref<Terrain> Terrain1, Terrain2, Terrain3, Terrain4, Terrain5, Terrain6, Terrain7, Terrain8;
    std::vector<TextureRef> DetailTextures;            // grass, 10 places
    std::vector<ObjectRef> DetailStoneMeshes;          // places 5 and 6 are used
    int DetailTextureToPlace = 1;                      // the detail layer filled, counted from 1
    int detailCountPerDetailPixel = 1;
    float MinDetailHeight = 0.f, MaxDetailHeight = 0.f;   // metres above 30 m
    float GrassFactor = 0.f, GrassFrequency = 0.f;
    float GrassWindSpeed = 0.5f, GrassWindAmount = 0.5f, GrassWindStrength = 0.5f;
    Color GrassWindTint{0.70f, 0.60f, 0.50f, 1.f};
    float Texture1MinWidth = 1.f, Texture1MaxWidth = 2.f, Texture1MinHeight = 1.f, Texture1MaxHeight = 2.f;
    Color Texture1HealthyColor{0.26f, 0.98f, 0.16f, 1.f}, Texture1DryColor{0.80f, 0.74f, 0.10f, 1.f};
    float Texture2MinWidth = 1.f, Texture2MaxWidth = 2.f, Texture2MinHeight = 1.f, Texture2MaxHeight = 2.f;
    Color Texture2HealthyColor{0.26f, 0.98f, 0.16f, 1.f}, Texture2DryColor{0.80f, 0.74f, 0.10f, 1.f};
    float Texture3MinWidth = 1.f, Texture3MaxWidth = 2.f, Texture3MinHeight = 1.f, Texture3MaxHeight = 2.f;
    Color Texture3HealthyColor{0.26f, 0.98f, 0.16f, 1.f}, Texture3DryColor{0.80f, 0.74f, 0.10f, 1.f};
    float Texture4MinWidth = 1.f, Texture4MaxWidth = 2.f, Texture4MinHeight = 1.f, Texture4MaxHeight = 2.f;
    Color Texture4HealthyColor{0.26f, 0.98f, 0.16f, 1.f}, Texture4DryColor{0.80f, 0.74f, 0.10f, 1.f};
    float Texture5MinWidth = 1.f, Texture5MaxWidth = 2.f, Texture5MinHeight = 1.f, Texture5MaxHeight = 2.f;
    Color Texture5HealthyColor{0.26f, 0.98f, 0.16f, 1.f}, Texture5DryColor{0.80f, 0.74f, 0.10f, 1.f};
    float Texture6MinWidth = 1.f, Texture6MaxWidth = 2.f, Texture6MinHeight = 1.f, Texture6MaxHeight = 2.f;
    Color Texture6HealthyColor{0.26f, 0.98f, 0.16f, 1.f}, Texture6DryColor{0.80f, 0.74f, 0.10f, 1.f};
    float Texture7MinWidth = 1.f, Texture7MaxWidth = 2.f, Texture7MinHeight = 1.f, Texture7MaxHeight = 2.f;
    Color Texture7HealthyColor{0.26f, 0.98f, 0.16f, 1.f}, Texture7DryColor{0.80f, 0.74f, 0.10f, 1.f};
    float Texture8MinWidth = 1.f, Texture8MaxWidth = 2.f, Texture8MinHeight = 1.f, Texture8MaxHeight = 2.f;
    Color Texture8HealthyColor{0.26f, 0.98f, 0.16f, 1.f}, Texture8DryColor{0.80f, 0.74f, 0.10f, 1.f};
    float Texture9MinWidth = 1.f, Texture9MaxWidth = 2.f, Texture9MinHeight = 1.f, Texture9MaxHeight = 2.f;
    Color Texture9HealthyColor{0.26f, 0.98f, 0.16f, 1.f}, Texture9DryColor{0.80f, 0.74f, 0.10f, 1.f};
    float Texture10MinWidth = 1.f, Texture10MaxWidth = 2.f, Texture10MinHeight = 1.f, Texture10MaxHeight = 2.f;
    Color Texture10HealthyColor{0.26f, 0.98f, 0.16f, 1.f}, Texture10DryColor{0.80f, 0.74f, 0.10f, 1.f};
    bool Texture5Stone = false, Texture6Stone = false;

    void OnCreate() override;
    void OnDestroy() override;

    // The buttons: each runs its step on Terrain1 to Terrain8 in turn, skipping empty slots.
    void SetPrototypes();
    void ResetAllPrototypes();
    void SetStdGrassPrototypeClick();
    void AutoGenStdGrassDetailsClick();
    void AutoGenStoneDetailsClick();
    void SetTerrainWindClick();

    void SetPrototypesTerrains1to8(Terrain& terrain);
    void ResetAllPrototypesTerrains1to8(Terrain& terrain);
    void SetStdGrassPrototype(Terrain& terrain);
    void AutoGenGrass(Terrain& terrain);
    void AutoGenStones(Terrain& terrain);

    static void Describe(TypeInfo<TerrainAutoGenDetail>& t);

private:
    enum class Kind { Grass, Stones };
    void EachTerrain(void (TerrainAutoGenDetail::*step)(Terrain&));
    void AutoGen(Terrain& terrain, Kind kind);
    void SetTerrainWind(Terrain& terrain);
    // Prototype n (1 to 10) with its own size and colours.
    DetailPrototype Prototype(int n) const;
};
