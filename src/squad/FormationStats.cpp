#include "squad/FormationStats.h"

#include "platform/Describe.h"

void FormationStats::Describe(TypeInfo<FormationStats>& t) { t.Field("Soldiers", &FormationStats::Soldiers); }

REGISTER_COMPONENT(FormationStats);
