#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/Resources.h"

// A rectangular block of one of the terrain's maps, indexed [row, column]: the row runs along the
// terrain's z, the column along its x.
template <typename T> struct TerrainGrid {
    int Rows = 0;
    int Columns = 0;
    std::vector<T> Cells;

    TerrainGrid() = default;
    TerrainGrid(int rows, int columns, T fill = T())
        : Rows(rows), Columns(columns), Cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), fill) {}
    T& operator()(int row, int column) { return Cells[static_cast<std::size_t>(row) * Columns + column]; }
    const T& operator()(int row, int column) const { return Cells[static_cast<std::size_t>(row) * Columns + column]; }
    bool Empty() const { return Cells.empty(); }
};

using HeightBlock = TerrainGrid<float>;      // normalised heights, 0..1 of the terrain's height
using DetailBlock = TerrainGrid<int>;        // plant densities of one detail layer

// Splat weights [row, column, layer], one weight per ground-texture layer.
struct SplatBlock {
    int Rows = 0;
    int Columns = 0;
    int Layers = 0;
    std::vector<float> Weights;

    SplatBlock() = default;
    SplatBlock(int rows, int columns, int layers, float fill = 0.f)
        : Rows(rows), Columns(columns), Layers(layers),
          Weights(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * static_cast<std::size_t>(layers), fill) {}
    float& operator()(int row, int column, int layer) { return Weights[Index(row, column, layer)]; }
    float operator()(int row, int column, int layer) const { return Weights[Index(row, column, layer)]; }
    bool Empty() const { return Weights.empty(); }

private:
    std::size_t Index(int row, int column, int layer) const {
        return (static_cast<std::size_t>(row) * Columns + column) * Layers + layer;
    }
};

// A ground texture of the splat map.
struct TerrainLayer {
    TextureRef Texture;
    Vector2 TileSize{15.f, 15.f};             // metres one repeat of the texture covers (x, z)
    Vector2 TileOffset{0.f, 0.f};             // metres
    bool operator==(const TerrainLayer&) const = default;
};

enum class DetailRenderMode { GrassBillboard, Grass, VertexLit };

// What one detail layer draws: billboard grass from a texture, or copies of a prototype object.
struct DetailPrototype {
    TextureRef Texture;
    ObjectRef Prototype;                      // the mesh object, drawn when UsePrototypeMesh is set
    bool UsePrototypeMesh = false;
    DetailRenderMode RenderMode = DetailRenderMode::GrassBillboard;
    float MinWidth = 1.f, MaxWidth = 2.f;     // metres
    float MinHeight = 1.f, MaxHeight = 2.f;
    Color HealthyColor{0.26f, 0.98f, 0.16f, 1.f};
    Color DryColor{0.80f, 0.74f, 0.10f, 1.f};
};

struct WavingGrassSettings {
    float Speed = 0.5f;
    float Amount = 0.5f;
    float Strength = 0.5f;
    Color Tint{0.70f, 0.60f, 0.50f, 1.f};
};

struct TreePrototype {
    TemplateRef Template;                     // the object drawn for each tree
    float Scale = 1.f;                        // multiplies every instance's scales
};

struct Color32 {
    uint8_t R = 255, G = 255, B = 255, A = 255;
    bool operator==(const Color32&) const = default;
};

struct TreeInstance {
    Vector3 Position{0.f};                    // fractions of the terrain's size; trees stand on the ground whatever y holds
    float WidthScale = 1.f;
    float HeightScale = 1.f;                  // 0 hides the tree; it keeps its place in the list
    float Rotation = 0.f;                     // degrees about y
    Color32 Color;
    Color32 LightmapColor;
    int PrototypeIndex = 0;
};

