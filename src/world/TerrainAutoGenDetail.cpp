/*
 * Fills up to eight terrains with grass and stones from one set of settings. The public methods
 * without arguments each run one step over the terrains that are set: replacing the list of detail
 * prototypes, putting in the standard grass, setting the wind, or generating the density of one
 * detail layer. The prototypes say what a detail looks like; the density pass says how much of it
 * stands in each cell, judged by the ground's splat weights, its height, what already grows there
 * and chance. That pass writes only to a layer the terrain already has, so the layer must exist
 * before it runs.
 */
#include "world/TerrainAutoGenDetail.h"

#include <algorithm>
#include <cmath>

#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Terrain.h"
#include "platform/TerrainData.h"

TerrainAutoGenDetail* TerrainAutoGenDetail::Instance = nullptr;

namespace {

int Nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

// The settings that differ from one texture number to the next, gathered so that Prototype can
// pick them all in one switch. The order of the members matters, since the switch fills them by
// position.
struct Look {
    float MinWidth, MaxWidth, MinHeight, MaxHeight;
    Color Healthy, Dry;
};

} // namespace

void TerrainAutoGenDetail::OnCreate() { Instance = this; }

void TerrainAutoGenDetail::OnDestroy() {
    // A newer instance may have taken the place already; it must not be cleared by the older one's
    // end.
    if (Instance == this) Instance = nullptr;
}

// Runs one member function on each terrain in slot order, 1 to 8. An empty slot is passed over, so
// a scene with fewer terrains needs no other setting.
void TerrainAutoGenDetail::EachTerrain(void (TerrainAutoGenDetail::*step)(Terrain&)) {
    for (const Ref<Terrain>* slot : {&Terrain1, &Terrain2, &Terrain3, &Terrain4, &Terrain5, &Terrain6, &Terrain7, &Terrain8})
        if (Terrain* terrain = slot->Get()) (this->*step)(*terrain);
}

void TerrainAutoGenDetail::SetPrototypes() { EachTerrain(&TerrainAutoGenDetail::SetPrototypesTerrains1to8); }
void TerrainAutoGenDetail::ResetAllPrototypes() { EachTerrain(&TerrainAutoGenDetail::ResetAllPrototypesTerrains1to8); }
void TerrainAutoGenDetail::SetStdGrassPrototypeClick() { EachTerrain(&TerrainAutoGenDetail::SetStdGrassPrototype); }
void TerrainAutoGenDetail::AutoGenStdGrassDetailsClick() { EachTerrain(&TerrainAutoGenDetail::AutoGenGrass); }
void TerrainAutoGenDetail::AutoGenStoneDetailsClick() { EachTerrain(&TerrainAutoGenDetail::AutoGenStones); }
void TerrainAutoGenDetail::SetTerrainWindClick() { EachTerrain(&TerrainAutoGenDetail::SetTerrainWind); }

// Builds the prototype for texture number n, counted from 1. Numbers outside 1 to 10 get the
// default look of the last case. The result is a grass billboard; callers that want a stone change
// it afterwards.
DetailPrototype TerrainAutoGenDetail::Prototype(int n) const {
    auto look = [&]() -> Look {
        switch (n) {
        case 1: return {Texture1MinWidth, Texture1MaxWidth, Texture1MinHeight, Texture1MaxHeight, Texture1HealthyColor, Texture1DryColor};
        case 2: return {Texture2MinWidth, Texture2MaxWidth, Texture2MinHeight, Texture2MaxHeight, Texture2HealthyColor, Texture2DryColor};
        case 3: return {Texture3MinWidth, Texture3MaxWidth, Texture3MinHeight, Texture3MaxHeight, Texture3HealthyColor, Texture3DryColor};
        case 4: return {Texture4MinWidth, Texture4MaxWidth, Texture4MinHeight, Texture4MaxHeight, Texture4HealthyColor, Texture4DryColor};
        case 5: return {Texture5MinWidth, Texture5MaxWidth, Texture5MinHeight, Texture5MaxHeight, Texture5HealthyColor, Texture5DryColor};
        case 6: return {Texture6MinWidth, Texture6MaxWidth, Texture6MinHeight, Texture6MaxHeight, Texture6HealthyColor, Texture6DryColor};
        case 7: return {Texture7MinWidth, Texture7MaxWidth, Texture7MinHeight, Texture7MaxHeight, Texture7HealthyColor, Texture7DryColor};
        case 8: return {Texture8MinWidth, Texture8MaxWidth, Texture8MinHeight, Texture8MaxHeight, Texture8HealthyColor, Texture8DryColor};
        case 9: return {Texture9MinWidth, Texture9MaxWidth, Texture9MinHeight, Texture9MaxHeight, Texture9HealthyColor, Texture9DryColor};
        case 10: return {Texture10MinWidth, Texture10MaxWidth, Texture10MinHeight, Texture10MaxHeight, Texture10HealthyColor, Texture10DryColor};
        default: return {1.f, 2.f, 1.f, 2.f, Color{0.26f, 0.98f, 0.16f, 1.f}, Color{0.80f, 0.74f, 0.10f, 1.f}};
        }
    }();
    DetailPrototype p;
    p.RenderMode = DetailRenderMode::GrassBillboard;
    p.MinWidth = look.MinWidth;
    p.MaxWidth = look.MaxWidth;
    p.MinHeight = look.MinHeight;
    p.MaxHeight = look.MaxHeight;
    p.HealthyColor = look.Healthy;
    p.DryColor = look.Dry;
    // Number n sits at index n - 1. For n = 0 the cast turns -1 into a huge value, so the one
    // comparison below covers both ends of the list, and a list that is too short leaves the
    // texture unset.
    const std::size_t place = static_cast<std::size_t>(n - 1);
    if (place < DetailTextures.size()) p.Texture = DetailTextures[place];
    return p;
}

