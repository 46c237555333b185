#pragma once
#include <vector>

#include "platform/Component.h"

// A garrison barracks and the soldier bodies stationed at it. Drafting and garrisoning are the
// government subsystem's.
class ArmyBarracksControl : public Component {
public:
    std::vector<ObjectRef> SoldierStationed;   // a dying soldier leaves it

    static void Describe(TypeInfo<ArmyBarracksControl>& t);
};
