#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

// The rocket rack of a rocket-launcher truck: the rockets shown on the ramp, one launch per cycle
// from the last loaded backward, and the reload of one rocket a second once the ramp is empty or
// a salvo has ended. When the salvo fires is the vehicle's (TankControl.BM13RocketsFire); the
// rocket's flight is the artillery's.
class Bm13Control : public Component {
public:
    std::vector<ObjectRef> Rockets;            // the ramp's rockets, fired from the last entry backward
    bool BM21 = false;                         // the 40-rocket rack; otherwise 16
    int RocketsOnRamp = 16;
    bool Reloading = false;
    bool Firing = false;
    TemplateRef RocketPrefab;
    ObjectRef Rocket;

    void OnStart() override;

    void RocketFireCycle();
    void LaunchRocket();
    void ReloadRockets();
    void ReloadRocket();
    Routine ReloadTimer();

    int Capacity() const { return BM21 ? 40 : 16; }

    static void Describe(TypeInfo<Bm13Control>& t);
};
