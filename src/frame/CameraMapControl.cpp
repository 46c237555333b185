/*
 * Keeps Instance pointing at the latest map camera component, and clears it only when that one is
 * destroyed.
 */
#include "frame/CameraMapControl.h"

#include "platform/Describe.h"

CameraMapControl* CameraMapControl::Instance = nullptr;

void CameraMapControl::OnCreate() { Instance = this; }

void CameraMapControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraMapControl::Describe(TypeInfo<CameraMapControl>&) {}

REGISTER_COMPONENT(CameraMapControl);