// Four grass prototypes and two stones, drawn as meshes where the stone flags say so.
void TerrainAutoGenDetail::SetPrototypesTerrains1to8(Terrain& terrain) {
    std::vector<DetailPrototype> prototypes;
    for (int n = 1; n <= 4; ++n) prototypes.push_back(Prototype(n));
    for (int n = 5; n <= 6; ++n) {
        DetailPrototype p = Prototype(n);
        // Prototype has filled in the grass texture of this number; a stone goes by its mesh
        // instead.
        p.Texture = TextureRef();
        // The meshes are indexed by the same number as the textures, so stones 5 and 6 are entries
        // 4 and 5 of DetailStoneMeshes, and the list must be at least six long to supply both.
        const std::size_t place = static_cast<std::size_t>(n - 1);
        if (place < DetailStoneMeshes.size()) p.Prototype = DetailStoneMeshes[place];
        // Each stone has its own flag. Without it the prototype keeps the billboard mode it came
        // with.
        if (n == 5 ? Texture5Stone : Texture6Stone) {
            p.UsePrototypeMesh = true;
            p.RenderMode = DetailRenderMode::VertexLit;
        }
        prototypes.push_back(p);
    }
    // The whole list is replaced: whatever the terrain had before, it now has six prototypes.
    terrain.Data().SetDetailPrototypes(std::move(prototypes));
}

// Puts in all ten numbers with their textures, in place of the six that SetPrototypesTerrains1to8
// gives. Here a stone flag changes only the render mode.
void TerrainAutoGenDetail::ResetAllPrototypesTerrains1to8(Terrain& terrain) {
    std::vector<DetailPrototype> prototypes;
    for (int n = 1; n <= 10; ++n) {
        DetailPrototype p = Prototype(n);
        if ((n == 5 && Texture5Stone) || (n == 6 && Texture6Stone)) p.RenderMode = DetailRenderMode::VertexLit;
        prototypes.push_back(p);
    }
    terrain.Data().SetDetailPrototypes(std::move(prototypes));
}

// The standard grass goes into place 3 of the terrain's own list and the list goes back to it, so
// the button changes the terrain; one with fewer than three prototypes keeps what it has.
void TerrainAutoGenDetail::SetStdGrassPrototype(Terrain& terrain) {
    std::vector<DetailPrototype> prototypes = terrain.Data().DetailPrototypes();
    if (prototypes.size() < 3) {
        Log::Write("TerrainAutoGenDetail: terrain \"", terrain.GetObject().Name, "\" has ", prototypes.size(),
                   " detail prototypes; the standard grass needs place 3");
        return;
    }
    // Place 3 is index 2; the size test above keeps this write inside the list, and the other
    // entries stay as they were.
    prototypes[2] = Prototype(3);
    terrain.Data().SetDetailPrototypes(std::move(prototypes));
}

