#include "player/SaberToolControl.h"

#include "platform/Describe.h"

void SaberToolControl::Describe(TypeInfo<SaberToolControl>& t) { t.Field("StrikingForce", &SaberToolControl::StrikingForce); }

REGISTER_COMPONENT(SaberToolControl);
