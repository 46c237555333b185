#pragma once
#include "platform/Component.h"

class AudioSource;
class CannonAI;

// The four-shell clip of a 40 mm anti-aircraft gun, shown on the gun: each shot the player fires
// hides a shell, and the last one (or a shot while the clip refills) brings a full clip 0.5 s
// later with the reload sound. It only shows: the gun fires whatever the clip holds. It also
// clears the crew's target list every minute, for their sensor to fill afresh.
class Bofors40mmControl : public Component {
public:
    Ref<CannonAI> RefCannonAI;
    ObjectRef Ammo1, Ammo2, Ammo3;             // the visible shells
    int Ammo = 4;                              // shells left in the clip
    Ref<AudioSource> Bofors40mmReloadSource;

    void OnStart() override;

    void AmmoCycle();
    void AmmoReloaded();
    Routine ResetTargetsTimer();

    static void Describe(TypeInfo<Bofors40mmControl>& t);
};
