/*
 * Turns clicks on the vehicle panels into calls on the active vehicle, the vehicle manager and the
 * squad. Handlers that act on the vehicle look it up anew with LiveTank rather than keep a
 * pointer, so a vehicle lost between two clicks is noticed at the next. EnterTankClick sets the
 * operate panel up for the kind of vehicle, and while that panel is shown OnFrame refreshes hit
 * points and fuel. Visibility is also the state: the sight's toggle and the refresh read it
 * instead of flags. A shot locks the cannon button until the delayed CannonReady frees it.
 */
#include "vehicles/TankUI.h"

#include <cmath>
#include <string>

#include "air/ScudControl.h"
#include "air/ScudManager.h"
#include "frame/CameraMainControl.h"
#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/RectTransform.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "player/SkiUI.h"
#include "squad/SoldierManager.h"
#include "vehicles/Bm13Control.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankManager.h"
#include "vehicles/TankMotor.h"
#include "rivals/RoadNavi.h"

TankUI* TankUI::Instance = nullptr;

namespace {

// Seconds the cannon button stays locked after a shot, by gun and by flame thrower.
constexpr float GunLock = 3.f, FlameLock = 8.f;

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// Rounds to the nearest whole, halves away from zero: 49.5 gives 50, and 0.4 gives 0, so a vehicle
// with a little HP left may read 0.
std::string Rounded(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

bool DrivingTank() { return PlayerMotor::Instance && PlayerMotor::Instance->DrivingTank; }

} // namespace

void TankUI::OnCreate() { Instance = this; }

// Clears the pointer only if it is still this panel's: a newer panel may already have put itself
// there in OnCreate and must not be lost.
void TankUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TankUI::OnFrame() {
    if (Shown(OperateTankUI)) UpdateDisplayHP();
}

// ActiveTank may be a part of the vehicle, so the control is sought on it and upwards. A failed
// lookup also hides the near panel; the text refreshes do their own lookup to leave that panel
// alone.
TankControl* TankUI::LiveTank() {
    TankManager* tanks = TankManager::Instance;
    TankControl* tank = tanks && tanks->ActiveTank ? tanks->ActiveTank->GetComponentInParent<TankControl>() : nullptr;
    if (!tank) Show(NearTankUI, false);
    return tank;
}

// --- entering and leaving ------------------------------------------------------------------------

void TankUI::EnterTankClick() {
    // Looked up before EnterTank, and this same vehicle sets up the rest of the panel, whatever
    // EnterTank does to ActiveTank.
    TankControl* tank = LiveTank();
    if (!tank || !TankManager::Instance) return;
    TankManager::Instance->EnterTank();
    Show(NearTankUI, false);
    Show(OperateTankUI, true);
    UpdateTextDisplay();
    SetText(VehicleWeapon, tank->VehicleWeapon);

    // A rocket rack overrides the type: type 2 gets the cannon and machine-gun buttons, but with a
    // rack it gets the rocket button instead. A vehicle that is neither, say type 5 without a
    // rack, leaves the machine-gun button as it was.
    const bool gunVehicle = tank->Type >= 1 && tank->Type <= 3;
    const bool rack = tank->BM13RocketArtillery;
    if (FireTankCannonButton) Show(ObjectRef(&FireTankCannonButton->GetObject()), gunVehicle && !rack);
    if (FireBM13RocketButton) Show(ObjectRef(&FireBM13RocketButton->GetObject()), rack);
    if (gunVehicle || rack) Show(FireMachineGunButton, gunVehicle && !rack);

    if (GameMainUI* hud = GameMainUI::Instance; hud && Shown(hud->MusketUI)) hud->GunButtonClick();
    if (PlayerMotor::Instance && PlayerMotor::Instance->OnSkiis && SkiUI::Instance) SkiUI::Instance->UseSkis();

    // Has to follow the weapon buttons above, because it overrules them: a launcher of type 1 to 3
    // would otherwise keep its cannon and machine-gun buttons.
    if (tank->ScudMissileLauncher) {
        if (ScudManager* scuds = ScudManager::Instance)
            scuds->ActiveScudControl = Ref<ScudControl>(tank->GetObject().GetComponentInChildren<ScudControl>(true));
        Show(ScudUI, true);
        Show(FireMachineGunButton, false);
        if (FireTankCannonButton) Show(ObjectRef(&FireTankCannonButton->GetObject()), false);
        Show(AimButton, false);
    } else {
        Show(ScudUI, false);
        // Shown again here because a launcher entered earlier may have hidden it.
        Show(AimButton, true);
    }

    // These two are taken from the road driver at once, so the wheel button has nothing left to
    // do; for others that waits for the button.
    if (tank->BMP1 || tank->Ural375Truck) {
        TakeWheelDrive();
        Show(DriveTakeWheelButton, false);
        const int inside = tank->SoldiersSimulated + static_cast<int>(tank->SoldiersPassiveInside.size());
        if (!tank->SoldiersPassiveInside.empty() || tank->SoldiersSimulated > 0) Show(SoldiersExitFromInsideTankButton, true);
        if (inside < tank->MaxSoldiersPassiveInside) Show(SoldiersEnterInsideTankButton, true);
    } else {
        Show(DriveTakeWheelButton, true);
    }
}

void TankUI::ExitTankClick() {
    TankControl* tank = LiveTank();
    // The sight goes first, while the vehicle is still found: closing it sets the cameras back to
    // their normal angle and range. The type limit is that of CannonSightOnOff, which opens it.
    if (tank && tank->Type <= 3 && Shown(TankSight)) SetSight(*tank, false);
    // Without the vehicle he is still set down, so that no wreck keeps him seated.
    if ((tank || DrivingTank()) && TankManager::Instance) TankManager::Instance->ExitTank();
    Show(OperateTankUI, false);
}

void TankUI::TakeWheelDrive() {
    TankControl* tank = LiveTank();
    if (!tank || !tank->RefTankMotor) return;
    TankMotor& motor = *tank->RefTankMotor;
    // Cleared for any vehicle with a motor, but the speed factor is raised to 2 only where there
    // is a road driver to switch off. A factor of 0 stops the vehicle, so that write also releases
    // one that stood at 0.
    motor.UsingRoadNavi = false;
    if (motor.RefRoadNavi) {
        motor.RefRoadNavi->SetEnabled(false);
        motor.SpeedFactorMaster = 2.f;
    }
}

// --- weapons -------------------------------------------------------------------------------------

void TankUI::FireTankGun() {
    // A gun leaves its shot to FireShot and locks the button for 3 s; a flame thrower needs fuel
    // above 0 and locks it for 8 s. With no fuel there is just the message and no lock, so the
    // button can be pressed again at once.
    TankControl* tank = LiveTank();
    if (!tank) return;
    if (!tank->FlameTank) {
        tank->FireShot();
        Invoke("CannonReady", GunLock);
        if (FireTankCannonButton) FireTankCannonButton->Interactable = false;
        return;
    }
    if (tank->FlameFuel > 0.f) {
        tank->FireFlameThrower();
        Invoke("CannonReady", FlameLock);
        if (SoundSources2D::Instance && SoundClips::Instance)
            SoundSources2D::Instance->PlaySound(SoundClips::Instance->Flames, 1.f, 0.9f);
        if (FireTankCannonButton) FireTankCannonButton->Interactable = false;
        return;
    }
    if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("No Fuel left!");
}

// Asks for no vehicle, so the button is freed even if he left the vehicle or lost it during the
// wait.
void TankUI::CannonReady() {
    if (FireTankCannonButton) FireTankCannonButton->Interactable = true;
}

void TankUI::FireBM13Rocket() {
    TankControl* tank = LiveTank();
    if (tank && tank->RefBm13Control) tank->RefBm13Control->RocketFireCycle();
}

// Press and release of the held button come as two calls, and each looks the vehicle up for
// itself.
void TankUI::MGButtonDown() {
    if (TankControl* tank = LiveTank()) tank->MachineGunButtonDownClick();
}

void TankUI::MGButtonUp() {
    if (TankControl* tank = LiveTank()) tank->MachineGunButtonUpClick();
}

// --- the gun sight ---------------------------------------------------------------------------------

void TankUI::SetSight(TankControl& tank, bool on) {
    Show(TankSight, on);
    // Narrowing 60 degrees to 20 enlarges the picture about 3.3 times (tan 30 / tan 10).
    const float fieldOfView = on ? 20.f : 60.f;
    if (tank.RearCamera)
        if (auto* rear = tank.RearCamera->GetComponent<Camera>()) {
            rear->FieldOfView = fieldOfView;
            // The sight draws as far as the binoculars do; without the main camera control the
            // range stays unchanged.
            if (const CameraMainControl* main = CameraMainControl::Instance)
                rear->FarClip = on ? main->BinocularsFarClipPlane : main->FarClipPlane;
        }
    // This camera has to take the same angle, or its picture would no longer match the scale of
    // the rear camera's.
    if (PlayerMotor::Instance && PlayerMotor::Instance->CloudCam) PlayerMotor::Instance->CloudCam->FieldOfView = fieldOfView;
}

void TankUI::CannonSightOnOff() {
    TankControl* tank = LiveTank();
    if (!tank || !TankSight || tank->Type > 3) return;
    SetSight(*tank, !Shown(TankSight));
}

// --- vehicle commands ------------------------------------------------------------------------------

void TankUI::TanksFollowButtonClick() {
    // The five commands ask whether he is driving, not whether the vehicle is found, so this check
    // leaves the near panel alone.
    if (DrivingTank() && TankManager::Instance) TankManager::Instance->TanksNearFollowCommand();
}

void TankUI::TanksStayButtonClick() {
    if (DrivingTank() && TankManager::Instance) TankManager::Instance->TanksStayCommand();
}

void TankUI::TanksStandGroundButtonClick() {
    if (DrivingTank() && TankManager::Instance) TankManager::Instance->TanksStandGroundCommand();
}

void TankUI::TanksChargeButtonClick() {
    if (DrivingTank() && TankManager::Instance) TankManager::Instance->TanksChargeCommand();
}

void TankUI::TanksFormLineClick() {
    if (DrivingTank() && TankManager::Instance) TankManager::Instance->TanksFormLineCommand();
}

void TankUI::SetTankCommandButtonsLow() {
    // Both heights are fixed positions, not shifts, so a repeated call moves nothing further.
    if (TankCommandRectTransform) TankCommandRectTransform->Position = {0.f, -175.f};
}

void TankUI::SetTankCommandButtonsHigh() {
    if (TankCommandRectTransform) TankCommandRectTransform->Position = {0.f, 0.f};
}

// --- soldiers aboard -------------------------------------------------------------------------------

void TankUI::SoldiersEnterVehicleClick() {
    if (!LiveTank()) return;
    if (SoldierManager* squad = SoldierManager::Instance) {
        squad->SoldiersNearFollowCommand();
        squad->SoldiersEnterVehicle();
    }
    Show(SoldiersExitVehicleButton, true);
}

void TankUI::SoldiersExitVehicleClick() {
    if (!LiveTank()) return;
    if (SoldierManager* squad = SoldierManager::Instance) squad->SoldiersExitVehicle();
}

void TankUI::SoldiersEnterInsideClick() {
    if (!LiveTank()) return;
    if (SoldierManager* squad = SoldierManager::Instance) squad->SoldiersEnterInsideTank();
    // The squad's call may have changed the numbers inside, so both buttons are set anew.
    SoldiersInsideButtonUpdate();
}

void TankUI::SoldiersExitFromInsideClick() {
    if (!LiveTank()) return;
    if (SoldierManager* squad = SoldierManager::Instance) squad->SoldiersExitFromInsdeTank();
    SoldiersInsideButtonUpdate();
}

// Sets both buttons either way from the places taken, where simulated soldiers and those really
// seated count alike. With 2 simulated, 3 seated and room for 8, 5 places are taken and both show;
// at 8 the enter button goes, at 0 the exit button.
void TankUI::SoldiersInsideButtonUpdate() {
    const TankControl* tank = LiveTank();
    if (!tank) return;
    const int inside = tank->SoldiersSimulated + static_cast<int>(tank->SoldiersPassiveInside.size());
    Show(SoldiersExitFromInsideTankButton, !tank->SoldiersPassiveInside.empty() || tank->SoldiersSimulated > 0);
    Show(SoldiersEnterInsideTankButton, inside < tank->MaxSoldiersPassiveInside);
}

// --- texts -----------------------------------------------------------------------------------------

void TankUI::UpdateTextDisplay() {
    // Looks the vehicle up without LiveTank, so a refresh hides no panel; if none is found the old
    // texts stay.
    const TankManager* tanks = TankManager::Instance;
    const TankControl* tank = tanks && tanks->ActiveTank ? tanks->ActiveTank->GetComponentInParent<TankControl>() : nullptr;
    if (!tank) return;
    SetText(VehicleName, tank->VehicleName);
    SetText(VehicleType, tank->VehicleType);
    UpdateDisplayHP();
}

void TankUI::UpdateDisplayHP() {
    const TankManager* tanks = TankManager::Instance;
    const TankControl* tank = tanks && tanks->ActiveTank ? tanks->ActiveTank->GetComponentInParent<TankControl>() : nullptr;
    if (!tank) return;
    SetText(HP, "HP : " + Rounded(tank->HP));
    SetText(FuelOil, "Oil : " + Rounded(tank->FuelOil));
}

void TankUI::Describe(TypeInfo<TankUI>& t) {
    using U = TankUI;
    t.Field("TankMainUI", &U::TankMainUI)
        .Field("NearTankUI", &U::NearTankUI)
        .Field("OperateTankUI", &U::OperateTankUI)
        .Field("SoldiersEnterVehicleButton", &U::SoldiersEnterVehicleButton)
        .Field("SoldiersExitVehicleButton", &U::SoldiersExitVehicleButton)
        .Field("FireMachineGunButton", &U::FireMachineGunButton)
        .Field("AimButton", &U::AimButton)
        .Field("FireTankCannonButton", &U::FireTankCannonButton)
        .Field("FireBM13RocketButton", &U::FireBM13RocketButton)
        .Field("TankSight", &U::TankSight)
        .Field("ScudUI", &U::ScudUI)
        .Field("TankCommandUI", &U::TankCommandUI)
        .Field("TankFollowButton", &U::TankFollowButton)
        .Field("TankStayButton", &U::TankStayButton)
        .Field("TankChargeButton", &U::TankChargeButton)
        .Field("TankCommandRectTransform", &U::TankCommandRectTransform)
        .Field("SoldiersExitFromInsideTankButton", &U::SoldiersExitFromInsideTankButton)
        .Field("SoldiersEnterInsideTankButton", &U::SoldiersEnterInsideTankButton)
        .Field("DriveTakeWheelButton", &U::DriveTakeWheelButton)
        .Field("VehicleName", &U::VehicleName)
        .Field("VehicleType", &U::VehicleType)
        .Field("VehicleWeapon", &U::VehicleWeapon)
        .Field("HP", &U::HP)
        .Field("FuelOil", &U::FuelOil);
    // FireTankGun asks for CannonReady by this string through Invoke, so the two spellings must
    // stay the same.
    t.Method("EnterTankClick", &U::EnterTankClick)
        .Method("ExitTankClick", &U::ExitTankClick)
        .Method("TakeWheelDrive", &U::TakeWheelDrive)
        .Method("FireTankGun", &U::FireTankGun)
        .Method("CannonReady", &U::CannonReady)
        .Method("FireBM13Rocket", &U::FireBM13Rocket)
        .Method("MGButtonDown", &U::MGButtonDown)
        .Method("MGButtonUp", &U::MGButtonUp)
        .Method("CannonSightOnOff", &U::CannonSightOnOff)
        .Method("TanksFollowButtonClick", &U::TanksFollowButtonClick)
        .Method("TanksStayButtonClick", &U::TanksStayButtonClick)
        .Method("TanksStandGroundButtonClick", &U::TanksStandGroundButtonClick)
        .Method("TanksChargeButtonClick", &U::TanksChargeButtonClick)
        .Method("TanksFormLineClick", &U::TanksFormLineClick)
        .Method("SoldiersEnterVehicleClick", &U::SoldiersEnterVehicleClick)
        .Method("SoldiersExitVehicleClick", &U::SoldiersExitVehicleClick)
        .Method("SoldiersEnterInsideClick", &U::SoldiersEnterInsideClick)
        .Method("SoldiersExitFromInsideClick", &U::SoldiersExitFromInsideClick)
        .Method("SoldiersInsideButtonUpdate", &U::SoldiersInsideButtonUpdate)
        .Method("SetTankCommandButtonsLow", &U::SetTankCommandButtonsLow)
        .Method("SetTankCommandButtonsHigh", &U::SetTankCommandButtonsHigh)
        .Method("UpdateTextDisplay", &U::UpdateTextDisplay)
        .Method("UpdateDisplayHP", &U::UpdateDisplayHP);
}

REGISTER_COMPONENT(TankUI);
