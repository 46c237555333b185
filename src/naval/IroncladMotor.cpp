/*
 * Turns orders, helm and targets into forces on the ship's rigidbody. OnFrame picks one course a
 * frame: wreck, player, AI or tow; unless the ship is a wreck, the guns first try the shore. The
 * drives pass their turn through Steer, whose stored Torque sets the rudders on the next frame.
 * Opmode, FlagShip and ShipChargeForward are written by IroncladManager and reset here when a
 * charge ends. The guns, steam and rigidbody are reached through RefIroncladControl, so it must be
 * set for the ship to move.
 */
#include "naval/IroncladMotor.h"

#include <algorithm>
#include <cmath>

#include "frame/RotatorGeneric.h"
#include "frame/SoundClips.h"
#include "naval/IroncladAI.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "platform/CapsuleCollider.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/NumberFormat.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "player/PlayerMotor.h"

namespace {

// Each is multiplied by SpeedMultiplier where it is used, so at that field's default of 0 a ship
// gets neither thrust nor torque.
constexpr float ThrustScale = 100000.f, TurnScale = 200000.f, WaypointTurnScale = 220000.f;
constexpr float WreckFloor = -3.f;             // a sinking wreck stops here

int Particles(float count) { return std::max(0, static_cast<int>(NumberFormat::RoundToEven(count, 0))); }

void Emit(const Ref<ParticleSystem>& system, float count) {
    if (system) system->Emit(Particles(count));
}

// A propeller's spin under the player's stick: ahead adds the turn, astern takes it away.
float PropellerSpin(float gain) {
    const float v = PlayerMotor::v, h = PlayerMotor::h;
    return v >= 0.f ? v * gain + std::abs(h * gain) : v * gain - std::abs(h * gain);
}

// Degrees between two directions; 0 when either has no length.
float AngleBetween(const Vector3& a, const Vector3& b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths <= 0.f) return 0.f;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would return
    // NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f)));
}

void SetSpin(const Ref<RotatorGeneric>& propeller, float speed) {
    if (propeller) propeller->Speed = speed;
}

// The yaw of the camera's local rotation swung by the helm, its pitch kept, no roll.
void Sway(Transform& t, float h) {
    Vector3 p = t.LocalPosition();
    p.x = h * 1.5f;
    t.SetLocalPosition(p);
    const Vector3 e = t.LocalEulerAngles();
    t.SetLocalEulerAngles({e.x, h * 6.f, 0.f});
}

} // namespace

void IroncladMotor::OnStart() {
    StartRoutine("MainTimer");
    if (EngineAudioSource) {
        EngineAudioSource->Pitch = 0.75f;
        EngineAudioSource->Volume = 0.5f;
    }
    if (WaterAudioSource) WaterAudioSource->Volume = 0.1f;
}

void IroncladMotor::OnFrame() {
    IroncladControl* ship = RefIroncladControl.Get();
    if (!ship) return;
    const float dt = Time::DeltaTime();
    // Wrecks leave before any gun or drive code runs. A towed wreck follows its tower and does not
    // sink until it is let go.
    if (ship->Destroyed) {
        if (ship->Towed) {
            TowUpdate();
            return;
        }
        Transform& t = GetTransform();
        if (t.Position().y > WreckFloor) t.SetPosition(t.Position() + t.TransformDirection({0.f, -dt * 0.1f, 0.f}));
        return;
    }
    // Run ahead of the choice below, so the shore is shelled whoever sails the ship, and also
    // while it lies still.
    if (RefIroncladAI) LandTargetsUpdate();

    // The sign turns over with the way of the ship: a torque of 10,000,000 sets the rudders to -20
    // degrees going ahead and to 20 going astern. At 22,500,000 they reach the stop at 45.
    const float r = std::clamp((Speed >= 0.f ? -0.000002f : 0.000002f) * Torque.y, -45.f, 45.f);
    for (const ObjectRef& rudder : {ship->Rudder1, ship->Rudder2})
        if (rudder) rudder->GetTransform().SetLocalEulerAngles({-90.f, 0.f, r});

    // The player must be asked about first, as NavColSailing stays set once the AI has sailed the
    // ship.
    if (PlayerSailingShip) PlayerDrive(dt);
    else if (NavColSailing) AIDrive(dt);
    else if (ship->ShipType == 4 && ship->Towed) TowUpdate();
}

