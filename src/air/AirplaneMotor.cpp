/*
 * Flies one aircraft by turning stick values, the player's or the AI pilot's, into throttle,
 * forces and torques once a frame. OnFrame deals with sea and ground first, then measures speed,
 * then runs one of two flight paths, which share Stall and ApplyForces, and sets the engine's
 * pitch last. EngineThrottle, AirSpeed and StallVrAddition link these steps, so their order
 * matters. The speeds stored here are read again by the collision handler, which tells a landing
 * from a crash by them. The physics step has a separate job: it counts steps to switch the AI
 * pilot's detection colliders on and off.
 */
#include "air/AirplaneMotor.h"

#include <algorithm>
#include <cmath>

#include "air/AirplaneAI.h"
#include "air/AirplaneControl.h"
#include "air/AirplaneManager.h"
#include "air/AirplaneUI.h"
#include "frame/GameManager.h"
#include "frame/RotatorGeneric.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "platform/AudioSource.h"
#include "platform/Collider.h"
#include "platform/Describe.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/WaterSurface.h"
#include "player/PlayerMotor.h"

namespace {

// These are scaled by throttle, altitude and frame time before AddForce: at full throttle near the
// ground, a 0.02 s frame passes 1800000 x 0.02 = 36000 for the player.
constexpr float PlayerThrust = 1800000.f, AIPlaneThrust = 1900000.f, HelicopterThrust = 1800000.f;
// With LiftFactor 1, lift near the ground matches ExtraWeight at 170000 / 16000, about 10.6 m/s.
constexpr float LiftPerSpeed = 16000.f;
constexpr float ExtraWeight = 170000.f;        // 10000 x 17, straight down
// The dead zone is subtracted from the stick, so the throttle rate grows from zero at its edge: a
// stick at 1 gives 0.75 x 0.5 = 0.375 a second.
constexpr float ThrottleRate = 0.5f, StickDeadZone = 0.25f;
constexpr float MinThrottle = -0.5f, MaxThrottle = 1.f;
constexpr float ReverseThrustWindow = 2.f;     // s after a counted ground contact
constexpr float StallSpeed = 15.f, StallAlarmSpeed = 18.f;
constexpr float PlayerStallHeight = 25.f, AIStallHeight = 100.f;
constexpr float SensorHeight = 25.f;
constexpr float JetHalfLiftHeight = 10.f;
constexpr float CloudSpeed = 30.f;
constexpr float LandingUpright = 0.85f;        // up axis within about 31.8 degrees of vertical

// 1 at the ground, none from about 555.6 m up.
float AltitudeFactor(float height) { return std::clamp(1.f - 0.0018f * height, 0.f, 1.f); }

struct Torques {
    float Roll, Yaw, Pitch;
};

// Whether ground of the battlefield lies anywhere under the point (beyond it there is only the sea).
bool OverTerrain(const Vector3& at) {
    // The ray starts 2000 m above the point and ends 50 m below it, so ground lying over an
    // aircraft that has sunk through it is found too.
    constexpr float Above = 2000.f;
    // All hits are searched, because other colliders can lie on the ray before the terrain.
    for (const RaycastHit& hit : Physics::RaycastAll(at + Vector3(0.f, Above, 0.f), Vector3(0.f, -1.f, 0.f), Above + 50.f))
        if (hit.HitObject && hit.HitObject->Tag == "Terrain") return true;
    return false;
}

void SetAngles(const ObjectRef& part, float x, float y, float z) {
    if (part) part->GetTransform().SetLocalEulerAngles({x, y, z});
}

} // namespace

// The random start spreads the sensor pulses of different aircraft over different physics steps.
// An aircraft without an AI pilot gets the 0.85 factor, like those outside faction 1.
void AirplaneMotor::OnStart() {
    if (RefAirPlaneControl && RefAirPlaneControl->Jet) GroundFatalSpeed = 120.f;
    FrameCounter = Random::Range(0, MaxFrameCount);
    WeightCompensationFactor = RefAirPlaneAI && RefAirPlaneAI->Faction == 1 ? 1.f : 0.85f;
}

