#pragma once
#include "platform/Component.h"

class AudioSource;

// The battle scene's own sources that belong to no one object: the player's footsteps, which his
// body pitches, fades and swaps for the ski or motorcycle clip.
class SoundManager : public Component {
public:
    static SoundManager* Instance;

    Ref<AudioSource> FootStepsSource;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<SoundManager>& t);
};
