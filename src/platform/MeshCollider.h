#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Collider.h"

class btTriangleIndexVertexArray;

// A collider shaped by a mesh: the named one (data/meshes/NAME.obj) or one handed over in code. A
// convex collider wraps the points in their hull and may move with a dynamic body; a triangle mesh
// is for static and kinematic colliders, and rays meet only its front faces: those whose corners
// run clockwise seen from outside, in the game's left-handed axes.
class MeshCollider : public Collider {
public:
    std::string Mesh;
    bool Convex = false;

    MeshCollider();
    ~MeshCollider() override;

    // Replaces the mesh now; a later change of Mesh loads that named mesh instead.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& Vertices() const { return vertices; }

    // Reads data/meshes/NAME.obj (vertices and faces; faces with more corners are fanned).
    static bool LoadMesh(const std::string& name, std::vector<Vector3>& vertices, std::vector<int>& triangles,
                         std::string& error);

    static void Describe(TypeInfo<MeshCollider>& t);

protected:
    MadeShape MakeShape(const Vector3& lossyScale) override;
    bool ShapeOutOfDate() const override { return Mesh != builtName || Convex != builtConvex; }

private:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::string loadedName;                       // the named mesh the vertices came from
    std::string builtName;
    bool builtConvex = false;
    // What a triangle mesh shape reads in place: the scaled points and the index list.
    std::vector<float> points;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
};
