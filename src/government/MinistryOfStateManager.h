#pragma once
#include "platform/Component.h"

// The ministry of state's policies, levels 0 to 10, and their slow effects: every 10 s satellite
// TV, welfare, multinationals and immigration (by the crime level) move the regime's loyalty, and
// the USA and Soviet relations drift. The housing level also sets building prices, multiplied by
// 0.1 × the level. The policy panel is the government subsystem's.
class MinistryOfStateManager : public Component {
public:
    static MinistryOfStateManager* Instance;

    // Every level starts at 0 unless the scene or the save gives it.
    int PublicAssembly = 0, WelfareCheck = 0, DressCode = 0, Immigration = 0, Housing = 0, Cars = 0, Fuel = 0,
        Electricity = 0, Education = 0, Food = 0, Water = 0;
    bool SatTV = false, Multinationals = false, PrivateVehicles = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // One tick of the policies' effects on loyalty and the great powers.
    void PolicyEffects();
    Routine MainTimer();                       // every 10 s

    static void Describe(TypeInfo<MinistryOfStateManager>& t);
};
