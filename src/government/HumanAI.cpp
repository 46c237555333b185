#include "government/HumanAI.h"

#include <cmath>

#include "platform/Describe.h"

// The timer starts here alone: a first activation also brings OnStart, and a second copy would run.
void HumanAI::OnEnable() { RestartRoutine("MainTimer"); }

void HumanAI::CheckTentDistance() {
    const Vector3 at = GetTransform().Position();
    const float half = static_cast<float>(Arearange);
    NearBase = std::abs(at.x - RallyPoint.x) < half && std::abs(at.z - RallyPoint.z) < half;
}

Routine HumanAI::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        CheckTentDistance();
    }
}

void HumanAI::Describe(TypeInfo<HumanAI>& t) {
    t.Field("Arearange", &HumanAI::Arearange).Field("RallyPoint", &HumanAI::RallyPoint).Field("NearBase", &HumanAI::NearBase);
    t.Method("CheckTentDistance", &HumanAI::CheckTentDistance);
    t.Routine("MainTimer", &HumanAI::MainTimer);
}

REGISTER_COMPONENT(HumanAI);
