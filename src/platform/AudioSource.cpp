/*
 * Keeps a source's voices: at most one main voice for its Clip, and one-shots beside it. Play and
 * PlayOneShot only add to the list; the audio system starts the voices on the device, moves their
 * time on and removes them when they end, all in its EndFrame. Code that drops a voice must
 * Release it first, or the device's voice would lose its only handle.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/AudioClip.h"
#include "platform/AudioSystem.h"
#include "platform/Describe.h"
#include "platform/World.h"

// Clearing the handle makes a second call do nothing. It also lets a voice that stays in the list
// be started on the device again later.
void AudioSource::Release(Voice& v) {
    if (!v.Backend) return;
    if (auto* s = GetObject().GetWorld().GetSystem<AudioSystem>(); s && s->Backend()) s->Backend()->Stop(v.Backend);
    v.Backend = 0;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;               // a switched-off source stays silent
    for (Voice& v : voices)
        if (v.Main) Release(v);
    std::erase_if(voices, [](const Voice& v) { return v.Main; });
    // Cleared before the Clip check, so Play on a source without a Clip still ends the old main
    // voice and lifts the pause.
    paused = false;
    if (!Clip) return;
    Voice v;
    v.Sound = AudioClip::Get(Clip.Name);
    if (!v.Sound || v.Sound->Frames() == 0) return;
    v.Main = true;
    v.Looping = Loop;
    voices.push_back(std::move(v));
}

// Voices are added at the end, so those started this frame form the tail of the list. The search
// for a twin walks back from the end and stops at the first older voice.
void AudioSource::PlayOneShot(const ClipRef& clip, float volumeScale) {
    if (!IsActiveAndEnabled() || !clip) return;
    Voice v;
    v.Sound = AudioClip::Get(clip.Name);
    if (!v.Sound || v.Sound->Frames() == 0) return;
    // With no device a second one-shot of a clip in the same frame keeps time with the first and
    // ends with it; nothing tells the two apart, so the first stands for both. A battle's shouts
    // would otherwise pile up in thousands a source.
    if (!system || !system->Backend())
        for (auto it = voices.rbegin(); it != voices.rend() && it->Fresh; ++it)
            if (!it->Main && it->Sound == v.Sound) return;
    v.Scale = std::max(0.f, volumeScale);
    voices.push_back(std::move(v));
}

void AudioSource::Stop() {
    for (Voice& v : voices) Release(v);
    voices.clear();
    paused = false;
}

// Only sets a flag, which EndFrame applies to the clip and the one-shots alike.
void AudioSource::Pause() { paused = true; }
void AudioSource::UnPause() { paused = false; }

// A culled source still counts as playing, since its voices stay in the list.
bool AudioSource::IsPlaying() const { return !voices.empty() && !paused; }

float AudioSource::PlaybackTime() const {
    for (const Voice& v : voices)
        if (v.Main) return v.Time;
    return 0.f;
}

void AudioSource::OnEnable() {
    if (auto* s = GetObject().GetWorld().GetSystem<AudioSystem>()) s->Track(*this);
    if (PlayOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Must come before Untrack: EndFrame no longer visits an untracked source, so nothing would
    // end its voices.
    Stop();
    // EndFrame refreshes this flag for tracked sources only, so it would otherwise stay set while
    // the source is off.
    culled = false;
    if (auto* s = GetObject().GetWorld().GetSystem<AudioSystem>()) s->Untrack(*this);
}

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
    t.Field("Clip", &AudioSource::Clip);
    t.Field("Volume", &AudioSource::Volume);
    t.Field("Pitch", &AudioSource::Pitch);
    t.Field("Loop", &AudioSource::Loop);
    t.Field("PlayOnAwake", &AudioSource::PlayOnAwake);
    t.Field("Positional", &AudioSource::Positional);
    t.Field("MinDistance", &AudioSource::MinDistance);
    t.Field("MaxDistance", &AudioSource::MaxDistance);
    t.Field("Priority", &AudioSource::Priority);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
}

REGISTER_COMPONENT(AudioSource);
