/*
 * Simulates simple particles on the CPU. OnEnable registers the system with the render system, if
 * the world has one, and may start it; Simulate then ages and moves the living particles, removes
 * the dead and emits new ones. Play, Simulate and outside callers all create particles through
 * Emit, which enforces the cap. Colour and size are not stored but worked out from a particle's
 * age when asked for.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Describe.h"
#include "platform/RenderSystem.h"
#include "platform/World.h"

namespace {
uint32_t nextSeed = 0x9e3779b9u;

::Color Mix(const ::Color& a, const ::Color& b, float t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}
} // namespace

float ParticleSystem::NextRandom() {
    // xorshift32: small and the same on every build.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(randomState >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
    // Playing again while already running neither restarts the cycle nor repeats the burst.
    if (playing) return;
    playing = true;
    cycleTime = 0.f;
    emitCarry = 0.f;
    Emit(BurstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { live.clear(); }

void ParticleSystem::Emit(int count) {
    const Transform& t = GetTransform();
    const Vector3 origin = t.Position();
    const Quaternion rotation = t.Rotation();
    const float maxAngle = glm::radians(std::clamp(ShapeAngle, 0.f, 180.f));
    // Particles over the cap are dropped, not put off until there is room; a negative MaxParticles
    // counts as 0.
    for (int i = 0; i < count && static_cast<int>(live.size()) < std::max(0, MaxParticles); ++i) {
        // A direction spread evenly over the cap of the cone around +z.
        const float cosMax = std::cos(maxAngle);
        // Equal steps in z cover equal areas of a sphere, so z is drawn evenly between cosMax and
        // 1. At 180 degrees cosMax is -1 and the whole sphere is covered.
        const float z = 1.f - NextRandom() * (1.f - cosMax);
        const float spin = NextRandom() * 6.2831853f;
        const float ring = std::sqrt(std::max(0.f, 1.f - z * z));
        const Vector3 direction = rotation * Vector3(ring * std::cos(spin), ring * std::sin(spin), z);
        Particle p;
        p.Position = origin + direction * (ShapeRadius * NextRandom());
        p.Velocity = direction * StartSpeed;
        // The floor keeps ColorOf and SizeOf from dividing by zero.
        p.Lifetime = std::max(StartLifetime, 1e-3f);
        live.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    const Vector3 gravity(0.f, -9.81f * GravityModifier, 0.f);
    for (Particle& p : live) {
        p.Age += dt;
        p.Velocity += gravity * dt;
        p.Position += p.Velocity * dt;
    }
    // The dead go before anything is emitted, which frees their room under MaxParticles.
    live.erase(std::remove_if(live.begin(), live.end(), [](const Particle& p) { return p.Age >= p.Lifetime; }),
               live.end());
    if (!playing) return;
    cycleTime += dt;
    // Fractions carry over between steps: at 10 per second and steps of 0.016 s, the seventh step
    // reaches 1.12, emits one particle and keeps 0.12.
    emitCarry += RateOverTime * dt;
    const int due = static_cast<int>(emitCarry);
    emitCarry -= static_cast<float>(due);
    Emit(due);
    if (cycleTime < Duration) return;
    if (!Looping) {
        playing = false;
        return;
    }
    // The overshoot is kept so cycles do not drift. A step longer than several cycles still gives
    // one burst, and a Duration of 0 gives one each step.
    cycleTime = Duration > 0.f ? std::fmod(cycleTime, Duration) : 0.f;
    Emit(BurstCount);
}

::Color ParticleSystem::ColorOf(const Particle& p) const { return Mix(StartColor, EndColor, p.Age / p.Lifetime); }

float ParticleSystem::SizeOf(const Particle& p) const {
    return StartSize * (1.f + (EndSize - 1.f) * (p.Age / p.Lifetime));
}

// The low bit is forced on because xorshift never leaves a state of zero.
void ParticleSystem::OnCreate() { randomState = (nextSeed += 0x6d2b79f5u) | 1u; }

void ParticleSystem::OnEnable() {
    if (auto* s = GetObject().GetWorld().GetSystem<RenderSystem>()) s->Track(*this);
    if (PlayOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Stopping also resets the playing flag, without which Play would return early at the next
    // OnEnable.
    Stop(true);
    if (auto* s = GetObject().GetWorld().GetSystem<RenderSystem>()) s->Untrack(*this);
}

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
    t.Field("PlayOnAwake", &ParticleSystem::PlayOnAwake);
    t.Field("Looping", &ParticleSystem::Looping);
    t.Field("Duration", &ParticleSystem::Duration);
    t.Field("RateOverTime", &ParticleSystem::RateOverTime);
    t.Field("BurstCount", &ParticleSystem::BurstCount);
    t.Field("MaxParticles", &ParticleSystem::MaxParticles);
    t.Field("StartLifetime", &ParticleSystem::StartLifetime);
    t.Field("StartSpeed", &ParticleSystem::StartSpeed);
    t.Field("StartSize", &ParticleSystem::StartSize);
    t.Field("EndSize", &ParticleSystem::EndSize);
    t.Field("StartColor", &ParticleSystem::StartColor);
    t.Field("EndColor", &ParticleSystem::EndColor);
    t.Field("GravityModifier", &ParticleSystem::GravityModifier);
    t.Field("ShapeAngle", &ParticleSystem::ShapeAngle);
    t.Field("ShapeRadius", &ParticleSystem::ShapeRadius);
    t.Field("Texture", &ParticleSystem::Texture);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Clear", &ParticleSystem::Clear);
}

REGISTER_COMPONENT(ParticleSystem);
