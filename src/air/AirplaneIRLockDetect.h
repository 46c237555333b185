#pragma once
#include "platform/Component.h"

class AirplaneControl;
class SA7Control;

// The cone of an infrared seeker: every aircraft that enters it while it is on, friend or foe,
// flying or parked, is reported to the seeker's owner, the last one winning. The lock itself and
// the timing of the cone are the owner's.
class AirplaneIRLockDetect : public Component {
public:
    Ref<AirplaneControl> RefAirplaneControl;   // the aircraft whose seeker this is
    Ref<SA7Control> RefSA7Control;             // the shoulder launcher whose seeker this is
    bool SA7 = false;                          // on the shoulder launcher

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<AirplaneIRLockDetect>& t);
};
