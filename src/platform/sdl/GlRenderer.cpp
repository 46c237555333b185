/*
 * Draws a scene with OpenGL into an offscreen framebuffer, which is then stretched to the window
 * or read back as a picture. DrawFrame gathers the lights, brings the terrain buffers up to date,
 * draws the view of each camera and lays the UI on top. Within a view the sky comes first, then
 * opaque meshes and the terrain with its trees and grass, then blended things from far to near.
 * Meshes, textures and glyph atlases go to the GPU when first needed and stay in maps that later
 * frames look up. The OpenGL context has to be current throughout, for the destructor too.
 */
#include "platform/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>
#include <imgui_internal.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Font.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/RenderSettings.h"
#include "platform/Resources.h"
#include "platform/Terrain.h"
#include "platform/TextMesh.h"
#include "platform/TrailRenderer.h"
#include "platform/UiDraw.h"
#include "platform/UiSystem.h"
#include "platform/sdl/Window.h"

namespace {
// SetLighting sends at most this many lamps per camera, from the front of a list that DrawCamera
// has sorted by distance, so lamps further back have no effect on that view.
constexpr int MaxLamps = 4;
// 16 floats of matrix, 4 of colour and 4 of tiling and offset make 24, which are the six vec4
// attributes set up by InstanceAttributes. DrawCamera and DrawTrees fill this layout by hand, so
// all three have to change together.
constexpr int FloatsPerInstance = 24;       // model matrix, colour, tiling and offset
constexpr int FloatsPerSprite = 9;          // position, uv, colour
// The height comes last because the first eight floats fill two vec4 attributes and the height is
// a third attribute of one float.
constexpr int FloatsPerBillboard = 9;       // position and width, colour, height

// Alpha is dropped. A negative scale is not caught here; callers that pass an intensity hold it at
// zero or more first.
glm::vec3 Rgb(const Color& c, float scale = 1.f) { return glm::vec3(c.R, c.G, c.B) * scale; }

// The glUniform calls act on the program in use, whatever p is, so p.Use() has to come before any
// of these overloads.
void Uniform(GlProgram& p, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}
void Uniform(GlProgram& p, const char* name, const glm::vec3& v) { glUniform3fv(p.Uniform(name), 1, glm::value_ptr(v)); }
void Uniform(GlProgram& p, const char* name, float v) { glUniform1f(p.Uniform(name), v); }
void Uniform(GlProgram& p, const char* name, int v) { glUniform1i(p.Uniform(name), v); }

// A cheap hash of an index to 0..1, so a density keeps the same blades from frame to frame.
float Scatter(uint32_t i) {
    i ^= i >> 16;
    i *= 0x7feb352du;
    i ^= i >> 15;
    i *= 0x846ca68bu;
    i ^= i >> 16;
    // Only the top 24 bits are used, which a float holds exactly, so the result stays below 1: the
    // largest is 16777215 / 16777216. In BuildGrass a density of 1 therefore keeps every blade and
    // a density of 0 keeps none.
    return static_cast<float>(i >> 8) / static_cast<float>(1u << 24);
}

// Points attributes 3 to 8 of the bound vertex array at the instance buffer, which must be bound
// as well. The start of the batch goes into the offsets, so that one buffer serves many batches
// with a plain instanced draw. For firstInstance 10 the stride is 96 bytes and the colour, at i =
// 4, starts at 10 * 96 + 4 * 16 = 1024.
void InstanceAttributes(std::size_t firstInstance) {
    const std::size_t stride = FloatsPerInstance * sizeof(float);
    for (int i = 0; i < 6; ++i) {
        const GLuint location = static_cast<GLuint>(3 + i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(firstInstance * stride + static_cast<std::size_t>(i) * 4 * sizeof(float)));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
}
} // namespace

// One mesh to be drawn, with the three keys that decide whether it can share a draw call: Shape,
// Texture and Unlit. Shape is borrowed and has to live until DrawMeshes has run. Distance is
// filled in only for blended meshes.
struct GlRenderer::Instance {
    const Mesh* Shape = nullptr;
    unsigned Texture = 0;
    bool Unlit = false;
    float Distance = 0.f;
    float Data[FloatsPerInstance];
};

// What the cameras of a frame share, gathered once in DrawFrame. Without a sun its colour stays
// black. Fog holds start, end and a switch: {10, 80, 1} is fog from 10 to 80, and all zeros is
// what remains when fog is off. The lamps are borrowed from the scene.
struct GlRenderer::Lights {
    glm::vec3 SunDirection{0.f, -1.f, 0.f};
    glm::vec3 SunColor{0.f};
    glm::vec3 Ambient{0.f};
    std::vector<const Light*> Lamps;
    glm::vec3 Fog{0.f};
    glm::vec3 FogColor{0.f};
};

// What the passes of one camera need, read from it once in DrawCamera. Lamps holds all the lamps
// of the frame, nearest first; the cut to MaxLamps is made in SetLighting.
struct GlRenderer::View {
    Camera* Cam = nullptr;
    glm::mat4 ViewProjection{1.f};
    glm::vec3 Position{0.f}, Right{1, 0, 0}, Up{0, 1, 0}, Forward{0, 0, 1};
    int Mask = -1;
    std::vector<const Light*> Lamps;     // the nearest few to this camera
};

GlRenderer::GlRenderer() = default;

// When Init fails, the half-built renderer is destroyed on return and the caller gets null, with
// the reason in error.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->Init(error)) return nullptr;
    return r;
}

// Builds the shader programs, then the buffers and vertex arrays whose layout is fixed. The
// programs come first, so that a shader error ends the setup before other objects are made. Vertex
// arrays for meshes and terrain chunks are made later, in Upload and UploadChunk.
bool GlRenderer::Init(std::string& error) {
    if (!meshProgram.Build("mesh", GlShaders::MeshVertex(), GlShaders::MeshFragment(), error) ||
        !skyProgram.Build("sky", GlShaders::SkyVertex(), GlShaders::SkyFragment(), error) ||
        !billboardProgram.Build("billboard", GlShaders::BillboardVertex(), GlShaders::BillboardFragment(), error) ||
        !spriteProgram.Build("sprite", GlShaders::SpriteVertex(), GlShaders::SpriteFragment(), error) ||
        !terrainProgram.Build("terrain", GlShaders::TerrainVertex(), GlShaders::TerrainFragment(), error))
        return false;

    glGenBuffers(1, &instanceBuffer);
    // Has no attributes and serves DrawSky: the core profile refuses to draw without a vertex
    // array bound.
    glGenVertexArrays(1, &emptyVao);

    // Billboards: four corners, then per-instance position and width, colour, height.
    glGenVertexArrays(1, &billboardVao);
    glBindVertexArray(billboardVao);
    // In this order the four points make the two triangles of a square when drawn as a strip.
    const float corners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenBuffers(1, &billboardCorners);
    glBindBuffer(GL_ARRAY_BUFFER, billboardCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The per-instance attributes are not set here, since grass and particles come from different
    // buffers and each run of grass starts at its own offset. DrawGrass and DrawParticles set them
    // just before they draw.
    glGenBuffers(1, &billboardInstances);

    // Sprites: position, uv, colour as floats.
    glGenVertexArrays(1, &spriteVao);
    glBindVertexArray(spriteVao);
    glGenBuffers(1, &spriteBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
    const GLsizei spriteStride = FloatsPerSprite * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, spriteStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, spriteStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, spriteStride, reinterpret_cast<void*>(5 * sizeof(float)));

    // The UI's draw lists, as Dear ImGui lays out its vertices.
    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glGenBuffers(1, &uiVertices);
    glGenBuffers(1, &uiIndices);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
    // The index buffer binding is stored in the vertex array, so it is made while uiVao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Dear ImGui packs a colour into four bytes. GL_TRUE turns 0..255 into 0..1, so the sprite
    // shader gets the same range as from the float colours in spriteVao.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    const uint32_t white = 0xffffffffu;
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // The default minifying filter wants mipmaps, and without them the texture would count as
    // incomplete, so a filter that needs none is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    uiShared = std::make_unique<ImDrawListSharedData>();

    // An error raised by any call above shows up here, and so does one left over from before Init.
    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = "OpenGL reported error " + std::to_string(status) + " while the renderer was set up";
        return false;
    }
    return true;
}

// The delete calls skip names of 0, which matters when Init has stopped early and some objects
// were not made.
GlRenderer::~GlRenderer() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.Vao);
        glDeleteBuffers(1, &m.Vertices);
        glDeleteBuffers(1, &m.Indices);
    }
    for (auto& [terrain, gpu] : terrains) {
        for (GpuMesh& m : gpu.Chunks) {
            glDeleteVertexArrays(1, &m.Vao);
            glDeleteBuffers(1, &m.Vertices);
            glDeleteBuffers(1, &m.Indices);
        }
        glDeleteBuffers(1, &gpu.Grass);
    }
    for (auto& [name, t] : textures)
        if (t) glDeleteTextures(1, &t);
    for (auto& [font, g] : glyphs) glDeleteTextures(1, &g.Id);
    glDeleteTextures(1, &whiteTexture);
    const unsigned buffers[6] = {instanceBuffer, billboardCorners, billboardInstances, spriteBuffer, uiVertices, uiIndices};
    glDeleteBuffers(6, buffers);
    const unsigned arrays[4] = {billboardVao, spriteVao, uiVao, emptyVao};
    glDeleteVertexArrays(4, arrays);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    const unsigned renderbuffers[2] = {colourBuffer, depthBuffer};
    glDeleteRenderbuffers(2, renderbuffers);
}

