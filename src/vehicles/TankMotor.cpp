/*
 * Moves a vehicle and its turret and plays its engine and horn, for the player or for the AI. Each
 * frame OnFrame takes either the road path or the free path; the free path turns PlayerMotor's
 * input or the TankAI's mode and angles into force, hull yaw and turret yaw. MainTimer runs beside
 * it and, at random intervals of one to four seconds, picks the speed and turn values that the AI
 * code reads between picks. The physics step refreshes SlopeFactor, which scales the free drive
 * force of types other than 4. A Passive vehicle skips both the frame and the physics work, and a
 * Destroyed one gets no force.
 */
#include "vehicles/TankMotor.h"

#include <algorithm>
#include <cmath>

#include "frame/RotatorGeneric.h"
#include "frame/SoundClips.h"
#include "frame/SoundClipsQuelmira.h"
#include "government/MinistryOfJusticeManager.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadNavi.h"
#include "vehicles/TankAI.h"
#include "vehicles/TankControl.h"

namespace {

// These are multiplied by the frame time before use: 2600000 over a 0.02 s frame gives a force of
// 52000.
constexpr float TrackedForce = 2600000.f, WheeledForce = 3000000.f, CarAIForce = 2500000.f, SledgeForce = 4000000.f;
constexpr float RoadForce = 2500000.f * 1.6f;
// Compared with a squared distance, which saves a square root.
constexpr float FollowStopRangeSqr = 196.f;   // 14 m
constexpr float ProbeLength = 1.5f;

// The low bound must not exceed the high one, or std::clamp is undefined. SoundUpdate passes the
// vehicle's CarEnginePitchFactor as a high bound, so that factor has to be at least 0.75.
float Clamp(float x, float lo, float hi) { return std::clamp(x, lo, hi); }

// Sets one world Euler angle of a transform, the others as they are or zeroed.
void SetWorldYaw(Transform& t, float yaw, bool keepPitchRoll) {
    const Vector3 e = t.EulerAngles();
    t.SetEulerAngles(keepPitchRoll ? Vector3(e.x, yaw, e.z) : Vector3(0.f, yaw, 0.f));
}

} // namespace

void TankMotor::OnEnable() {
    // An enable before the start is left to OnStart, which starts the timer itself. Later enables
    // stop the routines first, so that two timers never pick values against each other.
    if (!Started()) return;
    if (RefTankControl && RefTankControl->Passive) return;
    StopAllRoutines();
    StartRoutine("MainTimer");
}

void TankMotor::OnStart() {
    // A vehicle with a RoadNavi begins on the road path; the follow command in TankManager takes
    // it off.
    UsingRoadNavi = static_cast<bool>(RefRoadNavi);
    if (!RefTankControl || !RefTankControl->Passive) StartRoutine("MainTimer");
    if (RefRoadNavi && RefRoadNavi->Civilian) {
        // The random starting count spreads the raycasts of many vehicles over different physics
        // steps. Civilians also probe more rarely than the random range of the others suggests,
        // once in 80 steps.
        raycastcounter = Random::Range(0, 80);
        FramesPerRaycast = 80;
    } else {
        raycastcounter = Random::Range(0, 30);
    }
    // Draws a horn only if none is assigned yet. Without the clip collection the horn stays empty,
    // and Horn then plays nothing.
    if (RefTankControl && !RefTankControl->CarHorn) {
        RefTankControl->CarHornType = Random::RangeInclusive(1, 3);
        if (const SoundClipsQuelmira* clips = SoundClipsQuelmira::Instance) {
            const int type = RefTankControl->CarHornType;
            RefTankControl->CarHorn = type == 3 ? clips->CarHorn3x : type == 2 ? clips->CarHorn1xShortAlt : clips->CarHorn1xShort;
        }
    }
}

// --- physics step: the slope probe ---------------------------------------------------------------

void TankMotor::OnPhysicsStep() {
    if (RefTankControl && RefTankControl->Passive) return;
    SlopeProbe();
}

