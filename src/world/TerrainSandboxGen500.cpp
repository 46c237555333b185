/*
 * Dresses, shapes and plants one tile in OnStart, once the master has built its relief in
 * OnCreate. The game mode picks the source of the terrain type: the mission list in the campaign,
 * the sandbox setting otherwise. Copied heights then decide where trees stand, the stored ground
 * paint decides where grass may grow, and the paint is redone last. Without the game state or the
 * tile's terrain, OnStart does nothing.
 */
#include "world/TerrainSandboxGen500.h"

#include <cstddef>
#include <vector>

#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Terrain.h"
#include "world/TerrainSandboxSteps.h"

namespace {

constexpr int Campaign = 0, Sandbox = 1;
constexpr int SnowType = 1, SteppeType = 2;

// Splat layer 0's texture and tree prototypes 0 and 1 only; the rest keep the tile's own.
void Dress(TerrainData& data, const TextureRef* ground, const TemplateRef& pine, const TemplateRef& tallPine) {
    if (ground && data.AlphamapLayers() > 0) {
        // The layers are edited as a copy and handed back whole, so layers other than 0 return
        // unchanged.
        std::vector<TerrainLayer> layers = data.Layers();
        layers[0].Texture = *ground;
        data.SetLayers(std::move(layers));
    }
    TerrainSandboxSteps::SetPines(data, pine, tallPine);
}

} // namespace

void TerrainSandboxGen500::OnCreate() {
    // Tree generation adds to what is there, so the tile's stored trees are emptied before OnStart
    // grows new ones.
    if (Terrain* terrain = TerrainMain.Get()) terrain->Data().SetTreeInstances({});
}

void TerrainSandboxGen500::OnStart() {
    const GameManager* game = GameManager::Instance;
    if (!game || !TerrainMain) return;   // battle scenes always have the game state
    if (game->GameMode != Campaign) PlayerSetTextureAndTrees();
    else SetTextureAndTrees();
    // Heights go before trees, since a tree is planted only where the copied ground is high
    // enough.
    GenerateTerrainHeightmap();
    GenerateTrees();
    int type = 0;
    // A game mode that is neither campaign nor sandbox counts as unknown here: the tile is dressed
    // by the sandbox type above, but its grass is left as stored.
    const bool known = game->GameMode == Campaign ? MissionTerrainType(type) : game->GameMode == Sandbox;
    if (game->GameMode == Sandbox) type = game->SandboxTerrainType;
    if (known) {
        if (type == SnowType) {
            GrassDetailsRemove();
        } else {
            // The new prototype replaces the stored ones before layer 0 is filled with its counts.
            SetGrassDetailTex();
            GenerateGrass(0);
        }
    }
    // This stays last because the grass step reads the splat weights as stored; painting earlier
    // would make the noise pattern decide where grass may grow.
    GenerateTextures();
}

// A mission number outside the list names no terrain type: the tile keeps what is stored with it.
bool TerrainSandboxGen500::MissionTerrainType(int& type) const {
    // On false the type is left as the caller set it, so callers test the result before they use
    // it. With three missions listed, numbers 0 to 2 are known and 3 is not.
    const GameManager* game = GameManager::Instance;
    if (!game || game->MissionCurrent < 0 || static_cast<std::size_t>(game->MissionCurrent) >= game->MissionTerrainType.size())
        return false;
    type = game->MissionTerrainType[static_cast<std::size_t>(game->MissionCurrent)];
    return true;
}

void TerrainSandboxGen500::SetTextureAndTrees() {
    const GameManager* game = GameManager::Instance;
    Terrain* terrain = TerrainMain.Get();
    int t = 0;
    if (!game || !terrain || !MissionTerrainType(t)) return;
    // Types 0 and 1 take the snow ground, 2 the steppe and 3 the grassland; another number gives
    // null, which makes Dress keep the tile's own texture. Only type 1 takes the snow pines below,
    // so type 4 keeps its ground but gets green pines.
    const TextureRef* ground = t < 2 ? &game->Snow : t == 2 ? &game->Steppe : t == 3 ? &game->Grassland : nullptr;
    if (t == SnowType) Dress(terrain->Data(), ground, game->PineTreeSnow, game->PineTreeTallSnow);
    else Dress(terrain->Data(), ground, game->PineTreeGreen, game->PineTreeTallGreen);
}

void TerrainSandboxGen500::PlayerSetTextureAndTrees() {
    const GameManager* game = GameManager::Instance;
    Terrain* terrain = TerrainMain.Get();
    if (!game || !terrain) return;
    const int s = game->SandboxTerrainType;
    // Unlike the campaign, types 0 and 1 both get snow pines here, and types 3 and 4 share the
    // grassland. Outside 0 to 4 neither ground nor pines change.
    if (s == 0 || s == 1) Dress(terrain->Data(), &game->Snow, game->PineTreeSnow, game->PineTreeTallSnow);
    else if (s == 2) Dress(terrain->Data(), &game->Steppe, game->PineTreeGreen, game->PineTreeTallGreen);
    else if (s == 3 || s == 4) Dress(terrain->Data(), &game->Grassland, game->PineTreeGreen, game->PineTreeTallGreen);
}