void IroncladMotor::PlayerDrive(float dt) {
    IroncladControl& ship = *RefIroncladControl;
    const float v = PlayerMotor::v, h = PlayerMotor::h;
    const float m = SpeedMultiplier;
    // MainTimer refreshes Speed only once a second; here the bow wave, the water sound and the
    // helm need this frame's value.
    SpeedUpdate();

    Emit(ship.ChimneySmoke1, std::abs(v) + std::abs(h));
    Emit(ship.ChimneySmoke2, std::abs(v) + std::abs(h));
    Emit(ship.WaterParticles, Speed * 0.04f + 0.4f + std::abs(v * 0.5f));

    if (EngineAudioSource) {
        EngineAudioSource->Pitch = std::abs(v * 0.25f) + 0.75f;
        EngineAudioSource->Volume = std::abs(v * 0.5f) + 0.5f;
    }
    if (WaterAudioSource) WaterAudioSource->Volume = std::clamp(Speed * 0.01f, 0.1f, 0.5f);

    const bool towing = static_cast<bool>(ship.BargeTowed);
    const float c = v >= 0.f ? (towing ? 0.5f : 0.6f) : (towing ? 0.4f : 0.5f);
    if (ship.BoatRigidbody) {
        // Steam scales the thrust: a pressure of 60 gives 60 * 0.0167, about 1, and 30 gives half.
        const float k = ship.SteamPressure * 0.0167f;
        ship.BoatRigidbody->AddForce(GetTransform().Forward() * (v * c * dt * ThrustScale * k * m));
    }

    if (ship.RearCamera && ship.RearCamera->GetObject().ActiveSelf()) {
        Sway(ship.RearCamera->GetTransform(), h);
        if (PlayerMotor::Instance && PlayerMotor::Instance->OrderMarkerCamera)
            Sway(PlayerMotor::Instance->OrderMarkerCamera->GetTransform(), h);
    }

    // Burns a share of what is left: at full ahead without helm, 0.01 of the pressure a second.
    // Below 60 the next line gives back 0.4 a second, so the pressure settles near 40 (40 * 0.01 =
    // 0.4), or near 20 with full helm as well.
    ship.SteamPressure += dt * (-0.01f * (std::abs(v) + std::abs(h)) * ship.SteamPressure);
    if (ship.SteamPressure < 60.f) ship.SteamPressure += 0.4f * dt;

    // The helm bites with speed: 5 m/s gives 0.5, and 10 m/s or more gives 1. A stopped ship keeps
    // 0.1 so that it can still turn, and sternway makes the factor negative, which reverses the
    // helm.
    const float f = Speed >= -0.01f ? std::clamp(Speed * 0.1f, 0.1f, 1.f) : std::clamp(Speed * 0.1f, -1.f, -0.1f);
    const float k = ship.SteamPressure * 0.0167f;
    Steer({0.f, h * dt * TurnScale * f * k * m, 0.f}, true);
}

void IroncladMotor::AIDrive(float dt) {
    IroncladControl& ship = *RefIroncladControl;
    const float m = SpeedMultiplier;
    if (SailingToWaypoint) SailToWaypoint();
    // Kind 0 stops here, with at most the waypoint's torque: no push, no engagement of a ship
    // target and no following.
    if (ship.ShipType == 0) return;
    Emit(ship.WaterParticles, Speed * 0.025f + 0.4f);
    if (RefIroncladAI && RefIroncladAI->TargetMain) {
        TargetEngagementUpdate();
    } else if (Opmode == 1) {
        FollowFlagShipUpdate();
    } else {
        const float k = ship.SteamPressure * 0.0167f;
        Steer({0.f, TurnLeftRight * dt * TurnScale * k * m, 0.f}, true);
    }
    if (!ship.BoatRigidbody) return;
    const Vector3 push = GetTransform().Forward() * (0.4f * dt * ThrustScale * m);
    // Opmode is read again because the follow step may just have set it to 0. A follower is pushed
    // only beyond 60 m (60 * 60 = 3600) from the point it steers for, and Reverse does not count
    // for it.
    if (Opmode == 1) {
        if (glm::dot(flagshipdirection, flagshipdirection) > 3600.f) ship.BoatRigidbody->AddForce(push);
    } else {
        ship.BoatRigidbody->AddForce(Reverse ? -push : push);
    }
}

