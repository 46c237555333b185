#include "frame/MapTouchControl.h"

#include <algorithm>

#include "air/ScudControl.h"
#include "air/ScudManager.h"
#include "frame/MapLegendUI.h"
#include "frame/QuickTextUI.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Picking.h"
#include "platform/UiSystem.h"
#include "platform/World.h"

float MapTouchControl::PanSpeed = 100.f;
float MapTouchControl::BoundsX[2] = {-12000.f, 12000.f};
float MapTouchControl::BoundsZ[2] = {-18000.f, 5000.f};

namespace {

constexpr float TargetHeight = 2.f;

// A tap on one of the map page's buttons is the button's, not the map's.
bool OnMap(Vector2 at) {
    const UiSystem* ui = World::Current ? World::Current->GetSystem<UiSystem>() : nullptr;
    if (!ui) return true;
    for (const Object* o = ui->ElementAt(at); o; o = o->GetTransform().Parent())
        if (const Button* b = o->GetComponent<Button>(); b && b->Enabled()) return false;
    return true;
}

// The map page takes the taps on it, so that nothing of the HUD under it is pressed: what the map
// shows there (a stronghold's icon) is offered each one as it goes down.
void TouchWhatTheMapShows(Vector2 at) {
    if (RaycastHit hit; Picking::Raycast(at, hit)) Picking::Touch(hit);
}

} // namespace

void MapTouchControl::OnFrame() {
    if (Input::TouchSupported()) HandleTouch();
    else HandleMouse();
}

// Only the first finger is read; the pan finger's lift is also a tap where it lifts.
void MapTouchControl::HandleTouch() {
    if (Input::TouchCount() == 0) return;
    const Touch& touch = Input::GetTouch(0);
    const Vector3 at(touch.Position.x, touch.Position.y, 0.f);
    if (touch.Id == panFingerId && touch.Phase == TouchPhase::Began) {
        lastPanPosition = at;
        panFingerId = touch.Id;
        if (OnMap(touch.Position)) TouchWhatTheMapShows(touch.Position);
    } else if (touch.Phase == TouchPhase::Moved) {
        PanCamera(at);
    } else if (touch.Id == panFingerId && touch.Phase == TouchPhase::Ended) {
        if (OnMap(touch.Position)) MapTap(touch.Position);
    }
}

void MapTouchControl::HandleMouse() {
    const Vector2 mouse = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        lastPanPosition = Vector3(mouse.x, mouse.y, 0.f);
        if (OnMap(mouse)) {
            TouchWhatTheMapShows(mouse);
            if (IsActiveAndEnabled()) MapTap(mouse);           // unless the touch closed the map
        }
    } else if (Input::GetMouseButton(0)) {
        PanCamera(Vector3(mouse.x, mouse.y, 0.f));
    }
}

void MapTouchControl::PanCamera(Vector3 newPanPosition) {
    const Camera* lens = MapCamera.Get();
    Object* rig = GetTransform().Parent();
    if (!lens || !rig) return;
    const Vector4 rect = lens->PixelRect();
    const Vector3 d = lastPanPosition - newPanPosition;
    const float dx = rect.z > 0.f ? d.x / rect.z : 0.f;
    const float dy = rect.w > 0.f ? d.y / rect.w : 0.f;
    Transform& r = rig->GetTransform();
    const float gain = PanSpeed * lens->FieldOfView;
    r.SetPosition(r.Position() + r.Right() * (dx * gain) + r.Up() * (dy * gain));
    const Vector3 p = GetTransform().Position();
    r.SetPosition({std::clamp(p.x, BoundsX[0], BoundsX[1]), p.y, std::clamp(p.z, BoundsZ[0], BoundsZ[1])});
    lastPanPosition = newPanPosition;
}

// A waiting missile launcher takes the first tap as its target; every tap is the map target.
void MapTouchControl::MapTap(Vector2 at) {
    const Camera* lens = MapCamera.Get();
    if (!lens) return;
    const Vector3 w = lens->ScreenToWorldPoint(Vector3(at.x, at.y, 0.f));
    const Vector3 target(w.x, TargetHeight, w.z);
    if (ScudManager* scuds = ScudManager::Instance; scuds && scuds->ScudMapTargettingOn) {
        // With no launcher waiting there is no target to set, and the waiting goes on.
        if (ScudControl* launcher = scuds->ActiveScudControl.Get()) {
            if (QuickTextUI::Instance) QuickTextUI::Instance->SetColorText("Scud Target Set!");
            launcher->TargetCoordinates = target;
            launcher->TargetCoordinatesSet = true;
            scuds->ScudMapTargettingOn = false;
        }
    }
    if (RegimeStrategyManager::Instance) RegimeStrategyManager::Instance->MapTargetPos = target;
    if (MapLegendUI::Instance) MapLegendUI::Instance->TargetCrosshairRedUpdate(target);
}

void MapTouchControl::Describe(TypeInfo<MapTouchControl>& t) {
    t.Field("MapCamera", &MapTouchControl::MapCamera).Field("panFingerId", &MapTouchControl::panFingerId);
}

REGISTER_COMPONENT(MapTouchControl);
