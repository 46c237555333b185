#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"

// A campfire: burns for 180 s (its light lit only when lit at night), warms the player standing by
// it every 3 s, and every 8 s shows its detection trigger for a moment so the people about it are
// warmed and cheered once; then ashes for 10 s, still warm, and gone.
class CampFireControl : public Component {
public:
    ObjectRef SmokeParticles, FireParticles;
    ObjectRef Light;
    ObjectRef BonfireMesh, BonfireAshesMesh;
    ObjectRef Detection;                       // the trigger child with CampFireDetect, hidden between pulses
    bool PlayerNear = false;

    void OnStart() override;

    void StartFire();
    void StopFire();
    void SelfDestruct();
    void CheckPlayerNear();
    void DetectionOff();
    Routine MainTimer();
    Routine DetectTimer();

    static void Describe(TypeInfo<CampFireControl>& t);
};