// Three fixed positions without easing: exactly 0.5 already gives 30 and exactly 0.8 gives 55,
// while reverse thrust leaves the wings at 0.
float AirplaneMotor::WingAngleMIG23() const {
    if (EngineThrottle < 0.5f) return 0.f;
    if (EngineThrottle < 0.8f) return 30.f;
    return 55.f;
}

void AirplaneMotor::OnFrame() {
    AirplaneControl* plane = RefAirPlaneControl.Get();
    if (!plane || plane->Destroyed) return;
    Transform& t = GetTransform();
    // Beyond the battlefield's ground the sea takes the aircraft that comes down to it.
    if (t.Position().y <= WaterSurface::Level() && !OverTerrain(t.Position())) {
        plane->Crash();
        return;
    }
    // The 1 m margin keeps an aircraft resting slightly below zero from being teleported frame
    // after frame.
    if (t.Position().y < -1.f) {
        // Fallen through the ground: back to its surface height, keeping x and z.
        const Vector3 p = t.Position();
        if (PlaneRigidbody) PlaneRigidbody->Teleport({p.x, 0.f, p.z}, t.Rotation());
        else t.SetPosition({p.x, 0.f, p.z});
    }
    // With the engine off no force acts, and the stored speeds and the ground timer keep their
    // last values.
    if (!plane->EngineOn) return;
    // UpdateHP can destroy the aircraft. The flag is read again afterwards so that AIFlight can
    // cut the throttle in this last frame; the next one returns at the top.
    plane->UpdateHP();
    const bool destroyedNow = plane->Destroyed;

    const Vector3 velocity = PlaneRigidbody ? PlaneRigidbody->Velocity() : Vector3(0.f);
    // Only the part of the velocity along the nose counts: 40 m/s at 60 degrees off the nose is an
    // AirSpeed of 20, and sliding backwards is 0.
    AirSpeed = std::max(0.f, glm::dot(velocity, t.Forward()));
    PlaneRigidbodyVelocityMagnSqr = glm::dot(velocity, velocity);
    for (RotatorGeneric* rotor : {Propellar.Get(), Propellar2.Get()})
        if (rotor) rotor->Speed = Helicopter ? 120.f * EngineThrottle + 8.f : 60.f * EngineThrottle;
    const float dt = Time::DeltaTime();
    TimeSinceGroundTouched += dt;

    // The player takes precedence over an AI pilot. With neither aboard no thrust, lift or extra
    // weight is applied.
    if (plane->PlayerInPlane) PlayerFlight(dt);
    else if (plane->PilotAI) AIFlight(dt, destroyedNow);
    EngineSound();
}

