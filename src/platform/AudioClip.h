#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A sound in memory: 16-bit samples, one or two channels, decoded from data/sounds/NAME.wav (PCM
// or float) or NAME.ogg. Clips load once per file and are shared; their length is known headless.
class AudioClip {
public:
    std::string Name;
    int Channels = 1;
    int SampleRate = 22050;
    std::vector<int16_t> Samples;        // interleaved

    float Length() const {               // seconds; asked for by every sounding voice every frame
        return SampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(SampleRate) : 0.f;
    }
    int Frames() const { return Channels > 0 ? static_cast<int>(Samples.size()) / Channels : 0; }
    uint64_t Id() const { return id; }   // unique for the process

    // nullptr (and a logged line naming the file and what is wrong) when it cannot be read.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // A WAV file's bytes; nullptr with the reason in error.
    static std::shared_ptr<AudioClip> ParseWav(const std::vector<uint8_t>& bytes, std::string& error);

    AudioClip();

private:
    uint64_t id;
};
