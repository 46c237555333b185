/*
 * Keeps a label in the world readable from the viewing camera. Once a second a timer routine
 * measures the distance to the player, then turns and rescales the label. The measuring runs first
 * because an order marker prints the stored range. The routine waits before its first pass, so a
 * label shown again is refreshed a second later.
 */
#include "naval/Text3dRotToCamNaval.h"

#include <cmath>

#include "frame/Billboard.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/TextMesh.h"
#include "player/PlayerMotor.h"

// Hiding the label (an order marker between orders) ends the timer; shown again, it runs again.
void Text3dRotToCamNaval::OnEnable() { RestartRoutine("MainTimer"); }

void Text3dRotToCamNaval::OnStart() { DisplayText = GetComponent<TextMesh>(); }

// Halves go to the even neighbour: 250.5 m reads 250, 251.5 m reads 252.
void Text3dRotToCamNaval::SetRangeToPlayer() {
    RangeToPlayer = std::nearbyint(glm::distance(GetTransform().Position(), PlayerMotor::PlayerPos));
}

void Text3dRotToCamNaval::UpdateRotationScale() {
    if (OrderMarkerType && DisplayText) DisplayText->Text = RangeText(RangeToPlayer);
    const Camera* viewer = ViewingCamera();
    if (!viewer) return;
    // The value the turn returns sets the size: 100 gives a scale of 7 to an order marker and 35
    // to a name. Depth stays at 1.
    const float d = FaceAwayFromCamera(GetTransform(), *viewer, true);
    const float f = OrderMarker ? 0.07f : 0.35f;
    GetTransform().SetLocalScale({d * f, d * f, 1.f});
}

Routine Text3dRotToCamNaval::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        SetRangeToPlayer();
        UpdateRotationScale();
    }
}

void Text3dRotToCamNaval::Describe(TypeInfo<Text3dRotToCamNaval>& t) {
    using T = Text3dRotToCamNaval;
    t.Field("OrderMarkerType", &T::OrderMarkerType)
        .Field("RangeToPlayer", &T::RangeToPlayer)
        .Field("OrderMarker", &T::OrderMarker)
        .Field("DisplayText", &T::DisplayText);
    t.Method("SetRangeToPlayer", &T::SetRangeToPlayer).Method("UpdateRotationScale", &T::UpdateRotationScale);
    t.Routine("MainTimer", &T::MainTimer);
}

REGISTER_COMPONENT(Text3dRotToCamNaval);
