/*
 * Turns sound files into interleaved 16-bit samples and hands out shared clips by name. Get
 * resolves a name to a path, picks the Ogg or WAV reader by the path's ending and keeps the
 * outcome in two static tables: one by name for the current data folder, one by path across
 * folders. The readers return null with a reason in error, which Get logs with the path. A failed
 * read is kept as a null clip, so the file is not decoded again.
 */
#include "platform/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

#define STB_VORBIS_HEADER_ONLY     // the decoder itself is in libstb
#include <stb_vorbis.h>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace {
// Counts from 1 and is atomic, so clips made on different threads still get different ids.
std::atomic<uint64_t> nextClipId{1};

// Builds the value from little-endian bytes whatever the machine's own order: 44 AC 00 00 in hex
// gives 0xAC44, which is 44100. The top byte is made unsigned before its shift, because a set high
// bit would not fit an int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::shared_ptr<AudioClip> ReadOgg(const std::string& path, std::string& error) {
    int channels = 0, rate = 0;
    short* samples = nullptr;
    // The result counts frames, not single samples, so the copy below multiplies it by the
    // channels: 1000 stereo frames are 2000 samples. It is negative on failure.
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &samples);
    if (frames < 0 || !samples) {
        error = "not a readable Ogg Vorbis file";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->Channels = channels;
    clip->SampleRate = rate;
    clip->Samples.assign(samples, samples + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    // The decoder allocates this buffer with malloc. It is freed before the channel check, so both
    // ways out from here have released it.
    std::free(samples);
    if (channels < 1 || channels > 2) {
        error = "has " + std::to_string(channels) + " channels; a clip has one or two";
        return nullptr;
    }
    return clip;
}
} // namespace

AudioClip::AudioClip() : id(nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::ParseWav(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    int format = 0, channels = 0, rate = 0, bits = 0;
    const uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    // Walks the chunks, each an 8-byte header (name and size) and a body, in whatever order they
    // come. Unknown chunks are stepped over.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const std::size_t size = U32(chunk + 4);
        // A size that runs past the end of the file is cut to what is there: in a 100-byte file, a
        // chunk at 36 that claims 500 bytes gets 100 - 36 - 8 = 56. The loop condition keeps this
        // subtraction from going below zero.
        const std::size_t body = std::min(size, bytes.size() - at - 8);
        // The fields read below end at byte 16 of the body, hence the minimum. The sub-format
        // takes bytes 24 and 25, so it needs 26.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && body >= 16) {
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
            if (format == 0xFFFE && body >= 26) format = U16(chunk + 32);    // extensible: the sub-format
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = body;
        }
        // Chunk bodies are padded to an even length and the size leaves the padding out: a body of
        // 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!format) {
        error = "no fmt chunk";
        return nullptr;
    }
    if (!data) {
        error = "no data chunk";
        return nullptr;
    }
    if (channels < 1 || channels > 2) {
        error = "has " + std::to_string(channels) + " channels; a clip has one or two";
        return nullptr;
    }
    if (rate <= 0) {
        error = "has no sample rate";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->Channels = channels;
    clip->SampleRate = rate;
    if (format == 1 && bits == 16) {
        // An odd last byte is dropped by the division.
        clip->Samples.resize(dataSize / 2);
        for (std::size_t i = 0; i < clip->Samples.size(); ++i) clip->Samples[i] = static_cast<int16_t>(U16(data + 2 * i));
    } else if (format == 1 && bits == 8) {
        clip->Samples.resize(dataSize);
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        for (std::size_t i = 0; i < dataSize; ++i) clip->Samples[i] = static_cast<int16_t>((data[i] - 128) << 8);
    } else if (format == 3 && bits == 32) {
        clip->Samples.resize(dataSize / 4);
        for (std::size_t i = 0; i < clip->Samples.size(); ++i) {
            float f;
            // Copied bytewise because the data need not be aligned for a float.
            std::memcpy(&f, data + 4 * i, 4);
            // Clamped first, since louder values would not fit 16 bits: 1.5 becomes 32767, like
            // 1.0.
            clip->Samples[i] = static_cast<int16_t>(std::clamp(f, -1.f, 1.f) * 32767.f);
        }
    } else {
        error = "is " + std::to_string(bits) + "-bit format " + std::to_string(format) +
                "; clips are 8- or 16-bit PCM or 32-bit float";
        return nullptr;
    }
    // Drops an incomplete last frame, so that the samples always divide evenly among the channels:
    // 7 stereo samples become 6.
    clip->Samples.resize(clip->Samples.size() - clip->Samples.size() % static_cast<std::size_t>(channels));
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Get(std::string_view name) {
    // Each shot asks for its clip: the file is looked for once per data folder and name, and what
    // it gave is kept by name, so a shot makes no path and no key. A missing name is remembered as
    // such (and said each time it is asked for).
    struct NameHash {
        using is_transparent = void;
        // Together with is_transparent and equal_to, this lets the table be searched with a
        // string_view, without building a string.
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Known {
        std::string Path;                              // empty: not there
        std::shared_ptr<const AudioClip> Clip;
        bool Read = false;                             // Clip is what the file gave
    };
    // These tables are shared by all callers and have no lock, so calls must not overlap.
    static std::string dataDir, soundsDir;
    static std::unordered_map<std::string, Known, NameHash, std::equal_to<>> known;   // of this data folder
    // The same name can mean another file in another data folder, so the name table starts afresh.
    // The table by path below stays valid and is kept.
    if (Resources::DataDir() != dataDir) {
        dataDir = Resources::DataDir();
        soundsDir = Resources::Path("sounds");
        known.clear();
    }
    auto entry = known.find(name);
    if (entry == known.end()) entry = known.emplace(std::string(name), Known{Resources::ClipPath(name), nullptr, false}).first;
    Known& k = entry->second;
    // Tests Read and not Clip, because a broken file leaves Clip null and must still count as
    // answered.
    if (k.Read) return k.Clip;
    const std::string& path = k.Path;
    if (path.empty()) {
        Log::Write("sound clip \"", name, "\" not found in ", soundsDir);
        return nullptr;
    }
    // By path: tests switch data folders; a broken file is reported once and stays silent.
    static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> loaded;
    if (auto it = loaded.find(path); it != loaded.end()) {
        k.Clip = it->second;
        k.Read = true;
        return k.Clip;
    }
    std::string error;
    std::shared_ptr<AudioClip> clip;
    // The length check comes first, as the subtraction would wrap round for a shorter path.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0) {
        clip = ReadOgg(path, error);
    } else {
        // A file that cannot be opened yields no bytes, which ParseWav turns down as having no
        // header.
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        clip = ParseWav(bytes, error);
    }
    // The clip is named after the first name that loaded its path, and has to be named here,
    // before it is shared as const.
    if (clip) clip->Name = std::string(name);
    else Log::Write("sound clip ", path, " ", error);
    loaded.emplace(path, clip);
    k.Clip = clip;
    k.Read = true;
    return clip;
}
