#pragma once
#include <string>

#include "platform/Component.h"

// A city of the nation layer, as far as the people see it: its name, which civilians take as their
// address. Its buildings, garrison and economy are the nation economy's.
class CityControl : public Component {
public:
    std::string Name;

    static void Describe(TypeInfo<CityControl>& t);
};
