/*
 * Moves a formation and arranges its slots. OnFrame first blends the slots toward the chosen
 * layout, then Steer turns the body toward the player or the waypoint and Push drives it forward,
 * and last Speed is worked out. OnPhysicsStep supplies the SlopeFactor that Push uses, so the push
 * follows the ground last probed. Line, Coloumn and Wedge restart the shared clock t and end their
 * blend through a timed call; the line and column layouts they blend to are recorded in OnStart.
 */
#include "squad/FormationMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "squad/FormationAI.h"
#include "squad/FormationManager.h"
#include "squad/FormationStats.h"

namespace {

constexpr float BlendSeconds = 3.f;
constexpr float GoalReached = 8.f;             // metres: no push within it
constexpr float FollowTurnRate = 60.f;         // degrees a second
constexpr float ProbeLength = 1.5f;
constexpr float ProbeLift = 0.1f;
constexpr int ProbeEvery = 10;                 // physics steps

float Smoothstep(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return 3.f * x * x - 2.f * x * x * x;
}

// Heading in degrees 0..360 of a level direction.
float Heading(const Vector3& d) {
    // atan2 takes x before z, so 0 is +Z and angles grow toward +X: (1, 0, 0) gives 90, and (-1,
    // 0, 0) gives -90, returned as 270.
    const float h = glm::degrees(std::atan2(d.x, d.z));
    return h < 0.f ? h + 360.f : h;
}

} // namespace

Object* FormationMotor::Slot(int i) const {
    return i < static_cast<int>(UnitPositions.size()) ? UnitPositions[static_cast<std::size_t>(i)].Get() : nullptr;
}

void FormationMotor::OnStart() {
    FormationState = 1;
    StartRoutine("MainTimer");
    for (int i = 0; i < Slots; ++i) {
        const Object* slot = Slot(i);
        if (!slot) continue;
        const Vector3 p = slot->GetTransform().LocalPosition();
        UnitLinePositions[static_cast<std::size_t>(i)] = p;
        // A slot at (4, 0, -1) in line gets (-1, 0, 4) in column: the spread to the side becomes
        // depth.
        UnitColumnPositions[static_cast<std::size_t>(i)] = Vector3(p.z, p.y, p.x);   // the line's axes exchanged
    }
    StartPos = GetTransform().Position();
}

void FormationMotor::ResetSlotRotations() {
    for (int i = 0; i < Slots; ++i)
        if (Object* slot = Slot(i)) slot->GetTransform().SetLocalRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
}

void FormationMotor::Line() {
    FormationState = 1;
    ResetSlotRotations();
    t = 0.f;
    LineLerp = true;
    Invoke("StopLineLerp", BlendSeconds);
}

void FormationMotor::Coloumn() {
    t = 0.f;
    ColoumnLerp = true;
    Invoke("StopColoumnLerp", BlendSeconds);
    FormationState = 2;
}

void FormationMotor::Wedge() {
    // Slots are turned back here only when leaving the column, while Line does so from any state.
    // The old state has to be asked before FormationState becomes 3.
    if (FormationState == 2) ResetSlotRotations();
    t = 0.f;
    WedgeLerp = true;
    Invoke("StopWedgeLerp", BlendSeconds);
    FormationState = 3;
}

void FormationMotor::StopLineLerp() { LineLerp = false; }
void FormationMotor::StopColoumnLerp() { ColoumnLerp = false; }
void FormationMotor::StopWedgeLerp() { WedgeLerp = false; }

void FormationMotor::Blend(const std::vector<Vector3>& layout, int first, float s) {
    // A template with fewer slots or layout entries leaves the missing ones out.
    const int last = std::min(Slots, static_cast<int>(layout.size()));
    for (int i = first; i < last; ++i) {
        Object* slot = Slot(i);
        if (!slot) continue;
        Transform& at = slot->GetTransform();
        // s is a share of the way still left, taken anew each frame: with s at 0.2 a slot 10 m off
        // moves 2 m, then 1.6 m of the remaining 8.
        at.SetLocalPosition(glm::mix(at.LocalPosition(), layout[static_cast<std::size_t>(i)], s));
    }
}