void TerrainAutoGenDetail::SetTerrainWind(Terrain& terrain) {
    // A reference into the terrain's data, so the assignments take effect there without handing
    // anything back.
    WavingGrassSettings& wind = terrain.Data().WavingGrass;
    wind.Speed = GrassWindSpeed;
    wind.Amount = GrassWindAmount;
    wind.Strength = GrassWindStrength;
    wind.Tint = GrassWindTint;
}

void TerrainAutoGenDetail::AutoGenGrass(Terrain& terrain) { AutoGen(terrain, Kind::Grass); }
void TerrainAutoGenDetail::AutoGenStones(Terrain& terrain) { AutoGen(terrain, Kind::Stones); }

// Generates one detail layer from scratch. Each cell of the detail grid must pass the height
// limits, the splat rule for its kind, the test for existing details and a random draw; only then
// is a density written. The kind changes nothing but the splat rule, so GrassFrequency and
// GrassFactor govern stones as well.
void TerrainAutoGenDetail::AutoGen(Terrain& terrain, Kind kind) {
    TerrainData& data = terrain.Data();
    const int alphaWidth = data.AlphamapResolution(), detailWidth = data.DetailResolution();
    // Splat cells per detail cell: a splat map 512 wide under a detail grid 1024 wide gives 0.5,
    // so detail cell 300 reads splat cell 150. A grid of width 0 gives 0 in place of a division by
    // zero, and the loops below then do not run.
    const double k = detailWidth > 0 ? static_cast<double>(alphaWidth) / detailWidth : 0.0;
    Log::Write("TerrainAutoGenDetail: splat map width ", alphaWidth);
    Log::Write("TerrainAutoGenDetail: detail width ", detailWidth);
    Log::Write("TerrainAutoGenDetail: ratio ", k);
    // DetailTextureToPlace counts from 1 and layers from 0: a setting of 1 writes layer 0, and a
    // setting of 0 is turned away by the test below.
    const int target = DetailTextureToPlace - 1;
    if (target < 0 || target >= data.DetailLayerCount()) {
        Log::Write("TerrainAutoGenDetail: terrain \"", terrain.GetObject().Name, "\" has no detail layer ", DetailTextureToPlace);
        return;
    }
    const SplatBlock splat = data.GetAlphamaps();
    const HeightBlock heights = data.GetHeights();
    // A layer the terrain lacks counts as bare.
    std::vector<DetailBlock> existing;
    // At most the first three layers are looked at, and fewer if the terrain has fewer. They are
    // read before anything is written.
    for (int layer = 0; layer < 3 && layer < data.DetailLayerCount(); ++layer) existing.push_back(data.GetDetailLayer(layer));
    auto weight = [&](int row, int column, int layer) {
        if (layer >= splat.Layers || splat.Rows == 0) return 0.f;
        // Rounding can step past the last cell: with 512 splat cells under 2048 detail cells,
        // detail cell 2046 gives 511.5, which rounds to 512, and the clamp brings it back to 511.
        return splat(std::clamp(row, 0, splat.Rows - 1), std::clamp(column, 0, splat.Columns - 1), layer);
    };
    const float vertical = data.Size().y;
    // Starts at zero, so a cell that fails a test below ends up empty unless a neighbour's block
    // covers it.
    DetailBlock grid(detailWidth, detailWidth, 0);
    // A random amount between the two bounds, scaled and rounded. With detailCountPerDetailPixel 4
    // and GrassFactor 2, the thin range used below gives 0 to 8 and the dense one 4 to 32.
    auto density = [&](float low, float high) { return Nearest(detailCountPerDetailPixel * static_cast<double>(Random::Range(low, high))); };
    // The last row and column are left out of the sweep. Blocks reach only backwards from their
    // cell, so those stay empty.
    for (int x = 0; x <= detailWidth - 2; ++x)
        for (int y = 0; y <= detailWidth - 2; ++y) {
            const int sr = Nearest(k * x), sc = Nearest(k * y);
            const float w1 = weight(sr, sc, 1), w2 = weight(sr, sc, 2), w3 = weight(sr, sc, 3);
            // Scales the sample by the terrain's vertical size and takes 30 off, so the height
            // limits are measured from that level: a sample of 0.1 at a size of 600 gives 30. The
            // index is clamped so that a height block smaller than the detail grid is not read
            // past its end.
            const float h = heights(std::min(x, heights.Rows - 1), std::min(y, heights.Columns - 1)) * vertical - 30.f;
            // Both limits are themselves allowed.
            if (h < MinDetailHeight || h > MaxDetailHeight) continue;
            // Grass wants layer 3 strong, stones want layer 1 present and layer 3 weak; both want
            // layer 2 nearly absent. Weights of 0.1, 0.05 and 0.6 pass for grass, and 0.5, 0.05
            // and 0.1 for stones. No cell passes for both, since layer 3 would have to be at least
            // 0.25 and at most 0.15.
            const bool splatHolds = kind == Kind::Grass ? (w1 <= 0.2f && w2 <= 0.1f && w3 >= 0.25f)
                                                        : (w1 >= 0.1f && w2 <= 0.1f && w3 <= 0.15f);
            if (!splatHolds) continue;
            // Anything already standing in one of the layers read above keeps the cell from being
            // planted on its own account.
            if (std::any_of(existing.begin(), existing.end(), [&](const DetailBlock& b) { return b(x, y) >= 1; })) continue;
            const float u = Random::Value();
            // Row 0 and column 0 have no diagonal neighbour to look back at, so they are filled
            // only through the block of a cell further in. GrassFrequency is the share of suitable
            // cells that plant: at 0.3, about three in ten.
            if (x <= 0 || y <= 0 || u >= GrassFrequency) continue;
            // An empty diagonal neighbour means a new patch: the cell and the three behind it get
            // thin growth, each from its own draw, replacing what earlier cells wrote there. A
            // draw can round to 0 and leave a gap. Otherwise the patch goes on, and this cell
            // alone gets the denser range. So (1,1) starts a block back to (0,0), and if (1,1)
            // then holds at least 1 when (2,2) plants, only (2,2) is written.
            if (grid(x - 1, y - 1) < 1) {
                for (const auto& [r, c] : {std::pair{x, y}, std::pair{x - 1, y}, std::pair{x - 1, y - 1}, std::pair{x, y - 1}})
                    grid(r, c) = density(0.f, GrassFactor);
            } else {
                grid(x, y) = density(0.5f * GrassFactor, 4.f * GrassFactor);
            }
        }
    // Replaces the target layer as a whole.
    data.SetDetailLayer(target, grid);
}

