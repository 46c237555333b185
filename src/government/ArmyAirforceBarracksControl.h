#pragma once
#include "platform/Component.h"

// An air base. Its side follows its strongpoint; its aircraft are the government subsystem's.
class ArmyAirforceBarracksControl : public Component {
public:
    int Faction = 0;

    static void Describe(TypeInfo<ArmyAirforceBarracksControl>& t);
};