void FormationMotor::OnFrame() {
    const float dt = Time::DeltaTime();
    if (LineLerp || ColoumnLerp || WedgeLerp) {
        // After the 3 s of a blend t has only reached 0.3, where Smoothstep gives 0.216; the slots
        // still get close to their places because Blend compounds over the frames.
        t += dt * 0.1f;
        if (LineLerp) Blend(UnitLinePositions, 1, Smoothstep(t));   // slot 0 stays where it is
        else if (ColoumnLerp) Blend(UnitColumnPositions, 0, Smoothstep(t));
        else Blend(UnitWedgePositions, 0, t);
    }
    Steer(dt);
    const Rigidbody* body = FormationRigidbody.Get();
    // RotationSpeed is read before this frame's turn is measured below, so a turn shows in Speed
    // one frame later. Through it a formation turning on the spot still has a Speed.
    Speed = (body ? glm::length(body->Velocity()) : 0.f) + RotationSpeed;
    const float heading = GetTransform().EulerAngles().y;
    RotationSpeed = std::abs(rotationlastframe - heading) * dt * 50.f;
    rotationlastframe = heading;
}

void FormationMotor::Steer(float dt) {
    if (Opmode != 1 && Opmode != 3) return;
    Transform& at = GetTransform();
    const Vector3 here = at.Position();
    const Vector3 goal = Opmode == 3 ? Vector3(TargetWaypoint.x, here.y, TargetWaypoint.z)
                                     : Vector3(PlayerMotor::PosX, here.y, PlayerMotor::PosZ);
    const Vector3 d = goal - here;
    const float distance = glm::length(d);
    if (distance > 0.f) {
        const Vector3 e = at.EulerAngles();
        if (Opmode == 3) {
            // The march faces its goal at once, plus an offset: RandomRotationSpeed 2 in a frame
            // of 0.02 s adds 4 degrees.
            at.SetEulerAngles({e.x, Heading(d) + RandomRotationSpeed * dt * 100.f, e.z});
        } else {
            // Following turns gradually, in a frame of 0.02 s by no more than 1.2 degrees.
            // SignedAngle makes it take the short way round: from 350 to 10 is +20, not -340.
            const float turn = std::clamp(Math::SignedAngle(Heading(d) - e.y), -FollowTurnRate * dt, FollowTurnRate * dt);
            at.SetEulerAngles({e.x, e.y + turn, e.z});
        }
    }
    if (distance > GoalReached) Push(dt);
}

void FormationMotor::Push(float dt) {
    Rigidbody* body = FormationRigidbody.Get();
    if (!body) return;
    const bool line = FormationState == 1;
    const float drive = Opmode == 1 ? (line ? 220000.f : 300000.f) : (line ? 260000.f : 350000.f);
    // SlopeFactor counts twice: in a frame of 0.02 s with SpeedMultiplier 1, a line following the
    // player gets 220000 * 0.02 = 4400 on the level and 6875 at SlopeFactor 1.25.
    body->AddForce(GetTransform().Forward() * dt * SlopeFactor * SlopeFactor * drive * SpeedMultiplier);
}

void FormationMotor::OnPhysicsStep() {
    if (++raycastcounter < ProbeEvery) return;
    raycastcounter = 0;
    // Reset to level ground first, so that standing, or a ray that hits nothing, leaves the push
    // unscaled.
    SlopeAngle = 90.f;
    SlopeFactor = 1.f;
    if (Opmode == 0) return;
    const Transform& at = GetTransform();
    // Cast from a little above: a formation stands on the ground, and a ray starting on a surface
    // does not see it. It still reaches 1.5 m below the formation.
    const Vector3 from = at.Position() + Vector3(0.f, ProbeLift, 0.f);
    if (!Physics::Raycast(from, {0.f, -1.f, 0.f}, RayHitDown, ProbeLength + ProbeLift)) return;
    if (RayHitDown.HitObject && RayHitDown.HitObject->Tag == "Terrain") {
        // The angle between the ground's normal and straight backward: 90 on the level, 80 up a
        // slope of 10 degrees, 100 down it. The clamp keeps rounding from handing acos a value
        // outside -1..1, which would give NaN.
        SlopeAngle = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(RayHitDown.Normal), -at.Forward()), -1.f, 1.f)));
        // Up 10 degrees gives 90 / 80 = 1.125 and a push about 1.27 times as strong; down gives
        // 0.9 and 0.81 times. The test for 0 avoids a division by zero.
        SlopeFactor = SlopeAngle == 0.f ? 1.f : 90.f / SlopeAngle;
        return;
    }
    // Roads, buildings and the like.
    SlopeAngle = 40.f;
    // Set directly and not worked out from the 40 degrees, which would give 2.25.
    SlopeFactor = 1.25f;
}

