#include "artillery/GatlingGunAI.h"

#include "artillery/GatlingGunControl.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"

void GatlingGunAI::StopAI() {
    StopAllRoutines();
    CancelInvoke();
    SetEnabled(false);
}

void GatlingGunAI::Describe(TypeInfo<GatlingGunAI>& t) {
    t.Field("RefGatlingGunControl", &GatlingGunAI::RefGatlingGunControl)
        .Field("GatlingAudioSource", &GatlingGunAI::GatlingAudioSource);
    t.Method("StopAI", &GatlingGunAI::StopAI);
}

REGISTER_COMPONENT(GatlingGunAI);