// Makes the framebuffer on first use and gives it new storage when the size changes; the same size
// returns at once. New storage has undefined contents, so DrawFrame clears it afterwards. The
// framebuffer is left bound only when there was work to do, which is why the caller binds it
// again.
void GlRenderer::EnsureTarget(int width, int height) {
    if (width == targetWidth && height == targetHeight && framebuffer) return;
    targetWidth = width;
    targetHeight = height;
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colourBuffer);
        glGenRenderbuffers(1, &depthBuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Write("the renderer's framebuffer of ", width, " x ", height, " is incomplete");
}

// --- resources -------------------------------------------------------------------------------

GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    // Entries are found by the mesh's id and compared by version, so an unchanged mesh costs one
    // lookup. LastUsed is set before the early return, because ForgetUnused goes by it even when
    // nothing had to be uploaded.
    GpuMesh& g = meshes[mesh.Id()];
    g.LastUsed = frameNumber;
    if (g.Vao && g.Version == mesh.Version()) return &g;
    if (!g.Vao) {
        glGenVertexArrays(1, &g.Vao);
        glGenBuffers(1, &g.Vertices);
        glGenBuffers(1, &g.Indices);
    }
    g.Version = mesh.Version();
    const std::size_t n = mesh.Positions.size();
    // Normals and uvs count only when there is one per vertex; otherwise their size is 0 and their
    // block is left out. A mesh of 100 vertices with normals but no uvs takes 1200 + 1200 + 0
    // bytes, the normals starting at byte 1200.
    const std::size_t positions = n * sizeof(Vector3), normals = mesh.Normals.size() == n ? positions : 0,
                      uvs = mesh.Uvs.size() == n ? n * sizeof(Vector2) : 0;
    glBindVertexArray(g.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions + normals + uvs), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(positions), mesh.Positions.data());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    if (normals) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positions), static_cast<GLsizeiptr>(normals), mesh.Normals.data());
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(positions));
    } else {
        // With the array off, the shader reads the attribute's constant value, set here to
        // straight up. The switch is stored in the vertex array, but the constant belongs to the
        // context.
        glDisableVertexAttribArray(1);
        glVertexAttrib3f(1, 0.f, 1.f, 0.f);
    }
    if (uvs) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positions + normals), static_cast<GLsizeiptr>(uvs), mesh.Uvs.data());
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(positions + normals));
    } else {
        glDisableVertexAttribArray(2);
    }
    // This binding is recorded in the bound vertex array, so it has to be made before the array is
    // unbound below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    g.IndexCount = static_cast<int>(mesh.Indices.size());
    glBindVertexArray(0);
    return &g;
}

// Turns a terrain chunk into one vertex buffer and one index buffer that holds all its levels of
// detail, one after another. The levels share the vertices and differ only in which of them they
// index, so changing the level in DrawTerrain is just another range of indices.
void GlRenderer::UploadChunk(GpuMesh& g, const TerrainMeshChunk& chunk) {
    if (!g.Vao) {
        glGenVertexArrays(1, &g.Vao);
        glGenBuffers(1, &g.Vertices);
        glGenBuffers(1, &g.Indices);
    }
    const int columns = chunk.Columns, rows = chunk.Rows;
    const std::size_t n = chunk.Positions.size();
    // Everything below treats the samples as a grid of rows and columns, so a chunk whose count
    // does not fit is emptied instead. With no Lods, DrawTerrain passes it over.
    if (n != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) || n == 0) {
        g.IndexCount = 0;
        g.Lods.clear();
        return;
    }
    // The box covers the surface only; the skirt added further down is not part of it.
    g.Min = g.Max = chunk.Positions[0];
    for (const Vector3& p : chunk.Positions) {
        g.Min = glm::min(g.Min, p);
        g.Max = glm::max(g.Max, p);
    }
    const auto at = [&](int r, int c) { return static_cast<uint32_t>(r * columns + c); };
    const auto height = [&](int r, int c) { return chunk.Positions[at(r, c)].y; };

    // Coarser levels take every second, fourth ... sample; each knows how far it strays from the
    // heights, in metres, so the drawing can pick one by its error on the screen.
    struct Level {
        int Stride;
        float Error;
    };
    std::vector<Level> levels = {{1, 0.f}};
    for (int stride = 2; stride <= 16; stride *= 2) {
        // A stride must land exactly on the last row and column, or the coarse level would stop
        // short of the chunk's edge. A chunk of 25 by 25 samples has 24 steps, so it gets strides
        // 2, 4 and 8, and 16 ends the loop.
        if ((columns - 1) % stride != 0 || (rows - 1) % stride != 0) break;
        float error = 0.f;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // The last row and column begin no cell of their own and are measured in the cell
                // before. With 33 rows and stride 16, r = 32 gives r0 = min(32, 16) = 16 and fr =
                // 1, so nothing is read past the grid.
                const int r0 = std::min(r / stride * stride, rows - 1 - stride), c0 = std::min(c / stride * stride, columns - 1 - stride);
                const float fr = static_cast<float>(r - r0) / stride, fc = static_cast<float>(c - c0) / stride;
                const float coarse = glm::mix(glm::mix(height(r0, c0), height(r0, c0 + stride), fc),
                                              glm::mix(height(r0 + stride, c0), height(r0 + stride, c0 + stride), fc), fr);
                // The largest gap counts, not the average, so a single sharp peak is enough to
                // hold a coarse level back until the chunk is small on the screen.
                error = std::max(error, std::abs(coarse - height(r, c)));
            }
        levels.push_back({stride, error});
    }

    // A skirt hangs from the border so that neighbours drawn at other levels show no gaps.
    std::vector<uint32_t> border;
    // Goes round the edge once and takes each corner once, since a corner taken twice would get
    // two skirt copies. A chunk of 33 by 33 samples gives 33 + 32 + 32 + 31 = 128 border vertices.
    for (int c = 0; c < columns; ++c) border.push_back(at(0, c));
    for (int r = 1; r < rows; ++r) border.push_back(at(r, columns - 1));
    for (int c = columns - 2; c >= 0; --c) border.push_back(at(rows - 1, c));
    for (int r = rows - 2; r > 0; --r) border.push_back(at(r, 0));
    // Twice the error of the coarsest level leaves room for a neighbour that strays as far the
    // other way, with half a metre to spare: an error of 0.4 hangs the skirt 1.3 below the edge.
    const float skirtDepth = levels.back().Error * 2.f + 0.5f;
    std::vector<Vector3> positions = chunk.Positions, normals = chunk.Normals;
    std::vector<Vector2> uvs = chunk.Uvs;
    if (normals.size() != n) normals.assign(n, Vector3(0, 1, 0));
    if (uvs.size() != n) uvs.assign(n, Vector2(0.f));
    // Leads from a border vertex to its lowered copy. Inner vertices keep 0, which means nothing
    // for them, so only border vertices may be looked up here.
    std::vector<uint32_t> skirtOf(n, 0);
    for (uint32_t v : border) {
        skirtOf[v] = static_cast<uint32_t>(positions.size());
        positions.push_back(chunk.Positions[v] - Vector3(0.f, skirtDepth, 0.f));
        normals.push_back(normals[v]);
        uvs.push_back(uvs[v]);
    }
    const std::size_t total = positions.size();

    // Up to eight layers of splat weights, as two vectors of four; the skirt wears its border's.
    std::vector<glm::vec4> splat(total * 2, glm::vec4(0.f));
    const int layers = std::min(chunk.SplatLayers, 8);
    for (std::size_t v = 0; v < n; ++v) {
        // l / 4 picks the vector and l % 4 the component, so layer 5 goes to y of the second
        // vector. The source is stepped by the full SplatLayers, even when layers past the eighth
        // are left out.
        for (int l = 0; l < layers; ++l)
            splat[v * 2 + static_cast<std::size_t>(l / 4)][l % 4] = chunk.Splat[v * static_cast<std::size_t>(chunk.SplatLayers) + static_cast<std::size_t>(l)];
        // Without any weights the first layer gets all of it; zeros throughout would leave the
        // ground with no layer.
        if (layers == 0) splat[v * 2].x = 1.f;
    }
    for (uint32_t v : border) {
        splat[skirtOf[v] * 2] = splat[v * 2];
        splat[skirtOf[v] * 2 + 1] = splat[v * 2 + 1];
    }

    std::vector<uint32_t> indices;
    g.Lods.clear();
    for (const Level& level : levels) {
        GpuMesh::Lod lod;
        // First counts indices, not bytes; DrawTerrain multiplies it by the size of an index.
        lod.First = indices.size();
        lod.Error = level.Error;
        const int s = level.Stride;
        if (s == 1) {
            indices.insert(indices.end(), chunk.Indices.begin(), chunk.Indices.end());
        } else {
            for (int r = 0; r + s < rows; r += s)
                for (int c = 0; c + s < columns; c += s) {
                    // a and b lie on row r, d and e on row r + s, and the cell is split along the
                    // diagonal from a to e.
                    const uint32_t a = at(r, c), b = at(r, c + s), d = at(r + s, c), e = at(r + s, c + s);
                    indices.insert(indices.end(), {a, e, b, a, d, e});      // fronts up, as the mesh has them
                }
        }
        // The skirt's strips, both ways round so that culling keeps them from either side.
        const auto strip = [&](uint32_t p, uint32_t q) {
            const uint32_t ps = skirtOf[p], qs = skirtOf[q];
            indices.insert(indices.end(), {p, q, qs, p, qs, ps, p, qs, q, p, ps, qs});
        };
        // Each level hangs its skirt from the border vertices of its own stride, so the top of the
        // skirt lies exactly on the edge that this level draws. Every vertex passed to strip is on
        // the border and so has a copy.
        for (int c = 0; c + s < columns; c += s) {
            strip(at(0, c), at(0, c + s));
            strip(at(rows - 1, c), at(rows - 1, c + s));
        }
        for (int r = 0; r + s < rows; r += s) {
            strip(at(r, 0), at(r + s, 0));
            strip(at(r, columns - 1), at(r + s, columns - 1));
        }
        lod.Count = static_cast<int>(indices.size() - lod.First);
        g.Lods.push_back(lod);
    }

    // The buffer holds positions, normals and uvs as separate blocks, then the weights with both
    // vectors of a vertex side by side, 32 bytes per vertex. An attribute holds at most four
    // floats, so eight weights need attributes 3 and 4.
    const std::size_t positionBytes = total * sizeof(Vector3), uvBytes = total * sizeof(Vector2);
    const std::size_t weightBytes = splat.size() * sizeof(glm::vec4);
    glBindVertexArray(g.Vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(2 * positionBytes + uvBytes + weightBytes), nullptr, GL_STATIC_DRAW);
    std::size_t offset = 0;
    // Copies one block to the running offset, points the attribute at it and moves the offset on.
    // The weights are written by hand after the last call, at the offset it leaves behind.
    const auto part = [&](GLuint location, int size, std::size_t bytes, const void* data) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(offset));
        offset += bytes;
    };
    part(0, 3, positionBytes, positions.data());
    part(1, 3, positionBytes, normals.data());
    part(2, 2, uvBytes, uvs.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(weightBytes), splat.data());
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4), reinterpret_cast<void*>(offset));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4), reinterpret_cast<void*>(offset + sizeof(glm::vec4)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    g.IndexCount = static_cast<int>(indices.size());
    glBindVertexArray(0);
}

