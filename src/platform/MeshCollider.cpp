/*
 * Turns a mesh into a Bullet collision shape, either a convex hull of its points or a
 * bounding-volume tree over its triangles. MakeShape loads the named mesh if the name has changed,
 * then notes the name, convexity and mesh version it built from, which ShapeOutOfDate compares
 * with the current ones. A mesh handed to SetMesh goes through the same build but skips the load.
 */
#include "platform/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/BulletMath.h"
#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/Log.h"

REGISTER_COMPONENT(MeshCollider);

void MeshCollider::Describe(TypeInfo<MeshCollider>& t) {
    DescribeCollider(t);
    t.Field("SharedMesh", &MeshCollider::SharedMesh);
    t.Field("Convex", &MeshCollider::Convex);
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> newMesh) {
    mesh = std::move(newMesh);
    // Marks the current name as already loaded, so MakeShape keeps the handed-over mesh until
    // SharedMesh.Name differs from it.
    loadedName = SharedMesh.Name;
    RebuildShape();
}

Collider::MadeShape MeshCollider::MakeShape(const Vector3& scale) {
    if (SharedMesh.Name != loadedName) {
        loadedName = SharedMesh.Name;
        mesh.reset();
        try {
            if (SharedMesh) mesh = Mesh::Named(SharedMesh.Name);
            if (SharedMesh && !mesh) Log::ProgrammingError("the mesh collider on \"", GetObject().Name, "\": no mesh named \"", SharedMesh.Name, "\"");
        } catch (const DataError& e) {
            Log::ProgrammingError("the mesh collider on \"", GetObject().Name, "\": ", e.what());
        }
    }
    // Noted before the early return below, so a missing or empty mesh also counts as built and
    // isn't retried until something changes.
    builtName = SharedMesh.Name;
    builtConvex = Convex;
    builtVersion = mesh ? mesh->Version() : 0;
    meshData.reset();
    points.clear();
    indices.clear();
    if (!mesh || mesh->Positions.empty() || (!Convex && mesh->Indices.size() < 3)) return {};
    if (Convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The scale is baked into the points; false puts off the bounds update, which
        // recalcLocalAabb then does once for all of them.
        for (const Vector3& v : mesh->Positions) hull->addPoint(ToBullet(v * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(0.01f);
        return {std::move(hull), Vector3(0.f)};
    }
    points.reserve(mesh->Positions.size() * 3);
    for (const Vector3& v : mesh->Positions) points.insert(points.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
    indices.assign(mesh->Indices.begin(), mesh->Indices.end());
    btIndexedMesh part;
    // Whole triangles only: 7 indices give 2, and the last index is ignored.
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    // Bullet keeps this pointer and the one to points, so neither vector may reallocate while the
    // shape is in use.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh->Positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    meshData = std::make_unique<btTriangleIndexVertexArray>();
    meshData->addIndexedMesh(part, PHY_INTEGER);
    return {std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true), Vector3(0.f)};
}
