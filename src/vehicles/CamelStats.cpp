/*
 * Publishes the two load numbers by name and registers the component.
 */
#include "vehicles/CamelStats.h"

#include "platform/Describe.h"

void CamelStats::Describe(TypeInfo<CamelStats>& t) {
    t.Field("LeftResNr", &CamelStats::LeftResNr).Field("RightResNr", &CamelStats::RightResNr);
}

REGISTER_COMPONENT(CamelStats);
