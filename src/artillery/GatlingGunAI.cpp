#include "artillery/GatlingGunAI.h"

#include "artillery/GatlingGunControl.h"
#include "platform/Describe.h"

void GatlingGunAI::StopAI() {
    StopAllRoutines();
    CancelInvoke();
    SetEnabled(false);
}

void GatlingGunAI::Describe(TypeInfo<GatlingGunAI>& t) {
    t.Field("RefGatlingGunControl", &GatlingGunAI::RefGatlingGunControl);
    t.Method("StopAI", &GatlingGunAI::StopAI);
}

REGISTER_COMPONENT(GatlingGunAI);