// Told of every change to the data, so that the drawn mesh and the collider follow edits at once.
class TerrainDataListener {
public:
    // A block of heights (columns x.., rows y..) was written.
    virtual void HeightsChanged(int x, int y, int width, int height) = 0;
    // A block of the splat map was written, in splat cells.
    virtual void SplatChanged(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
    // The size or the layer list changed: everything is new.
    virtual void Reshaped() = 0;

protected:
    ~TerrainDataListener() = default;
};

// A terrain's maps: a square height map, the splat map over its ground-texture layers, the detail
// layers, and the tree prototypes and instances. Index conventions: [row, column] with the row along
// z; a block call takes its first column (x) and first row (y). A block that reaches outside its map
// is refused whole and leaves the map unchanged. Height samples span the terrain's size from edge to
// edge; the splat and detail maps are textures over it (cell i covers fractions i/res to (i+1)/res).
class TerrainData {
public:
    struct Settings {
        int HeightmapResolution = 33;                // samples per side, 2..4097
        Vector3 Size{64.f, 30.f, 64.f};              // metres: x, the height of a normalised 1, z
        int AlphamapResolution = 32;                 // cells per side
        int DetailResolution = 32;
    };
    static constexpr int MaxResolution = 4097;

    TerrainData() : TerrainData(Settings{}) {}
    explicit TerrainData(const Settings& settings);   // flat at 0, no layers, prototypes or trees
    TerrainData(const TerrainData& other);            // a copy of the maps, without the listeners
    TerrainData& operator=(const TerrainData&) = delete;
    ~TerrainData();

    // Reads data/terrain/NAME.json and the files it names; throws DataError saying what is wrong.
    using TemplateLookup = std::function<ObjectRef(const std::string& name)>;
    static std::shared_ptr<TerrainData> Load(std::string_view name, const TemplateLookup& templates);

    // --- size and heights --------------------------------------------------------------------
    int HeightmapResolution() const { return heightRes; }
    Vector3 Size() const { return size; }
    void SetSize(const Vector3& metres);
    Vector2 SampleSpacing() const;                    // metres between height samples (x, z)

    float GetHeight(int x, int y) const;              // metres at a sample; indices clamped to the map
    float GetInterpolatedHeight(float fx, float fz) const;      // metres, bilinear; fractions clamped to 0..1
    Vector3 GetInterpolatedNormal(float fx, float fz) const;    // unit, bilinear over the sample normals
    Vector3 SampleNormal(int x, int y) const;         // unit, from the neighbouring samples
    HeightBlock GetHeights(int x, int y, int width, int height) const;   // empty when refused
    HeightBlock GetHeights() const { return GetHeights(0, 0, heightRes, heightRes); }
    // Heights are clamped to 0..1 as they are written.
    bool SetHeights(int x, int y, const HeightBlock& heights);
    bool SetHeights(const HeightBlock& heights) { return SetHeights(0, 0, heights); }
    // Row-major normalised samples; they stay where they are until the data is destroyed.
    const float* RawHeights() const { return heights.data(); }

    // --- splat map ---------------------------------------------------------------------------
    int AlphamapResolution() const { return splatRes; }
    int AlphamapLayers() const { return static_cast<int>(layers.size()); }
    const std::vector<TerrainLayer>& Layers() const { return layers; }
    // Keeps the weights of the layers that remain; new layers weigh 0, except the first layer of a
    // map that had none, which weighs 1.
    void SetLayers(std::vector<TerrainLayer> newLayers);
    float AlphamapWeight(int x, int y, int layer) const { return splat[(static_cast<std::size_t>(y) * splatRes + x) * layers.size() + layer]; }
    SplatBlock GetAlphamaps(int x, int y, int width, int height) const;
    SplatBlock GetAlphamaps() const { return GetAlphamaps(0, 0, splatRes, splatRes); }
    // Weights are kept as written: callers clamp and normalise.
    bool SetAlphamaps(int x, int y, const SplatBlock& weights);
    bool SetAlphamaps(const SplatBlock& weights) { return SetAlphamaps(0, 0, weights); }

