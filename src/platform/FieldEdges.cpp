#include "platform/FieldEdges.h"

#include <cmath>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

namespace {

// A field that walks its triangles as Bullet does and, asked during that walk for the triangles
// under the box of the one it is at, offers only the three that share an edge with it. Their
// corners are the field's own vertices, two of them the walk's triangle's.
class NeighbourField : public btHeightfieldTerrainShape {
public:
    using btHeightfieldTerrainShape::btHeightfieldTerrainShape;

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const override {
        if (!walking) {
            // The outer walk: note each triangle as it is handed on.
            struct Noting : btTriangleCallback {
                const NeighbourField* Field;
                btTriangleCallback* Next;
                void processTriangle(btVector3* triangle, int part, int index) override {
                    Field->at = triangle;
                    Field->atPart = part;
                    Field->atIndex = index;
                    Next->processTriangle(triangle, part, index);
                }
            } noting;
            noting.Field = this;
            noting.Next = callback;
            walking = true;
            btHeightfieldTerrainShape::processAllTriangles(&noting, aabbMin, aabbMax);
            walking = false;
            at = nullptr;
            return;
        }
        if (!Plain() || !BoxOfTheTriangleAt(aabbMin, aabbMax)) {
            btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
            return;
        }
        const int x = atPart / 2, z = atIndex;
        const btVector3* t = at;
        if (atPart % 2 == 0) {
            // The cell's first triangle, (x, z), (x, z + 1), (x + 1, z): across its diagonal, its
            // left side and its near side.
            Offer(callback, x, z, true, t[2], t[1], x + 1, z + 1, 2);
            Offer(callback, x - 1, z, true, t[0], t[1], x - 1, z + 1, 1);
            Offer(callback, x, z - 1, true, t[0], t[2], x + 1, z - 1, 0);
        } else {
            // The second, (x + 1, z), (x, z + 1), (x + 1, z + 1): across its diagonal, its right
            // side and its far side.
            Offer(callback, x, z, false, t[1], t[0], x, z, 0);
            Offer(callback, x + 1, z, false, t[0], t[2], x + 2, z, 2);
            Offer(callback, x, z + 1, false, t[1], t[2], x, z + 2, 1);
        }
    }

private:
    // The walk as this field knows it: y up, every cell cut the same way, the samples far enough
    // apart that only shared corners are the same point.
    bool Plain() const {
        const btScalar minSpacing = btScalar(0.001);
        return m_upAxis == 1 && !m_flipQuadEdges && !m_useDiamondSubdivision && !m_useZigzagSubdivision && !m_flipTriangleWinding &&
               std::fabs(m_localScaling.x()) > minSpacing && std::fabs(m_localScaling.z()) > minSpacing;
    }

    bool BoxOfTheTriangleAt(const btVector3& aabbMin, const btVector3& aabbMax) const {
        if (!at || atPart < 0 || atIndex < 0) return false;
        btVector3 low = at[0], high = at[0];
        low.setMin(at[1]);
        high.setMax(at[1]);
        low.setMin(at[2]);
        high.setMax(at[2]);
        for (int i = 0; i < 3; ++i)
            if (low[i] != aabbMin[i] || high[i] != aabbMax[i]) return false;
        return true;
    }

    // A cell's first triangle is its near corner, the one above and the one along; its second is
    // along, above and the far corner; each with the part and index the walk gives it. Two corners
    // are given (in the triangle's order, leaving out the corner at slot `other`), and the third
    // is the sample at (ox, oz).
    void Offer(btTriangleCallback* callback, int x, int z, bool second, const btVector3& a, const btVector3& b, int ox, int oz,
               int other) const {
        if (x < 0 || z < 0 || x >= m_heightStickWidth - 1 || z >= m_heightStickLength - 1) return;
        btVector3 vertices[3];
        int slot = 0;
        for (int i = 0; i < 3; ++i) {
            if (i == other) getVertex(ox, oz, vertices[i]);
            else vertices[i] = slot++ == 0 ? a : b;
        }
        callback->processTriangle(vertices, second ? 2 * x + 1 : 2 * x, z);
    }

    mutable bool walking = false;             // in the outer walk, at the triangle below
    mutable const btVector3* at = nullptr;
    mutable int atPart = -1, atIndex = -1;
};

} // namespace

void GenerateFieldEdges(int width, int length, const float* heights, float minHeight, float maxHeight, float spacingX,
                        float heightScale, float spacingZ, btTriangleInfoMap& edges) {
    NeighbourField field(width, length, heights, minHeight, maxHeight, 1, false);
    field.setLocalScaling(btVector3(spacingX, heightScale, spacingZ));
    btGenerateInternalEdgeInfo(&field, &edges);
    field.setTriangleInfoMap(nullptr);
}

bool ClearOfEdges(const btVector3* triangle, const btVector3& point, float edgeDistance) {
    // Bullet measures in floats, a few of their steps off at most at the field's reach: a
    // millimetre more is room enough.
    const double clear = static_cast<double>(edgeDistance) + 1e-3;
    for (int i = 0; i < 3; ++i) {
        const btVector3& a = triangle[i];
        const btVector3& b = triangle[(i + 1) % 3];
        const double ex = double(b.x()) - a.x(), ez = double(b.z()) - a.z();
        const double px = double(point.x()) - a.x(), pz = double(point.z()) - a.z();
        const double across = ex * pz - ez * px;          // the distance from the line times the edge's length
        if (across * across <= clear * clear * (ex * ex + ez * ez)) return false;
    }
    return true;
}