void AirplaneMotor::PlayerFlight(float dt) {
    AirplaneControl& plane = *RefAirPlaneControl;
    if (Input::GetKeyDown("space") && AirplaneUI::Instance) AirplaneUI::Instance->MachineGunFireButtonDownClick();

    const float v = PlayerMotor::v;
    if (v > StickDeadZone) EngineThrottle += (v - StickDeadZone) * dt * ThrottleRate;
    else if (v < -StickDeadZone) EngineThrottle += (v + StickDeadZone) * dt * ThrottleRate;
    EngineThrottle = std::clamp(EngineThrottle, MinThrottle, MaxThrottle);
    if (ExhaustLineRend) ExhaustLineRend->GetTransform().SetLocalScale({1.f, 1.f, 8.f * EngineThrottle});
    // Reverse thrust is for braking after a touchdown only.
    if (TimeSinceGroundTouched > ReverseThrustWindow && EngineThrottle < 0.f) EngineThrottle = 0.f;

    const float height = GetTransform().Position().y;
    if (!Helicopter) {
        // The alarm starts 3 m/s before the stall does. Height here is world y, not clearance
        // above the ground.
        if (AirSpeed < StallAlarmSpeed && height > PlayerStallHeight && SoundSources2D::Instance && SoundClips::Instance)
            SoundSources2D::Instance->PlaySound(SoundClips::Instance->AirplaneStallAlarm, 0.4f, 0.5f);
        // Must run before the torques below, which add StallVrAddition to the pitch stick.
        Stall(PlayerStallHeight, 1.2f, 0.5f);
    }
    ApplyForces(dt, Helicopter ? HelicopterThrust : PlayerThrust);

    // Jet is tested first, so it wins over Helicopter. A helicopter turns mainly by yaw, with 32
    // times its roll torque.
    Torques k = plane.Jet ? Torques{260000.f, 96000.f, 260000.f}
              : Helicopter ? Torques{40000.f, 1280000.f, 600000.f}
                           : Torques{220000.f, 80000.f, 220000.f};
    const float sensitivity = GameManager::Instance ? GameManager::Instance->SensitivityFlight : 1.f;
    // For example 0.02 s x 0.85 x sensitivity 1 = 0.017, so full roll in a propeller aircraft
    // passes 220000 x 0.017 = 3740.
    const float scale = dt * WeightCompensationFactor * sensitivity;
    const float h = PlayerMotor::h, hR = PlayerMotor::hR, vR = PlayerMotor::vR;
    if (PlaneRigidbody) {
        const Transform& t = GetTransform();
        PlaneRigidbody->AddTorque(t.Forward() * (-hR) * k.Roll * scale);
        PlaneRigidbody->AddTorque(t.Up() * h * k.Yaw * scale);
        PlaneRigidbody->AddTorque(t.Right() * (vR + StallVrAddition) * k.Pitch * scale);
    }

    if (plane.CameraRear && plane.CameraRear->ActiveSelf()) {
        Transform& cam = plane.CameraRear->GetTransform();
        const Vector3 stored = plane.CameraRearLocalPos;
        // Offsets start from the stored y and z, so the sway cannot build up over frames; both
        // sideways sticks at 1 move the camera to x = 1.
        cam.SetLocalPosition({0.5f * h + 0.5f * hR, stored.y + 0.5f * vR, stored.z});
        cam.SetLocalRotation(Math::Euler({-vR, h, 12.f * hR}));
    }
    if (plane.CloudParticles) {
        const bool clouds = AirSpeed > CloudSpeed;
        if (plane.CloudParticles->ActiveSelf() != clouds) plane.CloudParticles->SetActive(clouds);
    }
    if (!Helicopter) AnimateSurfaces();
}

// The AI's throttle input has no dead zone and its reverse thrust is not tied to a recent
// touchdown. Without an AI component the forces still act at the present throttle, but no torque
// is applied.
void AirplaneMotor::AIFlight(float dt, bool destroyedThisFrame) {
    AirplaneAI* ai = RefAirPlaneAI.Get();
    if (destroyedThisFrame) EngineThrottle = 0.f;
    else if (ai) EngineThrottle = std::clamp(EngineThrottle + ai->v * dt * ThrottleRate, MinThrottle, MaxThrottle);
    if (!Helicopter) Stall(AIStallHeight, 0.6f, 0.25f);
    ApplyForces(dt, Helicopter ? HelicopterThrust : AIPlaneThrust);
    if (!ai || !PlaneRigidbody) return;
    // Sensitivity and WeightCompensationFactor are the player's only; these torques are scaled by
    // frame time alone.
    const Torques k = Helicopter ? Torques{300000.f, 1000000.f, 3000000.f} : Torques{300000.f, 100000.f, 300000.f};
    const Transform& t = GetTransform();
    PlaneRigidbody->AddTorque(t.Forward() * (-ai->hR) * k.Roll * dt);
    PlaneRigidbody->AddTorque(t.Up() * ai->h * k.Yaw * dt);
    PlaneRigidbody->AddTorque(t.Right() * (ai->vR + StallVrAddition) * k.Pitch * dt);
}

// The stall: below 15 m/s above the height threshold the nose is pushed down (harder when it was
// above the horizon as the stall began) until the speed is back or the height is gone.
void AirplaneMotor::Stall(float heightThreshold, float up, float down) {
    const float height = GetTransform().Position().y;
    bool end = false;
    if (AirSpeed < StallSpeed) {
        if (height > heightThreshold && !Stalling) {
            Stalling = true;
            // Pitch angles run from 0 to 360, so 340 means 20 degrees above the horizon and takes
            // the stronger push. The choice is made once, at the start of the stall.
            StallVrAddition = GetTransform().EulerAngles().x > 180.f ? up : down;
        } else if (height <= heightThreshold && Stalling) {
            end = true;
        }
    } else if (Stalling) {
        end = true;
    }
    if (end) {
        Stalling = false;
        StallVrAddition = 0.f;
    }
}

