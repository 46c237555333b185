#include "vehicles/SledControl.h"

#include "platform/Describe.h"

void SledControl::Describe(TypeInfo<SledControl>& t) { t.Field("PlayerRiding", &SledControl::PlayerRiding); }

REGISTER_COMPONENT(SledControl);
