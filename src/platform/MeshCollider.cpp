#include "platform/MeshCollider.h"

#include <fstream>
#include <sstream>

#include <btBulletCollisionCommon.h>

#include "platform/BulletMath.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Resources.h"

REGISTER_COMPONENT(MeshCollider);

void MeshCollider::Describe(TypeInfo<MeshCollider>& t) {
    DescribeCollider(t);
    t.Field("Mesh", &MeshCollider::Mesh);
    t.Field("Convex", &MeshCollider::Convex);
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    loadedName = Mesh;
    RebuildShape();
}

bool MeshCollider::LoadMesh(const std::string& name, std::vector<Vector3>& outVertices, std::vector<int>& outTriangles,
                            std::string& error) {
    const std::string path = Resources::Path("meshes/" + name + ".obj");
    if (name.empty() || name.find("..") != std::string::npos) {
        error = "\"" + name + "\" is not a mesh name";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "no mesh named \"" + name + "\" (" + path + ")";
        return false;
    }
    std::vector<Vector3> vs;
    std::vector<int> tris;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") {
            Vector3 v;
            if (!(words >> v.x >> v.y >> v.z)) {
                error = path + ": line " + std::to_string(number) + ": a vertex needs three numbers";
                return false;
            }
            vs.push_back(v);
        } else if (kind == "f") {
            std::vector<int> corners;
            std::string corner;
            while (words >> corner) {
                int index = 0;
                try {
                    index = std::stoi(corner.substr(0, corner.find('/')));
                } catch (const std::exception&) {
                    index = 0;
                }
                if (index < 0) index += static_cast<int>(vs.size()) + 1;     // counted back from the last vertex
                if (index < 1 || index > static_cast<int>(vs.size())) {
                    error = path + ": line " + std::to_string(number) + ": \"" + corner + "\" names no vertex";
                    return false;
                }
                corners.push_back(index - 1);
            }
            if (corners.size() < 3) {
                error = path + ": line " + std::to_string(number) + ": a face needs three corners";
                return false;
            }
            for (std::size_t i = 2; i < corners.size(); ++i) tris.insert(tris.end(), {corners[0], corners[i - 1], corners[i]});
        }
    }
    outVertices = std::move(vs);
    outTriangles = std::move(tris);
    return true;
}

Collider::MadeShape MeshCollider::MakeShape(const Vector3& scale) {
    if (Mesh != loadedName) {
        loadedName = Mesh;
        vertices.clear();
        triangles.clear();
        std::string error;
        if (!Mesh.empty() && !LoadMesh(Mesh, vertices, triangles, error))
            Log::ProgrammingError("the mesh collider on \"", GetObject().Name, "\": ", error);
    }
    builtName = Mesh;
    builtConvex = Convex;
    meshData.reset();
    points.clear();
    if (vertices.empty() || (!Convex && triangles.size() < 3)) return {};
    if (Convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : vertices) hull->addPoint(ToBullet(v * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(0.01f);
        return {std::move(hull), Vector3(0.f)};
    }
    points.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) points.insert(points.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(triangles.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    meshData = std::make_unique<btTriangleIndexVertexArray>();
    meshData->addIndexedMesh(part, PHY_INTEGER);
    return {std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true), Vector3(0.f)};
}
