#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioSystem.h"

// The sound device through OpenAL Soft: one AL source per voice, one buffer per clip. Game space
// is left-handed and OpenAL's right-handed, so z changes sign on the way in. The loopback device
// renders the mix into memory on request instead of to a speaker: tests listen to it.
class AlDevice final : public AudioBackend {
public:
    static std::unique_ptr<AlDevice> OpenDefault(std::string& error);
    static std::unique_ptr<AlDevice> OpenLoopback(int sampleRate, std::string& error);
    ~AlDevice() override;
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    // Loopback only: the next frames of the mix, interleaved left and right.
    std::vector<float> Render(int frames);
    int SampleRate() const { return sampleRate; }

    // A recorded run tells the game how far its voices are on the game clock, as a headless run
    // does, not from the speaker, which runs on the wall clock: otherwise a sound ends on another
    // frame in the replay, and the game goes another way from there.
    void FollowGameClock(bool on) { gameClock = on; }

    uint32_t Start(const AudioClip& clip, float offsetSeconds, const VoiceSettings& settings) override;
    void Update(uint32_t voice, const VoiceSettings& settings) override;
    bool Sounding(uint32_t voice, float& seconds) override;
    void Stop(uint32_t voice) override;
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float volume) override;

private:
    AlDevice() = default;
    bool MakeContext(const int* attributes, std::string& error);
    unsigned Buffer(const AudioClip& clip);
    void Apply(unsigned source, const VoiceSettings& settings);

    void* device = nullptr;              // ALCdevice
    void* context = nullptr;             // ALCcontext
    void* renderSamples = nullptr;       // alcRenderSamplesSOFT, loopback only
    int sampleRate = 0;
    std::unordered_map<uint64_t, unsigned> buffers;     // by AudioClip::Id()
    std::unordered_map<uint32_t, unsigned> voices;      // voice -> AL source
    std::vector<unsigned> idle;                         // AL sources free for reuse
    uint32_t nextVoice = 1;
    struct Clocked {
        float Time = 0, Length = 0, Pitch = 1;
        bool Loop = false;
    };
    bool gameClock = false;
    std::unordered_map<uint32_t, Clocked> clocked;      // voice -> its time on the game clock
};