// All steering torque goes through here. With store false the torque still acts on the hull, but
// Torque keeps its old value and the rudders hold their angle.
void IroncladMotor::Steer(const Vector3& localTorque, bool store) {
    if (store) Torque = localTorque;
    if (RefIroncladControl && RefIroncladControl->BoatRigidbody)
        RefIroncladControl->BoatRigidbody->AddRelativeTorque(localTorque);
}

void IroncladMotor::SailToWaypoint() {
    // A charge outranks the waypoint; with both steering, two torques would act in one frame.
    if (ShipChargeForward) return;
    const Transform& t = GetTransform();
    const Vector3 d = Waypoint - t.Position();
    const Vector3 bow = t.Forward();
    // The cross product points to starboard: a bow of (0, 0, 1) gives (1, 0, 0). A positive side
    // therefore means the waypoint lies to starboard.
    const float side = glm::dot(d, glm::cross(Vector3(0.f, 1.f, 0.f), bow));
    directionsign = side >= 0.f ? 1.f : -1.f;
    const float len = glm::length(d);
    const float cosine = len > 0.f ? std::clamp(glm::dot(bow, d) / len, -1.f, 1.f) : 1.f;
    const float a = directionsign * glm::degrees(std::acos(cosine));
    const float dt = Time::DeltaTime();
    const float m = SpeedMultiplier;
    float turn;
    // Within 20 degrees the helm is slight, beyond that hard: 10 gives 0.2, 45 gives 0.8, -45
    // gives -0.8. It is not 0 even dead ahead.
    if (a > -20.f && a < 20.f) turn = 0.2f * directionsign;
    else if (a >= 20.f) turn = 0.8f;
    else turn = -0.8f;
    Steer({0.f, turn * dt * WaypointTurnScale * m, 0.f}, true);
}

void IroncladMotor::OnPhysicsStep() {
    const IroncladControl* ship = RefIroncladControl.Get();
    if (!ship) return;
    if (ship->Destroyed) {
        SetSpin(ship->Propeller1, 0.f);
        SetSpin(ship->Propeller2, 0.f);
        return;
    }
    if (ship->PlayerSailing) {
        if (ship->ShipType == 2 || ship->ShipType == 6) SetSpin(ship->Propeller1, PropellerSpin(4.f));
        else if (ship->ShipType == 3) SetSpin(ship->Propeller1, PropellerSpin(40.f));
        SetSpin(ship->Propeller2, PropellerSpin(40.f));
    } else if (NavColSailing) {
        if (ship->ShipType == 2) SetSpin(ship->Propeller1, 4.f);
        else if (ship->ShipType == 3) SetSpin(ship->Propeller1, 40.f);
        SetSpin(ship->Propeller2, 40.f);
    }
}

void IroncladMotor::SpeedUpdate() {
    const Rigidbody* body = RefIroncladControl ? RefIroncladControl->BoatRigidbody.Get() : nullptr;
    if (!body) return;
    const Vector3 velocity = body->Velocity();
    const float speed = glm::length(velocity);
    // The whole velocity counts, drift included, and the bow gives only the sign: moving at (3, 0,
    // 4) with the bow along (0, 0, 1) is 5, not 4.
    Speed = glm::dot(GetTransform().Forward(), velocity) >= 0.f ? speed : -speed;
}

Routine IroncladMotor::MainTimer() {
    co_await Wait(1.f);
    for (;;) {
        SpeedUpdate();
        if (Random::Value() > 0.95f) AimRotateRight = !AimRotateRight;
        co_await Wait(1.f);
    }
}

