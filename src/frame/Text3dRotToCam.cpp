/*
 * Turns a label towards the active camera and scales it with distance in the physics step, while a
 * separate routine measures the range to the player once a second. The two meet in RangeToPlayer,
 * which the physics step turns into text for order markers.
 */
#include "frame/Text3dRotToCam.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/Billboard.h"
#include "frame/CameraManager.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/TextMesh.h"
#include "player/PlayerMotor.h"

namespace {
constexpr float ScalePerMetre = 0.075f;          // constant size on the screen from 13.3 m out
constexpr float MaxScale = 500.f;
} // namespace

void Text3dRotToCam::OnEnable() { RestartRoutine("MainTimer"); }

// OnEnable has started the timer already; starting it here too would only run a copy beside it.
void Text3dRotToCam::OnStart() { DisplayText = GetComponent<TextMesh>(); }

Routine Text3dRotToCam::MainTimer() {
    // The first range arrives a second after enabling; until then the label shows the previous
    // value, 0 at first.
    co_await Wait(1.f);
    for (;;) {
        RangeToPlayer = std::round(glm::distance(GetTransform().Position(), PlayerMotor::PlayerPos));
        co_await Wait(1.f);
    }
}

void Text3dRotToCam::OnPhysicsStep() {
    if (OrderMarkerType && DisplayText)
        DisplayText->Text = RangeText(RangeToPlayer);
    Camera* viewer = CameraManager::Instance ? CameraManager::Instance->CameraActive.Get() : nullptr;
    if (!viewer) return;
    const float distance = FaceAwayFromCamera(GetTransform(), *viewer, false);
    // At 40 m the factor is 40 * 0.075 = 3; nearer than 13.3 m it stays 1, so a close label does
    // not shrink.
    const float k = std::clamp(distance * ScalePerMetre, 1.f, MaxScale);
    GetTransform().SetLocalScale({k, k, 1.f});
}

void Text3dRotToCam::Describe(TypeInfo<Text3dRotToCam>& t) {
    t.Field("OrderMarkerType", &Text3dRotToCam::OrderMarkerType)
        .Field("DisplayText", &Text3dRotToCam::DisplayText)
        .Field("RangeToPlayer", &Text3dRotToCam::RangeToPlayer);
    t.Routine("MainTimer", &Text3dRotToCam::MainTimer);
}

REGISTER_COMPONENT(Text3dRotToCam);
