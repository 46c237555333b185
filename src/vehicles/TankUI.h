#pragma once
#include "platform/Component.h"

// The vehicle panels that the player's sensors and knock-out show and hide. The panels' own
// buttons are the vehicle subsystem's.
class TankUI : public Component {
public:
    static TankUI* Instance;

    ObjectRef NearTankUI;
    ObjectRef TankCommandUI;
    ObjectRef SoldiersEnterVehicleButton;
    ObjectRef TankSight;                       // the gun sight; the HUD asks whether it is shown

    void OnCreate() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<TankUI>& t);
};
