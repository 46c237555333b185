/*
 * Builds the primitive meshes in code, reads OBJ files and hands both out by name. Named keeps
 * what it has built or parsed, so later requests for a name share one constant mesh. The builders
 * append vertices first and triangles after, since Triangle judges the winding by the vertex
 * normals. Each builder and the OBJ parser end in Changed, which works out the bounds and raises
 * the version. Faults in a file are thrown as DataError, and the MeshRef codec loads the mesh
 * while reading so that they surface there.
 */
#include "platform/Mesh.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/Resources.h"

namespace {

// Ids start at 1; each constructed or copied mesh takes the next.
std::atomic<uint64_t> nextMeshId{1};

constexpr float Pi = 3.14159265358979f;

// Appends a triangle whose front faces along the given normal (clockwise seen from there).
void Triangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    // The three vertices must already carry normals pointing outward. Their sum tells the outer
    // side, so callers may give the corners in either order and the swap below puts them right.
    const Vector3 n = m.Normals[a] + m.Normals[b] + m.Normals[c];
    const Vector3 face = glm::cross(m.Positions[b] - m.Positions[a], m.Positions[c] - m.Positions[a]);
    if (glm::dot(face, n) < 0.f) std::swap(b, c);
    m.Indices.insert(m.Indices.end(), {a, b, c});
}

// Grows the three arrays together, so that one index serves position, normal and texture
// coordinate alike.
uint32_t Vertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    m.Positions.push_back(p);
    m.Normals.push_back(n);
    m.Uvs.push_back(uv);
    return static_cast<uint32_t>(m.Positions.size() - 1);
}

// A flat rectangle: corner + u * s + v * t for s, t in 0..1, cut into cells.
void Sheet(Mesh& m, Vector3 corner, Vector3 u, Vector3 v, Vector3 normal, int cells) {
    // The mesh may already hold other sheets, as a box does, so the indices count from here.
    const uint32_t first = static_cast<uint32_t>(m.Positions.size());
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float s = static_cast<float>(i) / cells, t = static_cast<float>(j) / cells;
            Vertex(m, corner + u * s + v * t, normal, {s, t});
        }
    // Vertices lie row by row with cells + 1 in a row: at 10 cells, (3, 2) is first + 25.
    const auto at = [&](int i, int j) { return first + static_cast<uint32_t>(j * (cells + 1) + i); };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            Triangle(m, at(i, j), at(i + 1, j), at(i + 1, j + 1));
            Triangle(m, at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
}

std::shared_ptr<Mesh> MakeBox() {
    auto m = std::make_shared<Mesh>();
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float side : {-1.f, 1.f}) {
            const Vector3 n = axes[a] * side;
            // The other two axes in cyclic order span the face: for y they are z and x. Each face
            // gets its own four vertices, 24 in all, because a shared corner could hold only one
            // normal and the edges would shade round.
            const Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            Sheet(*m, n * 0.5f - u * 0.5f - v * 0.5f, u, v, n, 1);
        }
    return m;
}

// Rings of latitude from the top pole to the bottom one; the upper half is lifted by lift and the
// lower half lowered by it, which makes a capsule of a sphere.
std::shared_ptr<Mesh> MakeRoundBody(float radius, float lift, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    // The full height from pole to pole, for the texture's v: 1 for the sphere with radius 0.5 and
    // no lift, 2 for the capsule with lift 0.5.
    const float height = 2.f * (radius + lift);
    for (int r = 0; r <= rings; ++r) {
        const float lat = Pi * static_cast<float>(r) / rings;      // 0 at the top
        const float y = std::cos(lat), ring = std::sin(lat);
        // The equator counts as upper half here; its lowered twin is added further down.
        const float offset = r * 2 <= rings ? lift : -lift;
        // One vertex more than there are segments: the last repeats the first one's place with u =
        // 1, so the texture closes without running backwards across the final strip.
        for (int s = 0; s <= segments; ++s) {
            const float lon = 2.f * Pi * static_cast<float>(s) / segments;
            const Vector3 n(ring * std::sin(lon), y, ring * std::cos(lon));
            const Vector3 p = n * radius + Vector3(0, offset, 0);
            Vertex(*m, p, n, {static_cast<float>(s) / segments, (p.y + height * 0.5f) / height});
        }
        // A capsule repeats the equator so that its straight part has a ring at each end.
        if (lift > 0.f && r * 2 == rings) {
            for (int s = 0; s <= segments; ++s) {
                const float lon = 2.f * Pi * static_cast<float>(s) / segments;
                const Vector3 n(std::sin(lon), 0, std::cos(lon));
                const Vector3 p = n * radius - Vector3(0, lift, 0);
                Vertex(*m, p, n, {static_cast<float>(s) / segments, (p.y + height * 0.5f) / height});
            }
        }
    }
    // Counted from the vertices because the capsule has an extra ring. With 20 segments and 12
    // rings the sphere has 13 rings of vertices and 12 rows, the capsule 14 and 13.
    const int rows = static_cast<int>(m->Positions.size()) / (segments + 1) - 1;
    const auto at = [&](int r, int s) { return static_cast<uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            // In the first row both upper corners sit on the pole, and in the last row both lower
            // ones do, so one triangle of each cell would have no area and is left out.
            if (r != 0) Triangle(*m, at(r, s), at(r, s + 1), at(r + 1, s + 1));
            if (r != rows - 1) Triangle(*m, at(r, s), at(r + 1, s + 1), at(r + 1, s));
        }
    return m;
}

