#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Mesh.h"
#include "platform/RenderSystem.h"
#include "platform/sdl/GlShaders.h"

class Font;
class Terrain;
class Window;
struct ImDrawListSharedData;
struct TerrainMeshChunk;

// Draws what a render system holds with OpenGL 3.3: every camera by depth (sky, opaque meshes in
// instanced batches, terrain with its trees and grass, then particles, trails, 3D text and see-
// through meshes back to front), and the UI over all of it. It draws into a framebuffer of its own
// the size of the screen, which Present copies to the window and screenshots read back.
// Needs the window's OpenGL context current while it lives.
class GlRenderer final : public RenderBackend {
public:
    struct Stats {
        int DrawCalls = 0;
        int Instances = 0;
    };

    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer() override;

    void DrawFrame(RenderSystem& scene) override;
    void Present(Window& window);                    // the last frame, onto the window
    // The last frame's pixels as RGBA, rows from the top.
    std::vector<uint8_t> ReadPixels(int& width, int& height);
    bool SaveScreenshot(const std::string& pngPath, std::string& error);
    const Stats& LastFrame() const { return stats; }
    void Finish();                                   // waits for the GPU (benchmarks)

private:
    struct GpuMesh {
        unsigned Vao = 0, Vertices = 0, Indices = 0;
        int IndexCount = 0;
        Vector3 Min{0.f}, Max{0.f};          // terrain chunks: bounds and levels of detail
        struct Lod {
            std::size_t First = 0;           // in the index buffer
            int Count = 0;
            float Error = 0.f;               // metres from the true heights at most
        };
        std::vector<Lod> Lods;
        uint64_t Version = 0;
        uint64_t LastUsed = 0;
    };
    struct Instance;
    struct Lights;
    struct View;

    GlRenderer();
    bool Init(std::string& error);
    void EnsureTarget(int width, int height);
    struct GrassRun {                    // the blades of one detail layer in one patch of ground
        std::size_t First = 0;
        int Count = 0;
        unsigned Texture = 0;
        Vector3 Min{0.f}, Max{0.f};
    };
    struct TerrainGpu {
        std::vector<GpuMesh> Chunks;
        unsigned Grass = 0;
        std::vector<GrassRun> GrassRuns;
        uint64_t GrassVersion = ~0ull;
        float GrassDensity = -1.f;
        bool GrassStale = true;
        uint64_t LastUsed = 0;
    };
    struct GlyphTexture {
        unsigned Id = 0;
        uint64_t Version = ~0ull;
    };

    GpuMesh* Upload(const Mesh& mesh);
    void UploadChunk(GpuMesh& g, const TerrainMeshChunk& chunk);
    unsigned Texture(const std::string& name);      // 0: none
    unsigned Glyphs(Font& font);                    // the font's atlas, uploaded again when it changed
    void PrepareTerrains(RenderSystem& scene);
    void BuildGrass(Terrain& terrain, TerrainGpu& gpu);
    void ForgetUnused();

    void DrawCamera(RenderSystem& scene, Camera& camera, const Lights& lights);
    void DrawSky(const RenderSystem& scene, const View& view, const Lights& lights);
    void DrawMeshes(std::vector<Instance>& instances, const View& view, const Lights& lights, bool blended);
    void DrawTerrain(Terrain& terrain, TerrainGpu& gpu, const View& view, const Lights& lights);
    void DrawTrees(Terrain& terrain, const View& view, const Lights& lights);
    void DrawGrass(Terrain& terrain, TerrainGpu& gpu, const View& view, const Lights& lights);
    void DrawParticles(ParticleSystem& system, const View& view, const Lights& lights);
    void DrawTrail(TrailRenderer& trail, const View& view);
    void DrawText(TextMesh& text, const View& view);
    void DrawSprites(const std::vector<float>& vertices, unsigned texture, const View& view);
    void DrawUi(RenderSystem& scene, int width, int height);
    void SetLighting(GlProgram& program, const View& view, const Lights& lights);

    GlProgram meshProgram, skyProgram, billboardProgram, spriteProgram, terrainProgram;
    unsigned instanceBuffer = 0, billboardVao = 0, billboardCorners = 0, billboardInstances = 0;
    unsigned spriteVao = 0, spriteBuffer = 0, uiVao = 0, uiVertices = 0, uiIndices = 0, emptyVao = 0;
    unsigned framebuffer = 0, colourBuffer = 0, depthBuffer = 0;
    int targetWidth = 0, targetHeight = 0;
    unsigned whiteTexture = 0;

    std::unordered_map<uint64_t, GpuMesh> meshes;       // by Mesh::Id()
    std::unordered_map<const Terrain*, TerrainGpu> terrains;
    std::unordered_map<std::string, unsigned> textures;
    std::unordered_map<const Font*, GlyphTexture> glyphs;
    std::unique_ptr<ImDrawListSharedData> uiShared;
    uint64_t frameNumber = 0;
    Stats stats;
};