void TerrainSandboxGen500::GenerateTerrainHeightmap() {
    Terrain* master = TerrainMaster2k.Get();
    Terrain* tile = TerrainMain.Get();
    // Without a master or a tile the stored heights stay, and the later steps work on those.
    if (!master || !tile) return;
    TerrainSandboxSteps::CopyTile(master->Data(), tile->Data(), TerrainCoordX, TerrainCoordY, GetObject().Name, master->GetObject().Name);
}

void TerrainSandboxGen500::GenerateTrees() {
    Terrain* terrain = TerrainMain.Get();
    if (!terrain || !GameManager::Instance) return;
    // The budgets come back scaled by the tree level and replace the fields, so this is meant for
    // one run per load. At level 1 the defaults of 1000 and 400 become 650 and 260.
    TerrainSandboxSteps::TreeBudgets budgets{MaxPineTreeTotal, MaxPineTreeTallTotal, MaxBirchTreeTotal};
    TerrainSandboxSteps::Trees(terrain->Data(), budgets, HeightMapRes, LastTreePos);
    MaxPineTreeTotal = budgets.Pine;
    MaxPineTreeTallTotal = budgets.PineTall;
    MaxBirchTreeTotal = budgets.Birch;
}

void TerrainSandboxGen500::GenerateGrass(int layer) {
    if (Terrain* terrain = TerrainMain.Get()) TerrainSandboxSteps::Grass(terrain->Data(), layer, GrassFactor, GrassFrequency);
}

void TerrainSandboxGen500::GenerateTextures() {
    if (Terrain* terrain = TerrainMain.Get()) TerrainSandboxSteps::Textures(terrain->Data());
}

void TerrainSandboxGen500::SetGrassDetailTex() {
    const GameManager* game = GameManager::Instance;
    Terrain* terrain = TerrainMain.Get();
    if (!game || !terrain) return;
    DetailPrototype grass;
    grass.Texture = game->Grass;
    grass.UsePrototypeMesh = false;
    grass.RenderMode = DetailRenderMode::GrassBillboard;
    grass.MinWidth = grass.MinHeight = 0.5f;
    grass.MaxWidth = grass.MaxHeight = 1.f;
    int type = 0;
    // The mission type is compared only after its lookup succeeds, so an unlisted mission is not
    // taken for steppe.
    const bool steppe = game->GameMode == Sandbox ? game->SandboxTerrainType == SteppeType
                                                  : MissionTerrainType(type) && type == SteppeType;
    if (steppe) {
        grass.HealthyColor = game->GrassGreenColor;
        grass.DryColor = game->GrassDryColor;
    }
    // This replaces the whole list, leaving the tile with exactly one grass prototype.
    terrain->Data().SetDetailPrototypes({grass});
}

void TerrainSandboxGen500::GrassDetailsRemove() {
    if (Terrain* terrain = TerrainMain.Get()) terrain->Data().SetDetailPrototypes({});
}

void TerrainSandboxGen500::Describe(TypeInfo<TerrainSandboxGen500>& t) {
    t.Field("TerrainMaster2k", &TerrainSandboxGen500::TerrainMaster2k)
        .Field("TerrainMain", &TerrainSandboxGen500::TerrainMain)
        .Field("TerrainCoordX", &TerrainSandboxGen500::TerrainCoordX)
        .Field("TerrainCoordY", &TerrainSandboxGen500::TerrainCoordY)
        .Field("HeightMapRes", &TerrainSandboxGen500::HeightMapRes)
        .Field("MaxPineTreeTotal", &TerrainSandboxGen500::MaxPineTreeTotal)
        .Field("MaxPineTreeTallTotal", &TerrainSandboxGen500::MaxPineTreeTallTotal)
        .Field("MaxBirchTreeTotal", &TerrainSandboxGen500::MaxBirchTreeTotal)
        .Field("GrassFactor", &TerrainSandboxGen500::GrassFactor)
        .Field("GrassFrequency", &TerrainSandboxGen500::GrassFrequency)
        .Field("LastTreePos", &TerrainSandboxGen500::LastTreePos);
    t.Method("SetTextureAndTrees", &TerrainSandboxGen500::SetTextureAndTrees)
        .Method("PlayerSetTextureAndTrees", &TerrainSandboxGen500::PlayerSetTextureAndTrees)
        .Method("GenerateTerrainHeightmap", &TerrainSandboxGen500::GenerateTerrainHeightmap)
        .Method("GenerateTrees", &TerrainSandboxGen500::GenerateTrees)
        .Method("GenerateTextures", &TerrainSandboxGen500::GenerateTextures)
        .Method("SetGrassDetailTex", &TerrainSandboxGen500::SetGrassDetailTex)
        .Method("GrassDetailsRemove", &TerrainSandboxGen500::GrassDetailsRemove);
}

REGISTER_COMPONENT(TerrainSandboxGen500);
