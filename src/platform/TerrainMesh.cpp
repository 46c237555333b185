/*
 * Turns a shared TerrainData into chunks of vertices and triangles and keeps them in step with it.
 * The change callbacks only mark chunks; the building waits for TakeDirtyChunks, so many edits to
 * one chunk between two calls cost one Build. The isDirty flags and the dirty list describe the
 * same set, and the flag keeps a chunk from being listed twice.
 */
#include "platform/TerrainMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

TerrainMesh::~TerrainMesh() {
    // The data is shared and may outlive this mesh, so its pointer to the mesh must go first.
    if (data) data->RemoveListener(this);
}

// Null detaches: Reshaped then leaves zero chunks and nothing dirty.
void TerrainMesh::Attach(std::shared_ptr<TerrainData> newData) {
    if (data) data->RemoveListener(this);
    data = std::move(newData);
    if (data) data->AddListener(this);
    Reshaped();
}

void TerrainMesh::Reshaped() {
    // There is one quad fewer than samples, and the division rounds up so a remainder gets its own
    // chunk: 50 samples give (49 + 31) / 32 = 2.
    across = data ? (data->HeightmapResolution() - 1 + ChunkQuads - 1) / ChunkQuads : 0;
    chunks.assign(static_cast<std::size_t>(across) * across, {});
    isDirty.assign(chunks.size(), false);
    // Indices queued for the old grid may not exist in the new one.
    dirty.clear();
    MarkAll();
}

void TerrainMesh::MarkAll() {
    for (int i = 0; i < ChunkCount(); ++i)
        if (!isDirty[static_cast<std::size_t>(i)]) {
            isDirty[static_cast<std::size_t>(i)] = true;
            dirty.push_back(i);
        }
}

// Marks every chunk holding a vertex in the range; border vertices belong to two chunks.
void TerrainMesh::MarkVertices(int firstColumn, int firstRow, int lastColumn, int lastRow) {
    const int last = data->HeightmapResolution() - 1;
    firstColumn = std::clamp(firstColumn, 0, last);
    firstRow = std::clamp(firstRow, 0, last);
    lastColumn = std::clamp(lastColumn, 0, last);
    lastRow = std::clamp(lastRow, 0, last);
    // Vertex 32 ends chunk 0 and starts chunk 1: as a range start it gives 31 / 32 = 0, as a range
    // end 32 / 32 = 1. The min serves the far edge: with 513 samples, vertex 512 would otherwise
    // name chunk 16 of 0..15.
    auto firstChunk = [](int v) { return v == 0 ? 0 : (v - 1) / ChunkQuads; };
    auto lastChunk = [this](int v) { return std::min(across - 1, v / ChunkQuads); };
    for (int cz = firstChunk(firstRow); cz <= lastChunk(lastRow); ++cz)
        for (int cx = firstChunk(firstColumn); cx <= lastChunk(lastColumn); ++cx) {
            const int i = cz * across + cx;
            if (isDirty[static_cast<std::size_t>(i)]) continue;
            isDirty[static_cast<std::size_t>(i)] = true;
            dirty.push_back(i);
        }
}

void TerrainMesh::HeightsChanged(int x, int y, int width, int height) {
    // A sample's normal leans on its neighbours, so the ring around the block changes too.
    MarkVertices(x - 1, y - 1, x + width, y + height);
}

void TerrainMesh::SplatChanged(int x, int y, int width, int height) {
    // splatLayers is the count taken at the last TakeDirtyChunks. A different count changes the
    // stride of the Splat arrays, so each chunk needs rebuilding.
    if (data->AlphamapLayers() != splatLayers) {
        MarkAll();
        return;
    }
    // A splat cell reaches the vertices within one cell of its centre.
    const float toVertex = static_cast<float>(data->HeightmapResolution() - 1) / static_cast<float>(data->AlphamapResolution());
    auto first = [&](int cell) { return static_cast<int>(std::floor((static_cast<float>(cell) - 0.5f) * toVertex)); };
    // Callers pass x + width, one past the last cell. At one vertex per cell, cell 10 alone spans
    // floor(9.5) = 9 to ceil(11.5) = 12.
    auto last = [&](int cell) { return static_cast<int>(std::ceil((static_cast<float>(cell) + 0.5f) * toVertex)); };
    MarkVertices(first(x), first(y), last(x + width), last(y + height));
}

