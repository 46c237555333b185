/*
 * Runs the cockpit panel: it boards and leaves the active aircraft, switches between the player's
 * view and the chase camera, passes weapon buttons on to the aircraft and writes the instrument
 * texts. Boarding starts a timer routine that refreshes the texts, and leaving stops it. Most
 * actions fetch the aircraft through LivePlane, so they do nothing once it is destroyed, while
 * leaving and changing the view still work then. The seeker state is kept both here and in the
 * aircraft, and IRSeekerOnOff sets the two together.
 */
#include "air/AirplaneUI.h"

#include <cmath>
#include <string>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "air/AirplaneManager.h"
#include "air/AirplaneMotor.h"
#include "frame/CameraManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/LanguageManager.h"
#include "government/PassportUI.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "squad/SoldierManager.h"
#include "world/TerrainColManager.h"

AirplaneUI* AirplaneUI::Instance = nullptr;

namespace {

constexpr float TextPeriod = 0.1f;
// An AirSpeed of 50 is shown as 360.
constexpr float KmhPerMs = 7.2f;        // the cockpit's speed unit

// Whole numbers, halves to the even one.
std::string Whole(float value) { return std::to_string(static_cast<long>(std::nearbyint(value))); }

// Text references may be left unset; writing to one is then skipped.
void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->Value = value;
}

// Leaving sets OnGroundSizeQ1 whatever size the boxes had before boarding.
void SetColScale(bool inFlight) {
    // Without the manager the boxes keep their size.
    if (TerrainColManager* boxes = TerrainColManager::Instance)
        boxes->SetTerrainColScale(inFlight ? boxes->InFlightSize : boxes->OnGroundSizeQ1);
}

// Null when there is no aircraft, no rear camera object or no Camera component on it, so callers
// must test the result.
Camera* ChaseCamera(const AirplaneControl* plane) {
    return plane && plane->CameraRear ? plane->CameraRear->GetComponent<Camera>() : nullptr;
}

// Enabling the camera and recording it in CameraActive belong together: otherwise readers of
// CameraActive would still get the chase camera.
void MainCameraActive() {
    CameraManager* cameras = CameraManager::Instance;
    if (!cameras || !cameras->CameraMain) return;
    cameras->CameraMain->SetEnabled(true);
    cameras->CameraActive = cameras->CameraMain;
}

Camera* CloudCamera() { return PlayerMotor::Instance ? PlayerMotor::Instance->CloudCam.Get() : nullptr; }

} // namespace

void AirplaneUI::OnCreate() { Instance = this; }

void AirplaneUI::OnStart() {
    // Language 2 is the one UpdateUI writes in Russian. Only the four texts with translated
    // captions need the Cyrillic font, and it is chosen once, so a later change of language does
    // not alter it.
    if (!GameManager::Instance || GameManager::Instance->Language != 2 || !LanguageManager::Instance) return;
    for (const Ref<Text>* text : {&ThrottleText, &AirspeedText, &AltitudeText, &DirectionText})
        if (*text) (*text)->Font = LanguageManager::Instance->RussianCyricllicCourrierNew;
}

void AirplaneUI::OnDestroy() {
    // Clears the pointer only if it is still this panel's, so destroying an old panel after a new
    // one was created leaves the new one reachable.
    if (Instance == this) Instance = nullptr;
}

// Looks the component up from ActiveAirplane on each call and returns null for a destroyed
// aircraft, which is how the weapon buttons and the text refresh go dead after a crash.
AirplaneControl* AirplaneUI::LivePlane() const {
    AirplaneManager* manager = AirplaneManager::Instance;
    AirplaneControl* plane = manager && manager->ActiveAirplane ? manager->ActiveAirplane->GetComponent<AirplaneControl>() : nullptr;
    return plane && !plane->Destroyed ? plane : nullptr;
}

// --- boarding and leaving ------------------------------------------------------------------------

