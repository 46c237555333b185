/*
 * Publishes the sector number as a named field of the component.
 */
#include "frame/SectorControl.h"

#include "platform/Describe.h"

void SectorControl::Describe(TypeInfo<SectorControl>& t) { t.Field("SectorNr", &SectorControl::SectorNr); }

REGISTER_COMPONENT(SectorControl);
