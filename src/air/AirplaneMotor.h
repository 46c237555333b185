#pragma once
#include "platform/Component.h"

// The flight of one aircraft. The flight model is the air war's; others only read the aircraft's
// heading from its object.
class AirplaneMotor : public Component {
public:
    static void Describe(TypeInfo<AirplaneMotor>& t);
};