void TerrainMesh::SampleSplat(float fx, float fz, float* out) const {
    const int res = data->AlphamapResolution();
    const int count = data->AlphamapLayers();
    // Splat cells are texels: cell i is centred on fraction (i + 0.5) / res.
    const float u = fx * static_cast<float>(res) - 0.5f, v = fz * static_cast<float>(res) - 0.5f;
    // A plain cast would turn -0.5 into 0 and make tx negative. With floor, fx = 0 gives x0 = -1,
    // both columns clamp to 0, and the edge cell's weight holds out to the border.
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const float tx = u - static_cast<float>(x0), tz = v - static_cast<float>(y0);
    const int xa = std::clamp(x0, 0, res - 1), xb = std::clamp(x0 + 1, 0, res - 1);
    const int ya = std::clamp(y0, 0, res - 1), yb = std::clamp(y0 + 1, 0, res - 1);
    for (int l = 0; l < count; ++l) {
        const float w0 = data->AlphamapWeight(xa, ya, l) + (data->AlphamapWeight(xb, ya, l) - data->AlphamapWeight(xa, ya, l)) * tx;
        const float w1 = data->AlphamapWeight(xa, yb, l) + (data->AlphamapWeight(xb, yb, l) - data->AlphamapWeight(xa, yb, l)) * tx;
        out[l] = w0 + (w1 - w0) * tz;
    }
}

void TerrainMesh::Build(int index) {
    TerrainMeshChunk& c = chunks[static_cast<std::size_t>(index)];
    const int last = data->HeightmapResolution() - 1;
    c.FirstColumn = (index % across) * ChunkQuads;
    c.FirstRow = (index / across) * ChunkQuads;
    // A full chunk has 33 vertices a side; with 50 samples the second has min(64, 49) - 32 + 1 =
    // 18.
    c.Columns = std::min(c.FirstColumn + ChunkQuads, last) - c.FirstColumn + 1;
    c.Rows = std::min(c.FirstRow + ChunkQuads, last) - c.FirstRow + 1;
    c.SplatLayers = splatLayers;
    const std::size_t vertices = static_cast<std::size_t>(c.Columns) * c.Rows;
    c.Positions.resize(vertices);
    c.Normals.resize(vertices);
    c.Uvs.resize(vertices);
    c.Splat.resize(vertices * static_cast<std::size_t>(splatLayers));
    const Vector2 spacing = data->SampleSpacing();
    std::size_t v = 0;
    for (int r = 0; r < c.Rows; ++r)
        for (int col = 0; col < c.Columns; ++col, ++v) {
            const int x = c.FirstColumn + col, z = c.FirstRow + r;
            const Vector2 uv(static_cast<float>(x) / static_cast<float>(last), static_cast<float>(z) / static_cast<float>(last));
            c.Positions[v] = {static_cast<float>(x) * spacing.x, data->GetHeight(x, z), static_cast<float>(z) * spacing.y};
            c.Normals[v] = data->SampleNormal(x, z);
            c.Uvs[v] = uv;
            if (splatLayers > 0) SampleSplat(uv.x, uv.y, &c.Splat[v * static_cast<std::size_t>(splatLayers)]);
        }
    c.Indices.clear();
    c.Indices.reserve(static_cast<std::size_t>(c.Columns - 1) * (c.Rows - 1) * 6);
    for (int r = 0; r + 1 < c.Rows; ++r)
        for (int col = 0; col + 1 < c.Columns; ++col) {
            // The z edge comes before the x edge because z cross x is +y.
            const auto v00 = static_cast<uint32_t>(r * c.Columns + col);
            const auto v01 = v00 + 1, v10 = v00 + static_cast<uint32_t>(c.Columns), v11 = v10 + 1;
            c.Indices.insert(c.Indices.end(), {v00, v10, v01, v01, v10, v11});
        }
}

std::vector<int> TerrainMesh::TakeDirtyChunks() {
    if (!data) return {};
    // Set before the loop, since Build sizes and strides Splat by it.
    splatLayers = data->AlphamapLayers();
    for (int i : dirty) {
        Build(i);
        isDirty[static_cast<std::size_t>(i)] = false;
    }
    return std::exchange(dirty, {});
}
