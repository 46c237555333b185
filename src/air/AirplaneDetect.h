#pragma once
#include "platform/Component.h"

class AirplaneAI;

// One of an AI pilot's two trigger sensors: while its owner switches it on for a physics step, it
// lists the ground or air targets that enter, by tag and side. Choosing among them is the pilot's.
class AirplaneDetect : public Component {
public:
    Ref<AirplaneAI> RefAirplaneAI;
    bool GroundAttackDetect = false;           // the ground sensor; else the air sensor

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<AirplaneDetect>& t);
};
