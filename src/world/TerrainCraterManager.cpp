#include "world/TerrainCraterManager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/Describe.h"
#include "platform/Terrain.h"
#include "platform/World.h"

TerrainCraterManager* TerrainCraterManager::Instance = nullptr;

namespace {

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f)); }

Color32 ToColor32(const Color& c) { return {ToByte(c.R), ToByte(c.G), ToByte(c.B), ToByte(c.A)}; }

} // namespace

void TerrainCraterManager::OnCreate() { Instance = this; }

void TerrainCraterManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TerrainCraterManager::MediumExplosion(float x, float /*y: the crater is dug where the ground is*/, float z,
                                           Terrain& terrain) {
    Dig(x, z, MediumCraterRadius, MediumCraterDepth, terrain);
}

void TerrainCraterManager::SmallExplosion(float x, float /*y*/, float z, Terrain& terrain) {
    Dig(x, z, SmallCraterRadius, SmallCraterDepth, terrain);
}

void TerrainCraterManager::Dig(float x, float z, float radius, float craterDepth, Terrain& terrain) {
    if (!ExplosionCraters || radius <= 0.f) return;
    TerrainData& data = terrain.Data();
    const int res = data.HeightmapResolution();
    const Vector2 spacing = data.SampleSpacing();
    const Vector3 origin = terrain.Origin();
    const float cx = (x - origin.x) / spacing.x, cz = (z - origin.z) / spacing.y;   // in samples
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - radius / spacing.x)));
    const int x1 = std::min(res - 1, static_cast<int>(std::ceil(cx + radius / spacing.x)));
    const int z0 = std::max(0, static_cast<int>(std::floor(cz - radius / spacing.y)));
    const int z1 = std::min(res - 1, static_cast<int>(std::ceil(cz + radius / spacing.y)));
    if (x0 > x1 || z0 > z1) return;                     // the blast is off this tile

    HeightBlock block = data.GetHeights(x0, z0, x1 - x0 + 1, z1 - z0 + 1);
    const float depth = craterDepth / data.Size().y;   // in the map's 0..1 heights
    for (int row = 0; row < block.Rows; ++row) {
        for (int col = 0; col < block.Columns; ++col) {
            const float dx = (x0 + col - cx) * spacing.x, dz = (z0 + row - cz) * spacing.y;
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d >= radius) continue;
            // A bowl: deepest at the centre, meeting the ground smoothly at the rim.
            block(row, col) -= depth * 0.5f * (1.f + std::cos(glm::pi<float>() * d / radius));
        }
    }
    data.SetHeights(x0, z0, block);
}

void TerrainCraterManager::CheckTreesNearFire(float x, float y, float z, float radius, Terrain& terrain) {
    if (!TreeFireDamage) return;
    TerrainData& data = terrain.Data();
    const Vector3 centre{x, y, z};
    const Color32 burnt = ToColor32(BurntTreeColor);
    for (int i = 0; i < data.TreeInstanceCount(); ++i) {
        TreeInstance tree = data.GetTreeInstance(i);
        if (tree.HeightScale <= 0.f || tree.Color == burnt) continue;   // felled, or burnt already
        const Vector3 at = terrain.TreeWorldPosition(tree);
        if (glm::distance(at, centre) >= radius) continue;
        tree.Color = burnt;
        data.SetTreeInstance(i, tree);
        if (!TreeFire) continue;
        if (Object* fire = Instantiate(TreeFire, at, Quaternion(1.f, 0.f, 0.f, 0.f))) Destroy(fire, TreeFireDuration);
    }
}

void TerrainCraterManager::Describe(TypeInfo<TerrainCraterManager>& t) {
    t.Field("ExplosionCraters", &TerrainCraterManager::ExplosionCraters)
        .Field("TreeFireDamage", &TerrainCraterManager::TreeFireDamage)
        .Field("MediumCraterRadius", &TerrainCraterManager::MediumCraterRadius)
        .Field("MediumCraterDepth", &TerrainCraterManager::MediumCraterDepth)
        .Field("SmallCraterRadius", &TerrainCraterManager::SmallCraterRadius)
        .Field("SmallCraterDepth", &TerrainCraterManager::SmallCraterDepth)
        .Field("BurntTreeColor", &TerrainCraterManager::BurntTreeColor)
        .Field("TreeFire", &TerrainCraterManager::TreeFire)
        .Field("TreeFireDuration", &TerrainCraterManager::TreeFireDuration);
}

REGISTER_COMPONENT(TerrainCraterManager);
