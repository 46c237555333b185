#pragma once
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

// A height field that knows how high its ground reaches over each block of its cells, from the
// very vertices Bullet's triangles are made of: a ray that passes above every block it crosses
// meets none of its triangles and need not walk its cells one by one. The field reads heights where
// they lie, so the tops are found again whenever they change (the terrain's collider builds a new
// field over an edit).
ATTRIBUTE_ALIGNED16(class) RayField : public btHeightfieldTerrainShape {
public:
    using btHeightfieldTerrainShape::btHeightfieldTerrainShape;

    // Once the scaling is set.
    void FindTops();
    // Whether the segment, in the field's own frame, stays above every triangle under it.
    bool Over(const btVector3& from, const btVector3& to) const;
    // The shape as a RayField whose tops are found, else none.
    static const RayField* Of(const btCollisionShape& shape);

    static constexpr int Block = 16;          // cells along each side of a block

private:
    std::vector<float> tops;                  // by block, row by row
    int blockColumns = 0, blockRows = 0;
    float top = 0.f;                          // the highest of them
    float margin = 0.f;                       // beyond the triangle test's own tolerance
};
