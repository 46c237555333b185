/*
 * Turns requests at a world position into work on the terrain's maps, passing it to the height,
 * texture or detail editor. The editing calls take two steps: the editor first converts the
 * position, then makes the change there. Object snapping and tree planting skip the editors and
 * use the terrain data directly. A missing main terrain or editor turns a request into no action,
 * and a height query without its editor gives 0.
 */
#include "world/TerrainModManager.h"

#include <cmath>
#include <limits>

#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "world/TerrainDetailMod.h"
#include "world/TerrainHeightMod.h"
#include "world/TerrainTextureMod.h"

TerrainModManager* TerrainModManager::Instance = nullptr;

void TerrainModManager::OnCreate() { Instance = this; }

void TerrainModManager::OnDestroy() {
    // A newer manager may have taken over Instance already; clearing it only when it is still this
    // one keeps the newer one reachable.
    if (Instance == this) Instance = nullptr;
}

int TerrainModManager::CellOf(float fraction, int resolution) {
    // The product is taken in double, so the float fraction loses nothing more before rounding.
    // Halves go to even: 0.5 of 513 is 256.5 and gives 256, while 0.5 of 515 is 257.5 and gives
    // 258.
    const double cell = std::nearbyint(static_cast<double>(fraction) * resolution);
    // A point far outside (or no number) lands well outside every map, where edits refuse it.
    if (!(std::fabs(cell) < 1.0e9)) return std::numeric_limits<int>::min() / 2;
    // The test above has left only magnitudes under 1.0e9, which fit an int, so this cast is
    // defined.
    return static_cast<int>(cell);
}

float TerrainModManager::GetTerrainHeight(const Vector3& position) {
    if (TerrainHeightMod* heights = FromTerrainHeightMod.Get()) return heights->TerrainHeight(position.x, position.z);
    return 0.f;
}

void TerrainModManager::SetObjectToTerrainHeight(Object& moveobject) {
    const Terrain* main = TerrainMain.Get();
    if (!main) return;
    Transform& at = moveobject.GetTransform();
    const Vector3 p = at.Position();
    const Vector2 f = main->Normalise(p);
    const TerrainData& data = main->Data();
    const int resolution = data.HeightmapResolution();
    // GetHeight answers relative to the terrain, so the origin's y is added below to get a world
    // height. The second part of the normalised position runs along world z.
    const float ground = data.GetHeight(CellOf(f.x, resolution), CellOf(f.y, resolution));
    at.SetPosition(Vector3(p.x, ground + main->Origin().y, p.z));
}

void TerrainModManager::PlantTree(const Vector3& position, int TreePrototypeIndex, Terrain* terrain) {
    Terrain* main = TerrainMain.Get();
    if (!main) return;
    // One draw serves both width and height, so a tree shrinks to as little as 0.8 without
    // changing its proportions.
    const float scale = Random::Range(0.8f, 1.f);
    const Vector2 f = (terrain ? terrain : main)->Normalise(position);
    TreeInstance tree;
    tree.Position = Vector3(f.x, 0.f, f.y);
    tree.WidthScale = scale;
    tree.HeightScale = scale;
    tree.Rotation = 0.f;
    tree.PrototypeIndex = TreePrototypeIndex;
    main->Data().AddTreeInstance(tree);
}

void TerrainModManager::Dig(const Vector3& positiontomod, Terrain* terrain, float pickaxechargetime) {
    TerrainHeightMod* heights = FromTerrainHeightMod.Get();
    if (!heights) return;
    // The conversion has to come first: Dig receives only the charge time and takes its place from
    // the editor.
    heights->ConvertVectorToTerrainInts(positiontomod, terrain);
    heights->Dig(pickaxechargetime);
}

void TerrainModManager::PlowField(const Vector3& position) {
    TerrainTextureMod* painter = TerrainTextureMod::Instance;
    Terrain* main = TerrainMain.Get();
    if (!painter || !main) return;
    painter->ConvertToTerrainInts(position, main);
    painter->FieldTextureChange(main);
}

namespace {
constexpr int SeedlingLayer = 4;

// The detail editor, its cell converted against the main terrain; null when either is missing.
TerrainDetailMod* DetailAt(const Vector3& position, Terrain* main) {
    TerrainDetailMod* detail = TerrainDetailMod::Instance;
    if (!detail || !main) return nullptr;
    detail->ConvertPosition(position, main);
    return detail;
}
} // namespace

void TerrainModManager::PlantSeedlings(const Vector3& position) {
    if (TerrainDetailMod* detail = DetailAt(position, TerrainMain.Get())) detail->FieldPlantSeedlings(position, SeedlingLayer);
}

void TerrainModManager::FieldGrowth(const Vector3& position, int fieldtype) {
    TerrainDetailMod* detail = DetailAt(position, TerrainMain.Get());
    if (!detail) return;
    // Seedlings go before the crop comes up; the one conversion made in DetailAt serves both
    // calls.
    detail->FieldRemoveSeedlings(position, SeedlingLayer);
    detail->FieldGrowth(position, fieldtype);
}

void TerrainModManager::FieldHarvest(const Vector3& position, int fieldtype) {
    if (TerrainDetailMod* detail = DetailAt(position, TerrainMain.Get())) detail->FieldHarvest(position, fieldtype);
}

void TerrainModManager::Describe(TypeInfo<TerrainModManager>& t) {
    t.Field("TerrainMain", &TerrainModManager::TerrainMain)
        .Field("FromTerrainHeightMod", &TerrainModManager::FromTerrainHeightMod);
}

REGISTER_COMPONENT(TerrainModManager);