void AirplaneUI::EnterAirplane() {
    // Checked before anything is changed, so a failed boarding leaves the panels, collider boxes
    // and cameras as they were.
    AirplaneControl* plane = LivePlane();
    if (!plane || !AirplaneManager::Instance) return;
    SetColScale(true);
    AirplaneManager::Instance->EnterPlane();
    Show(AirplaneNearUI, false);
    Show(AirplaneOperateUI, true);
    // Restarted rather than started, so that boarding again does not leave two refresh loops
    // running.
    RestartRoutine("MainTimer");
    SetNames(*plane);
    // ... SectorManager has no GenericTerrainFolder yet: boarding switches an inactive one on.
    if (GameMainUI* hud = GameMainUI::Instance) {
        // Puts away the musket and ends a crouch through the HUD's own buttons, each pressed only
        // if that state is on. The crouch button then stays hidden until ExitAirplane shows it
        // again.
        if (Shown(hud->MusketUI)) hud->GunButtonClick();
        if (PlayerMotor::Instance && PlayerMotor::Instance->Crouching) hud->CrouchButtonClick();
        Show(hud->CrouchButton, false);
    }
    // This is a toggle, so it gives the chase view only because the chase camera is off at this
    // point; ExitAirplane switches it off to keep that true for the next boarding.
    ViewChangeCamera();
    // Troops already aboard a helicopter can be let out at once, so the button is offered from the
    // start.
    if (plane->RefAirplaneMotor && plane->RefAirplaneMotor->Helicopter && plane->SoldiersSimulated > 0) Show(SoldiersExitButton, true);
    if (PassportUI::Instace) Show(PassportUI::Instace->PassportCheckUI, false);
}

// Does not ask LivePlane, so leaving a destroyed aircraft still restores the panels, the camera
// and the collider boxes.
void AirplaneUI::ExitAirplane() {
    SetColScale(false);
    if (AirplaneManager::Instance) AirplaneManager::Instance->ExitPlane();
    Show(AirplaneNearUI, true);
    Show(AirplaneOperateUI, false);
    StopRoutine("MainTimer");
    // Out of the aircraft the player sees through his own eyes again, whichever view he flew by.
    if (Camera* chase = ChaseCamera(AirplaneManager::Instance ? AirplaneManager::Instance->ActiveAirplaneControl.Get() : nullptr))
        chase->GetObject().SetActive(false);
    MainCameraActive();
    if (Camera* cloud = CloudCamera()) cloud->FieldOfView = 60.f;
    // IRSeekerOnOff is a toggle, so it is called only while the seeker is on; this brings the
    // rocket button back for the next flight.
    if (IRSeekerOn) IRSeekerOnOff();
    if (GameMainUI* hud = GameMainUI::Instance) Show(hud->CrouchButton, true);
}

void AirplaneUI::SetNames(const AirplaneControl& plane) {
    // Without an AI component the faction is 0, which is looked up in the same rows as any faction
    // other than 1.
    const int faction = plane.RefAirplaneAI ? plane.RefAirplaneAI->Faction : 0;
    const bool helicopter = plane.RefAirplaneMotor && plane.RefAirplaneMotor->Helicopter;
    const char* name = nullptr;
    const char* type = nullptr;
    // One key holds faction and type: faction 1 uses the type as it is, the others add 10, so type
    // 2 is row 12 for them and has no row for faction 1.
    switch (faction == 1 ? plane.AirplaneType : plane.AirplaneType + 10) {
    case 1: name = plane.Jet ? "MIG-23" : "BF-109"; type = plane.Jet ? "Fighter Bomber" : "Light Attack"; break;
    case 3: name = "Ju-88"; type = "Bomber"; break;
    case 12:
        // Several aircraft share this row. The order of the tests decides: helicopter before jet,
        // jet before I15, and the last name is for what remains.
        if (helicopter) name = "Mil Mi-24D Hind", type = "Gunship Transport";
        else if (plane.Jet) name = "MIG-23", type = "Fighter Bomber";
        else if (plane.I15) name = "Polikarpov I-15", type = "Biplane Fighter";
        else name = "Polikarpov I-16", type = "Fighter";
        break;
    case 14: name = "Tupolev SB2"; type = "Bomber"; break;
    default: return;           // no row: the texts stay
    }
    SetText(NameText, name);
    SetText(TypeText, type);
}

// --- the view ------------------------------------------------------------------------------------

void AirplaneUI::ViewChangeCamera() {
    AirplaneManager* manager = AirplaneManager::Instance;
    // Destroyed is not tested here, so the view can still be changed in a wreck.
    AirplaneControl* plane = manager && manager->ActiveAirplane ? manager->ActiveAirplane->GetComponent<AirplaneControl>() : nullptr;
    Camera* chase = ChaseCamera(plane);
    if (!chase) return;
    Camera* cloud = CloudCamera();
    // The chase camera object's active state is the only record of the current view; anything else
    // that switches that object also changes what the next press does.
    if (chase->GetObject().ActiveSelf()) {
        chase->GetObject().SetActive(false);
        MainCameraActive();
        if (cloud) {
            cloud->GetObject().SetActive(true);
            cloud->FieldOfView = 60.f;
        }
        return;
    }
    chase->GetObject().SetActive(true);
    if (CameraManager* cameras = CameraManager::Instance) {
        // The main camera is only disabled as a component, so its object stays active, whereas the
        // chase camera is switched by its whole object.
        if (cameras->CameraMain) cameras->CameraMain->SetEnabled(false);
        cameras->CameraActive = Ref<Camera>(chase);
    }
    // The cloud camera goes with the main view only; the other branch switches it on again with a
    // field of view of 60.
    if (cloud) cloud->GetObject().SetActive(false);
}

