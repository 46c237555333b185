#include "platform/RayGrid.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace {

constexpr int MostGridSide = 256;        // cells along x and along z
constexpr int WideCells = 64;            // a leaf over more cells than these is wide
// Each leaf is listed in the cells within this much of its box (metres), against the rounding of
// the walk's steps from cell to cell.
constexpr float GridMargin = 0.05f;

bool IsField(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
}

} // namespace

void MakeGrid(const btDbvtBroadphase& broadphase, RayGrid& grid) {
    grid.Leaves.clear();
    grid.Wide.clear();
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root) continue;
        grid.Stack.push_back(tree.m_root);
        while (!grid.Stack.empty()) {
            const btDbvtNode* node = grid.Stack.back();
            grid.Stack.pop_back();
            if (node->isinternal()) {
                grid.Stack.push_back(node->childs[0]);
                grid.Stack.push_back(node->childs[1]);
                continue;
            }
            grid.Leaves.push_back({{node->volume.Mins(), node->volume.Maxs()}, static_cast<const btBroadphaseProxy*>(node->data), 0});
        }
    }
    grid.Ray = 0;
    // The cells cover where most leaves are, a quarter of them to a cell, as measured best for a
    // crowd; a leaf not wholly inside
    // (a bullet far out, a terrain) is wide.
    std::vector<float>& xs = grid.Xs;
    std::vector<float>& zs = grid.Zs;
    xs.clear();
    zs.clear();
    for (const RayGrid::Leaf& leaf : grid.Leaves) {
        if (IsField(leaf.Proxy)) continue;
        xs.push_back(0.5f * (leaf.Bounds[0].x() + leaf.Bounds[1].x()));
        zs.push_back(0.5f * (leaf.Bounds[0].z() + leaf.Bounds[1].z()));
    }
    grid.Columns = grid.Rows = 0;
    grid.Start.assign(1, 0);
    grid.Listed.clear();
    if (xs.empty()) {
        for (uint32_t i = 0; i < grid.Leaves.size(); ++i) grid.Wide.push_back(i);
        return;
    }
    const auto spread = [](std::vector<float>& v, float& lo, float& hi) {
        const std::size_t cut = v.size() / 10;
        std::nth_element(v.begin(), v.begin() + cut, v.end());
        lo = v[cut];
        std::nth_element(v.begin(), v.end() - 1 - cut, v.end());
        hi = v[v.size() - 1 - cut];
        const float room = 0.25f * (hi - lo) + 2.f;
        lo -= room;
        hi += room;
    };
    float x0, x1, z0, z1;
    spread(xs, x0, x1);
    spread(zs, z0, z1);
    const float width = x1 - x0, depth = z1 - z0;
    float cell = 0.5f * std::sqrt(width * depth / static_cast<float>(xs.size()));
    cell = std::max({cell, 1.f, width / MostGridSide, depth / MostGridSide});
    grid.X0 = x0;
    grid.Z0 = z0;
    grid.Cell = cell;
    grid.Columns = std::min(MostGridSide, static_cast<int>(std::ceil(width / cell)));
    grid.Rows = std::min(MostGridSide, static_cast<int>(std::ceil(depth / cell)));
    const float xEnd = x0 + cell * static_cast<float>(grid.Columns), zEnd = z0 + cell * static_cast<float>(grid.Rows);
    const auto span = [&](const RayGrid::Leaf& leaf, int& c0, int& c1, int& r0, int& r1) {
        const btVector3& lo = leaf.Bounds[0];
        const btVector3& hi = leaf.Bounds[1];
        if (IsField(leaf.Proxy) || lo.x() - GridMargin < x0 || lo.z() - GridMargin < z0 || hi.x() + GridMargin > xEnd ||
            hi.z() + GridMargin > zEnd)
            return false;
        const auto at = [&](float v, float origin, int cells) {
            return std::clamp(static_cast<int>(std::floor((v - origin) / cell)), 0, cells - 1);
        };
        c0 = at(lo.x() - GridMargin, x0, grid.Columns);
        c1 = at(hi.x() + GridMargin, x0, grid.Columns);
        r0 = at(lo.z() - GridMargin, z0, grid.Rows);
        r1 = at(hi.z() + GridMargin, z0, grid.Rows);
        return (c1 - c0 + 1) * (r1 - r0 + 1) <= WideCells;
    };
    grid.Start.assign(static_cast<std::size_t>(grid.Columns) * grid.Rows + 1, 0);
    for (uint32_t i = 0; i < grid.Leaves.size(); ++i) {
        int c0, c1, r0, r1;
        if (!span(grid.Leaves[i], c0, c1, r0, r1)) {
            grid.Wide.push_back(i);
            continue;
        }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) ++grid.Start[static_cast<std::size_t>(r) * grid.Columns + c + 1];
    }
    for (std::size_t k = 1; k < grid.Start.size(); ++k) grid.Start[k] += grid.Start[k - 1];
    grid.Listed.resize(grid.Start.back());
    std::vector<uint32_t>& cursor = grid.Cursor;        // where each cell's next leaf goes
    cursor.assign(grid.Start.begin(), grid.Start.end() - 1);
    for (uint32_t i = 0; i < grid.Leaves.size(); ++i) {
        int c0, c1, r0, r1;
        if (!span(grid.Leaves[i], c0, c1, r0, r1)) continue;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) grid.Listed[cursor[static_cast<std::size_t>(r) * grid.Columns + c]++] = i;
    }
}

// The nearest hit through the grid: the wide leaves, then the cells the ray crosses on the ground,
// near to far, each leaf once and only if the ray enters its box before the nearest hit so far.
// False when the ray was met at its start, where nothing is nearer and the terrains are not walked.
