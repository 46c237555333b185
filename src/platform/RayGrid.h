#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

// The broadphase's leaves by square cells of the ground (x, z), made for a state of the world in
// which many rays are cast: a ray looks into the cells it crosses near to far and stops after the
// first that ends beyond its nearest hit so far, where the trees are walked from their roots for
// every ray. The fine cells cover the crowd; the leaves outside it (bullets gone far, a man apart)
// are listed by coarser cells over all of them, walked the same way. Leaves too wide for either
// (a terrain) are looked at by every ray.
struct RayGrid {
    struct Leaf {
        btVector3 Bounds[2];             // the leaf's box in its tree
        const btBroadphaseProxy* Proxy;
        uint32_t Seen;                   // the last ray that looked at it
    };
    struct Level {
        std::vector<uint32_t> Start;     // by cell, row by row, where its leaves begin in Listed; one more at the end
        std::vector<uint32_t> Listed;
        float X0 = 0.f, Z0 = 0.f, Cell = 1.f;
        int Columns = 0, Rows = 0;
    };
    std::vector<Leaf> Leaves;
    std::vector<uint32_t> Wide;
    Level Fine, Outer;
    // The making's own, kept for the room: the leaves listed in a level by the cells they lie over,
    // and those off the fine cells.
    struct Span {
        uint32_t Leaf;
        int C0, C1, R0, R1;
    };
    std::vector<Span> Spans;
    std::vector<uint32_t> Outside;
    std::vector<const btDbvtNode*> Stack;
    std::vector<uint32_t> Cursor;
    std::vector<float> Xs, Zs;
    uint32_t Ray = 0;
};

// The grid of the broadphase's leaves as they stand now.
void MakeGrid(const btDbvtBroadphase& broadphase, RayGrid& grid);

// The cells of one level the ray crosses, near to far, each looked into until one ends beyond reach
// (which the looks bring nearer). False when a look says the ray was met at its start.
template <typename Look>
bool WalkCells(const RayGrid::Level& level, const btVector3& from, const btVector3& dir, const btScalar& reach, Look look) {
    if (level.Columns == 0) return true;
    // Along the ray in metres from its start; on the ground in cells from the level's corner.
    const float perCell = 1.f / level.Cell;
    const float gx = (from.x() - level.X0) * perCell, gz = (from.z() - level.Z0) * perCell;
    const float dx = dir.x() * perCell, dz = dir.z() * perCell;
    // Where the ray is over the level.
    float t0 = 0.f, t1 = reach;
    const auto clip = [&](float g, float d, int cells) {
        if (d == 0.f) return g >= 0.f && g <= static_cast<float>(cells);
        float a = -g / d, b = (static_cast<float>(cells) - g) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    if (!clip(gx, dx, level.Columns) || !clip(gz, dz, level.Rows)) return true;
    int cx = std::clamp(static_cast<int>(std::floor(gx + dx * t0)), 0, level.Columns - 1);
    int cz = std::clamp(static_cast<int>(std::floor(gz + dz * t0)), 0, level.Rows - 1);
    const int stepX = dx > 0.f ? 1 : -1, stepZ = dz > 0.f ? 1 : -1;
    // Where the ray leaves the cell's column and row, and how far a whole cell is along it.
    const auto firstExit = [](float g, float d, int c) {
        if (d == 0.f) return BT_LARGE_FLOAT;
        return (static_cast<float>(d > 0.f ? c + 1 : c) - g) / d;
    };
    float exitX = firstExit(gx, dx, cx), exitZ = firstExit(gz, dz, cz);
    const float acrossX = dx == 0.f ? BT_LARGE_FLOAT : std::abs(1.f / dx);
    const float acrossZ = dz == 0.f ? BT_LARGE_FLOAT : std::abs(1.f / dz);
    // The cell's place in Start, stepped with the cell; an empty cell costs only the step.
    const uint32_t* start = level.Start.data();
    const uint32_t* listed = level.Listed.data();
    const std::ptrdiff_t rowStep = stepZ * static_cast<std::ptrdiff_t>(level.Columns);
    std::ptrdiff_t cell = static_cast<std::ptrdiff_t>(cz) * level.Columns + cx;
    for (;;) {
        for (uint32_t k = start[cell], end = start[cell + 1]; k < end; ++k)
            if (!look(listed[k])) return false;
        if (std::min(exitX, exitZ) > reach) return true;        // the rest lies beyond the nearest hit
        if (exitX < exitZ) {
            cx += stepX;
            exitX += acrossX;
            if (cx < 0 || cx >= level.Columns) return true;
            cell += stepX;
        } else {
            cz += stepZ;
            exitZ += acrossZ;
            if (cz < 0 || cz >= level.Rows) return true;
            cell += rowStep;
        }
    }
}

// The nearest hit through the grid: the wide leaves, the outer cells the ray crosses, then the fine
// ones, near to far, each leaf once and only if the ray enters its box before the nearest hit so far.
// False when the ray was met at its start, where nothing is nearer and the terrains are not walked.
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
    btVector3 dir = query.To - query.From;
    dir.normalize();
    return WalkCells(grid.Outer, query.From, dir, reach, look) && WalkCells(grid.Fine, query.From, dir, reach, look);
}
