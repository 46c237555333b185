#pragma once
#include <vector>

#include "platform/Component.h"

class Terrain;

// Tunes terrain drawing to the device: a terrain made while the manager exists gets the set of
// drawing settings that matches the graphics quality level (none at levels outside 1 to 4), and the
// four quality buttons apply a set to every terrain listed. What the settings cost is the
// renderer's; this only chooses and copies them.
class TerrainManager : public Component {
public:
    static TerrainManager* Instance;

    std::vector<Ref<Terrain>> Terrains;        // the terrains the quality buttons act on
    float PixelErrorQL1 = 0.f, PixelErrorQL2 = 0.f, PixelErrorQL3 = 0.f, PixelErrorQL4 = 0.f;
    float DetailDistanceQL1 = 0.f, DetailDistanceQL2 = 0.f, DetailDistanceQL3 = 0.f, DetailDistanceQL4 = 0.f;
    float DetailDensityQL1 = 0.f, DetailDensityQL2 = 0.f, DetailDensityQL3 = 0.f, DetailDensityQL4 = 0.f;
    float BillBoardStartQL1 = 0.f, BillBoardStartQL2 = 0.f, BillBoardStartQL3 = 0.f, BillBoardStartQL4 = 0.f;
    float TreeDistanceQL1 = 0.f, TreeDistanceQL2 = 0.f, TreeDistanceQL3 = 0.f, TreeDistanceQL4 = 0.f;
    float BaseMapDistanceQL1 = 0.f, BaseMapDistanceQL2 = 0.f, BaseMapDistanceQL3 = 0.f, BaseMapDistanceQL4 = 0.f;

    void OnCreate() override;
    void OnDestroy() override;

    void SetTerrainQualityLevel(Terrain& terrain);
    void SetTerrainToLevel1(Terrain& terrain);
    void SetTerrainToLevel2(Terrain& terrain);
    void SetTerrainToLevel3(Terrain& terrain);
    void SetTerrainToLevel4(Terrain& terrain);
    void QualityLevel1();
    void QualityLevel2();
    void QualityLevel3();
    void QualityLevel4();

    static void Describe(TypeInfo<TerrainManager>& t);

private:
    void Apply(Terrain& terrain, int set);
    void ApplyToAll(int set);
};
