#include "nation/BuildingControl.h"

#include "nation/CityControl.h"
#include "platform/Describe.h"

void BuildingControl::Describe(TypeInfo<BuildingControl>& t) { t.Field("City", &BuildingControl::City); }

REGISTER_COMPONENT(BuildingControl);
