#pragma once
#include <vector>

#include "platform/Component.h"

class TankControl;

// An armour base and the tanks stationed at it. Its side follows its strongpoint; stationing and
// bringing tanks to life are the government subsystem's.
class ArmyTankBarracksControl : public Component {
public:
    int Faction = 0;
    int TanksSimulated = 0;                    // tanks waiting to be placed
    std::vector<Ref<TankControl>> TanksStationed;

    // A rebel base (faction 1) joins the rebels' register.
    void OnStart() override;

    static void Describe(TypeInfo<ArmyTankBarracksControl>& t);
};