// Callers must have checked RefAirPlaneControl, which is used here without a test.
void AirplaneMotor::ApplyForces(float dt, float thrust) {
    if (!PlaneRigidbody) return;
    const Transform& t = GetTransform();
    const float height = t.Position().y;
    // Thrust and lift fade with height but ExtraWeight does not, which limits the climb: at 300 m
    // the factor is 0.46, and above about 555.6 m it is 0.
    const float altitude = AltitudeFactor(height);
    const Vector3 axis = Helicopter ? t.Up() : t.Forward();
    PlaneRigidbody->AddForce(axis * thrust * EngineThrottle * SpeedFactor * altitude * dt);
    if (!Helicopter) {
        float lift = LiftPerSpeed * AirSpeed * LiftFactor * altitude;
        // A jet above 10 m trades lift for throttle: at 0.6 it keeps 70 percent of its lift, at
        // full throttle half.
        if (RefAirPlaneControl->Jet && height > JetHalfLiftHeight) lift *= 1.f - 0.5f * EngineThrottle;
        PlaneRigidbody->AddForce(t.Up() * lift * dt);
    }
    PlaneRigidbody->AddForce(Vector3(0.f, -ExtraWeight * dt, 0.f));
}

void AirplaneMotor::AnimateSurfaces() {
    const bool jet = RefAirPlaneControl->Jet;
    const bool finnish = RefAirPlaneAI && RefAirPlaneAI->Faction == 1;
    const float h = PlayerMotor::h, hR = PlayerMotor::hR, vR = PlayerMotor::vR;
    SetAngles(Rudder, jet ? -120.f : -90.f, 0.f, -30.f * h);
    SetAngles(Elevator, -30.f * vR - 90.f, 0.f, 0.f);
    // Faction 1 is tested before jet, so its jets take this branch and their wings are not swept.
    // With hR at 1 the two ailerons stand at -120 and -60, 30 degrees either side of rest.
    if (finnish) {
        SetAngles(RollL, -30.f * hR - 90.f, 6.f, 0.f);
        SetAngles(RollR, 30.f * hR - 90.f, -6.f, 0.f);
    } else if (jet) {
        SetAngles(RollL, -30.f * hR, 0.f, 0.f);
        SetAngles(RollR, 30.f * hR, 0.f, 0.f);
        const float sweep = WingAngleMIG23();
        SetAngles(WingMIG23L, -90.f, 0.f, -sweep);
        SetAngles(WingMIG23R, -90.f, 0.f, sweep);
    } else {
        SetAngles(RollL, -30.f * hR - 90.f, -8.f * hR, 0.f);
        SetAngles(RollR, 30.f * hR - 90.f, -8.f * hR, 0.f);
    }
}

void AirplaneMotor::EngineSound() {
    AudioSource* source = EngineAudioSource.Get();
    if (!source) return;
    if (!source->Clip && SoundClips::Instance) source->Clip = SoundClips::Instance->AirplaneEngineIdle;
    const float k = Helicopter ? 0.006f : 0.024f, c = Helicopter ? 0.9f : 0.6f;
    // At full throttle and 50 m/s an aeroplane gets 0.5 + 0.5 x (1.2 + 0.6) = 1.4 and a helicopter
    // 1.1. The absolute value makes reverse thrust raise the pitch as well.
    source->Pitch = 0.5f + 0.5f * std::fabs(EngineThrottle) * (AirSpeed * k + c);
    if (!source->IsPlaying() && source->Clip) source->Play();
}

// The sensors of the AI pilot are live one physics step in MaxFrameCount, above 25 m only.
void AirplaneMotor::OnPhysicsStep() {
    AirplaneControl* plane = RefAirPlaneControl.Get();
    AirplaneAI* ai = RefAirPlaneAI.Get();
    if (!plane || !ai || plane->Passive || ai->AirSupporting) return;
    // This step follows the one that switched the sensors on, so they stay live for a single step;
    // with 300 steps the pulse comes on the 300th.
    if (FrameCounter++ == 0) {
        ai->TargetDetectAirColliderOff();
        ai->TargetDetectGroundColliderOff();
    }
    if (FrameCounter < MaxFrameCount) return;
    if (GetTransform().Position().y > SensorHeight) {
        // Types 3 and 4, which the cockpit names as bombers, do not look for air targets.
        if (plane->AirplaneType != 3 && plane->AirplaneType != 4) ai->TargetDetectAirColliderOn();
        if (!ai->TargetMainAir) ai->TargetDetectGroundColliderOn();
    }
    // The count restarts even when the aircraft was too low, so the next chance comes a full cycle
    // later.
    FrameCounter = 0;
}

