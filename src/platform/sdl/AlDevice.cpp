/*
 * Plays clips by giving every started voice a source, while the sample data goes into a buffer
 * that is filled once and shared by the voices of that clip. OpenDefault and OpenLoopback differ
 * in the device they open, and both go through MakeContext. Start hands out a voice number, Update
 * and Sounding look it up, and Stop puts the source on the idle list for a later Start. With the
 * game clock on, a new voice also gets a time of its own, which Sounding moves on instead of
 * asking OpenAL.
 */
#include "platform/sdl/AlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"
#include "platform/Time.h"

namespace {
ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Ctx(void* c) { return static_cast<ALCcontext*>(c); }
} // namespace

std::unique_ptr<AlDevice> AlDevice::OpenDefault(std::string& error) {
    std::unique_ptr<AlDevice> d(new AlDevice());
    d->device = alcOpenDevice(nullptr);
    if (!d->device) {
        error = "OpenAL found no sound device";
        return nullptr;
    }
    if (!d->MakeContext(nullptr, error)) return nullptr;
    ALCint rate = 0;
    alcGetIntegerv(Dev(d->device), ALC_FREQUENCY, 1, &rate);
    d->sampleRate = rate;
    return d;
}

std::unique_ptr<AlDevice> AlDevice::OpenLoopback(int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    // The loopback calls belong to an extension, so their addresses are asked for at run time.
    // Either may come back null, which the check below covers.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    std::unique_ptr<AlDevice> d(new AlDevice());
    d->renderSamples = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    d->device = open ? open(nullptr) : nullptr;
    if (!d->device || !d->renderSamples) {
        error = "the OpenAL loopback device could not be opened";
        return nullptr;
    }
    // Plain stereo panning, so that left and right can be told apart by level.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    if (!d->MakeContext(attributes, error)) return nullptr;
    d->sampleRate = sampleRate;
    return d;
}

// The distance model belongs to the current context, so the context has to be made current before
// the model is set. On failure the caller drops the object and the destructor cleans up.
bool AlDevice::MakeContext(const int* attributes, std::string& error) {
    context = alcCreateContext(Dev(device), attributes);
    if (!context || !alcMakeContextCurrent(Ctx(context))) {
        error = "OpenAL could not make a context";
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
}

AlDevice::~AlDevice() {
    if (context) {
        alcMakeContextCurrent(Ctx(context));
        // Sources go before buffers, because OpenAL refuses to delete a buffer that is still
        // attached to a source. The context follows them and the device comes last.
        for (const auto& [voice, source] : voices) idle.push_back(source);
        for (unsigned s : idle) {
            alSourceStop(s);
            alDeleteSources(1, &s);
        }
        for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Ctx(context));
    }
    if (device) alcCloseDevice(Dev(device));
}

std::vector<float> AlDevice::Render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.f);
    if (!renderSamples || out.empty()) return out;
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples)(Dev(device), out.data(), frames);
    return out;
}

// The samples are uploaded the first time an id is seen; after that the id alone decides, whatever
// the clip then holds.
unsigned AlDevice::Buffer(const AudioClip& clip) {
    auto it = buffers.find(clip.Id());
    if (it != buffers.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip.Channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.Samples.data(),
                 static_cast<ALsizei>(clip.Samples.size() * sizeof(int16_t)), clip.SampleRate);
    buffers.emplace(clip.Id(), buffer);
    return buffer;
}

void AlDevice::Apply(unsigned source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, s.Gain);
    // OpenAL takes only a pitch above zero, so 0 and negative values become 0.01.
    alSourcef(source, AL_PITCH, std::clamp(s.Pitch, 0.01f, 10.f));
    alSourcei(source, AL_LOOPING, s.Loop ? AL_TRUE : AL_FALSE);
    if (s.Positional) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, s.Position.x, s.Position.y, -s.Position.z);
        // Up to this distance the gain is full, then it falls as reference / distance: with a
        // reference of 2, a voice 8 away plays at 0.25. Past the maximum distance it falls no
        // further.
        alSourcef(source, AL_REFERENCE_DISTANCE, std::max(s.MinDistance, 1e-3f));
        alSourcef(source, AL_MAX_DISTANCE, std::max(s.MaxDistance, s.MinDistance));
        alSourcef(source, AL_ROLLOFF_FACTOR, 1.f);
    } else {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
    }
    // Only a playing source is paused and only a paused one resumed, so a voice that has run out
    // is not started again by an Update.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (s.Paused && state == AL_PLAYING) alSourcePause(source);
    if (!s.Paused && state == AL_PAUSED) alSourcePlay(source);
}

// Returns 0 when no source can be had; real voice numbers start at 1.
uint32_t AlDevice::Start(const AudioClip& clip, float offsetSeconds, const VoiceSettings& settings) {
    ALuint source = 0;
    if (!idle.empty()) {
        source = idle.back();
        idle.pop_back();
    } else {
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;          // the device has no more voices
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(Buffer(clip)));
    Apply(source, settings);
    alSourcef(source, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.f, clip.Length()));
    // OpenAL ignores a pause on a source that is not playing, so it is started first. Apply can
    // then resume it from the paused state.
    if (settings.Paused) {
        alSourcePlay(source);
        alSourcePause(source);
    } else {
        alSourcePlay(source);
    }
    const uint32_t voice = nextVoice++;
    voices.emplace(voice, source);
    if (gameClock) clocked[voice] = {std::clamp(offsetSeconds, 0.f, clip.Length()), clip.Length(), settings.Pitch, settings.Loop};
    return voice;
}

void AlDevice::Update(uint32_t voice, const VoiceSettings& settings) {
    if (auto it = voices.find(voice); it != voices.end()) Apply(it->second, settings);
    if (auto it = clocked.find(voice); it != clocked.end()) it->second.Pitch = settings.Pitch, it->second.Loop = settings.Loop;
}

bool AlDevice::Sounding(uint32_t voice, float& seconds) {
    auto it = voices.find(voice);
    if (it == voices.end()) return false;
    if (auto c = clocked.find(voice); c != clocked.end()) {
        // Asked once a frame while the voice is not paused: it moves on as a headless voice does.
        Clocked& v = c->second;
        // A frame of 0.02 s at pitch 1.5 adds 0.03 s. A looping clip of 2 s that reaches 2.05
        // wraps to 0.05; one that does not loop runs on past its length.
        v.Time += Time::DeltaTime() * std::max(0.f, v.Pitch);
        if (v.Loop && v.Length > 0.f) v.Time = std::fmod(v.Time, v.Length);
        seconds = v.Time;
        return true;
    }
    ALint state = 0;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    alGetSourcef(it->second, AL_SEC_OFFSET, &seconds);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// An unknown or already stopped number returns early, so a source is not put on the idle list
// twice.
void AlDevice::Stop(uint32_t voice) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    alSourceStop(it->second);
    alSourcei(it->second, AL_BUFFER, 0);
    idle.push_back(it->second);
    voices.erase(it);
    clocked.erase(voice);
}

void AlDevice::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up, float volume) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, std::max(0.f, volume));
}
