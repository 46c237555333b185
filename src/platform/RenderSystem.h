#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ViewFrustum.h"
#include "platform/World.h"

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class TextMesh;
class TrailRenderer;

class RenderSystem;

// Draws a frame of what the render system holds: the OpenGL renderer (sdl/GlRenderer) is one.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void DrawFrame(RenderSystem& scene) = 0;
};

// The rendering step of the frame (after the UI): moves particles and trails on, works out which
// renderers some camera sees, and has the backend draw when there is one. Headless runs have no
// backend and keep all the same state.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    void EndFrame(float dt) override;

    // --- what is drawn, kept up as components are switched on and off --------------------------
    const std::vector<Camera*>& Cameras() const { return cameras; }    // lowest depth first
    const std::vector<MeshRenderer*>& Renderers() const { return renderers; }
    const std::vector<Light*>& Lights() const { return lights; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particles; }
    const std::vector<TrailRenderer*>& Trails() const { return trails; }
    const std::vector<TextMesh*>& Texts() const { return texts; }
    const RenderSettings& Settings() const;      // the scene's, or the defaults
    // Whether a camera of the last rendering step sees the renderer; worked out when first asked
    // after that step, so a frame pays for the renderers whose visibility some rule reads.
    bool Sees(MeshRenderer& r) const;
    std::uint64_t RenderingSteps() const { return steps; }
    World& GetWorld() { return world; }

    void Track(Camera& c);
    void Untrack(Camera& c);
    void Track(MeshRenderer& r);
    void Untrack(MeshRenderer& r);
    void Track(Light& l);
    void Untrack(Light& l);
    void Track(ParticleSystem& p);
    void Untrack(ParticleSystem& p);
    void Track(TrailRenderer& t);
    void Untrack(TrailRenderer& t);
    void Track(TextMesh& t);
    void Untrack(TextMesh& t);

    // --- the program around the worlds ----------------------------------------------------------
    static void SetBackend(RenderBackend* backend);   // nullptr: draw nothing
    static RenderBackend* Backend();
    // Quality levels 0..4 scale the terrain's grass and tree distances and the grass density.
    static float DrawDistanceScale();
    static float DetailDensityScale();

private:
    World& world;
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*> trails;
    std::vector<TextMesh*> texts;
    std::unique_ptr<RenderSettings> defaults;
    std::vector<ViewFrustum> views;      // the cameras of the last rendering step
    std::uint64_t steps = 0;             // rendering steps taken
};
