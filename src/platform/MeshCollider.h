#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Collider.h"
#include "platform/Mesh.h"

class btTriangleIndexVertexArray;

// A collider shaped by a mesh: the named one (a primitive or data/meshes/NAME.obj) or one handed
// over in play. A convex collider wraps the points in their hull and may move with a dynamic body;
// a triangle mesh is for static and kinematic colliders, and rays meet only the front of its
// triangles. A mesh changed in place (Mesh::Changed) is picked up at the next step.
class MeshCollider : public Collider {
public:
    MeshRef SharedMesh;
    bool Convex = false;

    MeshCollider();
    ~MeshCollider() override;

    // Replaces the mesh now; a later change of SharedMesh loads that named mesh instead.
    void SetMesh(std::shared_ptr<const Mesh> mesh);
    const Mesh* CurrentMesh() const { return mesh.get(); }

    static void Describe(TypeInfo<MeshCollider>& t);

protected:
    MadeShape MakeShape(const Vector3& lossyScale) override;
    bool ShapeOutOfDate() const override {
        return SharedMesh.Name != builtName || Convex != builtConvex || (mesh ? mesh->Version() : 0) != builtVersion;
    }

private:
    std::shared_ptr<const Mesh> mesh;
    std::string loadedName;                       // the named mesh that mesh came from
    std::string builtName;
    bool builtConvex = false;
    uint64_t builtVersion = 0;
    // What a triangle mesh shape reads in place: the scaled points and the index list.
    std::vector<float> points;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
};
