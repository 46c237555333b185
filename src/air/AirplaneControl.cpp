#include "air/AirplaneControl.h"

#include "platform/Describe.h"

void AirplaneControl::Describe(TypeInfo<AirplaneControl>& t) {
    t.Field("HP", &AirplaneControl::HP).Field("DmgByplayer", &AirplaneControl::DmgByplayer);
}

REGISTER_COMPONENT(AirplaneControl);