// Looks a picture up by name and loads it the first time; 0 stands for no texture. A failed load
// is stored as 0 as well, so a missing file is searched for and logged once and not in each frame.
unsigned GlRenderer::Texture(const std::string& name) {
    if (name.empty()) return 0;
    auto it = textures.find(name);
    if (it != textures.end()) return it->second;
    unsigned id = 0;
    const std::string path = Resources::TexturePath(name);
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);     // v runs up the picture, as meshes have it
    // The last argument asks for four channels whatever the file has, to match GL_RGBA in the
    // upload.
    unsigned char* pixels = path.empty() ? nullptr : stbi_load(path.c_str(), &w, &h, &channels, 4);
    // The flag is global to stb_image, so it is put back for whatever is loaded next.
    stbi_set_flip_vertically_on_load(0);
    if (!pixels) {
        Log::Write("texture \"", name, "\" could not be read", path.empty() ? " (no such file)" : ": ",
                   path.empty() ? "" : stbi_failure_reason());
    } else {
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        stbi_image_free(pixels);
    }
    textures.emplace(name, id);
    return id;
}

// Keeps one texture per font, found by the font's address, and sends the whole atlas again when
// its version has changed. Glyphs therefore have to be baked before the texture is asked for, as
// DrawText does.
unsigned GlRenderer::Glyphs(Font& font) {
    GlyphTexture& g = glyphs[&font];
    if (g.Id && g.Version == font.AtlasVersion()) return g.Id;
    if (!g.Id) glGenTextures(1, &g.Id);
    const std::vector<uint8_t> rgba = font.AtlasRgba();
    glBindTexture(GL_TEXTURE_2D, g.Id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, font.AtlasWidth(), font.AtlasHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamped, unlike the pictures in Texture, so that filtering at the edge of the atlas does not
    // pull in glyphs from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.Version = font.AtlasVersion();
    return g.Id;
}

// Meshes get 600 frames of grace, because one that is out of view is not marked as used: at frame
// 1000 a mesh last drawn in frame 399 goes and one from frame 400 stays. Terrains are marked by
// PrepareTerrains whether they are in view or not, so one without this frame's mark is no longer
// listed by the terrain system.
void GlRenderer::ForgetUnused() {
    // What has not been drawn for a while goes: its owner may be gone, and a freed terrain's
    // address may come back as a new one.
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frameNumber - it->second.LastUsed > 600) {
            glDeleteVertexArrays(1, &it->second.Vao);
            glDeleteBuffers(1, &it->second.Vertices);
            glDeleteBuffers(1, &it->second.Indices);
            // erase returns the next entry, so the loop goes on without touching the one just
            // freed.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = terrains.begin(); it != terrains.end();) {
        if (it->second.LastUsed != frameNumber) {
            for (GpuMesh& m : it->second.Chunks) {
                glDeleteVertexArrays(1, &m.Vao);
                glDeleteBuffers(1, &m.Vertices);
                glDeleteBuffers(1, &m.Indices);
            }
            glDeleteBuffers(1, &it->second.Grass);
            it = terrains.erase(it);
        } else {
            ++it;
        }
    }
}

// Brings the GPU copy of each terrain in line with its mesh before any camera draws, so that all
// views of the frame use the same upload. For chunks Version serves as a flag: 0 asks for an
// upload and 1 means it is done.
void GlRenderer::PrepareTerrains(RenderSystem& scene) {
    TerrainSystem* system = scene.GetWorld().GetSystem<TerrainSystem>();
    if (!system) return;
    for (Terrain* terrain : system->Terrains()) {
        TerrainGpu& gpu = terrains[terrain];
        gpu.LastUsed = frameNumber;
        TerrainMesh& mesh = terrain->Mesh();
        const std::vector<int> dirty = mesh.TakeDirtyChunks();
        const std::size_t count = static_cast<std::size_t>(mesh.ChunkCount());
        if (gpu.Chunks.size() != count) {
            // A new shape: every chunk goes up again.
            for (GpuMesh& m : gpu.Chunks) {
                glDeleteVertexArrays(1, &m.Vao);
                glDeleteBuffers(1, &m.Vertices);
                glDeleteBuffers(1, &m.Indices);
            }
            gpu.Chunks.assign(count, GpuMesh());
        }
        for (int index : dirty) gpu.Chunks[static_cast<std::size_t>(index)].Version = 0;
        for (std::size_t i = 0; i < count; ++i) {
            GpuMesh& g = gpu.Chunks[i];
            // A chunk without a vertex array has not been uploaded yet, whatever its Version says;
            // this catches the new entries made by the assign above.
            if (g.Vao && g.Version != 0) continue;
            UploadChunk(g, mesh.Chunk(static_cast<int>(i)));
            g.Version = 1;
        }
        if (!dirty.empty()) gpu.GrassStale = true;    // the ground moved under the grass
    }
}

// --- the frame -------------------------------------------------------------------------------

void GlRenderer::DrawFrame(RenderSystem& scene) {
    // Counted up before anything is drawn, because Upload and PrepareTerrains stamp their entries
    // with it and ForgetUnused compares against it at the end.
    ++frameNumber;
    stats = {};
    // At least one pixel each way, so that a screen size of 0 does not ask for storage without any
    // area.
    const int width = std::max(1, Application::ScreenWidth()), height = std::max(1, Application::ScreenHeight());
    EnsureTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // glClear obeys the scissor box and the depth mask, so the box is switched off and depth
    // writes are on before the clear; otherwise part of the last frame could remain.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const RenderSettings& settings = scene.Settings();
    Lights lights;
    lights.Ambient = Rgb(settings.AmbientColor, std::max(0.f, settings.AmbientIntensity));
    const Light* sun = nullptr;
    for (const Light* l : scene.Lights()) {
        if (l->Kind == Light::Directional) {
            // Only the strongest directional light becomes the sun, and on a tie the first one
            // stays. The other directional lights have no effect, since they do not go into Lamps
            // either.
            if (!sun || l->Intensity > sun->Intensity) sun = l;
        } else {
            lights.Lamps.push_back(l);
        }
    }
    if (sun) {
        lights.SunDirection = glm::normalize(sun->GetTransform().Forward());
        lights.SunColor = Rgb(sun->Color, std::max(0.f, sun->Intensity));
    }
    if (settings.Fog) lights.Fog = {settings.FogStart, settings.FogEnd, 1.f};
    lights.FogColor = Rgb(settings.FogColor);

    // Has to come before the cameras, because DrawCamera skips a terrain that has no entry here
    // yet.
    PrepareTerrains(scene);
    // All cameras draw into the same picture in the scene's order, so where their rectangles
    // overlap a later one lands on top.
    for (Camera* camera : scene.Cameras()) DrawCamera(scene, *camera, lights);
    DrawUi(scene, width, height);

    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    ForgetUnused();
    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        // Counts over the whole run of the program, so an error that comes back every frame fills
        // five lines of the log and no more.
        static int reported = 0;
        if (reported++ < 5) Log::Write("OpenGL reported error ", status, " while drawing a frame");
    }
}

