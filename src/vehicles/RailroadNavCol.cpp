/*
 * Registers the rail node and exposes its two neighbour links by name.
 */
#include "vehicles/RailroadNavCol.h"

#include "platform/Describe.h"

void RailroadNavCol::Describe(TypeInfo<RailroadNavCol>& t) {
    t.Field("RailNavNE", &RailroadNavCol::RailNavNE).Field("RailNavSW", &RailroadNavCol::RailNavSW);
}

REGISTER_COMPONENT(RailroadNavCol);
