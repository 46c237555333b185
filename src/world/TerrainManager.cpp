/*
 * Copies one of four sets of drawing settings onto terrains. There are two ways in:
 * SetTerrainQualityLevel picks the set from the device's quality level for a single terrain, and
 * QualityLevel1 to QualityLevel4 put a fixed set on every terrain in the Terrains list. Both end
 * in Apply, which overwrites six settings and keeps no record of the earlier values or of the set
 * chosen.
 */
#include "world/TerrainManager.h"

#include "platform/Application.h"
#include "platform/Describe.h"
#include "platform/Terrain.h"

TerrainManager* TerrainManager::Instance = nullptr;

void TerrainManager::OnCreate() { Instance = this; }

void TerrainManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Level 1 devices draw with set 2: set 1 is only ever chosen by its button.
void TerrainManager::SetTerrainQualityLevel(Terrain& terrain) {
    // TerrainControl asks for this at creation, or at its start if no manager existed yet, and not
    // again once tuned; a later change of quality level does not reach the terrain by itself.
    switch (Application::QualityLevel()) {
    case 1:
    case 2: SetTerrainToLevel2(terrain); break;
    case 3: SetTerrainToLevel3(terrain); break;
    case 4: SetTerrainToLevel4(terrain); break;
    default: break;                            // the terrain keeps the settings it was authored with
    }
}

void TerrainManager::SetTerrainToLevel1(Terrain& terrain) { Apply(terrain, 1); }
void TerrainManager::SetTerrainToLevel2(Terrain& terrain) { Apply(terrain, 2); }
void TerrainManager::SetTerrainToLevel3(Terrain& terrain) { Apply(terrain, 3); }
void TerrainManager::SetTerrainToLevel4(Terrain& terrain) { Apply(terrain, 4); }

// These override whatever the device's level chose, and the choice holds until another set is
// applied.
void TerrainManager::QualityLevel1() { ApplyToAll(1); }
void TerrainManager::QualityLevel2() { ApplyToAll(2); }
void TerrainManager::QualityLevel3() { ApplyToAll(3); }
void TerrainManager::QualityLevel4() { ApplyToAll(4); }

// The set must be 1 to 4, since it indexes the arrays directly; the callers here pass only those
// constants.
void TerrainManager::Apply(Terrain& terrain, int set) {
    const int i = set - 1;
    // The arrays are filled from the fields on each call, so a changed field takes effect the next
    // time its set is applied. Each array must keep the order QL1 to QL4: set 3 reads index 2, the
    // QL3 value.
    const float pixelError[] = {PixelErrorQL1, PixelErrorQL2, PixelErrorQL3, PixelErrorQL4};
    const float detailDistance[] = {DetailDistanceQL1, DetailDistanceQL2, DetailDistanceQL3, DetailDistanceQL4};
    const float detailDensity[] = {DetailDensityQL1, DetailDensityQL2, DetailDensityQL3, DetailDensityQL4};
    const float billboard[] = {BillBoardStartQL1, BillBoardStartQL2, BillBoardStartQL3, BillBoardStartQL4};
    const float treeDistance[] = {TreeDistanceQL1, TreeDistanceQL2, TreeDistanceQL3, TreeDistanceQL4};
    const float baseMap[] = {BaseMapDistanceQL1, BaseMapDistanceQL2, BaseMapDistanceQL3, BaseMapDistanceQL4};
    terrain.HeightmapPixelError = pixelError[i];
    terrain.DetailObjectDistance = detailDistance[i];
    terrain.DetailObjectDensity = detailDensity[i];
    terrain.TreeBillboardDistance = billboard[i];
    terrain.TreeDistance = treeDistance[i];
    terrain.BasemapDistance = baseMap[i];
}

void TerrainManager::ApplyToAll(int set) {
    // Empty slots are skipped. A terrain that tuned itself through TerrainControl but is not in
    // this list keeps its settings when a button is pressed.
    for (const Ref<Terrain>& terrain : Terrains)
        if (terrain) Apply(*terrain, set);
}

void TerrainManager::Describe(TypeInfo<TerrainManager>& t) {
    using M = TerrainManager;
    t.Field("Terrains", &M::Terrains)
        .Field("PixelErrorQL1", &M::PixelErrorQL1).Field("PixelErrorQL2", &M::PixelErrorQL2)
        .Field("PixelErrorQL3", &M::PixelErrorQL3).Field("PixelErrorQL4", &M::PixelErrorQL4)
        .Field("DetailDistanceQL1", &M::DetailDistanceQL1).Field("DetailDistanceQL2", &M::DetailDistanceQL2)
        .Field("DetailDistanceQL3", &M::DetailDistanceQL3).Field("DetailDistanceQL4", &M::DetailDistanceQL4)
        .Field("DetailDensityQL1", &M::DetailDensityQL1).Field("DetailDensityQL2", &M::DetailDensityQL2)
        .Field("DetailDensityQL3", &M::DetailDensityQL3).Field("DetailDensityQL4", &M::DetailDensityQL4)
        .Field("BillBoardStartQL1", &M::BillBoardStartQL1).Field("BillBoardStartQL2", &M::BillBoardStartQL2)
        .Field("BillBoardStartQL3", &M::BillBoardStartQL3).Field("BillBoardStartQL4", &M::BillBoardStartQL4)
        .Field("TreeDistanceQL1", &M::TreeDistanceQL1).Field("TreeDistanceQL2", &M::TreeDistanceQL2)
        .Field("TreeDistanceQL3", &M::TreeDistanceQL3).Field("TreeDistanceQL4", &M::TreeDistanceQL4)
        .Field("BaseMapDistanceQL1", &M::BaseMapDistanceQL1).Field("BaseMapDistanceQL2", &M::BaseMapDistanceQL2)
        .Field("BaseMapDistanceQL3", &M::BaseMapDistanceQL3).Field("BaseMapDistanceQL4", &M::BaseMapDistanceQL4);
    // Only the forms without parameters are registered by name; the ones taking a terrain are
    // reached from code.
    t.Method("QualityLevel1", &M::QualityLevel1)
        .Method("QualityLevel2", &M::QualityLevel2)
        .Method("QualityLevel3", &M::QualityLevel3)
        .Method("QualityLevel4", &M::QualityLevel4);
}

REGISTER_COMPONENT(TerrainManager);
