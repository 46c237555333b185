#pragma once
#include <vector>

#include "platform/Component.h"

class TankControl;

// An armour base and the tanks stationed at it. Its side follows its strongpoint; stationing and
// bringing tanks to life are the government subsystem's.
class ArmyTankBarracksControl : public Component {
public:
    int Faction = 0;
    std::vector<Ref<TankControl>> TanksStationed;

    static void Describe(TypeInfo<ArmyTankBarracksControl>& t);
};
