#pragma once
#include "platform/Component.h"

// An air base. Its side follows its strongpoint; its aircraft are the government subsystem's.
class ArmyAirforceBarracksControl : public Component {
public:
    int Faction = 0;

    // A rebel base (faction 1) joins the rebels' register.
    void OnStart() override;

    static void Describe(TypeInfo<ArmyAirforceBarracksControl>& t);
};
