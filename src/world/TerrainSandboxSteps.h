#pragma once
#include <string_view>

#include "platform/MathTypes.h"

class TerrainData;
struct TemplateRef;

// The steps of the sandbox ground generator, for a whole battlefield and for its tiles alike: the
// noise relief, the clustered tree walk, one grass layer and the two-layer ground texture.
namespace TerrainSandboxSteps {

// Heights from the sandbox's water and hill levels under noise stretched by a factor drawn here
// (0.7 to 1.1), which it returns; row 0 and column 0 keep what the terrain holds.
float Relief(TerrainData& data);

// Tree budgets before the sandbox's tree level scales them (0.25 to 2 times, levels 0 to 4).
struct TreeBudgets {
    int Pine = 0, PineTall = 0, Birch = 0;
};
// Scales the budgets by the tree level in place, then walks them out above 31 m of the ground,
// sampling heights at the normalised position times heightMapRes; lastTreePos is the walk's place.
void Trees(TerrainData& data, TreeBudgets& budgets, int heightMapRes, Vector3& lastTreePos);

// Tree prototypes 0 and 1 become these pines; the birches and any further prototype stay the
// terrain's own.
void SetPines(TerrainData& data, const TemplateRef& pine, const TemplateRef& tallPine);
// The game state's snowy pines where its battle is fought in snow (the campaign mission's terrain
// type 1, the sandbox's 0 or 1) and its green ones elsewhere (any other mission, the sandbox's 2
// to 4), as the tiles dress themselves; a terrain type that names neither keeps the terrain's own.
void SeasonPines(TerrainData& data);

// Grass in the detail layer where the ground texture is mostly layer 0 and no other plant grows.
void Grass(TerrainData& data, int layer, float factor, float frequency);

// Splat layers 0 and 1 shared by noise (clamped to 0..1), from row and column 1 on.
void Textures(TerrainData& data);

// Copies the master's block of the tile's own size, from column x and row y, into the tile at
// (0, 0), as normalised heights; false, and the tile untouched, when the block reaches outside the
// master's map.
bool CopyBlock(const TerrainData& master, TerrainData& tile, int x, int y);
// The same for a tile of the scene: a block outside the master's map is the scene data's error,
// reported with both names.
void CopyTile(const TerrainData& master, TerrainData& tile, int x, int y, std::string_view tileName, std::string_view masterName);

} // namespace TerrainSandboxSteps