void IroncladMotor::SetChargePosition() {
    if (!FlagShip) return;
    const Transform& flag = FlagShip->GetTransform();
    // A fixed point, 400 m ahead of where the flagship lies and heads now; it does not move with
    // her later. The scatter of up to 20 m each way keeps the ships from steering for one spot.
    ChargeForwardPosition =
        flag.Position() + flag.Forward() * 400.f + Vector3(Random::Range(-20.f, 20.f), 0.f, Random::Range(-20.f, 20.f));
}

void IroncladMotor::FollowFlagshipSound() { Invoke("DelayedHornSound", Random::Range(3.f, 4.f)); }

void IroncladMotor::DelayedHornSound() {
    // The ship may have been lost in the 3 to 4 s since the order.
    if (RefIroncladControl && RefIroncladControl->Destroyed) return;
    if (MainAudioSource && SoundClips::Instance) MainAudioSource->PlayOneShot(SoundClips::Instance->HornShortSingle);
}

void IroncladMotor::UpdateDisplayText() {
    if (RefIroncladControl) RefIroncladControl->UpdateDisplayText();
}

// The towed hull faces the tower's stern and, once it lags too far, takes the tower's signed speed
// along its own bow. A tow whose tower is gone is let go on both sides.
void IroncladMotor::TowUpdate() {
    IroncladControl* ship = RefIroncladControl.Get();
    if (!ship) return;
    IroncladControl* tower = ship->IroncladTowing ? ship->IroncladTowing->GetComponent<IroncladControl>() : nullptr;
    if (!tower) {
        ship->Towed = false;
        ship->IroncladTowing = {};
        TowingIroncladMotor = {};
        return;
    }
    Transform& t = GetTransform();
    const Transform& towerT = tower->GetTransform();
    // The stern is half the capsule's height behind the middle: 60 m gives 30 m. Without a capsule
    // the middle itself is used.
    const float hull = tower->ShipCapsuleCol ? tower->ShipCapsuleCol->Height : 0.f;
    TowSternPos = towerT.Position() - towerT.Forward() * (hull * 0.5f);
    const Vector3 here = t.Position();
    // Taken at the hull's own height, so that turning towards it gives yaw and no pitch.
    RelativePos = Vector3(TowSternPos.x, here.y, TowSternPos.z) - here;
    if (glm::dot(RelativePos, RelativePos) > 0.f) t.SetRotation(Math::LookRotation(RelativePos));
    if (!TowingIroncladMotor) TowingIroncladMotor = tower->GetComponent<IroncladMotor>();
    const IroncladMotor* towerMotor = TowingIroncladMotor.Get();
    if (!towerMotor || !ship->BoatRigidbody) return;
    // Kind 4 is measured from the stern with 20 m of slack (20 * 20 = 400), the others from the
    // tower's middle with 60 m (3600). Inside that the velocity is left alone. A tower going
    // astern has a negative Speed and sends the hull backwards.
    const Vector3 from = ship->ShipType == 4 ? TowSternPos : towerT.Position();
    const float limit = ship->ShipType == 4 ? 400.f : 3600.f;
    const Vector3 gap = here - from;
    if (glm::dot(gap, gap) > limit) ship->BoatRigidbody->SetVelocity(t.Forward() * towerMotor->Speed);
}

// Steers for the flagship, or for the charge point while charging; a charge ends within 50 m of its
// point, and the ship leaves the fleet.
void IroncladMotor::FollowFlagShipUpdate() {
    if (!FlagShip) {
        Opmode = 0;
        FlagShip = {};
        return;
    }
    const Transform& t = GetTransform();
    const Vector3 here = t.Position(), bow = t.Forward(), up(0.f, 1.f, 0.f);
    flagshipdirection = (ShipChargeForward ? ChargeForwardPosition : FlagShip->GetTransform().Position()) - here;
    flagshipdirectionsign = glm::dot(flagshipdirection, glm::cross(up, bow)) >= 0.f ? 1.f : -1.f;
    const float a = flagshipdirectionsign * AngleBetween(bow, flagshipdirection);
    const float turn = a > -20.f && a < 20.f ? 0.2f * flagshipdirectionsign : (a >= 20.f ? 0.8f : -0.8f);
    Steer({0.f, turn * Time::DeltaTime() * WaypointTurnScale * SpeedMultiplier, 0.f}, true);
    if (ShipChargeForward && glm::dot(flagshipdirection, flagshipdirection) < 2500.f) {
        ShipChargeForward = false;
        Opmode = 0;
        if (IroncladManager* fleet = IroncladManager::Instance) {
            // Taken off the list, the ship gets no further charge order, and ShipsFollow treats it
            // as new and sets it up again.
            std::vector<ObjectRef>& list = fleet->ShipsFollowing;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == &GetObject(); }),
                       list.end());
        }
        FlagShip = {};
        UpdateDisplayText();
    }
}

