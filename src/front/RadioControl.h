#pragma once
#include "platform/Component.h"

class AudioSource;

// A field radio set. Every 2 s it looks for the player on foot within 4 m: near, it offers him its
// panel and starts its noise; gone 4 m or more, it takes the radio's panels away again.
class RadioControl : public Component {
public:
    bool PlayerNear = false;
    ObjectRef Stronghold;                      // the stronghold the set belongs to
    float Voltage = 4.5f;                      // shown on the panel
    Ref<AudioSource> RadioAudioSource1;        // the set's noise

    void OnStart() override;
    void OnEnable() override;

    Routine MainTimer();
    void CheckPlayerNear();
    void AudioUpdate();

    static void Describe(TypeInfo<RadioControl>& t);
};
