// The height field's shared edges, each triangle meeting only the three that share an edge with it,
// against Bullet's btGenerateInternalEdgeInfo over the same field: the same map, entry for entry,
// bit for bit and in the same order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

#include "platform/FieldEdges.h"

namespace {

// Holds the two edge functions of platform/FieldEdges.h to Bullet's own results. The first test
// builds one edge map with btGenerateInternalEdgeInfo and one with GenerateFieldEdges from the
// same samples and scaling, then walks both by index. The second hands made-up contacts to
// btAdjustInternalEdgeContacts and requires that those ClearOfEdges accepts come back unchanged.
// Both compare raw bytes, so a difference in the last bit of a float fails.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(FieldEdges, EachFieldGetsBulletsOwnMapEntryForEntry) {
    struct Case {
        const char* Name;
        int Width, Length;
        float SpacingX, Rise, SpacingZ;
        std::function<float(int, int)> Height;      // 0..1 at a sample
    };
    // The fixed seed gives the noise cases the same heights on each run, so a failure can be
    // repeated.
    std::mt19937 dice(37);
    std::uniform_real_distribution<float> anyHeight(0.f, 1.f);
    // Two cases share these 437 samples: the 23 by 19 field reads z * 23 + x, the 19 by 23 one x *
    // 23 + z. Both end at index 436 (18 * 23 + 22), so changing either case's size means changing
    // this one too.
    std::vector<float> noise(23 * 19);
    for (float& h : noise) h = anyHeight(dice);
    // Heights must stay within 0 to 1, the range given to both generators, and Rise then scales
    // them: the cliff's step from 0.1 to 0.9 becomes 24 units over one 2 unit column.
    const Case cases[] = {
        {"level", 17, 17, 2.f, 30.f, 2.f, [](int, int) { return 0.3f; }},
        {"rolling", 17, 17, 2.f, 30.f, 2.f, [](int x, int z) { return 0.5f + 0.3f * std::sin(0.7f * x) * std::cos(0.45f * z); }},
        {"a cliff along a column", 13, 13, 2.f, 30.f, 2.f, [](int x, int) { return x < 6 ? 0.1f : 0.9f; }},
        {"a spike on the corner and one on the edge", 9, 9, 2.f, 30.f, 2.f,
         [](int x, int z) { return (x == 0 && z == 0) || (x == 8 && z == 4) ? 1.f : 0.f; }},
        {"noise, longer than wide", 23, 19, 2.f, 30.f, 2.f, [&](int x, int z) { return noise[z * 23 + x]; }},
        {"noise, odd spacings", 19, 23, 1.7f, 12.3f, 2.3f, [&](int x, int z) { return noise[x * 23 + z]; }},
        {"a steep saw off the origin's grid", 11, 15, 0.37f, 80.f, 3.1f, [](int x, int z) { return ((x + 2 * z) % 3) / 2.f; }},
        {"samples a tenth of a millimetre apart", 7, 7, 0.0001f, 1.f, 0.0001f, [](int x, int z) { return 0.01f * (x * z % 5); }},
        {"two samples wide", 2, 9, 2.f, 30.f, 2.f, [](int x, int z) { return 0.1f * (x + z); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Samples lie row by row, x running fastest. The shape keeps a pointer to them rather than
        // a copy, so the vector has to outlive the field.
        std::vector<float> heights(static_cast<std::size_t>(c.Width) * c.Length);
        for (int z = 0; z < c.Length; ++z)
            for (int x = 0; x < c.Width; ++x) heights[static_cast<std::size_t>(z) * c.Width + x] = c.Height(x, z);

        btHeightfieldTerrainShape field(c.Width, c.Length, heights.data(), 0.f, 1.f, 1, false);
        // Bullet takes spacing and rise as a scaling on the shape, while GenerateFieldEdges takes
        // them as arguments; the two must carry the same numbers or the maps describe different
        // fields.
        field.setLocalScaling(btVector3(c.SpacingX, c.Rise, c.SpacingZ));
        btTriangleInfoMap reference;
        btGenerateInternalEdgeInfo(&field, &reference);
        btTriangleInfoMap fast;
        GenerateFieldEdges(c.Width, c.Length, heights.data(), 0.f, 1.f, c.SpacingX, c.Rise, c.SpacingZ, fast);

        // Fatal on a mismatch, since the loop below uses one index for both maps.
        ASSERT_EQ(fast.size(), reference.size());
        // The field with 0.0001 spacing is let off: its map may be empty, as long as both are. For
        // the others an empty map would make the loop below pass without comparing a thing.
        if (c.SpacingX > 0.01f) {
            EXPECT_GT(reference.size(), 0) << "the field has shared edges to compare";
        }
        for (int i = 0; i < reference.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "entry " << i);
            // The map keeps its entries in the order they were inserted, so equal keys at equal
            // indices prove the order as well. Fatal, because past a differing key the angles
            // would belong to different triangles.
            ASSERT_EQ(fast.getKeyAtIndex(i).getUid1(), reference.getKeyAtIndex(i).getUid1());
            const btTriangleInfo& a = *fast.getAtIndex(i);
            const btTriangleInfo& b = *reference.getAtIndex(i);
            EXPECT_EQ(a.m_flags, b.m_flags);
            // Comparing bits also tells 0 from -0, which == would take as equal.
            EXPECT_TRUE(SameBits(a.m_edgeV0V1Angle, b.m_edgeV0V1Angle)) << a.m_edgeV0V1Angle << " against " << b.m_edgeV0V1Angle;
            EXPECT_TRUE(SameBits(a.m_edgeV1V2Angle, b.m_edgeV1V2Angle)) << a.m_edgeV1V2Angle << " against " << b.m_edgeV1V2Angle;
            EXPECT_TRUE(SameBits(a.m_edgeV2V0Angle, b.m_edgeV2V0Angle)) << a.m_edgeV2V0Angle << " against " << b.m_edgeV2V0Angle;
        }
    }
}

// A contact that ClearOfEdges passes by is one Bullet's edge correction leaves as it is, bit for bit:
// points over every triangle of a rolling field, placed and turned in the world, touched along
// normals tilted every way. Near the edges the correction turns some, so both kinds are met.
TEST(FieldEdges, AContactClearOfTheEdgesIsOneTheEdgeCorrectionLeavesAsItIs) {
    constexpr int Width = 13, Length = 11;
    std::vector<float> heights(Width * Length);
    // Columns 9 and up are level at 0.5, so the field has flat ground and a fold beside its
    // rolling part.
    for (int z = 0; z < Length; ++z)
        for (int x = 0; x < Width; ++x) heights[z * Width + x] = 0.5f + 0.3f * std::sin(0.7f * x) * std::cos(0.45f * z) * (x > 8 ? 0.f : 1.f);
    btHeightfieldTerrainShape field(Width, Length, heights.data(), 0.f, 1.f, 1, false);
    field.setLocalScaling(btVector3(2.f, 30.f, 2.f));
    btTriangleInfoMap edges;
    GenerateFieldEdges(Width, Length, heights.data(), 0.f, 1.f, 2.f, 30.f, 2.f, edges);
    // The correction finds the edge angles through the ground object's shape. Without the map
    // attached it would leave each contact alone, and Turned would stay 0.
    field.setTriangleInfoMap(&edges);
    btCollisionObject ground, ball;
    ground.setCollisionShape(&field);
    btTransform pose(btQuaternion(btVector3(0.f, 1.f, 0.f), 0.6f), btVector3(130.f, 4.f, -210.f));
    ground.setWorldTransform(pose);
    btSphereShape sphere(0.3f);
    ball.setCollisionShape(&sphere);

    // Called once per triangle with its corners in the field's own space, already scaled. It lays
    // contacts over the triangle, runs the correction on each, and counts both outcomes.
    struct Check : btTriangleCallback {
        const btCollisionObject *Ground, *Ball;
        const btTransform& Pose;
        float EdgeDistance;
        int Clear = 0, Turned = 0;
        Check(const btCollisionObject* ground, const btCollisionObject* ball, const btTransform& pose, float edgeDistance)
            : Ground(ground), Ball(ball), Pose(pose), EdgeDistance(edgeDistance) {}
        void processTriangle(btVector3* t, int part, int index) override {
            btTriangleShape face(t[0], t[1], t[2]);
            // The wrapper pairs the single triangle's shape with the whole ground object: the
            // correction needs the triangle for its corners and the object to reach the map.
            btCollisionObjectWrapper faceWrap(nullptr, &face, Ground, Pose, part, index);
            btCollisionObjectWrapper ballWrap(nullptr, Ball->getCollisionShape(), Ball, Ball->getWorldTransform(), -1, -1);
            btVector3 up;
            face.calcNormal(up);
            // Steps of 1/16 are exact in binary, so u and v land on 1 and the corners and edges
            // are included: 153 points, each with three normals, make 459 contacts a triangle.
            for (float u = 0.f; u <= 1.f; u += 0.0625f)
                for (float v = 0.f; u + v <= 1.f; v += 0.0625f)
                    for (const btVector3& lean : {btVector3(0.f, 0.f, 0.f), btVector3(0.4f, 0.f, 0.1f), btVector3(-0.2f, 0.f, -0.5f)}) {
                        const btVector3 local = t[0] + (t[1] - t[0]) * u + (t[2] - t[0]) * v;
                        btManifoldPoint point;
                        point.m_localPointB = local;
                        point.m_positionWorldOnB = Pose * local;
                        // The lean is added in the field's space and turned into the world with
                        // the pose. On level ground the three normals stand 0, about 22 and about
                        // 28 degrees off the face's.
                        point.m_normalWorldOnB = Pose.getBasis() * (up + lean).normalized();
                        point.m_distance1 = -0.01f;
                        // The point on A has to agree with the normal and distance, since the
                        // correction works out a new point on B from it when it turns the normal.
                        point.m_positionWorldOnA = point.m_positionWorldOnB + point.m_normalWorldOnB * point.m_distance1;
                        const btManifoldPoint before = point;
                        btAdjustInternalEdgeContacts(point, &faceWrap, &ballWrap, part, index);
                        const bool same = std::memcmp(&point.m_normalWorldOnB, &before.m_normalWorldOnB, sizeof(btVector3)) == 0 &&
                                          std::memcmp(&point.m_positionWorldOnB, &before.m_positionWorldOnB, sizeof(btVector3)) == 0 &&
                                          std::memcmp(&point.m_localPointB, &before.m_localPointB, sizeof(btVector3)) == 0;
                        // The check runs one way: a contact said to be clear must be untouched,
                        // but one not said to be clear may be untouched too.
                        if (ClearOfEdges(t, local, EdgeDistance)) {
                            ++Clear;
                            EXPECT_TRUE(same) << "triangle " << part << "," << index << " at " << u << "," << v;
                        }
                        Turned += !same;
                    }
        }
    } check(&ground, &ball, pose, edges.m_edgeDistanceThreshold);
    // The scaled field is 24 by 20 and 30 high about its origin, so this box takes in all 240
    // triangles.
    field.processAllTriangles(&check, btVector3(-1e3f, -1e3f, -1e3f), btVector3(1e3f, 1e3f, 1e3f));
    // Without both counts the test could pass by finding no contact clear, or by a correction that
    // did nothing.
    EXPECT_GT(check.Clear, 0);
    EXPECT_GT(check.Turned, 0);
}

} // namespace