void TankMotor::SlopeProbe() {
    // Between probes SlopeAngle and SlopeFactor keep their last values.
    if (++raycastcounter < FramesPerRaycast) return;
    const Transform& t = GetTransform();
    // Measures the angle between the ground normal and the vehicle's forward axis: 90 when forward
    // runs parallel to the ground, more when the ground rises against it. A miss within 1.5 units
    // counts as level. The clamp keeps rounding from pushing the dot product past 1, where acos
    // gives NaN.
    if (Physics::Raycast(t.Position(), Vector3(0.f, -1.f, 0.f), RayHitDown, ProbeLength))
        SlopeAngle = glm::degrees(std::acos(Clamp(glm::dot(glm::normalize(RayHitDown.Normal), t.Forward()), -1.f, 1.f)));
    else
        SlopeAngle = 90.f;
    // Level ground gives 1; 108 degrees gives 1.2 and so more force against the rise.
    SlopeFactor = SlopeAngle / 90.f;
    raycastcounter = 0;
}

// --- every frame -----------------------------------------------------------------------------------

void TankMotor::OnFrame() {
    // RoadFrame, FreeFrame and the steps they call use RefTankControl without testing it, so this
    // check has to come first.
    if (!RefTankControl || RefTankControl->Passive) return;
    const float dt = Time::DeltaTime();
    if (UsingRoadNavi) RoadFrame(dt);
    else FreeFrame(dt);
}

float TankMotor::RoadDriveForce(float frameTime) const {
    float force = RoadForce * frameTime;
    if (RoadNaviReversing) return force;
    const MinistryOfJusticeManager* justice = MinistryOfJusticeManager::Instance;
    if (!justice) return force;
    const bool civilian = RefRoadNavi && RefRoadNavi->Civilian;
    // At a limit of 9 the factor is 1.0254, at 8 it is 0.9948. Civilians are scaled at any limit,
    // others only from 9 up, so the limit can speed those up but not slow them down. Reversing
    // returned earlier, unscaled.
    if (civilian || justice->SpeedLimit >= 9) force *= static_cast<float>(justice->SpeedLimit) * 0.0306f + 0.75f;
    return force;
}

void TankMotor::RoadFrame(float dt) {
    if (RefTankControl->Destroyed) return;
    // On this path Speed is refreshed inside SoundUpdate, and not while the engine source is
    // culled.
    SoundUpdate();
    // No force is given until the road navigation has found its first waypoint.
    if (RefRoadNavi && RefRoadNavi->StartRoadWaypointFound && TankRigidbody) {
        const Vector3 forward = GetTransform().Forward();
        TankRigidbody->AddForce((RoadNaviReversing ? -forward : forward) * RoadDriveForce(dt));
    }
    AITurret(dt);
}

void TankMotor::FreeFrame(float dt) {
    // Measured before anything else because wheel spin, fuel use and the starting boost all read
    // it in this frame. A destroyed vehicle still has its Speed updated.
    Speed = TankRigidbody ? TankRigidbody->Speed() : 0.f;
    if (RefTankControl->Destroyed) return;
    RefTankControl->HpUpdate();
    WheelSpeeds();
    if (PlayerDriving) PlayerDrive(dt);
    else AIDrive(dt);
    SoundUpdate();
    if (PlayerDriving) PlayerTurret(dt);
    else AITurret(dt);
    Steering(dt);
}

void TankMotor::WheelSpeeds() {
    const int type = RefTankControl->Type;
    const float v = PlayerMotor::v;
    // Hull turning adds to the spin, so wheels or tracks move while the vehicle pivots on the
    // spot. Type 3 spins with the opposite sign. Type 4 does not stop at rest: with the player at
    // v = 0 it spins at 50, at v = -0.5 at -75. Type 5 under the player keeps its last value.
    for (const Ref<RotatorGeneric>& wheel : Wheels) {
        if (!wheel) continue;
        if (type == 1 || type == 2) wheel->Speed = Speed * 4.f + RotationSpeed * 26.f;
        else if (type == 3) wheel->Speed = -(Speed * 3.f + RotationSpeed * 20.f);
        else if (type == 4 && PlayerDriving) wheel->Speed = v < 0.f ? v * 50.f - 50.f : v * 50.f + 50.f;
        else if (type == 4) wheel->Speed = Speed * 5.f + 50.f;
        else if (type == 5 && !PlayerDriving) wheel->Speed = Speed * 3.f + RotationSpeed * 20.f;
    }
}

