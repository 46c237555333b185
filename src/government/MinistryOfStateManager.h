#pragma once
#include "platform/Component.h"

// The ministry of state's policies, levels 0 to 10, and their slow effects: every 10 s satellite
// TV, welfare, multinationals and immigration (by the crime level) move the regime's loyalty, and
// the USA and Soviet relations drift. The housing level also sets building prices, multiplied by
// 0.1 × the level. The policy panel is the government subsystem's.
class MinistryOfStateManager : public Component {
public:
    static MinistryOfStateManager* Instance;

    int PublicAssembly = 5, WelfareCheck = 5, DressCode = 5, Immigration = 5, Housing = 5, Cars = 5, Fuel = 5,
        Electricity = 5, Education = 5, Food = 5, Water = 5;
    bool SatTV = false, Multinationals = false, PrivateVehicles = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // One tick of the policies' effects on loyalty and the great powers.
    void PolicyEffects();
    Routine MainTimer();                       // every 10 s

    static void Describe(TypeInfo<MinistryOfStateManager>& t);
};
