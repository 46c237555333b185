#include "air/AirplaneMotor.h"

#include "platform/Describe.h"

void AirplaneMotor::Describe(TypeInfo<AirplaneMotor>&) {}

REGISTER_COMPONENT(AirplaneMotor);
