/*
 * Runs the sound of one world. Sources and listeners enter themselves through Track; then each
 * EndFrame places the listener, moves the voices' time on, drops those that ended, culls sources
 * over the limit and last brings the device up to date. The order matters: culling must count only
 * what still plays, and the device step reads the culled flags. Without a backend the same steps
 * run on the game clock and stop before the device.
 */
#include "platform/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/SlotList.h"

namespace {
AudioBackend* nextBackend = nullptr;

// The registration is a side effect of initialising this constant; the comma expression then
// yields true.
const bool registered = (RegisterSystem(400, [](World& w) -> std::unique_ptr<EngineSystem> {
                             return std::make_unique<AudioSystem>(w);
                         }),
                         true);

} // namespace

AudioSystem::AudioSystem(World&) : backend(nextBackend) { (void)registered; }

// Reads the voices of sources still tracked, so those sources must outlive the system or be
// untracked first.
AudioSystem::~AudioSystem() {
    if (!backend) return;
    for (AudioSource* s : sources)
        for (AudioSource::Voice& v : s->voices)
            if (v.Backend) backend->Stop(v.Backend);
}

// Read when a system is constructed, so it affects worlds whose audio system is made later and not
// one that already runs.
void AudioSystem::SetBackend(AudioBackend* b) { nextBackend = b; }

void AudioSystem::SetVolume(float v) {
    // Written as a negated range check so that NaN, which fails every comparison, is logged too.
    // It then becomes 1, as clamp would let it through.
    if (!(v >= 0.f && v <= 1.f)) Log::Write("audio volume ", v, " is outside 0..1; clamped");
    volume = std::isnan(v) ? 1.f : std::clamp(v, 0.f, 1.f);
}

void AudioSystem::Track(AudioSource& s) {
    SlotListInsert(sources, s, s.systemSlot);
    s.system = this;
}
void AudioSystem::Untrack(AudioSource& s) { SlotListErase(sources, s, s.systemSlot, &AudioSource::systemSlot); }
void AudioSystem::Track(AudioListener& l) { SlotListInsert(listeners, l, l.systemSlot); }
void AudioSystem::Untrack(AudioListener& l) { SlotListErase(listeners, l, l.systemSlot, &AudioListener::systemSlot); }

// The loudness used to rank sources for culling; one-shot scales are left out. With Volume 0.8 and
// MinDistance 2, a source 8 metres away gets 0.8 * 2 / 8 = 0.2.
float AudioSystem::Audibility(const AudioSource& s) const {
    float gain = std::max(0.f, s.Volume);
    if (!s.Positional) return gain;
    // Keeps the division below from meeting zero. MaxDistance is raised to at least this value
    // because clamp needs its bounds in order.
    const float nearest = std::max(s.MinDistance, 1e-3f);
    const float distance = std::clamp(glm::distance(s.GetTransform().Position(), listenerPosition), nearest,
                                      std::max(s.MaxDistance, nearest));
    return gain * nearest / distance;
}

void AudioSystem::PlaceListener() {
    const Transform* ear = nullptr;
    // The first listener in the list is the one that hears; the main camera comes next, then the
    // world's origin facing +Z.
    for (AudioListener* l : listeners) {
        ear = &l->GetTransform();
        break;
    }
    if (!ear)
        if (Camera* c = Camera::Main()) ear = &c->GetTransform();
    listenerPosition = ear ? ear->Position() : Vector3(0.f);
    if (backend)
        backend->SetListener(listenerPosition, ear ? ear->Forward() : Vector3(0, 0, 1), ear ? ear->Up() : Vector3(0, 1, 0),
                             paused ? 0.f : volume);
}

void AudioSystem::EndFrame(float dt) {
    PlaceListener();

    // Time moves on: from the device where it plays the voice, else on the game clock.
    for (AudioSource* s : sources) {
        const bool frozen = paused || s->paused;
        for (AudioSource::Voice& v : s->voices) {
            // Read anew each frame, so changing Loop acts on a clip that already plays. One-shots
            // never loop.
            v.Looping = v.Main && s->Loop;
            // This frame's dt began before the voice did, so its time starts with the next frame.
            // The mark is cleared even while paused.
            if (v.Fresh) {
                v.Fresh = false;
                continue;
            }
            if (frozen) continue;
            const float length = v.Sound->Length();
            float at = 0.f;
            if (v.Backend && backend) {
                if (backend->Sounding(v.Backend, at)) v.Time = at;
                else v.Time = length;                                 // it ran out
                if (v.Looping) continue;
            } else {
                v.Time += dt * std::max(0.f, s->Pitch);
                // Wraps and keeps the remainder: in a 2-second clip, 1.9 plus a step of 0.2 gives
                // 0.1.
                if (v.Looping && length > 0.f) v.Time = std::fmod(v.Time, length);
            }
        }
        // Uses the same test as the erase below, because erasing a voice does not stop it on the
        // device.
        for (AudioSource::Voice& v : s->voices)
            if (!v.Looping && v.Time >= v.Sound->Length()) s->Release(v);
        std::erase_if(s->voices, [](const AudioSource::Voice& v) { return !v.Looping && v.Time >= v.Sound->Length(); });
    }

    // Too many at once: the least important, then the quietest, are culled.
    int sounding = 0;
    // Counts sources, not voices; paused ones do not take a place.
    for (AudioSource* s : sources) {
        s->culled = false;
        sounding += s->IsPlaying();
    }
    if (sounding > MaxAudibleSources) {
        std::vector<std::pair<float, AudioSource*>> ranked;
        for (AudioSource* s : sources)
            if (s->IsPlaying()) ranked.emplace_back(Audibility(*s), s);
        // Best first: the lower Priority number, then the louder. Priorities 0, 128 and 128 with
        // loudness 0.1, 0.5 and 0.9 rank as 0.1, 0.9, 0.5, so the 0.5 goes first. The stable sort
        // keeps equals in list order, so they do not swap places by chance.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            if (a.second->Priority != b.second->Priority) return a.second->Priority < b.second->Priority;
            return a.first > b.first;
        });
        for (std::size_t i = MaxAudibleSources; i < ranked.size(); ++i) ranked[i].second->culled = true;
    }

    if (!backend) return;
    for (AudioSource* s : sources) {
        AudioBackend::VoiceSettings settings;
        settings.Pitch = std::max(0.f, s->Pitch);
        settings.Positional = s->Positional;
        settings.Position = s->GetTransform().Position();
        settings.MinDistance = s->MinDistance;
        settings.MaxDistance = s->MaxDistance;
        settings.Paused = paused || s->paused;
        for (AudioSource::Voice& v : s->voices) {
            // A culled voice gives up its device voice but stays in the list, where the game clock
            // carries its time on. Once there is room again, Start gets that time and takes it up
            // from there.
            if (s->culled) {
                s->Release(v);
                continue;
            }
            // Distance is not worked into the gain; the position and both distances go to the
            // device beside it.
            settings.Gain = std::max(0.f, s->Volume) * v.Scale;
            settings.Loop = v.Looping;
            // If Start gives 0, the voice runs on the game clock and is tried again next frame.
            if (v.Backend) backend->Update(v.Backend, settings);
            else v.Backend = backend->Start(*v.Sound, v.Time, settings);
        }
    }
}
