#include "frame/MapTouchControl.h"

#include <algorithm>

#include "air/ScudControl.h"
#include "air/ScudManager.h"
#include "frame/MapLegendUI.h"
#include "frame/QuickTextUI.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Input.h"
#include "platform/Object.h"

float MapTouchControl::PanSpeed = 100.f;
float MapTouchControl::BoundsX[2] = {-12000.f, 12000.f};
float MapTouchControl::BoundsZ[2] = {-18000.f, 5000.f};

namespace {

constexpr float TapStrip = 0.92f;              // the rightmost 8 % of the screen holds the map's buttons
constexpr float TargetHeight = 2.f;

bool OnMap(float x) { return x < TapStrip * static_cast<float>(Application::ScreenWidth()); }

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
    } else if (touch.Phase == TouchPhase::Moved) {
        PanCamera(at);
    } else if (touch.Id == panFingerId && touch.Phase == TouchPhase::Ended) {
        if (OnMap(touch.Position.x)) MapTap(touch.Position);
    }
}

void MapTouchControl::HandleMouse() {
    const Vector2 mouse = Input::MousePosition();
    if (Input::GetMouseButtonDown(0)) {
        lastPanPosition = Vector3(mouse.x, mouse.y, 0.f);
        if (OnMap(mouse.x)) MapTap(mouse);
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