std::shared_ptr<Mesh> MakeCylinder(int segments) {
    auto m = std::make_shared<Mesh>();
    const float radius = 0.5f;
    const uint32_t first = static_cast<uint32_t>(m->Positions.size());
    for (int s = 0; s <= segments; ++s) {
        const float lon = 2.f * Pi * static_cast<float>(s) / segments;
        const Vector3 n(std::sin(lon), 0, std::cos(lon));
        const float u = static_cast<float>(s) / segments;
        // Top and bottom alternate, so for a segment starting at a, the tops are a and a + 2 and
        // the bottoms a + 1 and a + 3. The body runs from y = -1 to 1, two units high.
        Vertex(*m, n * radius + Vector3(0, 1, 0), n, {u, 1});
        Vertex(*m, n * radius - Vector3(0, 1, 0), n, {u, 0});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = first + 2 * s;
        Triangle(*m, a, a + 2, a + 3);
        Triangle(*m, a, a + 3, a + 1);
    }
    for (float side : {1.f, -1.f}) {
        const Vector3 n(0, side, 0);
        // The caps have vertices of their own, as their normals point along y and the side's point
        // outward. The rim follows the centre directly, which the fan below counts on.
        const uint32_t centre = Vertex(*m, n, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            const float lon = 2.f * Pi * static_cast<float>(s) / segments;
            const Vector3 d(std::sin(lon), 0, std::cos(lon));
            Vertex(*m, d * radius + n, n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
        }
        for (int s = 0; s < segments; ++s) Triangle(*m, centre, centre + 1 + s, centre + 2 + s);
    }
    return m;
}

// Gives null for a name it does not know. The names must match IsPrimitiveName: Named asks that
// first and stores whatever comes back from here, null included.
std::shared_ptr<Mesh> MakePrimitive(std::string_view name) {
    std::shared_ptr<Mesh> m;
    if (name == "box") m = MakeBox();
    else if (name == "sphere") m = MakeRoundBody(0.5f, 0.f, 20, 12);
    else if (name == "capsule") m = MakeRoundBody(0.5f, 0.5f, 20, 12);
    else if (name == "cylinder") m = MakeCylinder(20);
    else if (name == "plane") {
        m = std::make_shared<Mesh>();
        Sheet(*m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0}, 10);
    } else if (name == "quad") {
        m = std::make_shared<Mesh>();
        Sheet(*m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1);
    }
    if (m) m->Changed();
    return m;
}

bool IsPrimitiveName(std::string_view name) {
    return name == "box" || name == "sphere" || name == "capsule" || name == "cylinder" || name == "plane" ||
           name == "quad";
}

// An empty result means the name is refused. Forward slashes pass, so "props/crate" leads to
// meshes/props/crate.obj, while any ".." or backslash is turned down.
std::string MeshPath(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return {};
    return Resources::Path("meshes/" + std::string(name) + ".obj");
}

// --- OBJ ---------------------------------------------------------------------------------------

bool ReadFloat(std::string_view& rest, float& out) {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    // from_chars ignores the locale, so the decimal sign is a point on every machine. It takes no
    // leading plus sign.
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out);
    if (ec != std::errc()) return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return true;
}

