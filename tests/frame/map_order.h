#pragma once
// The squad's march on a map target as a player gives it in the nation layer: men walk up and he
// tells them to follow him, then he opens the map, taps a point and taps the map's squad button.
#include <vector>

#include "frame/squad_near.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Input.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace map_order {

inline void Tap(TestWorld& w, const char* name) {
    ui::Click(w.Find(name));
    w.Frames(1);
}

} // namespace map_order

// Two men of his side walk up and he tells them to follow him.
inline std::vector<Object*> TwoFollow(TestWorld& w, float side) {
    std::vector<Object*> men{&ManWalksUp(w, {side, 0.f, 3.f}), &ManWalksUp(w, {side, 0.f, -3.f})};
    map_order::Tap(w, "FollowButton");
    return men;
}

// He opens the map, taps it the given number of pixels east of the middle of the view (the map
// looks down on him), and taps the map's squad button. Returns the target.
inline Vector3 SendToMap(TestWorld& w, float pixelsEast) {
    map_order::Tap(w, "ToolButton");
    map_order::Tap(w, "MapButton");
    const Vector2 at{640.f + pixelsEast, 360.f};
    Input::MouseMoveEvent(at);
    Input::MouseButtonEvent(0, true);
    w.Frames(1);
    Input::MouseButtonEvent(0, false);
    w.Frames(1);
    map_order::Tap(w, "MapSoldierCommandButton");
    const Vector3 target = RegimeStrategyManager::Instance->MapTargetPos;
    map_order::Tap(w, "MapBackButton");
    map_order::Tap(w, "ToolButton");
    return target;
}