    // --- detail layers: one integer grid per detail prototype ---------------------------------
    int DetailResolution() const { return detailRes; }
    const std::vector<DetailPrototype>& DetailPrototypes() const { return detailPrototypes; }
    // Layers of the prototypes that remain keep their densities; new ones start empty.
    void SetDetailPrototypes(std::vector<DetailPrototype> prototypes);
    int DetailLayerCount() const { return static_cast<int>(detailLayers.size()); }
    DetailBlock GetDetailLayer(int x, int y, int width, int height, int layer) const;
    DetailBlock GetDetailLayer(int layer) const { return GetDetailLayer(0, 0, detailRes, detailRes, layer); }
    bool SetDetailLayer(int x, int y, int layer, const DetailBlock& densities);   // kept as written
    bool SetDetailLayer(int layer, const DetailBlock& densities) { return SetDetailLayer(0, 0, layer, densities); }
    uint64_t DetailVersion() const { return detailVersion; }   // grows with every detail change
    WavingGrassSettings WavingGrass;

    // --- trees -------------------------------------------------------------------------------
    const std::vector<TreePrototype>& TreePrototypes() const { return treePrototypes; }
    // Instances keep their prototype index; those past the end of the list draw nothing.
    void SetTreePrototypes(std::vector<TreePrototype> prototypes);
    const std::vector<TreeInstance>& TreeInstances() const { return trees; }
    int TreeInstanceCount() const { return static_cast<int>(trees.size()); }
    const TreeInstance& GetTreeInstance(int index) const { return trees[static_cast<std::size_t>(index)]; }
    // Every change is in the tree cells at once. A prototype index outside the list is refused.
    bool AddTreeInstance(const TreeInstance& tree);
    bool SetTreeInstance(int index, const TreeInstance& tree);
    bool SetTreeInstances(std::vector<TreeInstance> instances);

    // Trees by where they stand, for drawing: TreeCellsAcross² cells over the terrain, row-major
    // (row along z), each listing the indices of its trees.
    static constexpr int TreeCellsAcross = 16;
    const std::vector<int>& TreesInCell(int cell) const { return treeCells[static_cast<std::size_t>(cell)]; }
    static int TreeCellOf(const Vector3& position);
    std::vector<int> TakeChangedTreeCells();          // the cells changed since the last call

    // Trees near a place, for checks that look at a few trees among many: the indices, ascending,
    // of every tree listed in a cell of a finer grid (TreeLookupCellsAcross² over the terrain) that
    // the rectangle of fractions [from, to] touches, so every tree inside it and some beside it.
    // Trees off the terrain are listed in its edge cells, as the rectangle is clamped to it. The
    // grid is built at the first call and kept with every change after.
    static constexpr int TreeLookupCellsAcross = 64;
    void TreesInArea(Vector2 from, Vector2 to, std::vector<int>& indices) const;

    // --- listeners ---------------------------------------------------------------------------
    void AddListener(TerrainDataListener* listener);
    void RemoveListener(TerrainDataListener* listener);

private:
    bool InsideHeightmap(int x, int y, int width, int height) const;
    bool ValidPrototype(int index, const char* operation) const;
    void PlaceTree(int index);
    void UnplaceTree(int index);
    void MarkTreeCell(int cell);
    void RebuildTreeCells();
    static int AxisCell(float fraction, int across);
    static int LookupCellOf(const Vector3& position);
    void BuildTreeLookup() const;

    int heightRes = 0;
    Vector3 size{0.f};
    std::vector<float> heights;                       // row-major, normalised
    int splatRes = 0;
    std::vector<TerrainLayer> layers;
    std::vector<float> splat;                         // [row][column][layer]
    int detailRes = 0;
    std::vector<DetailPrototype> detailPrototypes;
    std::vector<std::vector<int>> detailLayers;       // row-major per layer
    uint64_t detailVersion = 0;
    std::vector<TreePrototype> treePrototypes;
    std::vector<TreeInstance> trees;
    std::vector<std::vector<int>> treeCells;
    std::vector<int> treeCellOf;                      // the cell each tree is listed in
    std::vector<bool> treeCellChanged;
    std::vector<int> changedTreeCells;
    mutable std::vector<std::vector<int>> lookupCells;   // empty until the first TreesInArea
    mutable std::vector<int> lookupCellOf;
    std::vector<TerrainDataListener*> listeners;
};
