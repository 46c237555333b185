/*
 * Picks both view distances once, on creation, and gives the normal one to the camera; the
 * binocular distance is only stored for others to read.
 */
#include "frame/CameraMainControl.h"

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Log.h"

CameraMainControl* CameraMainControl::Instance = nullptr;

// Quality level 0 keeps the scene's distances; the lists are read for the levels the settings offer.
void CameraMainControl::OnCreate() {
    Instance = this;
    const int level = Application::QualityLevel();
    if (level >= 1 && level <= 4) {
        const auto index = static_cast<size_t>(level);
        // The level is the index itself, so level 1 reads the second entry. Both lists must reach
        // it: if either is too short, neither distance changes and the error is logged.
        if (index < FarClipPlaneQL.size() && index < BinocularsFarClipPlaneQL.size()) {
            FarClipPlane = FarClipPlaneQL[index];
            BinocularsFarClipPlane = BinocularsFarClipPlaneQL[index];
        } else {
            Log::ProgrammingError("CameraMainControl: the far clip lists have no entry for quality level ", level);
        }
    }
    // Runs for every level, so at level 0 the camera still gets the scene's FarClipPlane in place
    // of its own.
    if (CameraMain) CameraMain->FarClip = FarClipPlane;
}

void CameraMainControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraMainControl::Describe(TypeInfo<CameraMainControl>& t) {
    t.Field("CameraMain", &CameraMainControl::CameraMain)
        .Field("FarClipPlane", &CameraMainControl::FarClipPlane)
        .Field("BinocularsFarClipPlane", &CameraMainControl::BinocularsFarClipPlane)
        .Field("FarClipPlaneQL", &CameraMainControl::FarClipPlaneQL)
        .Field("BinocularsFarClipPlaneQL", &CameraMainControl::BinocularsFarClipPlaneQL);
}

REGISTER_COMPONENT(CameraMainControl);
