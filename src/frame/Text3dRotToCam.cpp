#include "frame/Text3dRotToCam.h"

#include <algorithm>
#include <cmath>
#include <string>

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
    co_await Wait(1.f);
    for (;;) {
        RangeToPlayer = std::round(glm::distance(GetTransform().Position(), PlayerMotor::PlayerPos));
        co_await Wait(1.f);
    }
}

void Text3dRotToCam::OnPhysicsStep() {
    if (OrderMarkerType && DisplayText)
        DisplayText->Text = ">" + std::to_string(static_cast<long long>(RangeToPlayer)) + "<";
    Camera* viewer = CameraManager::Instance ? CameraManager::Instance->CameraActive.Get() : nullptr;
    if (!viewer) return;
    Transform& label = GetTransform();
    const Vector3 fromCamera = label.Position() - viewer->GetTransform().Position();
    const float distance = glm::length(fromCamera);
    if (distance > 0.f) {
        // The text reads from its -z side, so +z points away from the camera.
        const Vector3 look = fromCamera / distance;
        const bool straightDown = std::abs(look.y) > 0.9999f;
        label.SetRotation(glm::quatLookAtLH(look, straightDown ? Vector3(0, 0, 1) : Vector3(0, 1, 0)));
    }
    const float k = std::clamp(distance * ScalePerMetre, 1.f, MaxScale);
    label.SetLocalScale({k, k, 1.f});
}

void Text3dRotToCam::Describe(TypeInfo<Text3dRotToCam>& t) {
    t.Field("OrderMarkerType", &Text3dRotToCam::OrderMarkerType)
        .Field("DisplayText", &Text3dRotToCam::DisplayText)
        .Field("RangeToPlayer", &Text3dRotToCam::RangeToPlayer);
    t.Routine("MainTimer", &Text3dRotToCam::MainTimer);
}

REGISTER_COMPONENT(Text3dRotToCam);
