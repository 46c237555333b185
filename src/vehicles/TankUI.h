#pragma once
#include "platform/Component.h"

class Button;
class RectTransform;
class TankControl;
class Text;

// The two vehicle panels of the battle screen: the near panel offered at a vehicle the player may
// take, and the operate panel while he drives, with its weapon buttons, gun sight, vehicle
// commands, the boarding of soldiers and the vehicle's texts. Entering, leaving and the commands
// are TankManager's, firing is the vehicle's, boarding is the squad's.
class TankUI : public Component {
public:
    static TankUI* Instance;

    ObjectRef TankMainUI;
    ObjectRef NearTankUI;                      // with the enter button
    ObjectRef OperateTankUI;
    ObjectRef SoldiersEnterVehicleButton, SoldiersExitVehicleButton;
    ObjectRef FireMachineGunButton;            // held
    ObjectRef AimButton;
    Ref<Button> FireTankCannonButton;          // not interactive while the gun reloads
    Ref<Button> FireBM13RocketButton;
    ObjectRef TankSight;
    ObjectRef ScudUI;
    ObjectRef TankCommandUI;
    Ref<Button> TankFollowButton, TankStayButton, TankChargeButton;
    Ref<RectTransform> TankCommandRectTransform;
    ObjectRef SoldiersExitFromInsideTankButton, SoldiersEnterInsideTankButton;
    ObjectRef DriveTakeWheelButton;
    Ref<Text> VehicleName, VehicleType, VehicleWeapon;
    Ref<Text> HP, FuelOil;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

    void EnterTankClick();
    void ExitTankClick();
    void TakeWheelDrive();
    void FireTankGun();
    void CannonReady();
    void FireBM13Rocket();
    void MGButtonDown();
    void MGButtonUp();
    void CannonSightOnOff();
    void TanksFollowButtonClick();
    void TanksStayButtonClick();
    void TanksStandGroundButtonClick();
    void TanksChargeButtonClick();
    void TanksFormLineClick();
    void SoldiersEnterVehicleClick();
    void SoldiersExitVehicleClick();
    void SoldiersEnterInsideClick();
    void SoldiersExitFromInsideClick();
    void SoldiersInsideButtonUpdate();
    void SetTankCommandButtonsLow();
    void SetTankCommandButtonsHigh();
    void UpdateTextDisplay();
    void UpdateDisplayHP();

    static void Describe(TypeInfo<TankUI>& t);

private:
    // The active vehicle when it is still there; otherwise none, and the near panel is hidden.
    TankControl* LiveTank();
    void SetSight(TankControl& tank, bool on);
};
