/*
 * Writes all three local angles of the front wheel anew each frame, so the steer does not build
 * up: hR at 0.5 gives 12.5 degrees, and 0 sets the wheel straight.
 */
#include "vehicles/BMWR75Control.h"

#include "platform/Describe.h"
#include "player/PlayerMotor.h"

namespace {
constexpr float ForkPitch = -60.f;             // the fork's rake
constexpr float MaxSteer = 25.f;               // degrees at the stick's end
} // namespace

void BMWR75Control::OnFrame() {
    if (Object* wheel = FrontWheel.Get())
        wheel->GetTransform().SetLocalEulerAngles({ForkPitch, MaxSteer * PlayerMotor::hR, 0.f});
}

void BMWR75Control::Describe(TypeInfo<BMWR75Control>& t) { t.Field("FrontWheel", &BMWR75Control::FrontWheel).Required(); }

REGISTER_COMPONENT(BMWR75Control);
