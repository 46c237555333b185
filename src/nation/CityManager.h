#pragma once
#include <vector>

#include "platform/Component.h"

class CityControl;

// The nation layer's cities. From the start year 1969 on, a person who is not a civilian takes one
// of them, drawn at random, as its address.
class CityManager : public Component {
public:
    static CityManager* Instance;

    std::vector<Ref<CityControl>> Cities;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<CityManager>& t);
};
