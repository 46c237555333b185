#include "camp/OfficersQuarterControl.h"

#include "camp/OfficersQuarterUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"

namespace {
constexpr float NearSquared = 4.f;              // within 2 m
}

// Enabling again starts the check afresh; one copy runs.
void OfficersQuarterControl::OnEnable() { RestartRoutine("MainTimer"); }

Routine OfficersQuarterControl::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        CheckPlayerNear();
    }
}

// While he stays every check shows the panel again, even after something else hid it.
void OfficersQuarterControl::CheckPlayerNear() {
    const OfficersQuarterUI* quarter = OfficersQuarterUI::Instance;
    const ObjectRef panel = quarter ? quarter->OfficersQuarterMainUI : ObjectRef();
    const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
    if (glm::dot(d, d) < NearSquared) {
        PlayerNear = true;
        Show(panel, true);
    } else if (PlayerNear) {
        Show(panel, false);
        PlayerNear = false;
    }
}

void OfficersQuarterControl::Describe(TypeInfo<OfficersQuarterControl>& t) {
    t.Field("PlayerNear", &OfficersQuarterControl::PlayerNear);
    t.Method("CheckPlayerNear", &OfficersQuarterControl::CheckPlayerNear);
    t.Routine("MainTimer", &OfficersQuarterControl::MainTimer);
}

REGISTER_COMPONENT(OfficersQuarterControl);
