/*
 * Keeps a floating object at the water line through its Rigidbody. OnStart puts the body on the
 * line, level and with its heading kept. In mode 1, OnPhysicsStep then adds a damped spring for
 * height and another for tilt at each step.
 */
#include "platform/HullHold.h"

#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/WaterSurface.h"

float HullHold::WaterLine() const { return WaterSurface::Level() + Draft; }

Rigidbody* HullHold::Body() const { return GetComponent<Rigidbody>(); }

void HullHold::OnStart() {
    Rigidbody* body = Body();
    if (!body) {
        Log::ProgrammingError("HullHold on '", GetObject().Name, "' has no Rigidbody on its object");
        return;
    }
    body->UseGravity = false;
    if (Mode == 0) body->Constraints |= Freeze::PositionY | Freeze::RotationX | Freeze::RotationZ;
    // Afloat from the start: at the line, deck level, heading kept.
    Vector3 at = GetTransform().Position();
    at.y = WaterLine();
    const float yaw = Math::EulerAngles(GetTransform().Rotation()).y;
    body->Teleport(at, Math::Euler({0.f, yaw, 0.f}));
}

void HullHold::OnPhysicsStep() {
    if (Mode != 1) return;
    Rigidbody* body = Body();
    if (!body || body->IsKinematic) return;
    const float off = WaterLine() - GetTransform().Position().y;
    const Vector3 v = body->Velocity();
    // Given as an acceleration, the pull is the same for a light and a heavy hull. One metre below
    // the line and at rest, the defaults give 4 * 1 - 3 * 0 = 4 m/s² upwards.
    body->AddForce({0.f, Stiffness * off - Damping * v.y, 0.f}, ForceMode::Acceleration);
    // The deck's tilt as a turn about a level axis, pulled back and damped.
    const Vector3 heel = glm::cross(GetTransform().Up(), Vector3(0.f, 1.f, 0.f));
    const Vector3 w = body->AngularVelocity();
    // Neither term has a part about the vertical axis, so the spring and damping leave the hull's
    // turning alone.
    body->AddTorque(heel * UprightStiffness - Vector3(w.x, 0.f, w.z) * UprightDamping, ForceMode::Acceleration);
}

void HullHold::Describe(TypeInfo<HullHold>& t) {
    t.Field("Mode", &HullHold::Mode)
        .Field("Draft", &HullHold::Draft)
        .Field("Stiffness", &HullHold::Stiffness)
        .Field("Damping", &HullHold::Damping)
        .Field("UprightStiffness", &HullHold::UprightStiffness)
        .Field("UprightDamping", &HullHold::UprightDamping);
}

REGISTER_COMPONENT(HullHold);
