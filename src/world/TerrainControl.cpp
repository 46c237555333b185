#include "world/TerrainControl.h"

#include "platform/Describe.h"
#include "platform/Terrain.h"
#include "world/TerrainManager.h"

void TerrainControl::OnCreate() {
    terrain = Ref<Terrain>(GetComponent<Terrain>());
    Tune();
}

// A manager loaded in the same scene after the terrain is made tunes it before its first frame.
void TerrainControl::OnStart() {
    if (!tuned) Tune();
}

void TerrainControl::Tune() {
    TerrainManager* manager = TerrainManager::Instance;
    if (!manager || !terrain) return;
    manager->SetTerrainQualityLevel(*terrain);
    tuned = true;
}

void TerrainControl::Describe(TypeInfo<TerrainControl>& t) { t.Field("terrain", &TerrainControl::terrain); }

REGISTER_COMPONENT(TerrainControl);
