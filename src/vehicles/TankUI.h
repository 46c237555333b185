#pragma once
#include "platform/Component.h"

class Camera;

// The vehicle panels that the player's sensors and knock-out show and hide, the gun sight, and
// leaving the vehicle. The driving and command buttons' work is the vehicle subsystem's.
class TankUI : public Component {
public:
    static TankUI* Instance;

    ObjectRef NearTankUI;
    ObjectRef TankCommandUI;
    ObjectRef SoldiersEnterVehicleButton;
    ObjectRef TankSight;                       // the gun sight; the HUD asks whether it is shown
    ObjectRef TankDriveUI;                     // the driving panel
    ObjectRef TankCommandButtons;              // moved down to make room for the soldier panel
    Ref<Camera> RearCamera;                    // the view from behind the driven vehicle
    float BinocularsFarClip = 3000.f;          // metres, while looking through the sight
    float NormalFarClip = 1200.f;

    void OnCreate() override;
    void OnDestroy() override;

    void SetTankCommandButtonsHigh();
    void SetTankCommandButtonsLow();
    // Vehicles of type 3 or below have a gun sight.
    void CannonSightOnOff();
    void ExitTankClick();

    static void Describe(TypeInfo<TankUI>& t);

private:
    void SetSight(bool on);
};
