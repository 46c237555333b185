/*
 * Passes the global volume and pause on to the audio system of the current world, and enters or
 * removes the listener in its own world's system as it is switched on or off.
 */
#include "platform/AudioListener.h"

#include "platform/AudioSystem.h"
#include "platform/Describe.h"
#include "platform/World.h"

namespace {
// Null without a current world or audio system: the getters then answer volume 1 and not paused,
// and the setters do nothing.
AudioSystem* Current() { return World::Current ? World::Current->GetSystem<AudioSystem>() : nullptr; }
} // namespace

float AudioListener::Volume() {
    const AudioSystem* s = Current();
    return s ? s->Volume() : 1.f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* s = Current()) s->SetVolume(volume);
}

bool AudioListener::Paused() {
    const AudioSystem* s = Current();
    return s && s->Paused();
}

void AudioListener::SetPaused(bool paused) {
    if (AudioSystem* s = Current()) s->SetPaused(paused);
}

void AudioListener::OnEnable() {
    if (auto* s = GetObject().GetWorld().GetSystem<AudioSystem>()) s->Track(*this);
}

void AudioListener::OnDisable() {
    if (auto* s = GetObject().GetWorld().GetSystem<AudioSystem>()) s->Untrack(*this);
}

REGISTER_COMPONENT(AudioListener);
