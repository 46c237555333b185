/*
 * Chooses a target for a gun and fires a short burst at it. TargetAnalysis walks Targets while
 * CalcAngleToTarget measures each entry into the shared AngleToTarget; the first one inside the
 * cone becomes TargetMain and starts OpenFire, whose delayed call ends the burst and levels the
 * barrel. The cone follows the vehicle or turret for a mounted gun, but keeps its starting
 * direction for a fixed one.
 */
#include "artillery/GatlingGunAI.h"

#include "artillery/GatlingGunControl.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Show.h"
#include "platform/SphereCollider.h"
#include "squad/CavalryMotor.h"
#include "infantry/SoldierMotor.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"

namespace {
// A measured angle is at most 180 degrees, so this value marks a failed measurement and falls
// outside any cone of up to 360.
constexpr float NeverChosen = 360.f;
} // namespace

// Holds a direction, not a rotation. It is taken once, so a fixed gun's cone does not swing round
// with the gun.
void GatlingGunAI::OnStart() { StartRotation = GetTransform().Forward(); }

void GatlingGunAI::StartAI() { StartRoutine("MainTimer"); }

Routine GatlingGunAI::MainTimer() {
    for (;;) co_await Wait(2.f);
}

void GatlingGunAI::StopAI() {
    // Gun and AI are both disabled here, and StartAI does not enable them again.
    if (GatlingGunControl* gun = RefGatlingGunControl.Get()) gun->SetEnabled(false);
    Show(Detection, false);
    SetEnabled(false);
}

void GatlingGunAI::DetectionColiderOn() { Show(Detection, true); }

void GatlingGunAI::DetectionColiderOff() { Show(Detection, false); }

// A missing gun, tank or motor counts as not driven by the player, which leaves the AI free to
// aim.
bool GatlingGunAI::PlayerDrives() const {
    const GatlingGunControl* gun = RefGatlingGunControl.Get();
    if (!gun || !gun->MountedOnVehicle) return false;
    const TankControl* tank = RefTankControl.Get();
    const TankMotor* motor = tank ? tank->RefTankMotor.Get() : nullptr;
    return motor && motor->PlayerDriving;
}

// The first listed enemy inside the cone, in list order; entries are not judged again for life or
// distance once listed.
void GatlingGunAI::TargetAnalysis() {
    // With the player at the wheel the target is dropped but the list is kept.
    if (PlayerDrives()) {
        TargetMain = nullptr;
        return;
    }
    // If no entry lies inside the cone, TargetMain and the list stay as they were.
    for (int i = 0; i < static_cast<int>(Targets.size()); ++i) {
        CalcAngleToTarget(i);
        if (AngleToTarget < MaxAimAngleFromCenter) {
            // Has to be taken before OpenFire, which empties the list.
            TargetMain = Targets[static_cast<std::size_t>(i)];
            OpenFire();
            return;
        }
    }
}

void GatlingGunAI::CalcAngleToTarget(int targetnumber) {
    // Preset so that each early return below rejects the target instead of leaving the previous
    // entry's angle in force.
    AngleToTarget = NeverChosen;
    if (targetnumber < 0 || targetnumber >= static_cast<int>(Targets.size())) return;
    const Object* target = Targets[static_cast<std::size_t>(targetnumber)].Get();
    const GatlingGunControl* gun = RefGatlingGunControl.Get();
    if (!target || !gun) return;
    Vector3 axis = StartRotation;
    if (gun->MountedOnVehicle) {
        const TankControl* tank = RefTankControl.Get();
        if (!tank) return;
        if (gun->MountedOnTurretInVehicle && gun->Turret) {
            // A rear gun points out of the back of the turret, so the axis is reversed. A turret
            // gun without a turret object falls back to the hull's direction.
            axis = gun->Turret->GetTransform().Forward() * (gun->RearGunInTurret ? -1.f : 1.f);
        } else {
            axis = tank->GetTransform().Forward();
        }
    }
    const Vector3 d = target->GetTransform().Position() - GetTransform().Position();
    // Normalising a vector of almost no length would give a meaningless direction.
    if (glm::length(d) < 1e-4f || glm::length(axis) < 1e-4f) return;
    // Rounding can push the dot product just past 1, where acos yields NaN. A target dead ahead
    // gives 1 and 0 degrees, one square to the side 0 and 90 degrees.
    const float cosine = glm::clamp(glm::dot(glm::normalize(d), glm::normalize(axis)), -1.f, 1.f);
    AngleToTarget = glm::degrees(std::acos(cosine));
}

void GatlingGunAI::OpenFire() {
    // Emptied even when there is no gun, so the next analysis sees only targets listed after this
    // one.
    Targets.clear();
    GatlingGunControl* gun = RefGatlingGunControl.Get();
    if (!gun) return;
    gun->OpenFire();
    // Bursts last 1 to 2 seconds on a vehicle and 1.5 to 3 otherwise.
    Invoke("DelayHoldFire", gun->MountedOnVehicle ? Random::Range(1.f, 2.f) : Random::Range(1.5f, 3.f));
}

void GatlingGunAI::DelayHoldFire() {
    GatlingGunControl* gun = RefGatlingGunControl.Get();
    if (!gun) return;
    gun->HoldFire();
    GunRotationReset();
}

void GatlingGunAI::GunRotationReset() {
    const GatlingGunControl* gun = RefGatlingGunControl.Get();
    // The angles are local, so the barrel returns to rest relative to its mount, not to the world.
    if (gun && gun->BarrelObject) gun->BarrelObject->GetTransform().SetLocalEulerAngles({0.f, 0.f, 0.f});
}

void GatlingGunAI::Describe(TypeInfo<GatlingGunAI>& t) {
    using A = GatlingGunAI;
    t.Field("RefGatlingGunControl", &A::RefGatlingGunControl)
        .Field("RefTankControl", &A::RefTankControl)
        .Field("Detection", &A::Detection)
        .Field("DetectCol", &A::DetectCol)
        .Field("TargetMain", &A::TargetMain)
        .Field("Targets", &A::Targets)
        .Field("TargetsToRemove", &A::TargetsToRemove)
        .Field("TargetSoldierMotor", &A::TargetSoldierMotor)
        .Field("TargetCavalryMotor", &A::TargetCavalryMotor)
        .Field("MaxTargetDistance", &A::MaxTargetDistance)
        .Field("TargetDistance", &A::TargetDistance)
        .Field("distance", &A::distance)
        .Field("NightDetection", &A::NightDetection)
        .Field("BarrelElevation", &A::BarrelElevation)
        .Field("HeightDif", &A::HeightDif)
        .Field("MaxAimAngleFromCenter", &A::MaxAimAngleFromCenter)
        .Field("AngleToTarget", &A::AngleToTarget)
        .Field("StartRotation", &A::StartRotation)
        .Field("GatlingAudioSource", &A::GatlingAudioSource);
    t.Method("StartAI", &A::StartAI)
        .Method("StopAI", &A::StopAI)
        .Method("DetectionColiderOn", &A::DetectionColiderOn)
        .Method("DetectionColiderOff", &A::DetectionColiderOff)
        .Method("TargetAnalysis", &A::TargetAnalysis)
        .Method("OpenFire", &A::OpenFire)
        .Method("DelayHoldFire", &A::DelayHoldFire)
        .Method("GunRotationReset", &A::GunRotationReset);
    // StartAI starts the routine by this name, so the two strings must stay the same.
    t.Routine("MainTimer", &A::MainTimer);
}

REGISTER_COMPONENT(GatlingGunAI);
