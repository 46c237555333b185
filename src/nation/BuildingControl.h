#pragma once
#include "platform/Component.h"

class CityControl;

// A building of the nation layer, as far as its residents see it: the city it stands in. Building,
// housing and its shops are the nation economy's.
class BuildingControl : public Component {
public:
    Ref<CityControl> City;                     // may be none

    static void Describe(TypeInfo<BuildingControl>& t);
};
