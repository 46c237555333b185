#pragma once
#include <vector>

#include "platform/Component.h"

class CityControl;
class SoldierMotor;

// The royalists as the people see them: the cities they hold (addresses before 1969) and their
// sleeping soldiers, cleared away like the rebels'. Their strategy is the rival powers' own.
class RoyalistManager : public Component {
public:
    static RoyalistManager* Instance;

    std::vector<Ref<CityControl>> Cities;
    std::vector<Ref<SoldierMotor>> SoldiersDeployedDisabled;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine SleepersTimer();

    static void Describe(TypeInfo<RoyalistManager>& t);
};