void TankMotor::PlayerDrive(float dt) {
    TankControl& tank = *RefTankControl;
    const float v = PlayerMotor::v, h = PlayerMotor::h;
    // Fuel follows the input rather than the speed: full throttle costs 0.1 a second, full
    // steering another 0.05. It stops at zero.
    tank.FuelOil = std::max(0.f, tank.FuelOil - dt * (std::fabs(v) * 0.1f + std::fabs(h) * 0.05f));
    // Extra push to get moving from below speed 1. With v at 0.9 or less the last boost stays in
    // force.
    if (v > 0.9f) ForwardBoost = Speed < 1.f ? 1.5f : 1.f;
    // An empty tank stops the player's drive, unlike the AI's, which goes on.
    if (tank.FuelOil <= 0.f || !TankRigidbody) return;
    const Vector3 forward = GetTransform().Forward();
    float force = 0.f;
    if (tank.Type == 4) force = SledgeForce * dt * v * SpeedFactorMaster;
    else if ((tank.Type >= 1 && tank.Type <= 3) || tank.Type == 5) {
        // A type 1 vehicle on level ground at full throttle, with SpeedFactorMaster 1 and a 0.02 s
        // frame, gets 52000 when rolling and 78000 from a standstill.
        const float k = tank.Type <= 2 ? TrackedForce : WheeledForce;
        force = k * dt * SlopeFactor * ForwardBoost * v * SpeedFactorMaster;
    }
    if (force != 0.f) TankRigidbody->AddForce(forward * force);
}

float TankMotor::AIDriveForce(float frameTime) const {
    const TankControl& tank = *RefTankControl;
    if (tank.Crew < 1) return 0.f;
    // A vehicle without an AI is treated as being in mode 1.
    const int opmode = RefTankAI ? RefTankAI->Opmode : 1;
    const Vector3 offset = GetTransform().Position() - PlayerMotor::PlayerPos;
    const bool nearPlayer = glm::dot(offset, offset) <= FollowStopRangeSqr;
    // Type 4 returns before the mode tests, so neither the mode nor nearness to the player stops
    // it here; SpeedFactor alone can bring it to zero. It also ignores the slope.
    if (tank.Type == 4) return SledgeForce * frameTime * SpeedFactor * SpeedFactorMaster;
    float k = 0.f;
    if (tank.Type == 1 || tank.Type == 2) {
        if (opmode == 0 || (opmode == 4 && nearPlayer)) return 0.f;
        k = TrackedForce;
    } else if (tank.Type == 3) {
        k = WheeledForce;
    } else if (tank.Type == 5) {
        if (opmode == 4 && nearPlayer) return 0.f;
        k = CarAIForce;
    } else {
        return 0.f;
    }
    // Up to speed 2 the slope counts twice, which helps a slow vehicle climb: a factor of 1.2
    // becomes 1.44.
    const float s = Speed > 2.f ? 1.f : SlopeFactor;
    return k * frameTime * SlopeFactor * s * SpeedFactor * SpeedFactorMaster;
}

void TankMotor::AIDrive(float dt) {
    TankControl& tank = *RefTankControl;
    // The AI burns fuel by speed: 0.1 a second at speed 10.
    tank.FuelOil -= dt * Speed * 0.01f;
    if (tank.FuelOil <= 0.f) {
        tank.FuelOil = 0.f;
        tank.RefuelAttemptSet();                 // it drives on meanwhile
    }
    if (tank.Crew < 1) return;
    if (SpeedFactor > 0.75f) ForwardBoost = Speed < 1.f ? 1.5f : 1.f;
    const float force = AIDriveForce(dt);
    if (force != 0.f && TankRigidbody) TankRigidbody->AddForce(GetTransform().Forward() * force);
}

void TankMotor::TurnTurretWorldYaw(float degrees) {
    if (!Turret) return;
    Transform& t = Turret->GetTransform();
    // Passing false resets the turret's world pitch and roll to zero and keeps just the yaw.
    SetWorldYaw(t, t.EulerAngles().y + degrees, false);
}

