#pragma once
#include "platform/Component.h"

class AudioSource;
class GatlingGunControl;

// A mounted machine gun's brain, switched on with its gun (a propeller sledge's by the vehicle AI)
// and stopped for good when its gunner dies; it holds the gun's audio source. How it picks and
// engages targets is not done here.
class GatlingGunAI : public Component {
public:
    Ref<GatlingGunControl> RefGatlingGunControl;
    Ref<AudioSource> GatlingAudioSource;       // the gun's fire, the player's too

    void StopAI();

    static void Describe(TypeInfo<GatlingGunAI>& t);
};
