#include "platform/RayGrid.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace {

constexpr int MostGridSide = 256;        // cells along x and along z
constexpr int WideCells = 64;            // a leaf over more cells than these is wide
constexpr int OuterSide = 64;            // outer cells along x and along z
// Each leaf is listed in the cells within this much of its box (metres), against the rounding of
// the walk's steps from cell to cell.
constexpr float GridMargin = 0.05f;

bool IsField(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
}

// Lists each leaf in the cells of its span.
void List(RayGrid& grid, RayGrid::Level& level) {
    level.Start.assign(static_cast<std::size_t>(level.Columns) * level.Rows + 1, 0);
    for (const RayGrid::Span& s : grid.Spans)
        for (int r = s.R0; r <= s.R1; ++r)
            for (int c = s.C0; c <= s.C1; ++c) ++level.Start[static_cast<std::size_t>(r) * level.Columns + c + 1];
    for (std::size_t k = 1; k < level.Start.size(); ++k) level.Start[k] += level.Start[k - 1];
    level.Listed.resize(level.Start.back());
    std::vector<uint32_t>& cursor = grid.Cursor;        // where each cell's next leaf goes
    cursor.assign(level.Start.begin(), level.Start.end() - 1);
    for (const RayGrid::Span& s : grid.Spans)
        for (int r = s.R0; r <= s.R1; ++r)
            for (int c = s.C0; c <= s.C1; ++c) level.Listed[cursor[static_cast<std::size_t>(r) * level.Columns + c]++] = s.Leaf;
}

// The level's cells a leaf's box lies over, within the margin; false when it is not wholly inside.
bool Cells(const RayGrid::Level& level, const RayGrid::Leaf& leaf, RayGrid::Span& span) {
    const btVector3& lo = leaf.Bounds[0];
    const btVector3& hi = leaf.Bounds[1];
    const float xEnd = level.X0 + level.Cell * static_cast<float>(level.Columns);
    const float zEnd = level.Z0 + level.Cell * static_cast<float>(level.Rows);
    if (lo.x() - GridMargin < level.X0 || lo.z() - GridMargin < level.Z0 || hi.x() + GridMargin > xEnd ||
        hi.z() + GridMargin > zEnd)
        return false;
    const auto at = [&](float v, float origin, int cells) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / level.Cell)), 0, cells - 1);
    };
    span.C0 = at(lo.x() - GridMargin, level.X0, level.Columns);
    span.C1 = at(hi.x() + GridMargin, level.X0, level.Columns);
    span.R0 = at(lo.z() - GridMargin, level.Z0, level.Rows);
    span.R1 = at(hi.z() + GridMargin, level.Z0, level.Rows);
    return (span.C1 - span.C0 + 1) * (span.R1 - span.R0 + 1) <= WideCells;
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
    // The fine cells cover where most leaves are, a quarter of them to a cell, as measured best for
    // a crowd; a leaf not wholly inside (a bullet far out, a terrain) goes to the outer cells.
    std::vector<float>& xs = grid.Xs;
    std::vector<float>& zs = grid.Zs;
    xs.clear();
    zs.clear();
    for (const RayGrid::Leaf& leaf : grid.Leaves) {
        if (IsField(leaf.Proxy)) continue;
        xs.push_back(0.5f * (leaf.Bounds[0].x() + leaf.Bounds[1].x()));
        zs.push_back(0.5f * (leaf.Bounds[0].z() + leaf.Bounds[1].z()));
    }
    for (RayGrid::Level* level : {&grid.Fine, &grid.Outer}) {     // empty, their room kept
        level->Columns = level->Rows = 0;
        level->Start.assign(1, 0);
        level->Listed.clear();
    }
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
    RayGrid::Level& fine = grid.Fine;
    fine.X0 = x0;
    fine.Z0 = z0;
    fine.Cell = cell;
    fine.Columns = std::min(MostGridSide, static_cast<int>(std::ceil(width / cell)));
    fine.Rows = std::min(MostGridSide, static_cast<int>(std::ceil(depth / cell)));
    std::vector<uint32_t>& outside = grid.Outside;
    outside.clear();
    grid.Spans.clear();
    btVector3 lo(BT_LARGE_FLOAT, 0.f, BT_LARGE_FLOAT), hi(-BT_LARGE_FLOAT, 0.f, -BT_LARGE_FLOAT);
    for (uint32_t i = 0; i < grid.Leaves.size(); ++i) {
        const RayGrid::Leaf& leaf = grid.Leaves[i];
        RayGrid::Span span{i, 0, 0, 0, 0};
        if (IsField(leaf.Proxy)) {
            grid.Wide.push_back(i);
        } else if (Cells(fine, leaf, span)) {
            grid.Spans.push_back(span);
        } else {
            outside.push_back(i);
            lo.setMin(leaf.Bounds[0]);
            hi.setMax(leaf.Bounds[1]);
        }
    }
    List(grid, fine);
    if (outside.empty()) return;
    // The outer cells: over all the leaves outside, at most OuterSide a side and none finer than
    // the fine ones.
    RayGrid::Level& outer = grid.Outer;
    const float margin = 2.f * GridMargin;
    outer.X0 = lo.x() - margin;
    outer.Z0 = lo.z() - margin;
    const float outerWidth = hi.x() - lo.x() + 2.f * margin, outerDepth = hi.z() - lo.z() + 2.f * margin;
    outer.Cell = std::max({cell, outerWidth / OuterSide, outerDepth / OuterSide});
    outer.Columns = std::min(OuterSide, static_cast<int>(std::ceil(outerWidth / outer.Cell)) + 1);
    outer.Rows = std::min(OuterSide, static_cast<int>(std::ceil(outerDepth / outer.Cell)) + 1);
    grid.Spans.clear();
    for (uint32_t i : outside) {
        RayGrid::Span span{i, 0, 0, 0, 0};
        if (Cells(outer, grid.Leaves[i], span)) grid.Spans.push_back(span);
        else grid.Wide.push_back(i);
    }
    List(grid, outer);
}
