/*
 * Plays non-positional one-shot sounds through a small set of sources. PlaySound looks for an idle
 * source and gives up when there is none, while PlayBugleSound silences its single source first;
 * both then go through PlayOnce.
 */
#include "frame/SoundSources2D.h"

#include "platform/AudioSource.h"
#include "platform/Describe.h"

SoundSources2D* SoundSources2D::Instance = nullptr;

namespace {
// Volume and pitch are properties of the source and stay set after the sound, so both callers make
// sure that nothing is still running on it.
void PlayOnce(AudioSource& source, const ClipRef& clip, float volume, float pitch) {
    source.Volume = volume;
    source.Pitch = pitch;
    source.PlayOneShot(clip);
}
} // namespace

void SoundSources2D::OnCreate() { Instance = this; }

void SoundSources2D::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SoundSources2D::PlaySound(const ClipRef& clip, float volume, float pitch) {
    for (const Ref<AudioSource>* source : {&Source1, &Source2, &Source3}) {
        // An unwired source is passed over like a busy one.
        if (!*source || (*source)->IsPlaying()) continue;
        PlayOnce(**source, clip, volume, pitch);
        return;
    }
    // Every source is busy: the sound is dropped rather than cutting one off.
}

void SoundSources2D::PlayBugleSound(const ClipRef& clip, float volume, float pitch) {
    if (!BugleCallSource) return;
    BugleCallSource->Stop();
    PlayOnce(*BugleCallSource, clip, volume, pitch);
}

void SoundSources2D::Describe(TypeInfo<SoundSources2D>& t) {
    t.Field("Source1", &SoundSources2D::Source1)
        .Field("Source2", &SoundSources2D::Source2)
        .Field("Source3", &SoundSources2D::Source3)
        .Field("BugleCallSource", &SoundSources2D::BugleCallSource)
        .Field("WindSource", &SoundSources2D::WindSource);
}

REGISTER_COMPONENT(SoundSources2D);