// The words are views into the line, not copies, so the line's text must outlive them; ParseObj
// also uses their addresses to find where the arguments begin.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// One corner "v", "v/vt", "v//vn" or "v/vt/vn"; indexes from 1, negative ones count from the end.
bool ReadCorner(std::string_view word, const int counts[3], int out[3]) {
    // -1 marks a part that was not given: "7//3" yields 6, -1, 2.
    for (int k = 0; k < 3; ++k) out[k] = -1;
    for (int k = 0; k < 3; ++k) {
        const std::size_t slash = word.find('/');
        const std::string_view part = word.substr(0, slash);
        if (!part.empty()) {
            int index = 0;
            const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
            if (ec != std::errc() || end != part.data() + part.size() || index == 0) return false;
            // With 8 positions read so far, 1 becomes 0 and -1 becomes 7. The counts cover only
            // what stands above the face, so a face cannot refer to a later vertex.
            index = index > 0 ? index - 1 : counts[k] + index;
            if (index < 0 || index >= counts[k]) return false;
            out[k] = index;
        } else if (k == 0) {
            return false;
        }
        if (slash == std::string_view::npos) break;
        word.remove_prefix(slash + 1);
    }
    return true;
}

} // namespace

// Encloses the transformed box, not the mesh itself, so the result can be larger than the bounds
// of the transformed vertices.
Bounds Bounds::Transformed(const glm::mat4& m) const {
    const Vector3 centre = Vector3(m * glm::vec4(Center(), 1.f));
    const Vector3 half = Size() * 0.5f;
    Vector3 extent(0.f);
    // Each column of the matrix is where one axis goes, and absolute values add up the farthest
    // reach. A unit cube turned 45 degrees about y reaches 0.354 + 0.354 = 0.707 along x.
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vector3(m[axis]) * half[axis]);
    return {centre - extent, centre + extent};
}

Mesh::Mesh() : id(nextMeshId++) {}

// The copy takes a new id and does not take over the version, though its data and bounds are the
// same.
Mesh::Mesh(const Mesh& other)
    : Positions(other.Positions), Normals(other.Normals), Uvs(other.Uvs), Indices(other.Indices),
      bounds(other.bounds), id(nextMeshId++) {}

