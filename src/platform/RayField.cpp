#include "platform/RayField.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Found = 0x52466c64;             // a RayField's second user index once its tops are found

} // namespace

void RayField::FindTops() {
    const int columns = m_heightStickWidth - 1, rows = m_heightStickLength - 1;   // cells
    if (columns < 1 || rows < 1 || m_upAxis != 1) return;
    blockColumns = (columns + Block - 1) / Block;
    blockRows = (rows + Block - 1) / Block;
    tops.assign(static_cast<std::size_t>(blockColumns) * blockRows, -BT_LARGE_FLOAT);
    float low = BT_LARGE_FLOAT;
    top = -BT_LARGE_FLOAT;
    // A vertex on a block's edge belongs to the cells on both sides.
    for (int z = 0; z <= rows; ++z)
        for (int x = 0; x <= columns; ++x) {
            btVector3 v;
            getVertex(x, z, v);
            low = std::min(low, v.y());
            top = std::max(top, v.y());
            for (int bz = std::max(0, (z - 1) / Block); bz <= std::min(blockRows - 1, z / Block); ++bz)
                for (int bx = std::max(0, (x - 1) / Block); bx <= std::min(blockColumns - 1, x / Block); ++bx) {
                    float& t = tops[static_cast<std::size_t>(bz) * blockColumns + bx];
                    t = std::max(t, v.y());
                }
        }
    // Bullet's triangle test lets a hit lie outside its triangle by a ten-thousandth of the
    // triangle's size: room for ten times that, and for rounding.
    const btVector3& s = m_localScaling;
    const float size = std::sqrt(s.x() * s.x() + s.z() * s.z()) + (top - low);
    margin = 0.01f + 1e-3f * size;
    setUserIndex2(Found);
}

const RayField* RayField::Of(const btCollisionShape& shape) {
    if (shape.getShapeType() != TERRAIN_SHAPE_PROXYTYPE || shape.getUserIndex2() != Found) return nullptr;
    return static_cast<const RayField*>(&shape);
}

bool RayField::Over(const btVector3& from, const btVector3& to) const {
    if (std::min(from.y(), to.y()) > top + margin) return true;
    // In cells from the field's corner; the segment in pieces no longer than a block each way, each
    // looked at over the blocks under it and a cell wider all round.
    const float halfX = 0.5f * static_cast<float>(m_heightStickWidth - 1);
    const float halfZ = 0.5f * static_cast<float>(m_heightStickLength - 1);
    const float ax = from.x() / m_localScaling.x() + halfX, az = from.z() / m_localScaling.z() + halfZ;
    const float bx = to.x() / m_localScaling.x() + halfX, bz = to.z() / m_localScaling.z() + halfZ;
    if (!std::isfinite(ax + az + bx + bz)) return false;
    const float most = std::max(std::abs(bx - ax), std::abs(bz - az));
    const int pieces = std::max(1, static_cast<int>(std::ceil(most / static_cast<float>(Block))));
    const auto blockOf = [](float cells, int blocks) {
        return std::clamp(static_cast<int>(std::floor(cells / static_cast<float>(Block))), 0, blocks - 1);
    };
    const float columns = static_cast<float>(m_heightStickWidth - 1), rows = static_cast<float>(m_heightStickLength - 1);
    for (int k = 0; k < pieces; ++k) {
        const float t0 = static_cast<float>(k) / static_cast<float>(pieces);
        const float t1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
        const float x0 = ax + (bx - ax) * t0, x1 = ax + (bx - ax) * t1;
        const float z0 = az + (bz - az) * t0, z1 = az + (bz - az) * t1;
        const float y0 = from.y() + (to.y() - from.y()) * t0, y1 = from.y() + (to.y() - from.y()) * t1;
        const float xLo = std::min(x0, x1) - 1.f, xHi = std::max(x0, x1) + 1.f;
        const float zLo = std::min(z0, z1) - 1.f, zHi = std::max(z0, z1) + 1.f;
        if (xHi < 0.f || zHi < 0.f || xLo > columns || zLo > rows) continue;     // off the field
        const float low = std::min(y0, y1) - margin;
        for (int r = blockOf(zLo, blockRows); r <= blockOf(zHi, blockRows); ++r)
            for (int c = blockOf(xLo, blockColumns); c <= blockOf(xHi, blockColumns); ++c)
                if (tops[static_cast<std::size_t>(r) * blockColumns + c] >= low) return false;
    }
    return true;
}
