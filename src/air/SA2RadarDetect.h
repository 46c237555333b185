#pragma once
#include "platform/Component.h"

class SA2RadarControl;

// The radar's sensor: it hands its radar each flying enemy aircraft that enters while it is on.
class SA2RadarDetect : public Component {
public:
    Ref<SA2RadarControl> RefSA2RadarControl;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<SA2RadarDetect>& t);
};