// Turns to bring a battery to bear on the ship target and fires whole broadsides of solid shot; with
// no battery bearing, a ship of kind 3 holds on, the others follow, feel or circle.
void IroncladMotor::TargetEngagementUpdate() {
    IroncladControl& ship = *RefIroncladControl;
    IroncladAI& ai = *RefIroncladAI;
    if (!ai.TargetMain) return;
    const Transform& t = GetTransform();
    const Vector3 here = t.Position(), there = ai.TargetMain->GetTransform().Position();
    const Vector3 bow = t.Forward(), right = t.Right(), up(0.f, 1.f, 0.f);
    const Vector3 d = there - here;
    targetdirectionsign = glm::dot(d, glm::cross(up, bow)) >= 0.f ? 1.f : -1.f;
    const float a = targetdirectionsign * AngleBetween(bow, d);
    // The vector here - there points from the target to the ship, so right along it means the
    // target lies to port: p small is the left battery's case, s small the right one's.
    const float p = AngleBetween(right, here - there), s = AngleBetween(-right, here - there);
    const float dt = Time::DeltaTime(), m = SpeedMultiplier;

    // Only kind 3 steers for the target at this point, and a torpedo boat not while its charge
    // cools down; the other kinds turn in the last branches below.
    const bool steers = ship.ShipType == 3 && (!ship.TorpedoBoat || !ship.TorpedoBoatChargeCoolingDown);
    if (steers) {
        const float turn = a > -20.f && a < 20.f ? 0.2f * targetdirectionsign : (a >= 20.f ? 0.8f : -0.8f);
        Steer({0.f, turn * dt * WaypointTurnScale * m, 0.f}, true);
    }

    // Point-blank gives 1, 700 to 900 m and beyond 0.
    auto elevation = [&] {
        // At 400 m the divisor of 700 to 900 gives a value between 0.43 and 0.56, drawn anew for
        // each volley.
        return 1.f - std::clamp(std::sqrt(ai.TargetMainDistanceSqr) / (800.f + Random::Range(-100.f, 100.f)), 0.f, 1.f);
    };
    if (a > -3.f && a < 3.f) {
        if (ship.CannonsFrontReady) ship.CannonsVolley(0, 1, elevation());
    } else if (p < 3.f) {
        if (ship.CannonsLeftReady) ship.CannonsVolley(1, 1, elevation());
        AimRotateRight = !AimRotateRight;
    } else if (s < 3.f) {
        if (ship.CannonsRightReady) {
            ship.CannonsVolley(2, 1, elevation());
            AimRotateRight = !AimRotateRight;
        }
    } else if (ship.ShipType == 3) {
        // holds on towards the target
    } else if (Opmode == 1) {
        FollowFlagShipUpdate();
    } else if (ai.LeftCollision || ai.RightCollision) {
        const float k = ship.SteamPressure * 0.0167f;
        Steer({0.f, TurnLeftRight * dt * TurnScale * k * m, 0.f}, false);
    } else {
        // Turns on until a battery bears. The torque is not stored, so the rudders keep the angle
        // of the last stored one.
        Steer({0.f, (AimRotateRight ? 0.8f : -0.8f) * dt * TurnScale * m, 0.f}, false);
    }
}

