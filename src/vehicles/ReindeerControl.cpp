#include "vehicles/ReindeerControl.h"

#include "platform/Describe.h"

void ReindeerControl::Describe(TypeInfo<ReindeerControl>& t) {
    t.Field("HP", &ReindeerControl::HP).Field("BloodSplatterParticles", &ReindeerControl::BloodSplatterParticles);
}

REGISTER_COMPONENT(ReindeerControl);