void TerrainAutoGenDetail::Describe(TypeInfo<TerrainAutoGenDetail>& t) {
    using M = TerrainAutoGenDetail;
    // Fields go by their names here. Each texture number has six settings, which must match the
    // cases in Prototype: a further number needs its entries in both places.
    t.Field("Terrain1", &M::Terrain1)
        .Field("Terrain2", &M::Terrain2)
        .Field("Terrain3", &M::Terrain3)
        .Field("Terrain4", &M::Terrain4)
        .Field("Terrain5", &M::Terrain5)
        .Field("Terrain6", &M::Terrain6)
        .Field("Terrain7", &M::Terrain7)
        .Field("Terrain8", &M::Terrain8)
        .Field("DetailTextures", &M::DetailTextures)
        .Field("DetailStoneMeshes", &M::DetailStoneMeshes)
        .Field("DetailTextureToPlace", &M::DetailTextureToPlace)
        .Field("detailCountPerDetailPixel", &M::detailCountPerDetailPixel)
        .Field("MinDetailHeight", &M::MinDetailHeight)
        .Field("MaxDetailHeight", &M::MaxDetailHeight)
        .Field("GrassFactor", &M::GrassFactor)
        .Field("GrassFrequency", &M::GrassFrequency)
        .Field("GrassWindSpeed", &M::GrassWindSpeed)
        .Field("GrassWindAmount", &M::GrassWindAmount)
        .Field("GrassWindStrength", &M::GrassWindStrength)
        .Field("GrassWindTint", &M::GrassWindTint)
        .Field("Texture1MinWidth", &M::Texture1MinWidth)
        .Field("Texture1MaxWidth", &M::Texture1MaxWidth)
        .Field("Texture1MinHeight", &M::Texture1MinHeight)
        .Field("Texture1MaxHeight", &M::Texture1MaxHeight)
        .Field("Texture1HealthyColor", &M::Texture1HealthyColor)
        .Field("Texture1DryColor", &M::Texture1DryColor)
        .Field("Texture2MinWidth", &M::Texture2MinWidth)
        .Field("Texture2MaxWidth", &M::Texture2MaxWidth)
        .Field("Texture2MinHeight", &M::Texture2MinHeight)
        .Field("Texture2MaxHeight", &M::Texture2MaxHeight)
        .Field("Texture2HealthyColor", &M::Texture2HealthyColor)
        .Field("Texture2DryColor", &M::Texture2DryColor)
        .Field("Texture3MinWidth", &M::Texture3MinWidth)
        .Field("Texture3MaxWidth", &M::Texture3MaxWidth)
        .Field("Texture3MinHeight", &M::Texture3MinHeight)
        .Field("Texture3MaxHeight", &M::Texture3MaxHeight)
        .Field("Texture3HealthyColor", &M::Texture3HealthyColor)
        .Field("Texture3DryColor", &M::Texture3DryColor)
        .Field("Texture4MinWidth", &M::Texture4MinWidth)
        .Field("Texture4MaxWidth", &M::Texture4MaxWidth)
        .Field("Texture4MinHeight", &M::Texture4MinHeight)
        .Field("Texture4MaxHeight", &M::Texture4MaxHeight)
        .Field("Texture4HealthyColor", &M::Texture4HealthyColor)
        .Field("Texture4DryColor", &M::Texture4DryColor)
        .Field("Texture5MinWidth", &M::Texture5MinWidth)
        .Field("Texture5MaxWidth", &M::Texture5MaxWidth)
        .Field("Texture5MinHeight", &M::Texture5MinHeight)
        .Field("Texture5MaxHeight", &M::Texture5MaxHeight)
        .Field("Texture5HealthyColor", &M::Texture5HealthyColor)
        .Field("Texture5DryColor", &M::Texture5DryColor)
        .Field("Texture6MinWidth", &M::Texture6MinWidth)
        .Field("Texture6MaxWidth", &M::Texture6MaxWidth)
        .Field("Texture6MinHeight", &M::Texture6MinHeight)
        .Field("Texture6MaxHeight", &M::Texture6MaxHeight)
        .Field("Texture6HealthyColor", &M::Texture6HealthyColor)
        .Field("Texture6DryColor", &M::Texture6DryColor)
        .Field("Texture7MinWidth", &M::Texture7MinWidth)
        .Field("Texture7MaxWidth", &M::Texture7MaxWidth)
        .Field("Texture7MinHeight", &M::Texture7MinHeight)
        .Field("Texture7MaxHeight", &M::Texture7MaxHeight)
        .Field("Texture7HealthyColor", &M::Texture7HealthyColor)
        .Field("Texture7DryColor", &M::Texture7DryColor)
        .Field("Texture8MinWidth", &M::Texture8MinWidth)
        .Field("Texture8MaxWidth", &M::Texture8MaxWidth)
        .Field("Texture8MinHeight", &M::Texture8MinHeight)
        .Field("Texture8MaxHeight", &M::Texture8MaxHeight)
        .Field("Texture8HealthyColor", &M::Texture8HealthyColor)
        .Field("Texture8DryColor", &M::Texture8DryColor)
        .Field("Texture9MinWidth", &M::Texture9MinWidth)
        .Field("Texture9MaxWidth", &M::Texture9MaxWidth)
        .Field("Texture9MinHeight", &M::Texture9MinHeight)
        .Field("Texture9MaxHeight", &M::Texture9MaxHeight)
        .Field("Texture9HealthyColor", &M::Texture9HealthyColor)
        .Field("Texture9DryColor", &M::Texture9DryColor)
        .Field("Texture10MinWidth", &M::Texture10MinWidth)
        .Field("Texture10MaxWidth", &M::Texture10MaxWidth)
        .Field("Texture10MinHeight", &M::Texture10MinHeight)
        .Field("Texture10MaxHeight", &M::Texture10MaxHeight)
        .Field("Texture10HealthyColor", &M::Texture10HealthyColor)
        .Field("Texture10DryColor", &M::Texture10DryColor)
        .Field("Texture5Stone", &M::Texture5Stone)
        .Field("Texture6Stone", &M::Texture6Stone);
    // Only the steps that take no argument are listed; the ones for a single terrain are reached
    // through EachTerrain.
    t.Method("SetPrototypes", &M::SetPrototypes)
        .Method("ResetAllPrototypes", &M::ResetAllPrototypes)
        .Method("SetStdGrassPrototypeClick", &M::SetStdGrassPrototypeClick)
        .Method("AutoGenStdGrassDetailsClick", &M::AutoGenStdGrassDetailsClick)
        .Method("AutoGenStoneDetailsClick", &M::AutoGenStoneDetailsClick)
        .Method("SetTerrainWindClick", &M::SetTerrainWindClick);
}

REGISTER_COMPONENT(TerrainAutoGenDetail);