void TankMotor::AITurret(float dt) {
    const TankControl& tank = *RefTankControl;
    if (tank.Crew <= 0) return;
    // Types 4 and 5 have no turret for the AI to turn unless they carry a rocket rack and have
    // targets.
    if (tank.Type == 4 || tank.Type == 5) {
        const bool rackWithTargets = tank.BM13RocketArtillery && RefTankAI && !RefTankAI->Targets.empty();
        if (!rackWithTargets) return;
    }
    const int opmode = RefTankAI ? RefTankAI->Opmode : 1;
    if (opmode == 1) {
        // Idle sweep with the value MainTimer picked; 0.15 and below counts as still. At 0.3 and a
        // 0.02 s frame the turret turns 0.6 degrees.
        if (std::fabs(TurretRotation) > 0.15f) TurnTurretWorldYaw(TurretRotation * dt * 100.f);
        return;
    }
    RotateTurretToTarget();
}

void TankMotor::RotateTurretToTarget() {
    TankControl& tank = *RefTankControl;
    if (tank.PickupS5UB16 || !Turret) return;
    const float dt = Time::DeltaTime();
    // In modes other than 1 the turret also sweeps at random until the AI has a main target.
    if (!RefTankAI || !RefTankAI->TargetMain) {
        TurnTurretWorldYaw(TurretRotation * dt * 100.f);
        return;
    }
    Transform& t = Turret->GetTransform();
    const Vector3 local = t.LocalEulerAngles();
    const float s = Math::SignedAngle(local.y);
    TurretSignedLocalRot = s;
    const float a = RefTankAI->EulerAngleLocalToTarget;
    // Outside a band of 2 degrees either side of the target angle the turret turns and does not
    // fire. With a speed factor of 1 the rate is 60 degrees a second, or 1.2 degrees in a 0.02 s
    // frame. A step wider than the 4 degree band could jump across it and swing back and forth.
    if (s < a - 2.f || s > a + 2.f) {
        const float step = TurretRotationSpeedFactor * (s < a - 2.f ? 0.6f : -0.6f) * dt * 100.f;
        t.SetLocalEulerAngles({local.x, local.y + step, 0.f});
        return;
    }
    // This runs each frame while on target, so the branches differ in how they hold back: the
    // flame thrower starts only when not already firing, and the gun waits out a cooldown.
    if (tank.FlameTank) {
        if (!tank.FlameThrowerFiring) tank.FireFlameThrower();
    } else if (tank.BM13RocketArtillery) {
        tank.BM13RocketsFire();
    } else if (!GunElevationCooldown) {
        tank.FireShot();
        // Half a second has to pass before the next FireShot call; Invoke clears the flag by
        // method name.
        GunElevationCooldown = true;
        Invoke("GunElevationCooldownFalse", 0.5f);
    }
}

void TankMotor::PlayerTurret(float dt) {
    if (!Turret) return;
    Transform& turret = Turret->GetTransform();
    const Vector3 e = turret.EulerAngles();
    turret.SetEulerAngles({e.x, e.y + dt * 26.f * PlayerMotor::hR * TurretRotationSpeedFactor, e.z});
    if (!GunBarrel) return;
    Transform& barrel = GunBarrel->GetTransform();
    const Vector3 b = barrel.EulerAngles();
    const float p = Math::Repeat360(b.x);
    float pitch = Math::Repeat360(p + dt * -20.f * PlayerMotor::vR * TurretRotationSpeedFactor);
    // Keeps the barrel between 20 degrees on one side of zero and 10 on the other, written as 350.
    // The side it was on before the step picks the limit: 19.8 plus 0.4 becomes 20, 350.2 minus
    // 0.4 becomes 350, while 0.1 minus 0.4 passes through zero to 359.7.
    if (p < 180.f && pitch >= 20.f && pitch <= 180.f) pitch = 20.f;
    else if (p >= 180.f && pitch >= 180.f && pitch <= 350.f) pitch = 350.f;
    barrel.SetEulerAngles({pitch, b.y, b.z});
}