Routine FormationMotor::MainTimer() {
    for (;;) {
        co_await Wait(1.f);
        const Vector3 d = GetTransform().Position() - PlayerMotor::PlayerPos;
        NearPlayer = glm::length(d) < 15.f;
        if (Opmode != 0) continue;
        SpeedCurrent = Random::Value() > 0.4f ? static_cast<float>(Random::Range(60, 100)) : 0.f;
        RotationSpeed = Random::Value() >= 0.6f ? Random::Range(-0.3f, 0.3f) : 0.f;
    }
}

void FormationMotor::DestroyFormation() {
    Object& formation = GetObject();
    // The lists are cleaned before Destroy, as FormationGone finds the entries by the address of
    // the live object.
    if (FormationManager* manager = FormationManager::Instance) manager->FormationGone(formation);
    Destroy(&formation);
}

void FormationMotor::Describe(TypeInfo<FormationMotor>& t) {
    t.Field("FromFormationStats", &FormationMotor::FromFormationStats)
        .Field("FromFormationAI", &FormationMotor::FromFormationAI)
        .Field("UnitPositions", &FormationMotor::UnitPositions)
        .Field("UnitLinePositions", &FormationMotor::UnitLinePositions)
        .Field("UnitColumnPositions", &FormationMotor::UnitColumnPositions)
        .Field("UnitWedgePositions", &FormationMotor::UnitWedgePositions)
        .Field("UnitWedgeInvertedPositions", &FormationMotor::UnitWedgeInvertedPositions)
        .Field("UnitLineLoosePositions", &FormationMotor::UnitLineLoosePositions)
        .Field("UnitWedgeLoosePositions", &FormationMotor::UnitWedgeLoosePositions)
        .Field("UnitWedgeLooseInvertedPositions", &FormationMotor::UnitWedgeLooseInvertedPositions)
        .Field("TargetWaypoint", &FormationMotor::TargetWaypoint)
        .Field("StartPos", &FormationMotor::StartPos)
        .Field("RandomRotationSpeed", &FormationMotor::RandomRotationSpeed)
        .Field("NearPlayer", &FormationMotor::NearPlayer)
        .Field("Speed", &FormationMotor::Speed)
        .Field("SpeedMultiplier", &FormationMotor::SpeedMultiplier)
        .Field("RotationSpeed", &FormationMotor::RotationSpeed)
        .Field("FormationState", &FormationMotor::FormationState)
        .Field("Opmode", &FormationMotor::Opmode)
        .Field("SpeedCurrent", &FormationMotor::SpeedCurrent)
        .Field("FormationRigidbody", &FormationMotor::FormationRigidbody)
        .Field("Sector", &FormationMotor::Sector)
        .Field("LineLerp", &FormationMotor::LineLerp)
        .Field("ColoumnLerp", &FormationMotor::ColoumnLerp)
        .Field("WedgeLerp", &FormationMotor::WedgeLerp)
        .Field("t", &FormationMotor::t)
        .Field("SlopeAngle", &FormationMotor::SlopeAngle)
        .Field("SlopeFactor", &FormationMotor::SlopeFactor);
    // The three Stop methods have to be listed under these names: Invoke asks for them by string
    // to end a blend.
    t.Method("Line", &FormationMotor::Line)
        .Method("Coloumn", &FormationMotor::Coloumn)
        .Method("Wedge", &FormationMotor::Wedge)
        .Method("StopLineLerp", &FormationMotor::StopLineLerp)
        .Method("StopColoumnLerp", &FormationMotor::StopColoumnLerp)
        .Method("StopWedgeLerp", &FormationMotor::StopWedgeLerp)
        .Method("DestroyFormation", &FormationMotor::DestroyFormation);
    t.Routine("MainTimer", &FormationMotor::MainTimer);
}

REGISTER_COMPONENT(FormationMotor);
