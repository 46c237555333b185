#pragma once
#include <cstdint>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/World.h"

class AudioClip;
class AudioListener;
class AudioSource;

// A sound device: OpenAL (sdl/AlDevice) in a real run, its loopback device in tests. Voices are the
// device's own numbers; 0 is none.
class AudioBackend {
public:
    struct VoiceSettings {
        float Gain = 1.f;
        float Pitch = 1.f;
        bool Loop = false;
        bool Positional = false;
        Vector3 Position{0.f};           // game space
        float MinDistance = 1.f, MaxDistance = 500.f;
        bool Paused = false;
    };
    virtual ~AudioBackend() = default;
    // Starts a voice offsetSeconds into the clip; 0 when the device has no voice free.
    virtual uint32_t Start(const AudioClip& clip, float offsetSeconds, const VoiceSettings& settings) = 0;
    virtual void Update(uint32_t voice, const VoiceSettings& settings) = 0;
    // Whether the voice still sounds (or is paused), and how far into its clip it is.
    virtual bool Sounding(uint32_t voice, float& seconds) = 0;
    virtual void Stop(uint32_t voice) = 0;
    virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float volume) = 0;
};

// The audio step of the frame, last: moves every sounding source on, culls the surplus, and hands
// the rest to the device when there is one. Headless, the same state moves on the game clock.
class AudioSystem : public EngineSystem {
public:
    static constexpr int MaxAudibleSources = 32;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    void EndFrame(float dt) override;

    float Volume() const { return volume; }
    void SetVolume(float v);
    bool Paused() const { return paused; }
    void SetPaused(bool p) { paused = p; }
    // How loud a source reaches the listener, before the global volume: its volume times the fall
    // with distance.
    float Audibility(const AudioSource& source) const;

    void Track(AudioSource& s);
    void Untrack(AudioSource& s);
    void Track(AudioListener& l);
    void Untrack(AudioListener& l);
    AudioBackend* Backend() const { return backend; }

    // The device of the worlds made from now on; nullptr: none (headless).
    static void SetBackend(AudioBackend* backend);

private:
    void PlaceListener();

    AudioBackend* backend;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    Vector3 listenerPosition{0.f};
    float volume = 1.f;
    bool paused = false;
};
