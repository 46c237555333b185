#pragma once
#include "platform/Component.h"

// An artillery base. Its side follows its strongpoint; stationing its guns is the government
// subsystem's.
class ArmyArtilleryBarracksControl : public Component {
public:
    int Faction = 0;

    // A rebel base (faction 1) joins the rebels' register.
    void OnStart() override;

    static void Describe(TypeInfo<ArmyArtilleryBarracksControl>& t);
};
