#include "air/SA7Control.h"

#include "platform/Describe.h"

void SA7Control::Describe(TypeInfo<SA7Control>& t) { t.Field("TargetLocked", &SA7Control::TargetLocked); }

REGISTER_COMPONENT(SA7Control);
