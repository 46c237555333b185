#pragma once
#include "platform/Component.h"
#include "platform/Routine.h"

class AirplaneControl;
class Button;
class Text;

// The aircraft panels: the near panel offered at an aircraft of the player's side, and the cockpit
// while he flies, with its flight and load texts (English or Russian), the weapon buttons, the view
// switch and the infrared seeker switch with its lock indicator and warnings. Boarding and leaving
// wrap the manager's seating with the terrain's collider size, the camera view and the on-foot HUD.
// Flying and firing are the aircraft's own.
class AirplaneUI : public Component {
public:
    static AirplaneUI* Instance;

    ObjectRef AirplaneMainUI;
    ObjectRef AirplaneNearUI;
    ObjectRef AirplaneOperateUI;               // the cockpit
    ObjectRef RocketButton;
    Ref<Button> IRMissileButton;               // usable while the seeker holds a lock
    ObjectRef IRSeekerButton;
    ObjectRef SoldiersEnterButton, SoldiersExitButton;
    Ref<Text> NameText, TypeText;
    Ref<Text> DirectionText, ThrottleText, AirspeedText, AltitudeText;
    Ref<Text> HPText, BombAmmoText, RocketAmmoText, MissileAmmoText;
    Ref<Text> IRSeekerText;
    ObjectRef MissileIsLockedText;
    ObjectRef RadarLockWaningText;
    ObjectRef IRMissileFiredWaningText;
    bool IRSeekerOn = false;
    ObjectRef AircraftGivingWarning;
    ObjectRef SA2RadarGivingWarning;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Routine MainTimer();

    void EnterAirplane();
    void ExitAirplane();
    void MachineGunFireButtonDownClick();
    void MachineGunFireButtonUpClick();
    void BombReleaseButtonClick();
    void RocketFireButtonClick();
    void IRMissileFireButtonClick();
    void IRSeekerOnOff();
    void ViewChangeCamera();
    void SoldiersEnterClick();
    void SoldiersExitClick();
    // The aircraft carries no decoys, and its engine and radio have no controls of their own.
    void FlareDropButtonClick();
    void IRFlareDropButtonClick();
    void ChaffDropButtonClick();
    void EngineStartButtonClick();
    void EngineStopButtonClick();
    void RadioOperateButtonClick();
    void MissileLocked();
    void MissileLockLost();
    void UpdateUI();

    static void Describe(TypeInfo<AirplaneUI>& t);

private:
    // The active aircraft while it is still there and not destroyed.
    AirplaneControl* LivePlane() const;
    void SetNames(const AirplaneControl& plane);
};
