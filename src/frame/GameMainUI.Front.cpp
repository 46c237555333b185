// The HUD's map view, the headquarters' order sheet and report, and the fort panel with its orders.
#include "frame/CameraMainControl.h"
#include "frame/CameraManager.h"
#include "frame/GameMainUI.h"
#include "frame/JoystickManager.h"
#include "frame/MapLegendUI.h"
#include "frame/MapManager.h"
#include "front/OrdersManager.h"
#include "front/RadioManager.h"
#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "vehicles/TankUI.h"

namespace {

constexpr float MapHeight = 200.f;             // metres above the ground the map camera looks down from

// Does nothing when there is no joystick manager, so the map works without the sticks.
void ShowSticks(bool shown) {
    if (const JoystickManager* sticks = JoystickManager::Instance) {
        Show(sticks->JoystickLeft, shown);
        Show(sticks->JoystickRight, shown);
    }
}

// Switches the camera's whole object, where EnableCamera below touches just the camera component
// and leaves its object active. The map camera is handled this way, the player's view cameras the
// other way.
void ShowCamera(const Ref<Camera>& camera, bool shown) {
    if (camera) camera->GetObject().SetActive(shown);
}

void EnableCamera(const Ref<Camera>& camera, bool on) {
    if (camera) camera->SetEnabled(on);
}

// Lowering the rifle's sights or the binoculars before the map covers the view.
void LowerSights(PlayerMotor& motor) {
    // Without PlayerTools the tool code counts as 0, so the next test returns and no camera is
    // touched.
    const int tool = PlayerTools::Instance ? PlayerTools::Instance->ActiveTool : 0;
    if (tool != 4 && tool != 5) return;
    if (Camera* eye = motor.Head ? motor.Head->GetComponentInChildren<Camera>(true) : nullptr) eye->FieldOfView = 60.f;
    // The cloud camera goes back to 60 along with the eye and is then switched off. MapButtonClick
    // switches it on again when the map closes.
    if (motor.CloudCam) {
        motor.CloudCam->FieldOfView = 60.f;
        motor.CloudCam->GetObject().SetActive(false);
    }
    const CameraManager* cameras = CameraManager::Instance;
    // The far clip distance is restored from CameraMainControl, so both that control and the main
    // camera must exist. If either is missing, the distance stays as it is.
    if (CameraMainControl::Instance && cameras && cameras->CameraMain)
        cameras->CameraMain->FarClip = CameraMainControl::Instance->FarClipPlane;
    // The same pair of flags that RevolverButtonUp sets when an aim ends.
    motor.Aiming = false;
    motor.AimCorrecting = true;
}

// An order of the fort panel goes to the stronghold he entered last, if any.
void OrderActiveStronghold(void (StrongpointControl::*order)()) {
    // Every link from the registry to the component may be missing, and then the order is dropped
    // silently. The order comes in as a pointer to member, so the three fort buttons share this
    // one lookup.
    const StrongholdManager* registry = StrongholdManager::Instance;
    const Object* stronghold = registry ? registry->ActiveStronghold.Get() : nullptr;
    StrongpointControl* point = stronghold ? stronghold->GetComponent<StrongpointControl>() : nullptr;
    if (point) (point->*order)();
}

} // namespace

// One button opens and closes the map, and the visibility of MapUI is the only state that decides
// which. Opening saves the tool menu's state in toolMenuBeforeMap and closing reads it back, so
// the two halves must stay paired.
void GameMainUI::MapButtonClick() {
    const CameraManager* cameras = CameraManager::Instance;
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!Shown(MapUI)) {
        if (motor && motor->DrivingTank && TankUI::Instance && Shown(TankUI::Instance->TankSight))
            TankUI::Instance->CannonSightOnOff();
        // CannonSightUse is a toggle. Calling it only while the picture is shown makes sure that
        // it takes its switching-off branch here.
        if (motor && motor->UsingCannon && Shown(ArtillerySightTex)) CannonSightUse();
        // Runs before the main camera is disabled below, so the sights are already down when that
        // view comes back.
        if (motor) LowerSights(*motor);
        ShowSticks(false);
        Show(Map, true);
        Show(MapUI, true);
        if (cameras) {
            EnableCamera(cameras->CameraMain, false);
            if (cameras->CameraMap) {
                Transform& lens = cameras->CameraMap->GetTransform();
                // Only x and z follow the player, since the height is a fixed world y. From (350,
                // 12, -80) the camera goes to (350, 200, -80), and without a player it hangs over
                // the origin.
                const Vector3 at = PlayerMotor::Player ? PlayerMotor::Player->GetTransform().Position() : Vector3(0.f);
                lens.SetPosition({at.x, MapHeight, at.z});
                ShowCamera(cameras->CameraMap, true);
            }
        }
        if (MapManager::Instance) MapManager::Instance->UpdateMapText();
        Show(MapBaseHintText, true);
        // Drops a hide still pending from an earlier opening. Opened at 0 s and again at 1.5 s,
        // the hint would otherwise vanish at 2 s instead of 3.5 s.
        CancelInvoke("MapBaseHintOff");
        Invoke("MapBaseHintOff", 2.f);
        // Must be read before the next line hides the menu, or the saved value would be false
        // every time.
        toolMenuBeforeMap = Shown(ToolMenuUI);
        Show(ToolMenuUI, false);
        Show(MapBackButton, true);
        Show(ToolButton, false);
        if (MapLegendUI::Instance) MapLegendUI::Instance->MapOn();
        return;
    }
    Show(Map, false);
    Show(MapUI, false);
    // A barrage target not chosen by now is not chosen: a later tap on the map plans an attack.
    if (RadioManager::Instance) RadioManager::Instance->SelectBarrageTarget = false;
    if (motor && motor->CloudCam) motor->CloudCam->GetObject().SetActive(true);
    if (cameras) {
        // In an aircraft or a tank the view goes back to CameraActive, otherwise to the main
        // camera. Both flags are read at closing time, not remembered from the opening.
        const bool machine = motor && (motor->Flying || motor->DrivingTank);
        EnableCamera(machine ? cameras->CameraActive : cameras->CameraMain, true);
        ShowCamera(cameras->CameraMap, false);
    }
    ShowSticks(true);
    // A map opened from a launcher's panel leaves the panel clear of the tool menu on its return.
    Show(ToolMenuUI, toolMenuBeforeMap);
    Show(MapBackButton, false);
    Show(ToolButton, true);
    if (MapLegendUI::Instance) MapLegendUI::Instance->MapOff();
}