// Only the ground decides a crash; a gentle upright touch is no contact at all.
void AirplaneMotor::OnCollisionEnter(const Collision& collision) {
    AirplaneControl* plane = RefAirPlaneControl.Get();
    if (!plane || collision.Tag() != "Terrain") return;
    const float upright = glm::dot(Vector3(0.f, 1.f, 0.f), GetTransform().Up());
    // The speed is the one stored by the last OnFrame. At 36 m/s the square, 1296, exceeds 1225
    // and the contact counts; below that limit only an inverted aircraft gets past.
    if (PlaneRigidbodyVelocityMagnSqr <= GroundMaxSpeedNoCrash * GroundMaxSpeedNoCrash && upright >= 0.f) return;
    // Opens the 2 s in which the player may use reverse thrust.
    TimeSinceGroundTouched = 0.f;
    if (plane->PilotAI) {
        // For the AI pilot, speed along the nose decides, or a struck object whose own local y is
        // above 0.25, whatever the speed.
        if (AirSpeed > GroundFatalSpeed || collision.GetObject().GetTransform().LocalPosition().y > 0.25f) plane->Crash();
        return;
    }
    // The player also needs to be nearly level: 36 m/s is survived at an upright value of 0.9 but
    // not at 0.8.
    if (PlaneRigidbodyVelocityMagnSqr <= GroundFatalSpeed * GroundFatalSpeed && upright >= LandingUpright) return;
    if (AirplaneManager::Instance && AirplaneManager::Instance->ActiveAirplane) plane->Crash();
}

// For a jet, a GroundFatalSpeed set through this table is replaced by 120 in OnStart.
void AirplaneMotor::Describe(TypeInfo<AirplaneMotor>& t) {
    using M = AirplaneMotor;
    t.Field("RefAirPlaneControl", &M::RefAirPlaneControl)
        .Field("RefAirPlaneAI", &M::RefAirPlaneAI)
        .Field("PlaneRigidbody", &M::PlaneRigidbody)
        .Field("Helicopter", &M::Helicopter)
        .Field("EngineThrottle", &M::EngineThrottle)
        .Field("AirSpeed", &M::AirSpeed)
        .Field("PlaneRigidbodyVelocityMagnSqr", &M::PlaneRigidbodyVelocityMagnSqr)
        .Field("SpeedFactor", &M::SpeedFactor)
        .Field("LiftFactor", &M::LiftFactor)
        .Field("StallVrAddition", &M::StallVrAddition)
        .Field("Stalling", &M::Stalling)
        .Field("WeightCompensationFactor", &M::WeightCompensationFactor)
        .Field("TimeSinceGroundTouched", &M::TimeSinceGroundTouched)
        .Field("Propellar", &M::Propellar)
        .Field("Propellar2", &M::Propellar2)
        .Field("FrameCounter", &M::FrameCounter)
        .Field("MaxFrameCount", &M::MaxFrameCount)
        .Field("EngineAudioSource", &M::EngineAudioSource)
        .Field("AltAudioSource", &M::AltAudioSource)
        .Field("Rudder", &M::Rudder)
        .Field("Elevator", &M::Elevator)
        .Field("RollL", &M::RollL)
        .Field("RollR", &M::RollR)
        .Field("WingMIG23L", &M::WingMIG23L)
        .Field("WingMIG23R", &M::WingMIG23R)
        .Field("GroundMaxSpeedNoCrash", &M::GroundMaxSpeedNoCrash)
        .Field("GroundFatalSpeed", &M::GroundFatalSpeed)
        .Field("ExhaustLineRend", &M::ExhaustLineRend);
}

REGISTER_COMPONENT(AirplaneMotor);
