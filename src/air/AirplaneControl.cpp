#include "air/AirplaneControl.h"

#include "platform/Describe.h"

void AirplaneControl::Describe(TypeInfo<AirplaneControl>& t) { t.Field("HP", &AirplaneControl::HP); }

REGISTER_COMPONENT(AirplaneControl);
