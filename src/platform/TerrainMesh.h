#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/TerrainData.h"

// One square patch of the drawn ground. Neighbouring chunks share their border vertices.
struct TerrainMeshChunk {
    int FirstColumn = 0, FirstRow = 0;        // the height sample at the chunk's corner
    int Columns = 0, Rows = 0;                // vertices across (x) and along (z)
    std::vector<Vector3> Positions;           // metres from the terrain's origin; row-major
    std::vector<Vector3> Normals;
    std::vector<Vector2> Uvs;                 // fractions of the whole terrain (x, z)
    std::vector<float> Splat;                 // SplatLayers weights per vertex, as written in the map
    std::vector<uint32_t> Indices;            // triangles; cross(b - a, c - a) points up
    int SplatLayers = 0;
};

// The terrain's surface as mesh data for the renderer, in chunks of ChunkQuads² quads. An edit marks
// the chunks it reaches; TakeDirtyChunks rebuilds just those and hands their indices to the
// renderer, which uploads them. The quads are split along the diagonal the collider uses, so what is
// drawn is what is hit.
class TerrainMesh : private TerrainDataListener {
public:
    static constexpr int ChunkQuads = 32;

    TerrainMesh() = default;
    explicit TerrainMesh(std::shared_ptr<TerrainData> data) { Attach(std::move(data)); }
    TerrainMesh(const TerrainMesh&) = delete;
    TerrainMesh& operator=(const TerrainMesh&) = delete;
    ~TerrainMesh();

    void Attach(std::shared_ptr<TerrainData> data);   // every chunk becomes dirty

    int ChunksAcross() const { return across; }
    int ChunkCount() const { return across * across; }
    // Row-major, the row along z. Current once TakeDirtyChunks has run since the last edit.
    const TerrainMeshChunk& Chunk(int index) const { return chunks[static_cast<std::size_t>(index)]; }
    bool HasDirtyChunks() const { return !dirty.empty(); }
    // Rebuilds the chunks edits have reached since the last call and returns their indices.
    std::vector<int> TakeDirtyChunks();

private:
    void HeightsChanged(int x, int y, int width, int height) override;
    void SplatChanged(int x, int y, int width, int height) override;
    void Reshaped() override;
    void MarkVertices(int firstColumn, int firstRow, int lastColumn, int lastRow);
    void MarkAll();
    void Build(int index);
    void SampleSplat(float fx, float fz, float* out) const;

    std::shared_ptr<TerrainData> data;
    int across = 0;
    int splatLayers = 0;
    std::vector<TerrainMeshChunk> chunks;
    std::vector<bool> isDirty;
    std::vector<int> dirty;
};
