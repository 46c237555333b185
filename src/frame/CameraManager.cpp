/*
 * Publishes the scene's camera references through Instance, for others to read and switch.
 */
#include "frame/CameraManager.h"

#include "platform/Camera.h"
#include "platform/Describe.h"

CameraManager* CameraManager::Instance = nullptr;

void CameraManager::OnCreate() { Instance = this; }

// Overwrites any CameraActive set earlier, so a switch made before this runs is lost.
void CameraManager::OnStart() { CameraActive = CameraMain; }

void CameraManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraManager::Describe(TypeInfo<CameraManager>& t) {
    t.Field("CameraMain", &CameraManager::CameraMain)
        .Field("CameraMap", &CameraManager::CameraMap)
        .Field("CameraActive", &CameraManager::CameraActive);
}

REGISTER_COMPONENT(CameraManager);