// Shells the first enemy soldier the land sensor found with whichever battery bears on him; it
// never steers.
void IroncladMotor::LandTargetsUpdate() {
    IroncladAI& ai = *RefIroncladAI;
    IroncladControl& ship = *RefIroncladControl;
    // A soldier removed from play since the pulse is passed over; the next pulse rebuilds the list.
    while (!ai.EnemySoldiersNear.empty() && !ai.EnemySoldiersNear.front()) ai.EnemySoldiersNear.erase(ai.EnemySoldiersNear.begin());
    if (ai.EnemySoldiersNear.empty()) return;
    const Transform& t = GetTransform();
    const Vector3 here = t.Position(), there = ai.EnemySoldiersNear.front()->GetTransform().Position();
    // Heights are dropped, so a soldier on a hill is judged by bearing alone.
    const Vector3 w = Vector3(here.x, 0.f, here.z) - Vector3(there.x, 0.f, there.z);
    const float f = AngleBetween(-t.Forward(), w), p = AngleBetween(t.Right(), w), s = AngleBetween(-t.Right(), w);
    auto elevation = [&] {
        const float distance = glm::length(here - there);
        // A soldier 10 m up and 120 m off, with a divisor of 300, gives 0.75 - 0.2 - 0.4 = 0.15.
        // At sea level the value reaches 0 at about 225 m.
        return std::clamp(0.75f - std::clamp(there.y * 0.02f, 0.f, 0.5f) -
                              std::clamp(distance / (300.f + Random::Range(-25.f, 25.f)), 0.f, 1.f),
                          0.f, 1.f);
    };
    // Twice the 3 degrees allowed against ships. A battery that bears but is not ready simply
    // waits for a later frame.
    if (f < 6.f) {
        if (ship.CannonsFrontReady) ship.CannonsVolley(0, 2, elevation());
    } else if (p < 6.f) {
        if (ship.CannonsLeftReady) ship.CannonsVolley(1, 2, elevation());
    } else if (s < 6.f) {
        if (ship.CannonsRightReady) ship.CannonsVolley(2, 2, elevation());
    }
}

void IroncladMotor::Describe(TypeInfo<IroncladMotor>& t) {
    using C = IroncladMotor;
    t.Field("RefIroncladControl", &C::RefIroncladControl)
        .Field("RefIroncladAI", &C::RefIroncladAI)
        .Field("TowingIroncladMotor", &C::TowingIroncladMotor)
        .Field("SpeedMultiplier", &C::SpeedMultiplier)
        .Field("PlayerSailingShip", &C::PlayerSailingShip)
        .Field("NavColSailing", &C::NavColSailing)
        .Field("Opmode", &C::Opmode)
        .Field("FlagShip", &C::FlagShip)
        .Field("TurnLeftRight", &C::TurnLeftRight)
        .Field("AimRotateRight", &C::AimRotateRight)
        .Field("Speed", &C::Speed)
        .Field("Reverse", &C::Reverse)
        .Field("Torque", &C::Torque)
        .Field("RelativePos", &C::RelativePos)
        .Field("TowSternPos", &C::TowSternPos)
        .Field("Waypoint", &C::Waypoint)
        .Field("SailingToWaypoint", &C::SailingToWaypoint)
        .Field("ShipChargeForward", &C::ShipChargeForward)
        .Field("targetdirectionsign", &C::targetdirectionsign)
        .Field("flagshipdirection", &C::flagshipdirection)
        .Field("ChargeForwardPosition", &C::ChargeForwardPosition)
        .Field("flagshipdirectionsign", &C::flagshipdirectionsign)
        .Field("directionsign", &C::directionsign)
        .Field("MainAudioSource", &C::MainAudioSource)
        .Field("EngineAudioSource", &C::EngineAudioSource)
        .Field("WaterAudioSource", &C::WaterAudioSource);
    t.Method("SpeedUpdate", &C::SpeedUpdate)
        .Method("SailToWaypoint", &C::SailToWaypoint)
        .Method("SetChargePosition", &C::SetChargePosition)
        .Method("FollowFlagshipSound", &C::FollowFlagshipSound)
        .Method("DelayedHornSound", &C::DelayedHornSound)
        .Method("UpdateDisplayText", &C::UpdateDisplayText)
        .Method("LandTargetsUpdate", &C::LandTargetsUpdate)
        .Method("TowUpdate", &C::TowUpdate)
        .Method("FollowFlagShipUpdate", &C::FollowFlagShipUpdate)
        .Method("TargetEngagementUpdate", &C::TargetEngagementUpdate);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(IroncladMotor);