// --- weapons -------------------------------------------------------------------------------------------

void AirplaneUI::MachineGunFireButtonDownClick() {
    // Also reached from the space key, through AirplaneMotor::PlayerFlight.
    if (AirplaneControl* plane = LivePlane()) plane->MachineGunFire();
}

void AirplaneUI::MachineGunFireButtonUpClick() {}

void AirplaneUI::BombReleaseButtonClick() {
    if (AirplaneControl* plane = LivePlane()) plane->BombDrop();
}

void AirplaneUI::RocketFireButtonClick() {
    if (AirplaneControl* plane = LivePlane()) plane->RocketFire();
}

void AirplaneUI::IRMissileFireButtonClick() {
    // The lock is not tested here; MissileLocked and MissileLockLost enable and disable the button
    // instead.
    if (AirplaneControl* plane = LivePlane()) plane->MissileFire();
}

// The panel switches even without a live aircraft, so the seeker can be turned off after a crash.
// The missile and rocket buttons take turns: one is shown while the other is hidden.
void AirplaneUI::IRSeekerOnOff() {
    AirplaneControl* plane = LivePlane();
    const ObjectRef missileButton = IRMissileButton ? ObjectRef(&IRMissileButton->GetObject()) : ObjectRef();
    if (!IRSeekerOn) {
        if (plane) plane->IRSeekerOn = true;
        IRSeekerOn = true;
        Show(missileButton, true);
        Show(RocketButton, false);
        return;
    }
    if (plane) {
        plane->IRSeekerOn = false;
        // A lock is dropped with the seeker, so switching it on again does not start out locked.
        plane->IRLockedOnATarget = false;
    }
    IRSeekerOn = false;
    Show(missileButton, false);
    Show(MissileIsLockedText, false);
    Show(RocketButton, true);
}

// Counterpart of MissileLockLost: the button and the lock text change together.
void AirplaneUI::MissileLocked() {
    if (IRMissileButton) IRMissileButton->Interactable = true;
    Show(MissileIsLockedText, true);
}

void AirplaneUI::MissileLockLost() {
    if (IRMissileButton) IRMissileButton->Interactable = false;
    Show(MissileIsLockedText, false);
}

void AirplaneUI::SoldiersEnterClick() {
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersEnterHelicopter();
}

void AirplaneUI::SoldiersExitClick() {
    if (SoldierManager::Instance) SoldierManager::Instance->SoldiersExitHelicopter();
    const AirplaneManager* manager = AirplaneManager::Instance;
    const AirplaneControl* plane = manager ? manager->ActiveAirplaneControl.Get() : nullptr;
    // Read after the soldiers were told to leave. The button stays for another press while either
    // the simulated count or the picked-up list still holds someone.
    if (!plane || (plane->SoldiersSimulated == 0 && plane->SoldiersPickedUp.empty())) Show(SoldiersExitButton, false);
}

void AirplaneUI::FlareDropButtonClick() {}
void AirplaneUI::IRFlareDropButtonClick() {}
void AirplaneUI::ChaffDropButtonClick() {}
void AirplaneUI::EngineStartButtonClick() {}
void AirplaneUI::EngineStopButtonClick() {}
void AirplaneUI::RadioOperateButtonClick() {}

// --- the texts -----------------------------------------------------------------------------------------

Routine AirplaneUI::MainTimer() {
    // Has no end of its own; StopRoutine in ExitAirplane ends it. The first refresh comes before
    // the first wait, so the texts do not show old values on boarding.
    for (;;) {
        UpdateUI();
        co_await Wait(TextPeriod);
    }
}

