#pragma once
#include "platform/Component.h"

// The sniper rifle's name plate on the HUD: the side's rifle.
class SniperUI : public Component {
public:
    ObjectRef WhitworthRifleScoped;            // the Finnish side's
    ObjectRef MorganJamesRifleScoped;          // the Soviet side's

    void OnStart() override;

    static void Describe(TypeInfo<SniperUI>& t);
};
