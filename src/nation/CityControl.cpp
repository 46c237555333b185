#include "nation/CityControl.h"

#include "platform/Describe.h"

void CityControl::Describe(TypeInfo<CityControl>& t) { t.Field("Name", &CityControl::Name); }

REGISTER_COMPONENT(CityControl);
