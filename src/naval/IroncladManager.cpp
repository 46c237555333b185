/*
 * Carries out the fleet orders and lays the player's mines. An order walks ShipsNear or
 * ShipsFollowing and sets the mode fields of each ship's IroncladMotor, which acts on them in its
 * own frame update. ShipsFollow must come first: it names the flagship and fills ShipsFollowing,
 * the list that ShipsStay and ShipsCharge work from. A ship whose charge has ended takes itself
 * off that list.
 */
#include "naval/IroncladManager.h"

#include "camp/BuildManager.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladMotor.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/CapsuleCollider.h"
#include "platform/Random.h"
#include "platform/World.h"

IroncladManager* IroncladManager::Instance = nullptr;

namespace {

void Horn(ClipRef SoundClips::*clip) {
    if (SoundSources2D::Instance && SoundClips::Instance)
        SoundSources2D::Instance->PlaySound(SoundClips::Instance->*clip, Random::Range(0.7f, 0.8f), Random::Range(0.9f, 1.f));
}

// Null for an empty reference as well as for a ship without a motor; the orders skip both.
IroncladMotor* MotorOf(const ObjectRef& ship) { return ship ? ship->GetComponent<IroncladMotor>() : nullptr; }

bool Listed(const std::vector<ObjectRef>& list, const Object* ship) {
    for (const ObjectRef& r : list)
        if (r.Get() == ship) return true;
    return false;
}

} // namespace

void IroncladManager::OnCreate() { Instance = this; }

void IroncladManager::OnDestroy() {
    // Only the current instance clears the pointer, so an old manager destroyed after a new one
    // was created leaves the new one in place.
    if (Instance == this) Instance = nullptr;
}

void IroncladManager::ShipsFollow() {
    for (const ObjectRef ship : ShipsNear) {
        IroncladMotor* motor = MotorOf(ship);
        if (!motor) continue;
        RefIroncladMotor = motor;
        // A ship already following, even one that is charging, keeps its mode and only sounds its
        // horn in answer.
        if (!Listed(ShipsFollowing, ship.Get())) {
            motor->Opmode = 1;
            motor->UpdateDisplayText();
            motor->FlagShip = PlayersIronclad;
            ShipsFollowing.push_back(ship);
            // A waypoint left standing would go on steering the ship against the flagship's
            // course, since AIDrive still calls SailToWaypoint in mode 1.
            motor->SailingToWaypoint = false;
        }
        if (motor->MainAudioSource) motor->FollowFlagshipSound();
    }
    Horn(&SoundClips::HornShortSingle);
}

void IroncladManager::ShipsStay() {
    // From the end, as each ship that stays leaves the list.
    for (std::size_t i = ShipsFollowing.size(); i-- > 0;) {
        IroncladMotor* motor = MotorOf(ShipsFollowing[i]);
        if (!motor) continue;
        motor->Opmode = 0;
        // Must be cleared with the mode: SailToWaypoint does nothing while a charge is set.
        motor->ShipChargeForward = false;
        motor->UpdateDisplayText();
        ShipsFollowing.erase(ShipsFollowing.begin() + static_cast<std::ptrdiff_t>(i));
    }
    Horn(&SoundClips::HornShortDouble);
}

void IroncladManager::ShipsCharge() {
    for (const ObjectRef ship : ShipsFollowing) {
        IroncladMotor* motor = MotorOf(ship);
        if (!motor) continue;
        RefIroncladMotor = motor;
        motor->Opmode = 1;
        motor->ShipChargeForward = true;
        // Each ship gets its own scattered point, measured from the flagship as it lies at this
        // moment.
        motor->SetChargePosition();
        if (motor->MainAudioSource) motor->FollowFlagshipSound();
        Horn(&SoundClips::HornLong);
    }
}

// Astern of the ship he is on, by the length of its first capsule.
void IroncladManager::DropMine(TemplateRef BuildManager::*mine, ObjectRef& laid) {
    // With no active ship, no BuildManager or an empty template nothing is laid, and the reference
    // to the last mine stays as it was.
    if (!ActiveIronclad || !BuildManager::Instance) return;
    const TemplateRef& source = BuildManager::Instance->*mine;
    if (!source) return;
    Object& ship = *ActiveIronclad;
    const CapsuleCollider* capsule = ship.GetComponent<CapsuleCollider>();
    laid = ship.GetWorld().Instantiate(source, IroncladControl::MineDropPoint(ship, capsule), Quaternion(1.f, 0.f, 0.f, 0.f));
}

void IroncladManager::TorpedoMineCSA() { DropMine(&BuildManager::TorpedoMineCSA, MineCSA); }
void IroncladManager::TorpedoMineUnion() { DropMine(&BuildManager::TorpedoMineUnion, MineUnion); }

void IroncladManager::Describe(TypeInfo<IroncladManager>& t) {
    using C = IroncladManager;
    t.Field("PlayersIronclad", &C::PlayersIronclad)
        .Field("ActiveIronclad", &C::ActiveIronclad)
        .Field("ActiveIroncladControl", &C::ActiveIroncladControl)
        .Field("ActiveBarge", &C::ActiveBarge)
        .Field("PlayerOnShip", &C::PlayerOnShip)
        .Field("ShipsNear", &C::ShipsNear)
        .Field("ShipsFollowing", &C::ShipsFollowing)
        .Field("RefIroncladMotor", &C::RefIroncladMotor)
        .Field("MineCSA", &C::MineCSA)
        .Field("MineUnion", &C::MineUnion);
    t.Method("ShipsFollow", &C::ShipsFollow)
        .Method("ShipsStay", &C::ShipsStay)
        .Method("ShipsCharge", &C::ShipsCharge)
        .Method("TorpedoMineCSA", &C::TorpedoMineCSA)
        .Method("TorpedoMineUnion", &C::TorpedoMineUnion);
}

REGISTER_COMPONENT(IroncladManager);
