/*
 * Publishes the holder of the footsteps source through a static Instance while it exists, and
 * names that source for the scene data.
 */
#include "frame/SoundManager.h"

#include "platform/AudioSource.h"
#include "platform/Describe.h"

SoundManager* SoundManager::Instance = nullptr;

void SoundManager::OnCreate() { Instance = this; }

void SoundManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SoundManager::Describe(TypeInfo<SoundManager>& t) { t.Field("FootStepsSource", &SoundManager::FootStepsSource); }

REGISTER_COMPONENT(SoundManager);
