#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Reflection.h"

// An axis-aligned box, in whatever space its owner says.
struct Bounds {
    Vector3 Min{0.f};
    Vector3 Max{0.f};
    Vector3 Center() const { return (Min + Max) * 0.5f; }
    Vector3 Size() const { return Max - Min; }
    Bounds Transformed(const glm::mat4& m) const;   // the box around the transformed corners
};

// Triangles for drawing: positions, normals and texture coordinates in the mesh's own space, in the
// game's left-handed frame; a triangle's front is the side from which its corners run clockwise.
// Meshes are shared (primitives and files load once); one changed in place must call Changed().
class Mesh {
public:
    std::vector<Vector3> Positions;
    std::vector<Vector3> Normals;
    std::vector<Vector2> Uvs;
    std::vector<uint32_t> Indices;

    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const Bounds& LocalBounds() const { return bounds; }
    void Changed();                       // recomputes the bounds; the renderer uploads it again
    uint64_t Id() const { return id; }    // unique for the process, never reused
    uint64_t Version() const { return version; }

    // "box", "sphere", "capsule", "cylinder", "plane", "quad", or a file data/meshes/NAME.obj.
    // Shapes and sizes are the usual ones: box 1 m, sphere 1 m across, capsule and cylinder 2 m
    // tall and 1 m across standing on y, plane 10 x 10 m facing up, quad 1 x 1 m facing -z.
    // Returns nullptr for an unknown name; throws DataError for a broken file.
    static std::shared_ptr<const Mesh> Named(std::string_view name);
    static bool Exists(std::string_view name);
    // A Wavefront OBJ text (v, vt, vn, f; polygons are fanned); origin names it in errors.
    static std::shared_ptr<Mesh> ParseObj(std::string_view text, const std::string& origin);

private:
    Bounds bounds;
    uint64_t id;
    uint64_t version = 1;
};

// A mesh field in scene data: a primitive's name or a file in data/meshes/, checked at load.
struct MeshRef {
    std::string Name;
    explicit operator bool() const { return !Name.empty(); }
    bool operator==(const MeshRef&) const = default;
};

class LoadContext;
template <typename F, typename> struct FieldCodec;
template <> struct FieldCodec<MeshRef, void> {
    static constexpr const char* Kind = "mesh name";
    static void Read(const Json& j, MeshRef& v, LoadContext& ctx);
    static Json Write(const MeshRef& v);
};