// Sets the uniforms that the mesh, terrain and billboard programs have in common; p must already
// be in use. Lamps go up as two arrays of equal length, with the range of each in the fourth
// component of its position.
void GlRenderer::SetLighting(GlProgram& p, const View& view, const Lights& lights) {
    Uniform(p, "uSunDirection", lights.SunDirection);
    Uniform(p, "uSunColor", lights.SunColor);
    Uniform(p, "uAmbient", lights.Ambient);
    Uniform(p, "uCameraPosition", view.Position);
    Uniform(p, "uFog", lights.Fog);
    Uniform(p, "uFogColor", lights.FogColor);
    const int count = static_cast<int>(std::min<std::size_t>(view.Lamps.size(), MaxLamps));
    Uniform(p, "uLampCount", count);
    glm::vec4 positions[MaxLamps];
    glm::vec3 colours[MaxLamps];
    for (int i = 0; i < count; ++i) {
        positions[i] = glm::vec4(view.Lamps[i]->GetTransform().Position(), view.Lamps[i]->Range);
        colours[i] = Rgb(view.Lamps[i]->Color, std::max(0.f, view.Lamps[i]->Intensity));
    }
    // With no lamps the arrays keep what an earlier draw put there, and only uLampCount says that
    // there are none.
    if (count) {
        glUniform4fv(p.Uniform("uLampPosition"), count, glm::value_ptr(positions[0]));
        glUniform3fv(p.Uniform("uLampColor"), count, glm::value_ptr(colours[0]));
    }
}

