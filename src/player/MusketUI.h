#pragma once
#include "platform/Component.h"

// The rifle's name plate on the HUD: the side's rifle.
class MusketUI : public Component {
public:
    ObjectRef MusketEnfield1853;               // the Finnish side's
    ObjectRef MusketSpringfield1861;           // the Soviet side's

    void OnStart() override;

    static void Describe(TypeInfo<MusketUI>& t);
};