void TankMotor::Yaw(Transform& t, float degrees) {
    if (degrees == 0.f) return;
    const Vector3 e = t.EulerAngles();
    t.SetEulerAngles({e.x, e.y + degrees, e.z});
}

void TankMotor::Steering(float dt) {
    const TankControl& tank = *RefTankControl;
    Transform& body = GetTransform();
    // Only turns the visible ski or front wheels, up to 45 degrees at full input; the vehicle
    // itself is turned by Yaw. A ski takes precedence over wheels.
    auto frontSteer = [&](float amount) {
        if (SkiFront) SkiFront->GetTransform().SetLocalEulerAngles({-90.f, amount * 45.f, 0.f});
        else if (WheelsFront && (tank.Type == 3 || tank.Type == 5)) {
            Transform& wheels = WheelsFront->GetTransform();
            wheels.SetLocalEulerAngles({wheels.LocalEulerAngles().x, amount * 45.f, 0.f});
        }
    };
    if (PlayerDriving) {
        const float h = PlayerMotor::h, v = PlayerMotor::v;
        if (tank.Type == 1 || tank.Type == 2) {
            // Types 1 and 2 turn best at rest: 40 degrees a second at v = 0, 20 at half throttle,
            // none at full.
            Yaw(body, dt * 40.f * h * (1.f - std::fabs(v)));
            return;
        }
        // Other types need throttle to turn. The effect tops out at half throttle, 42.5 degrees a
        // second, and the sign of v reverses the turn when backing up.
        const float c = v >= 0.f ? Clamp(v, 0.f, 0.5f) : Clamp(v, -0.5f, 0.f);
        Yaw(body, dt * 85.f * h * c);
        frontSteer(h);
        return;
    }
    if (tank.Crew < 1) return;
    frontSteer(RotationSpeed);
    const float alpha = RefTankAI ? RefTankAI->EulerAngleLocalToWaypoint : 0.f;
    const int opmode = RefTankAI ? RefTankAI->Opmode : 1;
    float rate = 0.f;
    // Mode 1 wanders with the random turn. The others turn toward the waypoint angle at a fixed
    // rate outside a dead zone, which keeps the hull from twitching; it is widest in mode 4, at 40
    // degrees. In mode 2 an angle of 10 gives 0.9 degrees in a 0.02 s frame. Mode 0 does not turn.
    switch (opmode) {
    case 1: rate = std::fabs(RotationSpeed) > 0.15f ? RotationSpeed * 75.f : 0.f; break;
    case 2:
    case 3: rate = alpha > 4.f ? 45.f : alpha < -4.f ? -45.f : 0.f; break;
    case 4: rate = alpha > 40.f ? 55.f : alpha < -40.f ? -55.f : 0.f; break;
    case 5: rate = alpha > 8.f ? 15.f : alpha < -8.f ? -15.f : 0.f; break;
    default: break;
    }
    Yaw(body, rate * dt);
}

// --- the AI's driving pattern ------------------------------------------------------------------------

Routine TankMotor::MainTimer() {
    for (;;) {
        co_await Wait(Random::Range(1.f, 4.f));
        // Read after the wait, so that no pointer is held across a pause of several seconds.
        const TankControl* tank = RefTankControl.Get();
        const bool rack = tank && tank->BM13RocketArtillery;
        const bool target = RefTankAI && RefTankAI->TargetMain;
        // Four picks in ten give a turn, the rest drive straight.
        RotationSpeed = Random::Value() < 0.4f ? Random::Range(-0.6f, 0.6f) * RotationSpeedFactor : 0.f;
        // With a target, a gun turret keeps its last sweep value, since aiming works from the
        // target angle instead; a rocket rack has it zeroed.
        if (!target)
            TurretRotation = Random::Value() < 0.4f && !rack ? Random::Range(-0.6f, 0.6f) * TurretRotationSpeedFactor : 0.f;
        else if (rack)
            TurretRotation = 0.f;
        const int opmode = RefTankAI ? RefTankAI->Opmode : 1;
        if (opmode == 1) {
            // Six picks in ten leave the vehicle standing.
            SpeedFactor = Random::Value() < 0.4f ? Random::Range(0.5f, 0.85f) : 0.f;
        } else if (opmode == 4 || opmode == 5) {
            SpeedFactor = 1.15f;
        } else if (rack) {
            // A rocket rack halts in mode 2 and otherwise moves at a steady full factor, with no
            // random part.
            SpeedFactor = opmode == 2 ? 0.f : 1.f;
        } else if (Random::Value() < 0.85f) {
            // For the remaining vehicles and modes this happens in 85% of the picks; about 12.75%
            // halt and the last 2.25% back up.
            SpeedFactor = Random::Range(0.75f, 1.f);
        } else if (Random::Value() < 0.85f) {
            SpeedFactor = 0.f;
        } else {
            SpeedFactor = -Random::Range(0.5f, 0.75f);
        }
    }
}

