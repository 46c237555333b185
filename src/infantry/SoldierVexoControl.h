#pragma once
#include "platform/Component.h"

class SoldierAI;

// The sniper hero's name label, shown only to a player of the Finnish side.
class SoldierVexoControl : public Component {
public:
    Ref<SoldierAI> RefSoldierMotor;            // the hero's brain, whatever the name says

    void OnStart() override;

    static void Describe(TypeInfo<SoldierVexoControl>& t);
};
