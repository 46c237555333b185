#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

// The broadphase's leaves by square cells of the ground (x, z), made for a state of the world in
// which many rays are cast: a ray looks into the cells it crosses near to far and stops after the
// first that ends beyond its nearest hit so far, where the trees are walked from their roots for
// every ray. Leaves too wide for the cells (a terrain) are looked at by every ray.
struct RayGrid {
    struct Leaf {
        btVector3 Bounds[2];             // the leaf's box in its tree
        const btBroadphaseProxy* Proxy;
        uint32_t Seen;                   // the last ray that looked at it
    };
    std::vector<Leaf> Leaves;
    std::vector<uint32_t> Wide;
    std::vector<uint32_t> Start;         // by cell, row by row, where its leaves begin in Listed; one more at the end
    std::vector<uint32_t> Listed;
    std::vector<const btDbvtNode*> Stack;   // the making's own, kept for the room
    std::vector<uint32_t> Cursor;
    std::vector<float> Xs, Zs;
    float X0 = 0.f, Z0 = 0.f, Cell = 1.f;
    int Columns = 0, Rows = 0;
    uint32_t Ray = 0;
};

// The grid of the broadphase's leaves as they stand now.
void MakeGrid(const btDbvtBroadphase& broadphase, RayGrid& grid);

template <typename Walk, typename Query, typename Reach>
bool WalkGrid(RayGrid& grid, Walk& walk, const Query& query, Reach reachNow) {
    if (++grid.Ray == 0) {
        for (RayGrid::Leaf& leaf : grid.Leaves) leaf.Seen = 0;
        grid.Ray = 1;
    }
    btScalar reach = reachNow();
    const auto look = [&](uint32_t i) {
        RayGrid::Leaf& leaf = grid.Leaves[i];
        if (leaf.Seen == grid.Ray) return true;
        leaf.Seen = grid.Ray;
        btScalar enter = 0.f;
        if (!btRayAabb2(query.From, walk.m_rayDirectionInverse, walk.m_signs, leaf.Bounds, enter, 0.f, reach)) return true;
        if (!walk.process(leaf.Proxy)) return false;
        reach = reachNow();
        return true;
    };
    for (uint32_t i : grid.Wide)
        if (!look(i)) return false;
    if (grid.Columns == 0) return true;

    // Along the ray in metres from its start; on the ground in cells from the grid's corner.
    btVector3 dir = query.To - query.From;
    dir.normalize();
    const float perCell = 1.f / grid.Cell;
    const float gx = (query.From.x() - grid.X0) * perCell, gz = (query.From.z() - grid.Z0) * perCell;
    const float dx = dir.x() * perCell, dz = dir.z() * perCell;
    // Where the ray is over the grid.
    float t0 = 0.f, t1 = reach;
    const auto clip = [&](float g, float d, int cells) {
        if (d == 0.f) return g >= 0.f && g <= static_cast<float>(cells);
        float a = -g / d, b = (static_cast<float>(cells) - g) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    if (!clip(gx, dx, grid.Columns) || !clip(gz, dz, grid.Rows)) return true;
    int cx = std::clamp(static_cast<int>(std::floor(gx + dx * t0)), 0, grid.Columns - 1);
    int cz = std::clamp(static_cast<int>(std::floor(gz + dz * t0)), 0, grid.Rows - 1);
    const int stepX = dx > 0.f ? 1 : -1, stepZ = dz > 0.f ? 1 : -1;
    // Where the ray leaves the cell's column and row, and how far a whole cell is along it.
    const auto firstExit = [](float g, float d, int c) {
        if (d == 0.f) return BT_LARGE_FLOAT;
        return (static_cast<float>(d > 0.f ? c + 1 : c) - g) / d;
    };
    float exitX = firstExit(gx, dx, cx), exitZ = firstExit(gz, dz, cz);
    const float acrossX = dx == 0.f ? BT_LARGE_FLOAT : std::abs(1.f / dx);
    const float acrossZ = dz == 0.f ? BT_LARGE_FLOAT : std::abs(1.f / dz);
    for (;;) {
        const std::size_t cell = static_cast<std::size_t>(cz) * grid.Columns + cx;
        for (uint32_t k = grid.Start[cell]; k < grid.Start[cell + 1]; ++k)
            if (!look(grid.Listed[k])) return false;
        const float exit = std::min(exitX, exitZ);
        if (exit > reach) return true;                  // the rest lies beyond the nearest hit
        if (exitX < exitZ) {
            cx += stepX;
            exitX += acrossX;
            if (cx < 0 || cx >= grid.Columns) return true;
        } else {
            cz += stepZ;
            exitZ += acrossZ;
            if (cz < 0 || cz >= grid.Rows) return true;
        }
    }
}