void TankMotor::GunElevationCooldownFalse() { GunElevationCooldown = false; }

void TankMotor::ResetHornCounter() {
    // Horn can queue several resets while its count is used up. The first to fire cancels the
    // rest, so that a late one does not cut the next round short.
    CancelInvoke("ResetHornCounter");
    HornUseCounter = 0;
}

// --- engine and horn -------------------------------------------------------------------------------

void TankMotor::EngineClip(bool drive, float volume) {
    AudioSource* source = RefTankControl->TankEngineSource.Get();
    const SoundClips* clips = SoundClips::Instance;
    const SoundClipsQuelmira* car = SoundClipsQuelmira::Instance;
    const int type = RefTankControl->Type;
    // Set before the source is tested, so that a vehicle without an engine source does not come
    // back here each frame.
    IdleSoundSet = !drive;
    DriveSoundSet = drive;
    if (!source) return;
    if (type == 4) source->Clip = clips ? (drive ? clips->AirplaneLowSpeed : clips->AirplaneEngineIdle) : ClipRef{};
    else if (type == 5 && !PlayerDriving) source->Clip = car ? car->CarEngineIdleTailpipeDeep : ClipRef{};
    else source->Clip = clips ? (drive ? clips->T26_Drive : clips->T26_Idle) : ClipRef{};
    // A negative volume means leave it as it is.
    if (volume >= 0.f) source->Volume = volume;
    source->Play();
}

void TankMotor::Horn() {
    TankControl& tank = *RefTankControl;
    // A 2% chance per call, and calls come each frame at low speed on the road: about one hoot a
    // second at 50 frames.
    if (tank.Passive || !UsingRoadNavi || Random::Value() >= 0.02f) return;
    // After three hoots the horn is silent until a reset 8 to 16 seconds later.
    if (HornUseCounter > 2) {
        Invoke("ResetHornCounter", Random::Range(8.f, 16.f));
        return;
    }
    // No horn sounds in the first 16 seconds of the game clock.
    if (!tank.CarHorn || Time::Now() <= 16.0 || !tank.TankCannonSource) return;
    const SoundClipsQuelmira* car = SoundClipsQuelmira::Instance;
    ClipRef clip = tank.CarHorn;
    if (car && tank.CarHornType == 2 && Random::Value() < 0.5f) clip = car->CarHorn1xMedAlt;
    else if (car && tank.CarHornType == 3 && Random::Value() < 0.5f) clip = car->CarHorn1xLong;
    tank.TankCannonSource->PlayOneShot(clip);
    ++HornUseCounter;
}

