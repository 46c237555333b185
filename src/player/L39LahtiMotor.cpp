#include "player/L39LahtiMotor.h"

#include "platform/Describe.h"
#include "platform/Transform.h"
#include "platform/Time.h"
#include "player/L39LahtiControl.h"
#include "player/PlayerMotor.h"

namespace {
constexpr float LayingSpeed = 25.f;            // degrees per second of full stick
} // namespace

void L39LahtiMotor::OnFrame() {
    const L39LahtiControl* rifle = RefL39LahtiControl.Get();
    if (!rifle || !rifle->PlayerOperating) return;
    const float dt = Time::DeltaTime();
    const float h = PlayerMotor::hR, v = PlayerMotor::vR;
    Transform& t = GetTransform();
    const Vector3 a = t.LocalEulerAngles();
    const float p = a.x;
    // Past 10 degrees up (350 down to 180) the stick may only lower it; past 10 down only raise it.
    const bool free = p < 10.f || p > 350.f;
    const bool mayChange = free || (p >= 180.f && v < 0.f) || (p < 180.f && v > 0.f);
    const float pitch = mayChange ? p - v * dt * LayingSpeed : p;
    t.SetLocalEulerAngles({pitch, a.y + h * dt * LayingSpeed, 0.f});
}

void L39LahtiMotor::Describe(TypeInfo<L39LahtiMotor>& t) { t.Field("RefL39LahtiControl", &L39LahtiMotor::RefL39LahtiControl); }

REGISTER_COMPONENT(L39LahtiMotor);