// Call it after editing the vertices, or the bounds and version stay those of the old shape.
void Mesh::Changed() {
    ++version;
    if (Positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of the bounds of a mesh
    // that lies away from it.
    bounds.Min = bounds.Max = Positions.front();
    for (const Vector3& p : Positions) {
        bounds.Min = glm::min(bounds.Min, p);
        bounds.Max = glm::max(bounds.Max, p);
    }
}

// Only asks whether the file is there; a broken one still counts as existing until Named parses
// it.
bool Mesh::Exists(std::string_view name) {
    if (IsPrimitiveName(name)) return true;
    const std::string path = MeshPath(name);
    return !path.empty() && std::filesystem::is_regular_file(path);
}

std::shared_ptr<const Mesh> Mesh::Named(std::string_view name) {
    // Primitives come first, so a file called box.obj is not reached under the name "box".
    if (IsPrimitiveName(name)) {
        static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> primitives;
        auto it = primitives.find(name);
        if (it == primitives.end()) it = primitives.emplace(std::string(name), MakePrimitive(name)).first;
        return it->second;
    }
    const std::string path = MeshPath(name);
    // Checked before the cache, so a file that has gone gives null even if it was loaded earlier.
    if (path.empty() || !std::filesystem::is_regular_file(path)) return nullptr;
    // Files are cached by path: tests switch data folders, and a game never edits its meshes on disk.
    static std::unordered_map<std::string, std::shared_ptr<const Mesh>> files;
    auto it = files.find(path);
    if (it != files.end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A parse error leaves before the file is stored, so each later request parses again and
    // throws again.
    std::shared_ptr<const Mesh> mesh = ParseObj(text.str(), path);
    files.emplace(path, mesh);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::ParseObj(std::string_view text, const std::string& origin) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    auto mesh = std::make_shared<Mesh>();
    // OBJ numbers positions, texture coordinates and normals separately, while a mesh vertex has
    // one index for all. Each distinct triple becomes one vertex: a cube with 8 positions and a
    // normal per side ends up with 24.
    std::map<std::tuple<int, int, int>, uint32_t> corners;
    // Runs parallel to the mesh's vertices; true where the file gave no normal and one must be
    // summed from the faces.
    std::vector<bool> needsNormal;
    int lineNumber = 0;
    const auto fail = [&](const std::string& what) -> void {
        throw DataError(origin + ":" + std::to_string(lineNumber) + ": " + what);
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        // Files with Windows line ends leave a carriage return, which would stick to the last word
        // and spoil its number.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        const std::string_view key = words[0];
        std::string_view rest = line.substr(static_cast<std::size_t>(words[0].data() + words[0].size() - line.data()));
        if (key == "v" || key == "vn") {
            Vector3 v;
            if (!ReadFloat(rest, v.x) || !ReadFloat(rest, v.y) || !ReadFloat(rest, v.z))
                fail("expected three numbers after \"" + std::string(key) + "\"");
            // Applies to normals as well as positions, so the two stay consistent.
            v.x = -v.x;         // modelling tools write right-handed files: mirror into the game's frame
            (key == "v" ? positions : normals).push_back(v);
        } else if (key == "vt") {
            Vector2 t;
            if (!ReadFloat(rest, t.x) || !ReadFloat(rest, t.y)) fail("expected two numbers after \"vt\"");
            uvs.push_back(t);
        } else if (key == "f") {
            // The keyword and three corners make four words.
            if (words.size() < 4) fail("a face needs at least three corners");
            const int counts[3] = {static_cast<int>(positions.size()), static_cast<int>(uvs.size()),
                                   static_cast<int>(normals.size())};
            std::vector<uint32_t> face;
            for (std::size_t w = 1; w < words.size(); ++w) {
                int c[3];
                if (!ReadCorner(words[w], counts, c))
                    fail("bad corner \"" + std::string(words[w]) + "\" (an index out of range or malformed)");
                // The 0 is a placeholder: only a triple not seen before gets a real index and a
                // new vertex, and a repeated one reuses the earlier vertex.
                auto [it, fresh] = corners.emplace(std::make_tuple(c[0], c[1], c[2]), 0u);
                if (fresh) {
                    it->second = static_cast<uint32_t>(mesh->Positions.size());
                    mesh->Positions.push_back(positions[c[0]]);
                    mesh->Uvs.push_back(c[1] >= 0 ? uvs[c[1]] : Vector2(0.f));
                    mesh->Normals.push_back(c[2] >= 0 ? normals[c[2]] : Vector3(0.f));
                    needsNormal.push_back(c[2] < 0);
                }
                face.push_back(it->second);
            }
            // Mirrored, the file's fronts face in: the corners go the other way round.
            for (std::size_t k = 1; k + 1 < face.size(); ++k) {
                // A fan around the first corner, which suits convex faces: corners 0 1 2 3 give
                // the triangles 0 2 1 and 0 3 2.
                const uint32_t a = face[0], b = face[k + 1], c = face[k];
                mesh->Indices.insert(mesh->Indices.end(), {a, b, c});
                // Left at its full length, twice the triangle's area, so larger faces weigh more
                // in a normal that several share.
                const Vector3 n = glm::cross(mesh->Positions[b] - mesh->Positions[a], mesh->Positions[c] - mesh->Positions[a]);
                for (uint32_t v : {a, b, c})
                    if (needsNormal[v]) mesh->Normals[v] += n;
            }
        }
        // Other statements (o, g, s, usemtl, mtllib) carry nothing the renderer uses.
    }
    // Without triangles there is nothing to draw, so a file of bare vertices, or an empty one, is
    // an error for the whole file and names no line.
    if (mesh->Indices.empty()) {
        lineNumber = 0;
        throw DataError(origin + ": no faces");
    }
    for (Vector3& n : mesh->Normals) {
        const float length = glm::length(n);
        // Scales both summed normals and those from the file to length 1. A zero one, as from a
        // face without area, becomes straight up, since dividing by its length would give NaN.
        n = length > 0.f ? n / length : Vector3(0, 1, 0);
    }
    mesh->Changed();
    return mesh;
}

void FieldCodec<MeshRef, void>::Read(const Json& j, MeshRef& v, LoadContext&) {
    v.Name.clear();
    // Null stands for no mesh and leaves the name empty.
    if (j.is_null()) return;
    if (!j.is_string()) throw DataError("expected a mesh name, got " + DescribeJson(j));
    v.Name = j.get<std::string>();
    if (!Mesh::Exists(v.Name))
        throw DataError("no mesh \"" + v.Name + "\" (box, sphere, capsule, cylinder, plane, quad, or a .obj in " +
                        Resources::Path("meshes") + ")");
    Mesh::Named(v.Name);        // a broken file fails the load that names it
}

// An empty name goes out as null, which Read turns back into an empty name.
Json FieldCodec<MeshRef, void>::Write(const MeshRef& v) { return v.Name.empty() ? Json(nullptr) : Json(v.Name); }