// The order of the passes matters: opaque things write the depth that later hides blended things
// behind them. A camera whose rectangle rounds to nothing is skipped before any state is changed.
void GlRenderer::DrawCamera(RenderSystem& scene, Camera& camera, const Lights& lights) {
    const Vector4 rect = camera.PixelRect();
    const int x = static_cast<int>(std::lround(rect.x)), y = static_cast<int>(std::lround(rect.y));
    const int w = static_cast<int>(std::lround(rect.z)), h = static_cast<int>(std::lround(rect.w));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport alone is not enough, because glClear ignores it and would wipe what other
    // cameras have drawn outside this rectangle.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Mode 1 clears to the background colour, 0 leaves the colour to DrawSky, and 2 keeps the
    // picture as it is and clears only the depth, so that this view lies on top of it. Any other
    // value clears nothing.
    if (camera.ClearMode == 1) {
        glClearColor(camera.BackgroundColor.R, camera.BackgroundColor.G, camera.BackgroundColor.B, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.ClearMode == 0 || camera.ClearMode == 2) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    View view;
    view.Cam = &camera;
    view.ViewProjection = camera.ViewProjection();
    const Transform& t = camera.GetTransform();
    view.Position = t.Position();
    view.Right = t.Right();
    view.Up = t.Up();
    view.Forward = t.Forward();
    view.Mask = camera.CullingMask;
    // A copy, since each camera sorts the lamps by its own position.
    view.Lamps = lights.Lamps;
    std::sort(view.Lamps.begin(), view.Lamps.end(), [&](const Light* a, const Light* b) {
        return glm::distance(a->GetTransform().Position(), view.Position) <
               glm::distance(b->GetTransform().Position(), view.Position);
    });

    if (camera.ClearMode == 0) DrawSky(scene, view, lights);

    // The depth test and culling are switched on here and not before, since DrawSky turns both off
    // and does not put them back.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);                  // fronts run clockwise on screen, as the meshes are made
    glDisable(GL_BLEND);

    // Opaque meshes in batches; see-through ones wait for the back-to-front pass.
    std::vector<Instance> opaque, clear;
    for (MeshRenderer* r : scene.Renderers()) {
        const Mesh* mesh = r->CurrentMesh();
        if (!mesh || mesh->Indices.empty()) continue;
        const glm::mat4 model = r->GetTransform().LocalToWorld();
        // Tested by world box and layer before the texture is looked up, so a mesh out of view
        // does not cause its picture to be loaded.
        if (!camera.Sees(mesh->LocalBounds().Transformed(model), r->GetObject().Layer())) continue;
        Instance i;
        i.Shape = mesh;
        i.Texture = Texture(r->Material.Texture.Name);
        i.Unlit = r->Material.Unlit;
        // glm stores a matrix column by column, which is how the four vec4 attributes read it. The
        // eight floats of rest then fill places 16 to 23.
        std::memcpy(i.Data, glm::value_ptr(model), 16 * sizeof(float));
        const Color& c = r->Material.Color;
        const float rest[8] = {c.R, c.G, c.B, c.A, r->Material.Tiling.x, r->Material.Tiling.y,
                               r->Material.Offset.x, r->Material.Offset.y};
        std::memcpy(i.Data + 16, rest, sizeof(rest));
        if (r->Material.Transparent()) {
            // model[3] is the object's origin in the world, so blended meshes are ordered by their
            // pivot and not by their nearest face.
            i.Distance = glm::distance(Vector3(model[3]), view.Position);
            clear.push_back(i);
        } else {
            opaque.push_back(i);
        }
    }
    DrawMeshes(opaque, view, lights, false);

    if (TerrainSystem* system = scene.GetWorld().GetSystem<TerrainSystem>())
        for (Terrain* terrain : system->Terrains()) {
            auto gpu = terrains.find(terrain);
            // Only the low five bits of the layer are used, because a shift by 32 or more is
            // undefined: layer 33 counts as layer 1.
            if (gpu == terrains.end() || (view.Mask & (1 << (terrain->GetObject().Layer() & 31))) == 0) continue;
            DrawTerrain(*terrain, gpu->second, view, lights);
            DrawTrees(*terrain, view, lights);
            DrawGrass(*terrain, gpu->second, view, lights);
        }

    // Everything see-through, furthest first.
    struct Far {
        float Distance;
        // 0 is a mesh, 1 a particle system, 2 a trail and 3 a text. A mesh is found by Index in
        // clear, the others through What, which the switch below casts back by this number, so
        // both places have to agree.
        int Kind;
        void* What;
        std::size_t Index;
    };
    std::vector<Far> order;
    for (std::size_t i = 0; i < clear.size(); ++i) order.push_back({clear[i].Distance, 0, nullptr, i});
    for (ParticleSystem* p : scene.ParticleSystems())
        if (p->ParticleCount() > 0 && (view.Mask & (1 << (p->GetObject().Layer() & 31))))
            order.push_back({glm::distance(p->GetTransform().Position(), view.Position), 1, p, 0});
    for (TrailRenderer* tr : scene.Trails())
        if (tr->PositionCount() > 0 && (view.Mask & (1 << (tr->GetObject().Layer() & 31))))
            order.push_back({glm::distance(tr->GetTransform().Position(), view.Position), 2, tr, 0});
    for (TextMesh* text : scene.Texts())
        if (!text->Text.empty() && (view.Mask & (1 << (text->GetObject().Layer() & 31))))
            order.push_back({glm::distance(text->GetTransform().Position(), view.Position), 3, text, 0});
    // Stable, so things at equal distance stay in the order they were listed: meshes, particles,
    // trails, texts.
    std::stable_sort(order.begin(), order.end(), [](const Far& a, const Far& b) { return a.Distance > b.Distance; });

    glEnable(GL_BLEND);
    // Alpha has factors of its own so that it adds up coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75. With GL_SRC_ALPHA in place of GL_ONE it would stay at 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still tested against the depth but do not write it; otherwise one
    // see-through surface could cut holes into another that is drawn after it.
    glDepthMask(GL_FALSE);
    std::vector<Instance> one(1);
    for (const Far& f : order) {
        switch (f.Kind) {
        case 0:
            // Drawn one at a time, since batching by mesh and texture would break the order by
            // distance.
            one[0] = clear[f.Index];
            DrawMeshes(one, view, lights, true);
            break;
        case 1: DrawParticles(*static_cast<ParticleSystem*>(f.What), view, lights); break;
        case 2: DrawTrail(*static_cast<TrailRenderer*>(f.What), view); break;
        default: DrawText(*static_cast<TextMesh*>(f.What), view); break;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// With the depth test and depth writes off, the sky fills the view without standing in the way of
// what follows. The three vertices carry no attributes, so the vertex shader has to work out their
// places from the vertex number alone.
void GlRenderer::DrawSky(const RenderSystem& scene, const View& view, const Lights& lights) {
    const RenderSettings& s = scene.Settings();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyProgram.Use();
    Uniform(skyProgram, "uInverseViewProjection", glm::inverse(view.ViewProjection));
    Uniform(skyProgram, "uCameraPosition", view.Position);
    Uniform(skyProgram, "uZenith", Rgb(s.SkyColor));
    Uniform(skyProgram, "uHorizon", Rgb(s.HorizonColor));
    Uniform(skyProgram, "uGround", Rgb(s.GroundColor));
    Uniform(skyProgram, "uBrightness", std::max(0.f, s.SkyBrightness()));
    Uniform(skyProgram, "uSunDirection", lights.SunDirection);
    Uniform(skyProgram, "uSunColor", lights.SunColor);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.DrawCalls;
    glDepthMask(GL_TRUE);
}

// Uses one draw call per run of equal mesh, texture and unlit flag. Opaque instances are sorted in
// place to make the runs long, while blended ones keep the order they came in. Five crates and
// three rocks, each kind with one look, make two calls, the second with first = 5.
void GlRenderer::DrawMeshes(std::vector<Instance>& instances, const View& view, const Lights& lights, bool blended) {
    if (instances.empty()) return;
    if (!blended)
        std::sort(instances.begin(), instances.end(), [](const Instance& a, const Instance& b) {
            if (a.Shape != b.Shape) return a.Shape->Id() < b.Shape->Id();
            if (a.Texture != b.Texture) return a.Texture < b.Texture;
            return a.Unlit < b.Unlit;
        });
    std::vector<float> data(instances.size() * FloatsPerInstance);
    for (std::size_t i = 0; i < instances.size(); ++i)
        std::memcpy(&data[i * FloatsPerInstance], instances[i].Data, sizeof(instances[i].Data));
    // Filled once for all batches: the eight instances of that example take 8 * 96 = 768 bytes,
    // and each batch reads its own stretch.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);

    meshProgram.Use();
    Uniform(meshProgram, "uViewProjection", view.ViewProjection);
    SetLighting(meshProgram, view, lights);
    Uniform(meshProgram, "uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t first = 0; first < instances.size();) {
        std::size_t end = first + 1;
        while (end < instances.size() && instances[end].Shape == instances[first].Shape &&
               instances[end].Texture == instances[first].Texture && instances[end].Unlit == instances[first].Unlit)
            ++end;
        const Instance& head = instances[first];
        GpuMesh* g = Upload(*head.Shape);
        // Upload may unbind the vertex array and bind the mesh's own buffer, so both binds come
        // after it. glVertexAttribPointer takes the buffer bound at that moment, and without the
        // second bind the instance data would be read from the mesh's vertices.
        glBindVertexArray(g->Vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        InstanceAttributes(first);
        Uniform(meshProgram, "uTextured", head.Texture ? 1 : 0);
        Uniform(meshProgram, "uUnlit", head.Unlit ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, head.Texture ? head.Texture : whiteTexture);
        glDrawElementsInstanced(GL_TRIANGLES, g->IndexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - first));
        ++stats.DrawCalls;
        stats.Instances += static_cast<int>(end - first);
        first = end;
    }
    glBindVertexArray(0);
}

// Draws the chunks that are in view, each at its own level of detail. The vertices are relative to
// the terrain, so the model matrix is a plain shift to its origin, with no turning or scaling.
void GlRenderer::DrawTerrain(Terrain& terrain, TerrainGpu& gpu, const View& view, const Lights& lights) {
    if (gpu.Chunks.empty()) return;
    const TerrainData& data = terrain.Data();
    const glm::mat4 model = glm::translate(glm::mat4(1.f), terrain.Origin());
    terrainProgram.Use();
    Uniform(terrainProgram, "uViewProjection", view.ViewProjection);
    Uniform(terrainProgram, "uModel", model);
    SetLighting(terrainProgram, view, lights);
    const int layers = static_cast<int>(std::min<std::size_t>(data.Layers().size(), 8));
    Uniform(terrainProgram, "uLayerCount", layers);
    // A layer without a texture shows a plain colour by its place: grass, earth, rock, sand, snow,
    // dark grass, mud, gravel.
    static const glm::vec3 plain[8] = {{0.36f, 0.5f, 0.24f}, {0.5f, 0.4f, 0.28f}, {0.5f, 0.5f, 0.48f},
                                       {0.76f, 0.7f, 0.5f},  {0.9f, 0.92f, 0.95f}, {0.22f, 0.36f, 0.16f},
                                       {0.35f, 0.27f, 0.2f}, {0.6f, 0.58f, 0.54f}};
    glm::vec4 tiles[8];
    int textured[8];
    // All eight slots are set each time, so a terrain with few layers does not inherit tiling or
    // textures from one drawn before it.
    for (int i = 0; i < 8; ++i) {
        unsigned tex = 0;
        tiles[i] = {15.f, 15.f, 0.f, 0.f};
        if (i < layers) {
            const TerrainLayer& l = data.Layers()[static_cast<std::size_t>(i)];
            tiles[i] = {l.TileSize.x, l.TileSize.y, l.TileOffset.x, l.TileOffset.y};
            tex = Texture(l.Texture.Name);
        }
        textured[i] = tex ? 1 : 0;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
        glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture);
        const std::string sampler = "uLayer" + std::to_string(i);
        Uniform(terrainProgram, sampler.c_str(), i);
    }
    // Texture and Glyphs bind to whichever unit is active, so the unit of the last layer is not
    // left active for later loads.
    glActiveTexture(GL_TEXTURE0);
    glUniform4fv(terrainProgram.Uniform("uLayerTile"), 8, glm::value_ptr(tiles[0]));
    glUniform1iv(terrainProgram.Uniform("uLayerTextured"), 8, textured);
    glUniform3fv(terrainProgram.Uniform("uLayerColor"), 8, glm::value_ptr(plain[0]));
    const int layer = terrain.GetObject().Layer();
    // Each chunk at the coarsest level whose error stays within the pixel error on the screen; lower
    // quality levels allow more.
    const float allowed = std::max(terrain.HeightmapPixelError, 0.1f) / RenderSystem::DrawDistanceScale();
    const float screenHeight = view.Cam->PixelRect().w;
    const float halfView = std::tan(glm::radians(view.Cam->FieldOfView) * 0.5f);
    for (GpuMesh& g : gpu.Chunks) {
        if (g.Lods.empty()) continue;
        const Bounds box = Bounds{g.Min, g.Max}.Transformed(model);
        if (!view.Cam->Sees(box, layer)) continue;
        // Measured to the nearest point of the chunk's box, so the part closest to the eye
        // decides. A camera inside the box would get 0, which is raised to 0.01 to keep the
        // division below finite.
        const float distance = std::max(glm::distance(glm::clamp(view.Position, box.Min, box.Max), view.Position), 0.01f);
        // The pixels that one metre covers at this distance. A view 1080 pixels high with a field
        // of view of 60 degrees gives 1080 / (2 * 100 * 0.577) at 100 m, about 9.4, so 5 allowed
        // pixels accept an error of up to 0.53 m. In an orthographic view distance plays no part,
        // and OrthographicSize is half the height of the view.
        const float pixelsPerMetre = view.Cam->Orthographic ? screenHeight / (2.f * std::max(view.Cam->OrthographicSize, 1e-3f))
                                                             : screenHeight / (2.f * distance * halfView);
        // Begins at the finest level and stops before the first one that strays too far, even if a
        // coarser one would pass. With errors of 0, 0.1, 0.4 and 0.9 and a limit of 0.53 it picks
        // the third.
        std::size_t pick = 0;
        while (pick + 1 < g.Lods.size() && g.Lods[pick + 1].Error * pixelsPerMetre <= allowed) ++pick;
        glBindVertexArray(g.Vao);
        glDrawElements(GL_TRIANGLES, g.Lods[pick].Count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(g.Lods[pick].First * sizeof(uint32_t)));
        ++stats.DrawCalls;
    }
    glBindVertexArray(0);
}

// Gathers the visible trees as mesh instances for a single DrawMeshes call, so that trees of one
// kind share draw calls. Whole squares of ground are ruled out first, then single trees by
// distance, then single parts by what the camera sees.
void GlRenderer::DrawTrees(Terrain& terrain, const View& view, const Lights& lights) {
    const TerrainData& data = terrain.Data();
    const auto& prototypes = data.TreePrototypes();
    if (data.TreeInstanceCount() == 0 || prototypes.empty()) return;
    const float reach = std::min(terrain.TreeDistance, view.Cam->FarClip) * RenderSystem::DrawDistanceScale();

    // Each prototype is drawn as the meshes of its template, posed as they are under its root.
    struct Part {
        const Mesh* Shape;
        const Material* Look;
        glm::mat4 Pose;
    };
    std::vector<std::vector<Part>> parts(prototypes.size());
    for (std::size_t i = 0; i < prototypes.size(); ++i) {
        const Object* root = prototypes[i].Template.Prototype.Get();
        // A prototype without a template keeps an empty list of parts. Its trees draw nothing, and
        // the places of the other prototypes in the list do not shift.
        if (!root) continue;
        // Taking out the root's own pose leaves each mesh placed relative to the root, wherever
        // the template stands.
        const glm::mat4 fromRoot = glm::inverse(root->GetTransform().LocalToWorld());
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
            const Mesh* m = r->Enabled() ? r->CurrentMesh() : nullptr;
            if (m && !m->Indices.empty()) parts[i].push_back({m, &r->Material, fromRoot * r->GetTransform().LocalToWorld()});
        }
    }

    const Vector3 origin = terrain.Origin(), size = data.Size();
    const int layer = terrain.GetObject().Layer();
    const float cellX = size.x / TerrainData::TreeCellsAcross, cellZ = size.z / TerrainData::TreeCellsAcross;
    std::vector<Instance> instances;
    for (int cz = 0; cz < TerrainData::TreeCellsAcross; ++cz)
        for (int cx = 0; cx < TerrainData::TreeCellsAcross; ++cx) {
            // The nearest point of the cell's square, across the ground.
            const float x0 = origin.x + cellX * static_cast<float>(cx), z0 = origin.z + cellZ * static_cast<float>(cz);
            const float nx = std::clamp(view.Position.x, x0, x0 + cellX), nz = std::clamp(view.Position.z, z0, z0 + cellZ);
            // Leaving height out can only shorten the distance, so a square dropped here has no
            // ground within reach. The test for each tree below counts height as well.
            if (glm::length(glm::vec2(nx - view.Position.x, nz - view.Position.z)) > reach) continue;
            for (int index : data.TreesInCell(cz * TerrainData::TreeCellsAcross + cx)) {
                const TreeInstance& tree = data.GetTreeInstance(index);
                // The index is checked before prototypes and parts are read with it. A height
                // scale of zero or less means the tree is not drawn.
                if (tree.HeightScale <= 0.f || tree.PrototypeIndex < 0 ||
                    tree.PrototypeIndex >= static_cast<int>(prototypes.size()))
                    continue;
                const Vector3 at = terrain.TreeWorldPosition(tree);
                if (glm::distance(at, view.Position) > reach) continue;
                const float scale = prototypes[static_cast<std::size_t>(tree.PrototypeIndex)].Scale;
                // Works from right to left: scaled, turned about the upright axis, then moved into
                // place, so scaling and turning happen about the tree's own origin. The width
                // scale serves both x and z.
                const glm::mat4 pose = glm::translate(glm::mat4(1.f), at) *
                                       glm::rotate(glm::mat4(1.f), glm::radians(tree.Rotation), Vector3(0, 1, 0)) *
                                       glm::scale(glm::mat4(1.f), Vector3(tree.WidthScale, tree.HeightScale, tree.WidthScale) * scale);
                const glm::vec3 tint = glm::vec3(tree.Color.R, tree.Color.G, tree.Color.B) / 255.f;
                for (const Part& part : parts[static_cast<std::size_t>(tree.PrototypeIndex)]) {
                    const glm::mat4 model = pose * part.Pose;
                    if (!view.Cam->Sees(part.Shape->LocalBounds().Transformed(model), layer)) continue;
                    Instance i;
                    i.Shape = part.Shape;
                    i.Texture = Texture(part.Look->Texture.Name);
                    i.Unlit = part.Look->Unlit;
                    std::memcpy(i.Data, glm::value_ptr(model), 16 * sizeof(float));
                    const Color& c = part.Look->Color;
                    // The tint, brought from 0..255 to 0..1, multiplies the material's colour.
                    // Alpha is fixed at 1, because trees go through the opaque pass, where
                    // blending is off.
                    const float rest[8] = {c.R * tint.r, c.G * tint.g, c.B * tint.b, 1.f, part.Look->Tiling.x,
                                           part.Look->Tiling.y, part.Look->Offset.x, part.Look->Offset.y};
                    std::memcpy(i.Data + 16, rest, sizeof(rest));
                    instances.push_back(i);
                }
            }
        }
    DrawMeshes(instances, view, lights, false);
}

// Turns the detail layers into blades in one buffer, grouped into runs of one layer and one patch
// of 16 by 16 cells, which DrawGrass can leave out or draw one by one. A detail resolution of 128
// gives at most 8 * 8 = 64 runs per layer. Places and sizes come from hashes, so with the same
// settings and ground a rebuild gives the same blades.
void GlRenderer::BuildGrass(Terrain& terrain, TerrainGpu& gpu) {
    const TerrainData& d = terrain.Data();
    const float density = std::clamp(terrain.DetailObjectDensity, 0.f, 1.f) * RenderSystem::DetailDensityScale();
    const int res = d.DetailResolution();
    const Vector3 size = d.Size(), origin = terrain.Origin();
    constexpr int PatchCells = 16;
    std::vector<float> blades;
    gpu.GrassRuns.clear();
    for (int layer = 0; layer < d.DetailLayerCount() && res > 0; ++layer) {
        const DetailPrototype& proto = d.DetailPrototypes()[static_cast<std::size_t>(layer)];
        if (proto.UsePrototypeMesh) continue;          // detail meshes are not drawn; grass is
        const DetailBlock block = d.GetDetailLayer(layer);
        const unsigned texture = Texture(proto.Texture.Name);
        for (int pr = 0; pr < res; pr += PatchCells)
            for (int pc = 0; pc < res; pc += PatchCells) {
                GrassRun run;
                // blades is a flat list of floats, so dividing by 9 gives the number of blades
                // before this run.
                run.First = blades.size() / FloatsPerBillboard;
                run.Texture = texture;
                // The box starts inside out, so that the first blade sets both corners. A patch
                // without blades would keep it that way, but such a run is not stored.
                run.Min = Vector3(std::numeric_limits<float>::max());
                run.Max = Vector3(std::numeric_limits<float>::lowest());
                for (int r = pr; r < std::min(pr + PatchCells, res); ++r)
                    for (int c = pc; c < std::min(pc + PatchCells, res); ++c) {
                        const int count = block(r, c);
                        for (int k = 0; k < count; ++k) {
                            // Made only from layer, row, column and blade number, so each blade
                            // has a seed that does not change. The seeds up to seed + 5 then give
                            // its place, width, height and dryness.
                            const uint32_t seed = (static_cast<uint32_t>(layer) * 73856093u) ^
                                                  (static_cast<uint32_t>(r) * 19349663u) ^
                                                  (static_cast<uint32_t>(c) * 83492791u) ^ (static_cast<uint32_t>(k) * 2654435761u);
                            // Each blade stays or goes by its own fixed number: at density 0.5 one
                            // that hashes to 0.3 stays and one at 0.7 goes. Raising the density
                            // adds blades and leaves those already there in place.
                            if (Scatter(seed) >= density) continue;
                            // Puts the blade somewhere inside its cell. With c = 5, a hash of 0.5
                            // and res = 128, fx is 5.5 / 128, about 0.043, which is 11 m along a
                            // terrain 256 m wide.
                            const float fx = (static_cast<float>(c) + Scatter(seed + 1)) / static_cast<float>(res);
                            const float fz = (static_cast<float>(r) + Scatter(seed + 2)) / static_cast<float>(res);
                            const Vector3 foot(origin.x + fx * size.x, origin.y + d.GetInterpolatedHeight(fx, fz),
                                               origin.z + fz * size.z);
                            const float width = proto.MinWidth + (proto.MaxWidth - proto.MinWidth) * Scatter(seed + 3);
                            const float height = proto.MinHeight + (proto.MaxHeight - proto.MinHeight) * Scatter(seed + 4);
                            const float dry = Scatter(seed + 5);
                            const Color& a = proto.HealthyColor;
                            const Color& b = proto.DryColor;
                            const float values[FloatsPerBillboard] = {foot.x, foot.y, foot.z, width,
                                                                       a.R + (b.R - a.R) * dry, a.G + (b.G - a.G) * dry,
                                                                       a.B + (b.B - a.B) * dry, 1.f, height};
                            blades.insert(blades.end(), values, values + FloatsPerBillboard);
                            // The full width is added on each side in both x and z, because the
                            // blade turns with the camera. The box is in world space, so DrawGrass
                            // can test it without a matrix.
                            run.Min = glm::min(run.Min, foot - Vector3(width, 0.f, width));
                            run.Max = glm::max(run.Max, foot + Vector3(width, height, width));
                            ++run.Count;
                        }
                    }
                if (run.Count) gpu.GrassRuns.push_back(run);
            }
    }
    if (!gpu.Grass) glGenBuffers(1, &gpu.Grass);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Grass);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blades.size() * sizeof(float)), blades.data(), GL_STATIC_DRAW);
    // Kept so that DrawGrass can tell when the buffer is out of date. Changes of the ground come
    // in through GrassStale, which PrepareTerrains sets.
    gpu.GrassVersion = d.DetailVersion();
    gpu.GrassDensity = density;
    gpu.GrassStale = false;
}

