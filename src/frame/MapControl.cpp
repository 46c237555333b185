/*
 * Describes and registers the component with its one field.
 */
#include "frame/MapControl.h"

#include "platform/Describe.h"

void MapControl::Describe(TypeInfo<MapControl>& t) { t.Field("MapQuad", &MapControl::MapQuad); }

REGISTER_COMPONENT(MapControl);