void AirplaneUI::UpdateUI() {
    AirplaneControl* plane = LivePlane();
    // After a crash the texts keep their last values.
    if (!plane) return;
    const int language = GameManager::Instance ? GameManager::Instance->Language : 1;
    // A language above 2 leaves these four texts untouched, while HP and ammunition below are
    // still written. Without a GameManager the captions are English.
    if (language <= 2) {
        const bool english = language <= 1;
        const AirplaneMotor* motor = plane->RefAirplaneMotor.Get();
        const Transform& t = plane->GetTransform();
        // Shown in percent, so full reverse thrust reads -50. A missing motor shows 0.
        SetText(ThrottleText, (english ? "Throttle: " : "Мотор: ") + Whole(motor ? motor->EngineThrottle * 100.f : 0.f));
        SetText(AirspeedText, (english ? "Speed: " : "Скорость: ") + Whole(motor ? motor->AirSpeed * KmhPerMs : 0.f));
        SetText(AltitudeText, (english ? "Altitude: " : "Высота: ") + Whole(t.Position().y));
        // The heading is rounded without wrapping, so 359.6 reads 360, not 0.
        SetText(DirectionText, (english ? "Course: " : "Направление: ") + Whole(t.EulerAngles().y));
    }
    SetText(HPText, "HP: " + Whole(plane->HP));
    SetText(BombAmmoText, std::to_string(plane->BombAmmo));
    SetText(RocketAmmoText, std::to_string(plane->RocketAmmo));
    SetText(MissileAmmoText, std::to_string(plane->MissileAmmo));
}

void AirplaneUI::Describe(TypeInfo<AirplaneUI>& t) {
    using U = AirplaneUI;
    t.Field("AirplaneMainUI", &U::AirplaneMainUI)
        .Field("AirplaneNearUI", &U::AirplaneNearUI)
        .Field("AirplaneOperateUI", &U::AirplaneOperateUI)
        .Field("RocketButton", &U::RocketButton)
        .Field("IRMissileButton", &U::IRMissileButton)
        .Field("IRSeekerButton", &U::IRSeekerButton)
        .Field("SoldiersEnterButton", &U::SoldiersEnterButton)
        .Field("SoldiersExitButton", &U::SoldiersExitButton)
        .Field("NameText", &U::NameText)
        .Field("TypeText", &U::TypeText)
        .Field("DirectionText", &U::DirectionText)
        .Field("ThrottleText", &U::ThrottleText)
        .Field("AirspeedText", &U::AirspeedText)
        .Field("AltitudeText", &U::AltitudeText)
        .Field("HPText", &U::HPText)
        .Field("BombAmmoText", &U::BombAmmoText)
        .Field("RocketAmmoText", &U::RocketAmmoText)
        .Field("MissileAmmoText", &U::MissileAmmoText)
        .Field("IRSeekerText", &U::IRSeekerText)
        .Field("MissileIsLockedText", &U::MissileIsLockedText)
        .Field("RadarLockWaningText", &U::RadarLockWaningText)
        .Field("IRMissileFiredWaningText", &U::IRMissileFiredWaningText)
        .Field("IRSeekerOn", &U::IRSeekerOn)
        .Field("AircraftGivingWarning", &U::AircraftGivingWarning)
        .Field("SA2RadarGivingWarning", &U::SA2RadarGivingWarning);
    // LivePlane and SetNames are left out, being called directly from the code above.
    t.Method("EnterAirplane", &U::EnterAirplane)
        .Method("ExitAirplane", &U::ExitAirplane)
        .Method("MachineGunFireButtonDownClick", &U::MachineGunFireButtonDownClick)
        .Method("MachineGunFireButtonUpClick", &U::MachineGunFireButtonUpClick)
        .Method("BombReleaseButtonClick", &U::BombReleaseButtonClick)
        .Method("RocketFireButtonClick", &U::RocketFireButtonClick)
        .Method("IRMissileFireButtonClick", &U::IRMissileFireButtonClick)
        .Method("IRSeekerOnOff", &U::IRSeekerOnOff)
        .Method("ViewChangeCamera", &U::ViewChangeCamera)
        .Method("SoldiersEnterClick", &U::SoldiersEnterClick)
        .Method("SoldiersExitClick", &U::SoldiersExitClick)
        .Method("FlareDropButtonClick", &U::FlareDropButtonClick)
        .Method("IRFlareDropButtonClick", &U::IRFlareDropButtonClick)
        .Method("ChaffDropButtonClick", &U::ChaffDropButtonClick)
        .Method("EngineStartButtonClick", &U::EngineStartButtonClick)
        .Method("EngineStopButtonClick", &U::EngineStopButtonClick)
        .Method("RadioOperateButtonClick", &U::RadioOperateButtonClick)
        .Method("MissileLocked", &U::MissileLocked)
        .Method("MissileLockLost", &U::MissileLockLost)
        .Method("UpdateUI", &U::UpdateUI);
    // The name must match the string given to RestartRoutine and StopRoutine, or the refresh would
    // not start or stop.
    t.Routine("MainTimer", &U::MainTimer);
}

REGISTER_COMPONENT(AirplaneUI);