void GlRenderer::DrawGrass(Terrain& terrain, TerrainGpu& gpu, const View& view, const Lights& lights) {
    const TerrainData& d = terrain.Data();
    if (d.DetailLayerCount() == 0) return;
    const float density = std::clamp(terrain.DetailObjectDensity, 0.f, 1.f) * RenderSystem::DetailDensityScale();
    // The density is compared exactly, which works because BuildGrass gets it from the same
    // expression. If the two came to differ, the grass could be rebuilt in every frame.
    if (gpu.GrassStale || gpu.GrassVersion != d.DetailVersion() || gpu.GrassDensity != density) BuildGrass(terrain, gpu);
    if (gpu.GrassRuns.empty()) return;
    const float reach = terrain.DetailObjectDistance * RenderSystem::DrawDistanceScale();
    const int layer = terrain.GetObject().Layer();
    // The blades are flat, with no hidden back to save. The early returns all come before this
    // line, so culling is not left off by them.
    glDisable(GL_CULL_FACE);
    billboardProgram.Use();
    Uniform(billboardProgram, "uViewProjection", view.ViewProjection);
    Uniform(billboardProgram, "uCameraRight", view.Right);
    Uniform(billboardProgram, "uCameraUp", view.Up);
    Uniform(billboardProgram, "uStanding", 1);
    Uniform(billboardProgram, "uMaxDistance", reach);
    Uniform(billboardProgram, "uTexture", 0);
    SetLighting(billboardProgram, view, lights);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.Grass);
    const GLsizei stride = FloatsPerBillboard * sizeof(float);
    for (const GrassRun& run : gpu.GrassRuns) {
        // When even the nearest point of the run's box is out of reach, all its blades are. Runs
        // that pass are drawn whole, and the shader gets the same reach in uMaxDistance.
        const Vector3 nearest = glm::clamp(view.Position, run.Min, run.Max);
        if (glm::distance(nearest, view.Position) > reach || !view.Cam->Sees(Bounds{run.Min, run.Max}, layer)) continue;
        // The runs share one buffer, so the attributes are pointed at the first blade of each:
        // First = 200 gives 200 * 36 = 7200, with the colour at 7216 and the height at 7232.
        const std::size_t at = run.First * static_cast<std::size_t>(stride);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at));
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at + 4 * sizeof(float)));
        glVertexAttribDivisor(2, 1);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at + 8 * sizeof(float)));
        glVertexAttribDivisor(3, 1);
        Uniform(billboardProgram, "uTextured", run.Texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, run.Texture ? run.Texture : whiteTexture);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, run.Count);
        ++stats.DrawCalls;
        stats.Instances += run.Count;
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

