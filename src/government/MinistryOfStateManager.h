#pragma once
#include "platform/Component.h"

// The ministry of state's policies, levels 0 to 10. The housing level also sets building prices,
// multiplied by 0.1 × the level. Its timer's effect on the great powers is the rival powers'.
class MinistryOfStateManager : public Component {
public:
    static MinistryOfStateManager* Instance;

    int PublicAssembly = 5, WelfareCheck = 5, DressCode = 5, Immigration = 5, Housing = 5, Cars = 5, Fuel = 5,
        Electricity = 5, Education = 5, Food = 5, Water = 5;
    bool SatTV = false, Multinationals = false, PrivateVehicles = false;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<MinistryOfStateManager>& t);
};
