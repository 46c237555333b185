#pragma once
#include "platform/Component.h"

class AirplaneControl;

// A launched guided missile's target. Its flight and blast are the air war's.
class GuidedMissileControl : public Component {
public:
    Ref<AirplaneControl> TargetMainAirplaneControl;

    static void Describe(TypeInfo<GuidedMissileControl>& t);
};