void GameMainUI::MapZoomIn() {
    const CameraManager* cameras = CameraManager::Instance;
    if (!cameras || !cameras->CameraMap) return;
    Camera& lens = *cameras->CameraMap;
    // A smaller orthographic size shows less ground. From 1200 two presses give 800 and then 400,
    // where the button disappears. A press from any size above 400 therefore leaves the size above
    // zero.
    lens.OrthographicSize -= 400.f;
    if (lens.OrthographicSize <= 400.f) Show(MapZoomInButton, false);
    // After a step inwards there is room to zoom out again, so a button hidden at the far limit
    // returns.
    if (!Shown(MapZoomOutButton)) Show(MapZoomOutButton, true);
}

void GameMainUI::MapZoomOut() {
    const CameraManager* cameras = CameraManager::Instance;
    if (!cameras || !cameras->CameraMap) return;
    Camera& lens = *cameras->CameraMap;
    // The mirror of MapZoomIn. A press at 13600 gives 14000, which hides this button until the
    // next zoom in.
    lens.OrthographicSize += 400.f;
    if (lens.OrthographicSize >= 14000.f) Show(MapZoomOutButton, false);
    if (!Shown(MapZoomInButton)) Show(MapZoomInButton, true);
}

void GameMainUI::MapBaseHintOff() { Show(MapBaseHintText, false); }

// Toggles the order sheet. The orders manager is told only on opening, after the sheet is shown.
void GameMainUI::OrderButtonClick() {
    if (Shown(OrdersOpenUI)) {
        Show(OrdersOpenUI, false);
        return;
    }
    Show(OrdersOpenUI, true);
    if (OrdersManager::Instance) OrdersManager::Instance->OrderButtonClicked();
}

void GameMainUI::ReportButtonClick() {
    if (Shown(ReportsOpenUI)) {
        // Closing the report also takes away the button that opened it, unlike the order sheet,
        // whose button is left alone.
        Show(ReportsOpenUI, false);
        Show(ReportButton, false);
        return;
    }
    Show(ReportsOpenUI, true);
    if (OrdersManager::Instance) OrdersManager::Instance->ReportButtonClicked();
}

void GameMainUI::FortButtonClick() {
    if (Shown(FortManageUI)) {
        Show(FortManageUI, false);
        return;
    }
    Show(FortManageUI, true);
    // The formation panel gives way to the fort panel, and closing the fort panel does not bring
    // it back.
    Show(FormationUI, false);
}

void GameMainUI::RequestReinforcementsToStronghold() {
    OrderActiveStronghold(&StrongpointControl::RequestReinforcementToStronghold);
}

void GameMainUI::ManDefenses() { OrderActiveStronghold(&StrongpointControl::ManDefenses); }

void GameMainUI::FortStandGround() { OrderActiveStronghold(&StrongpointControl::FortStandGround); }

void GameMainUI::DescribeFront(TypeInfo<GameMainUI>& t) {
    // MapBaseHintOff is listed under the same text that MapButtonClick passes to Invoke and
    // CancelInvoke, so a renaming has to change all of them together.
    t.Method("MapButtonClick", &GameMainUI::MapButtonClick)
        .Method("MapZoomIn", &GameMainUI::MapZoomIn)
        .Method("MapZoomOut", &GameMainUI::MapZoomOut)
        .Method("MapBaseHintOff", &GameMainUI::MapBaseHintOff)
        .Method("OrderButtonClick", &GameMainUI::OrderButtonClick)
        .Method("ReportButtonClick", &GameMainUI::ReportButtonClick)
        .Method("FortButtonClick", &GameMainUI::FortButtonClick)
        .Method("RequestReinforcementsToStronghold", &GameMainUI::RequestReinforcementsToStronghold)
        .Method("ManDefenses", &GameMainUI::ManDefenses)
        .Method("FortStandGround", &GameMainUI::FortStandGround);
}