// Draws a whole system in one call with the billboard program and vertex layout that the grass
// uses. The size goes in as both width and height, which makes squares. Blending and depth writes
// are left as DrawCamera has set them for the blended pass.
void GlRenderer::DrawParticles(ParticleSystem& system, const View& view, const Lights& lights) {
    std::vector<float> data;
    data.reserve(system.Particles().size() * FloatsPerBillboard);
    for (const ParticleSystem::Particle& p : system.Particles()) {
        const Color c = system.ColorOf(p);
        const float size = system.SizeOf(p);
        const float values[FloatsPerBillboard] = {p.Position.x, p.Position.y, p.Position.z, size, c.R, c.G, c.B, c.A, size};
        data.insert(data.end(), values, values + FloatsPerBillboard);
    }
    glDisable(GL_CULL_FACE);
    billboardProgram.Use();
    Uniform(billboardProgram, "uViewProjection", view.ViewProjection);
    Uniform(billboardProgram, "uCameraRight", view.Right);
    Uniform(billboardProgram, "uCameraUp", view.Up);
    // Uniforms stay with the program from draw to draw, so the two values that DrawGrass sets have
    // to be replaced here.
    Uniform(billboardProgram, "uStanding", 0);
    Uniform(billboardProgram, "uMaxDistance", 0.f);
    SetLighting(billboardProgram, view, lights);
    const unsigned tex = Texture(system.Texture.Name);
    Uniform(billboardProgram, "uTextured", tex ? 1 : 0);
    Uniform(billboardProgram, "uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture);
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    const GLsizei stride = FloatsPerBillboard * sizeof(float);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glVertexAttribDivisor(3, 1);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, system.ParticleCount());
    ++stats.DrawCalls;
    stats.Instances += system.ParticleCount();
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

// Draws a plain list of triangles in world space, nine floats per vertex, for trails and texts.
// Both come from the blended pass, so blending is already on and depth writes are off.
void GlRenderer::DrawSprites(const std::vector<float>& vertices, unsigned texture, const View& view) {
    if (vertices.empty()) return;
    glDisable(GL_CULL_FACE);
    spriteProgram.Use();
    Uniform(spriteProgram, "uViewProjection", view.ViewProjection);
    Uniform(spriteProgram, "uTextured", texture ? 1 : 0);
    Uniform(spriteProgram, "uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
    // Giving the buffer new storage on each call means the driver need not wait for an earlier
    // draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / FloatsPerSprite));
    ++stats.DrawCalls;
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawTrail(TrailRenderer& trail, const View& view) {
    // The ribbon runs from the object (age 0) back to the oldest point, widthways across the view.
    std::vector<Vector3> spine;
    std::vector<float> ages;
    const double now = trail.GetObject().GetWorld().Now();
    // Kept above zero because the ages below are divided by it.
    const float life = std::max(trail.Lifetime, 1e-4f);
    spine.push_back(trail.GetTransform().Position());
    ages.push_back(0.f);
    for (auto it = trail.Points().rbegin(); it != trail.Points().rend(); ++it) {
        // A point on top of the last one would give the ribbon no direction there. The list starts
        // with the object itself, so a newest point at the same spot is dropped too.
        if (glm::distance(it->Position, spine.back()) < 1e-4f) continue;
        spine.push_back(it->Position);
        // 0 at birth and 1 at the end of life: a point born 0.5 s ago with a life of 2 s gets
        // 0.25.
        ages.push_back(std::clamp(static_cast<float>((now - it->Born) / life), 0.f, 1.f));
    }
    if (spine.size() < 2) return;
    std::vector<Vector3> left(spine.size()), right(spine.size());
    std::vector<Color> colours(spine.size());
    for (std::size_t i = 0; i < spine.size(); ++i) {
        // The last point has no next one, so it takes the direction of the segment before it. This
        // needs at least two points, which the return above makes sure of.
        const Vector3 along = i + 1 < spine.size() ? spine[i + 1] - spine[i] : spine[i] - spine[i - 1];
        // At right angles to both the ribbon and the line of sight, so the flat side turns to the
        // eye. When the eye looks straight along the ribbon the product shrinks to nothing, and
        // the camera's right is used to avoid a division by zero.
        Vector3 side = glm::cross(along, view.Position - spine[i]);
        const float length = glm::length(side);
        side = length > 1e-6f ? side / length : view.Right;
        const float t = ages[i];
        const float width = trail.StartWidth + (trail.EndWidth - trail.StartWidth) * t;
        // Half the width goes to each side: a ribbon that narrows from 0.4 to 0 is 0.2 wide at t =
        // 0.5, which is 0.1 to the left and 0.1 to the right.
        left[i] = spine[i] - side * width * 0.5f;
        right[i] = spine[i] + side * width * 0.5f;
        const Color &a = trail.StartColor, &b = trail.EndColor;
        colours[i] = {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
    }
    std::vector<float> v;
    const auto put = [&](const Vector3& p, float u, const Color& c) {
        const float values[FloatsPerSprite] = {p.x, p.y, p.z, u, 0.f, c.R, c.G, c.B, c.A};
        v.insert(v.end(), values, values + FloatsPerSprite);
    };
    // Two triangles per segment, so 10 points give 9 * 6 = 54 vertices. Neighbouring segments use
    // the same edge points and colours, which leaves no seams.
    for (std::size_t i = 0; i + 1 < spine.size(); ++i) {
        put(left[i], 0, colours[i]);
        put(right[i], 1, colours[i]);
        put(right[i + 1], 1, colours[i + 1]);
        put(left[i], 0, colours[i]);
        put(right[i + 1], 1, colours[i + 1]);
        put(left[i + 1], 0, colours[i + 1]);
    }
    DrawSprites(v, 0, view);
}

// Lays the text out in font pixels and then scales it into the world, as quads in the object's own
// plane or, with FaceCamera, in a plane that faces the view.
void GlRenderer::DrawText(TextMesh& text, const View& view) {
    // The UI's default font, baked large enough to stay sharp close up.
    static constexpr const char* FontName = "DejaVuSans";
    static constexpr int Pixels = 48;
    if (Font::PathOf(FontName).empty()) return;
    Font* font = Font::Get(FontName);
    if (!font) return;
    const float size = static_cast<float>(Pixels);
    const std::vector<TextLine> lines = font->BreakLines(text.Text, size, 0.f);
    // Every glyph first, so that the atlas is final before any quad refers to it.
    for (int pass = 0; pass < 2; ++pass) {
        // A clear during the pass can throw out glyphs that were baked earlier in it, so a changed
        // count asks for a second pass. Two passes are the limit, which keeps a text with too many
        // glyphs from looping forever.
        const uint64_t clears = font->AtlasClears();
        for (const TextLine& line : lines)
            for (std::size_t i = line.Begin; i < line.End;) font->Bake(NextCodepoint(text.Text, i), Pixels);
        if (font->AtlasClears() == clears) break;
    }
    const float lineHeight = font->LineHeight(size);
    // Makes one line CharacterSize high: 0.5 with a line height of 56 pixels gives about 0.009 per
    // pixel, whatever size the font was baked at.
    const float scale = text.CharacterSize / lineHeight;       // metres per font pixel
    float blockWidth = 0.f;
    for (const TextLine& l : lines) blockWidth = std::max(blockWidth, l.Width);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The nine anchors are numbered row by row. 5 gives 5 % 3 = 2, so 1 across, and 5 / 3 = 1, so
    // 0.5 down, which is the middle of the right edge.
    const int anchor = std::clamp(text.Anchor, 0, 8);
    const float across = static_cast<float>(anchor % 3) * 0.5f;       // 0 left, 0.5 centre, 1 right
    const float down = static_cast<float>(anchor / 3) * 0.5f;         // 0 top, 0.5 middle, 1 bottom

    Vector3 origin, right, up;
    const Transform& t = text.GetTransform();
    if (text.FaceCamera) {
        origin = t.Position();
        // The object's rotation is left out when the text faces the camera, but its scale still
        // counts.
        const Vector3 s = t.LossyScale();
        right = view.Right * s.x;
        up = view.Up * s.y;
    } else {
        const glm::mat4 m = t.LocalToWorld();
        // The columns of the matrix are the object's origin and its axes with the scale already in
        // them, so no further scaling is needed.
        origin = Vector3(m[3]);
        right = Vector3(m[0]);
        up = Vector3(m[1]);
    }
    const Color& c = text.Color;
    // Read after the baking above, so that the uvs are divided by the size of the final atlas.
    const float atlasW = static_cast<float>(font->AtlasWidth()), atlasH = static_cast<float>(font->AtlasHeight());
    std::vector<float> v;
    const auto put = [&](float x, float y, float u, float w) {
        // x right and y down in font pixels from the block's top left.
        const float lx = (x - blockWidth * across) * scale, ly = (blockHeight * down - y) * scale;
        // ly is turned over, because font pixels count downwards while up points upwards. With a
        // block 100 pixels high anchored at its middle, y = 0 lies 50 pixels above the origin.
        const Vector3 p = origin + right * lx + up * ly;
        const float values[FloatsPerSprite] = {p.x, p.y, p.z, u / atlasW, w / atlasH, c.R, c.G, c.B, c.A};
        v.insert(v.end(), values, values + FloatsPerSprite);
    };
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const TextLine& line = lines[n];
        // Shorter lines are lined up by the same share as the anchor: in a block 200 wide, a line
        // of 100 starts at 50 when centred and at 100 when the anchor is on the right.
        float pen = (blockWidth - line.Width) * across;
        const float baseline = font->Ascent(size) + lineHeight * static_cast<float>(n);
        std::size_t i = line.Begin;
        char32_t ch = i < line.End ? NextCodepoint(text.Text, i) : 0;
        // One character is read ahead, because Advance takes a character together with the one
        // after it. i already stands past next, so next is handed on and not decoded again. A code
        // of 0, at the line's end or in the text itself, ends the line.
        while (ch) {
            const char32_t next = i < line.End ? NextCodepoint(text.Text, i) : 0;
            const Font::Glyph& g = font->Bake(ch, Pixels);
            // A glyph without a picture, such as a space, makes no quad but still moves the pen.
            if (g.Size.x > 0.f) {
                const float x0 = pen + g.Offset.x, y0 = baseline + g.Offset.y;
                const float x1 = x0 + g.Size.x, y1 = y0 + g.Size.y;
                const float u0 = g.AtlasPosition.x, v0 = g.AtlasPosition.y;
                const float u1 = u0 + g.Size.x, v1 = v0 + g.Size.y;
                put(x0, y0, u0, v0);
                put(x1, y0, u1, v0);
                put(x1, y1, u1, v1);
                put(x0, y0, u0, v0);
                put(x1, y1, u1, v1);
                put(x0, y1, u0, v1);
            }
            pen += font->Advance(ch, next, size);
            ch = next;
        }
    }
    // The texture is asked for last, so that it holds every glyph baked above.
    DrawSprites(v, Glyphs(*font), view);
}

// Has a Dear ImGui draw list turn the UI into triangles, then draws the list's commands with the
// sprite program. The list is built before any state is set for drawing, because building it may
// load pictures or send a glyph atlas, which changes the bound texture.
void GlRenderer::DrawUi(RenderSystem& scene, int width, int height) {
    const UiSystem* ui = scene.GetWorld().GetSystem<UiSystem>();
    if (!ui) return;
    // The list's own texture is plain white, so untextured rectangles need no font atlas.
    ImDrawListSharedData& shared = *uiShared;
    shared.TexUvWhitePixel = ImVec2(0.5f, 0.5f);
    shared.Font = nullptr;
    shared.FontSize = 13.f;
    shared.CurveTessellationTol = 1.25f;
    shared.SetCircleTessellationMaxError(0.30f);
    // PushClipRectFullScreen below reads this, so it has to follow the current size in each frame.
    shared.ClipRectFullscreen = ImVec4(0.f, 0.f, static_cast<float>(width), static_cast<float>(height));
    // AllowVtxOffset lets the list grow past what 16-bit indices can reach by starting again at a
    // new vertex offset. The draw below honours that offset through glDrawElementsBaseVertex.
    shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    const auto id = [](unsigned texture) { return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(texture)); };

    ImDrawList list(&shared);
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    list.PushTextureID(id(whiteTexture));
    UiDraw::Textures textures;
    textures.Named = [&](const TextureRef& t) -> UiDraw::TextureId {
        const unsigned tex = Texture(t.Name);
        return tex ? id(tex) : nullptr;
    };
    textures.Glyphs = [&](Font& f) -> UiDraw::TextureId { return id(Glyphs(f)); };
    UiDraw::Build(list, *ui, textures);
    if (list.IdxBuffer.Size == 0) return;

    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    spriteProgram.Use();
    // Bottom and top are given as height and 0, so pixel (0, 0) is the upper left corner and y
    // runs down, as the draw list has it.
    Uniform(spriteProgram, "uViewProjection",
            glm::ortho(0.f, static_cast<float>(width), static_cast<float>(height), 0.f, -1.f, 1.f));
    // Stays on for all commands, because plain shapes read the white texture and so keep their own
    // colour.
    Uniform(spriteProgram, "uTextured", 1);
    Uniform(spriteProgram, "uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)), list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)), list.IdxBuffer.Data, GL_STREAM_DRAW);
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.UserCallback || cmd.ElemCount == 0) continue;
        // The clip rectangle is cut to the screen, and a command with nothing left is skipped; a
        // negative width or height would be an error to glScissor.
        const float x0 = std::max(cmd.ClipRect.x, 0.f), y0 = std::max(cmd.ClipRect.y, 0.f);
        const float x1 = std::min(cmd.ClipRect.z, static_cast<float>(width)), y1 = std::min(cmd.ClipRect.w, static_cast<float>(height));
        if (x1 <= x0 || y1 <= y0) continue;
        // glScissor counts from the bottom while the clip rectangle counts from the top: on a
        // screen 1080 high, a lower edge at 300 becomes 780.
        glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(height) - y1), static_cast<int>(x1 - x0),
                  static_cast<int>(y1 - y0));
        const unsigned tex = static_cast<unsigned>(reinterpret_cast<uintptr_t>(cmd.TextureId));
        glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture);
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                                 reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)),
                                 static_cast<GLint>(cmd.VtxOffset));
        ++stats.DrawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// --- output ----------------------------------------------------------------------------------

