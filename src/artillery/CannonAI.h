#pragma once
#include <vector>

#include "platform/Component.h"

class AudioSource;
class CannonControl;

// The crew brain of a field-family gun. Here it carries what the player's own firing needs: the
// audio source the gun fires through, the detector object the distance switch turns off, the smoke
// choice of the rocket launcher, the target the gun lays on and the player's reload. Choosing
// targets and the crew's own fire are not done here.
class CannonAI : public Component {
public:
    Ref<CannonControl> FromCannonControl;
    ObjectRef Detection;                       // the detector object; normally off
    ObjectRef TargetMain;
    std::vector<ObjectRef> Targets;            // people, vehicles, guns and aircraft seen
    Ref<AudioSource> CannonAudioSource;        // plays the firing clips, the player's shots too
    float ReloadMin = 0.f, ReloadMax = 0.f;    // seconds of the player's reload, set at start
    bool UsingSmokeAmmo = false;               // the launcher's salvo is smoke

    void OnStart() override;

    // Sets the player's reload range by the gun's type and the army branch.
    void SetReloadRange();
    Routine PlayerReloadTimer();

    static void Describe(TypeInfo<CannonAI>& t);
};
