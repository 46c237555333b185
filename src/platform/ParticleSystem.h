#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Resources.h"

// Smoke, sparks, dust and blood: particles born at the object in a cone around its forward axis,
// falling with gravity and fading from StartColor to EndColor over their life. Particles live in
// the world, so they stay behind when the emitter moves. Switching it on plays it (PlayOnAwake);
// switching it off clears it. Particles move in the rendering step on game time, headless too.
class ParticleSystem : public Component {
public:
    bool PlayOnAwake = true;
    bool Looping = true;
    float Duration = 5.f;                // seconds of one cycle
    float RateOverTime = 10.f;           // particles per second while playing
    int BurstCount = 0;                  // particles at the start of each cycle
    int MaxParticles = 1000;
    float StartLifetime = 5.f;           // seconds
    float StartSpeed = 5.f;              // metres per second
    float StartSize = 1.f;               // metres across
    float EndSize = 1.f;                 // size at death as a multiple of the start size
    ::Color StartColor;
    ::Color EndColor{1.f, 1.f, 1.f, 0.f};
    float GravityModifier = 0.f;         // multiple of 9.81 m/s² downwards
    float ShapeAngle = 25.f;             // degrees off the forward axis; 180 sends them every way
    float ShapeRadius = 0.f;             // born this far from the object at most, metres
    TextureRef Texture;                  // none: a soft round spot

    struct Particle {
        Vector3 Position{0.f};
        Vector3 Velocity{0.f};
        float Age = 0.f, Lifetime = 1.f;
    };

    void Play();
    void Stop(bool clear = false);       // no new particles; with clear the living ones go too
    void Clear();
    void Emit(int count);                // that many at once, playing or not
    bool IsPlaying() const { return playing; }
    bool IsAlive() const { return playing || !live.empty(); }
    int ParticleCount() const { return static_cast<int>(live.size()); }
    const std::vector<Particle>& Particles() const { return live; }
    // Colour and size of a particle at its age, as drawn.
    ::Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Simulate(float dt);             // the render system's step

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<ParticleSystem>& t);

private:
    friend class RenderSystem;
    float NextRandom();                  // 0..1, the system's own draws so effects leave the game's alone

    std::vector<Particle> live;
    bool playing = false;
    float cycleTime = 0.f;
    float emitCarry = 0.f;
    uint32_t randomState = 1;
    int systemSlot = -1;
};