void TankMotor::SoundUpdate() {
    TankControl& tank = *RefTankControl;
    AudioSource* source = tank.TankEngineSource.Get();
    const float p = tank.CarEnginePitchFactor;
    // The AI and road branch takes its sound from the measured speed, the player's branch below
    // from his input.
    if (!PlayerDriving || UsingRoadNavi) {
        if (source && source->IsCulled()) return;
        Speed = TankRigidbody ? TankRigidbody->Speed() : 0.f;
        const float volume = Clamp(Speed * 10.f, 0.6f, 0.9f);
        if (Speed < 2.f) {
            Horn();
            if (!IdleSoundSet) {
                // The clip changes only on the switch to idle, and pitch and volume are set just
                // then, not on later idle frames.
                EngineClip(false, -1.f);
                if (source) {
                    source->Pitch = tank.Type == 5 ? Clamp(Speed * 10.f * p, 0.75f, p) : Clamp(Speed * 10.f * p, 0.9f, 1.25f * p);
                    source->Volume = volume;
                }
            }
            return;
        }
        // The first driving frame only swaps the clip and volume; the pitch follows from the next
        // frame on.
        if (!DriveSoundSet) {
            EngineClip(true, volume);
            return;
        }
        if (source) {
            source->Pitch = Clamp(Speed * 10.f * p, 0.75f, p);
            source->Volume = volume;
        }
        return;
    }
    const float h = PlayerMotor::h, v = PlayerMotor::v;
    const float level = std::fabs(v + std::fabs(h));
    float b = level;
    // With inputs adding up to less than 0.15, b stays under 0.75, so the idle pitch comes out at
    // its lower limit.
    if (std::fabs(v) + std::fabs(h) < 0.15f) {
        if (!IdleSoundSet) EngineClip(false, -1.f);
        b = level * 5.f;
    } else if (!DriveSoundSet) {
        EngineClip(true, Clamp(level, 0.6f, 0.9f));
        return;
    }
    if (!source) return;
    source->Pitch = Clamp(b, 0.75f, 1.f);
    source->Volume = Clamp(level, 0.6f, 0.9f);
}

void TankMotor::Describe(TypeInfo<TankMotor>& t) {
    using M = TankMotor;
    t.Field("RefRoadNavi", &M::RefRoadNavi)
        .Field("RefTankControl", &M::RefTankControl)
        .Field("RefTankAI", &M::RefTankAI)
        .Field("UsingRoadNavi", &M::UsingRoadNavi)
        .Field("RoadNaviReversing", &M::RoadNaviReversing)
        .Field("Sector", &M::Sector)
        .Field("PlayerDriving", &M::PlayerDriving)
        .Field("TankRigidbody", &M::TankRigidbody)
        .Field("TankCapsuleCol", &M::TankCapsuleCol)
        .Field("CapsuleColLong", &M::CapsuleColLong)
        .Field("Turret", &M::Turret)
        .Field("GunBarrel", &M::GunBarrel)
        .Field("SpeedFactorMaster", &M::SpeedFactorMaster)
        .Field("RotationSpeed", &M::RotationSpeed)
        .Field("RotationSpeedFactor", &M::RotationSpeedFactor)
        .Field("SpeedFactor", &M::SpeedFactor)
        .Field("Speed", &M::Speed)
        .Field("TurretRotation", &M::TurretRotation)
        .Field("TurretRotationSpeedFactor", &M::TurretRotationSpeedFactor)
        .Field("TurretSignedLocalRot", &M::TurretSignedLocalRot)
        .Field("GunElevationCooldown", &M::GunElevationCooldown)
        .Field("TankMainMeshRend", &M::TankMainMeshRend)
        .Field("terrainNormal", &M::terrainNormal)
        .Field("contactPoint", &M::contactPoint)
        .Field("FramesPerRaycast", &M::FramesPerRaycast)
        .Field("raycastcounter", &M::raycastcounter)
        .Field("Wheels", &M::Wheels)
        .Field("SkiFront", &M::SkiFront)
        .Field("WheelsFront", &M::WheelsFront)
        .Field("SlopeAngle", &M::SlopeAngle)
        .Field("SlopeFactor", &M::SlopeFactor)
        .Field("ForwardBoost", &M::ForwardBoost)
        .Field("IdleSoundSet", &M::IdleSoundSet)
        .Field("DriveSoundSet", &M::DriveSoundSet)
        .Field("HornUseCounter", &M::HornUseCounter);
    // GunElevationCooldownFalse and ResetHornCounter are also passed to Invoke by name, so a
    // renamed method needs its string changed in both places.
    t.Method("RotateTurretToTarget", &M::RotateTurretToTarget)
        .Method("SoundUpdate", &M::SoundUpdate)
        .Method("GunElevationCooldownFalse", &M::GunElevationCooldownFalse)
        .Method("ResetHornCounter", &M::ResetHornCounter);
    t.Routine("MainTimer", &M::MainTimer);
}

REGISTER_COMPONENT(TankMotor);
