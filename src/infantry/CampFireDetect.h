#pragma once
#include "platform/Component.h"

// A campfire's detection trigger: a person entering it is warmed through; one standing at ease
// (state 0) may turn to the fire, and a downhearted one is cheered. Anything else is ignored.
class CampFireDetect : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeInfo<CampFireDetect>& t);
};
