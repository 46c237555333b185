#pragma once
#include "platform/Component.h"

// The fort panel's three base order panels, one per kind of base. The strongpoint sensor shows the
// one of the base the player stands at; the orders behind their buttons are the government's.
class BarracksUI : public Component {
public:
    static BarracksUI* Instance;

    ObjectRef TankBarracksUI, ArtilleryBarracksUI, AirbaseBarracksUI;

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<BarracksUI>& t);
};
