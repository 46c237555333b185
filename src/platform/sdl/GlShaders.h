#pragma once
#include <string>
#include <unordered_map>

// The renderer's GLSL 3.30 programs. Everything is lit and fogged in the game's world space; only
// the view matrix turns it into OpenGL's right-handed eye space.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links; false with the compiler's words in error.
    bool Build(const char* name, const std::string& vertex, const std::string& fragment, std::string& error);
    void Use() const;
    int Uniform(const char* name);       // -1 when the program has none of that name
    unsigned Id() const { return id; }

private:
    unsigned id = 0;
    std::unordered_map<std::string, int> uniforms;
};

namespace GlShaders {
// Meshes drawn in instances: a model matrix, a colour and a tiling-offset per instance.
std::string MeshVertex();
std::string MeshFragment();
// The sky's gradient on a triangle that covers the screen.
std::string SkyVertex();
std::string SkyFragment();
// Camera-facing quads in instances: particles (centred) and grass (standing on their foot).
std::string BillboardVertex();
std::string BillboardFragment();
// Coloured, textured triangles: trails and 3D text in the world, and the UI's draw lists.
std::string SpriteVertex();
std::string SpriteFragment();
// Terrain: up to four layers blended by the splat weights.
std::string TerrainVertex();
std::string TerrainFragment();
} // namespace GlShaders
