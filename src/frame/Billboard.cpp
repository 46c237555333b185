/*
 * Turns world labels towards a camera, picks that camera and writes the range text.
 */
#include "frame/Billboard.h"

#include <cmath>

#include "frame/CameraManager.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Transform.h"

float FaceAwayFromCamera(Transform& object, const Camera& viewer, bool level) {
    Vector3 away = object.Position() - viewer.GetTransform().Position();
    if (level) away.y = 0.f;
    const float distance = glm::length(away);
    // At zero distance there is no direction to normalise, so the rotation stays.
    if (distance > 0.f) {
        const Vector3 look = away / distance;
        // Within about 0.8 degrees of vertical, up or down, the usual up vector is nearly parallel
        // to the line, so z replaces it.
        const bool straightDown = std::abs(look.y) > 0.9999f;
        object.SetRotation(glm::quatLookAtLH(look, straightDown ? Vector3(0, 0, 1) : Vector3(0, 1, 0)));
    }
    return distance;
}

Camera* ViewingCamera() {
    const CameraManager* cameras = CameraManager::Instance;
    if (!cameras) return nullptr;
    if (Camera* active = cameras->CameraActive.Get()) return active;
    return cameras->CameraMain.Get();
}

std::string RangeText(float metres) { return ">" + std::to_string(static_cast<long long>(metres)) + "<"; }
