#include "frame/FolderControl.h"

#include <vector>

#include "platform/Describe.h"
#include "player/PlayerMotor.h"

namespace {
constexpr float AreaRangeSqr = 640000.f;         // 800 m
} // namespace

void FolderControl::OnStart() { StartRoutine("MainTimer"); }

Routine FolderControl::MainTimer() {
    co_await Wait(2.f);
    for (;;) {
        CheckDistance();
        co_await Wait(2.f);
    }
}

// While far the children are switched off at every check, so one that something switched on in
// between goes off again.
void FolderControl::CheckDistance() {
    if (!FolderPosition) return;
    const Vector3 offset = FolderPosition->GetTransform().Position() - PlayerMotor::PlayerPos;
    const bool near = glm::dot(offset, offset) < AreaRangeSqr;
    if (near && !FolderDisabled) {
        PlayerInArea = true;
        return;
    }
    const std::vector<Object*> children = GetTransform().Children();   // a copy: switching may reorder
    for (Object* child : children) child->SetActive(near);
    FolderDisabled = !near;
    PlayerInArea = near;
}

void FolderControl::Describe(TypeInfo<FolderControl>& t) {
    t.Field("FolderPosition", &FolderControl::FolderPosition)
        .Field("PlayerInArea", &FolderControl::PlayerInArea)
        .Field("FolderDisabled", &FolderControl::FolderDisabled);
    t.Routine("MainTimer", &FolderControl::MainTimer);
}

REGISTER_COMPONENT(FolderControl);