void GlRenderer::Present(Window& window) {
    // Before the first frame there is no picture to show, so the window is left as it is.
    if (!framebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The blit obeys the scissor box, which would cut the picture in the window.
    glDisable(GL_SCISSOR_TEST);
    // Stretched to the drawable size, so a window that differs from the target still shows the
    // whole picture.
    glBlitFramebuffer(0, 0, targetWidth, targetHeight, 0, 0, window.DrawableWidth(), window.DrawableHeight(),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Puts the offscreen framebuffer back for both reading and drawing, since the lines above had
    // split the two.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    window.Present();
}

// Returns RGBA bytes with the top row first. OpenGL delivers the bottom row first, so the rows are
// swapped in pairs: with 5 rows, 0 and 4 change places, 1 and 3 do, and the middle one stays.
std::vector<uint8_t> GlRenderer::ReadPixels(int& width, int& height) {
    width = targetWidth;
    height = targetHeight;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (!framebuffer || pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows are to follow each other without padding, which the row arithmetic below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;   // the picture is opaque
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = pixels.data() + static_cast<std::size_t>(y) * row;
        uint8_t* bottom = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return pixels;
}

// An empty picture means no frame has been drawn, so the path is not touched. error is written
// only when the result is false.
bool GlRenderer::SaveScreenshot(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = ReadPixels(w, h);
    if (pixels.empty()) {
        error = "nothing has been drawn yet";
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

// Waits until OpenGL has carried out every command given so far.
void GlRenderer::Finish() { glFinish(); }
