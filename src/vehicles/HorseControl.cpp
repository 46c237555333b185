#include "vehicles/HorseControl.h"

#include "platform/Describe.h"

void HorseControl::Describe(TypeInfo<HorseControl>& t) {
    t.Field("Mounted", &HorseControl::Mounted)
        .Field("PlayerIsRiding", &HorseControl::PlayerIsRiding)
        .Field("Health", &HorseControl::Health)
        .Field("BloodSplatterParticles", &HorseControl::BloodSplatterParticles);
}

REGISTER_COMPONENT(HorseControl);
