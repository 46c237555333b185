/*
 * Turns an animal's op mode into forces, rotations and set velocities, with a table row per animal
 * holding the differences. A motor's timer waits for TimerWait and then calls Draw, which writes
 * speed and turning rate through the view's references; Frame reads them back until the next draw.
 * A change of op mode therefore shows in Frame at once, while speed and rotation stay as last
 * drawn.
 */
#include "vehicles/AnimalGait.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"

namespace AnimalGait {
namespace {

// What the members differ in. A push of 0 means the member does nothing there; a negative one
// takes the wild animal's SpeedFactor.
struct Row {
    float RidePush;                    // 0: cannot be ridden
    bool RideSetsPlayerGait;           // the rider's model walks with the body
    float WanderPush;
    bool Flees;                        // op mode 1 flees instead of following the player
    float WaterPush;
    bool Stands;                       // op mode 4
    bool FollowsTarget;                // op mode 10
    bool WholeSecondWaits;             // 1..4 s whole, else 1..MotorTimerSeconds
    bool WanderSpeedScaled;            // op mode 0 draws U x max (the camel) rather than [min, max]
    float WanderTurnDraw;              // a turn comes with a draw at or above this
    float WanderTurnBound;
};

// Push compares for equality, so only exactly this value is replaced by SpeedFactor.
constexpr float BySpeedFactor = -1.f;

// The rows must stand in the order of the Member enum, because RowOf uses the enum value as the
// index.
constexpr Row Rows[] = {
    /* Donkey */ {200000.f, false, 1000.f, false, 160.f, true, false, true, false, 0.6f, 0.6f},
    /* Goat   */ {0.f, false, 160.f, false, 160.f, true, false, true, false, 0.6f, 0.6f},
    /* Camel  */ {800000.f, true, 3000.f, false, 0.f, false, true, true, true, 0.8f, 0.4f},
    /* Wild   */ {0.f, false, BySpeedFactor, true, BySpeedFactor, true, false, false, false, 0.6f, 0.6f},
};

const Row& RowOf(Member m) { return Rows[static_cast<int>(m)]; }

float Push(float factor, const View& v) { return factor == BySpeedFactor ? v.SpeedFactor : factor; }

// A rate of 0.6 over a frame of 0.02 s turns the body by 0.6 * 0.02 * 100 = 1.2 degrees.
void Yaw(Transform& t, float rate, float dt) {
    const Vector3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, e.y + rate * dt * 100.f, e.z});
}

void PushForward(const View& v, float force) {
    if (v.Rigid && force != 0.f) v.Rigid->AddForce(v.Body.Forward() * force);
}

// The turn is complete within the frame. When both points coincide there is no direction to
// normalize, so the old rotation stays.
void PointAt(Transform& t, const Vector3& at) {
    const Vector3 d = at - t.Position();
    if (glm::dot(d, d) > 0.f) t.SetRotation(Math::LookRotation(glm::normalize(d)));
}

void Ride(const Row& row, const View& v, float dt) {
    Yaw(v.Body, PlayerMotor::h, dt);
    PushForward(v, PlayerMotor::v * dt * row.RidePush);
    if (row.RideSetsPlayerGait && v.Rigid)
        if (Animator* rider = PlayerMotor::PlayerAnimator.Get()) rider->Speed = std::fabs(0.05f * v.Rigid->Velocity().z);
}

// A drawn speed of 0 removes the push but not the yaw, so a resting animal can still turn on the
// spot.
void Wander(const View& v, float push, float dt) {
    Yaw(v.Body, v.Rotation, dt);
    PushForward(v, dt * push * v.Speed);
}

} // namespace

void Frame(Member member, const View& v, float dt) {
    const Row& row = RowOf(member);
    // Riding overrides the op mode altogether, but a member with a RidePush of 0 carries on with
    // its op mode even if Riding is set.
    if (v.Riding && row.RidePush > 0.f) {
        Ride(row, v, dt);
        return;
    }
    switch (v.Opmode) {
    case 0: Wander(v, Push(row.WanderPush, v), dt); break;
    case 1:
        if (row.Flees) {
            Wander(v, v.SpeedFactor * 1.4f, dt);
        } else if (v.NearPlayer) {
            Wander(v, 160.f, dt);
        } else {
            PointAt(v.Body, PlayerMotor::PlayerPos);
            // Setting the velocity replaces whatever fall gravity had built up, so a downward part
            // is added by hand. A speed of 100 gives 6 forward and 1.5 down.
            if (v.Rigid) v.Rigid->SetVelocity(v.Body.Forward() * v.Speed * 0.06f - v.Body.Up() * 1.5f);
        }
        break;
    case 3:
        if (row.WaterPush == 0.f || !v.Water) break;
        PointAt(v.Body, v.Water->GetTransform().Position());
        PushForward(v, dt * Push(row.WaterPush, v) * v.Speed);
        break;
    case 4:
        if (!row.Stands) break;
        Yaw(v.Body, v.Rotation, dt);
        if (v.Rigid) v.Rigid->SetVelocity(Vector3(0.f));
        break;
    case 10:
        if (!row.FollowsTarget || !v.Target) break;
        PointAt(v.Body, v.Target->GetTransform().Position());
        if (v.Rigid) v.Rigid->SetVelocity(v.Body.Forward() * v.Speed * 2.8f - v.Body.Up());
        break;
    default: break;
    }
}

float TimerWait(Member member, const View& v) {
    if (RowOf(member).WholeSecondWaits) return static_cast<float>(Random::RangeInclusive(1, 4));
    return Random::Range(1.f, v.MotorTimerSeconds);
}

void Draw(Member member, const View& v) {
    const Row& row = RowOf(member);
    // Modes 1 and 3 keep these defaults, so the camel's own turn values apply in mode 0 only.
    float turnDraw = 0.6f, turnBound = 0.6f;
    if (member == Member::Wild) {
        if (v.Opmode == 0) {
            v.Speed = Random::Range(v.SpeedMin, v.SpeedMax);
            // MoveActivity is the chance of moving: at 0.2 about four cycles in five end with
            // speed 0.
            if (Random::Value() > v.MoveActivity) v.Speed = 0.f;
            turnBound = 0.6f * v.RotationSpeedFactor;
        } else if (v.Opmode == 1) {
            v.Rotation = Random::Range(-0.8f * v.RotationSpeedFactor, 0.8f * v.RotationSpeedFactor);
            v.Speed = Random::Range(0.9f, 1.f) * v.SpeedMax;
            // Returning here skips the last line, which would overwrite the flight's wider turning
            // rate and often set it to 0.
            return;
        } else {
            return;
        }
    } else if (v.Opmode == 0) {
        v.Speed = row.WanderSpeedScaled ? Random::Value() * v.SpeedMax : Random::Range(v.SpeedMin, v.SpeedMax);
        // This matters most for the camel, whose draw starts at 0: with a minimum of 40 and a
        // maximum of 100, about 40 draws in 100 become a rest.
        if (v.Speed <= v.SpeedMin) v.Speed = 0.f;
        turnDraw = row.WanderTurnDraw;
        turnBound = row.WanderTurnBound;
    } else if (v.Opmode == 1 || v.Opmode == 3) {
        v.Speed = Random::Value() * v.SpeedMax;
        if (v.Speed <= v.SpeedMin) v.Speed = 0.f;
    } else {
        return;
    }
    // With turnDraw at 0.6 about 40 draws in 100 bring a turn; the camel's 0.8 leaves about 20.
    v.Rotation = Random::Value() >= turnDraw ? Random::Range(-turnBound, turnBound) : 0.f;
}

} // namespace AnimalGait
