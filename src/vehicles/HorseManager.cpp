/*
 * Seats the player on a horse and takes him off again by parenting his transform to it and making
 * his body kinematic for the time he sits there. Mounting and dismounting both act on Activehorse
 * and do nothing without it or without a player. Spawning sets Horse and CavalryHorse but leaves
 * Activehorse alone.
 */
#include "vehicles/HorseManager.h"

#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "vehicles/HorseControl.h"

HorseManager* HorseManager::Instance = nullptr;

namespace {

// The two flags change together, so a horse ridden by the player counts as mounted too. Drag is
// 0.3 ridden and 0.25 free.
void SetHorseState(Object& horse, bool ridden, float drag) {
    if (auto* control = horse.GetComponent<HorseControl>()) {
        control->PlayerIsRiding = ridden;
        control->Mounted = ridden;
    }
    if (auto* body = horse.GetComponent<Rigidbody>()) body->Drag = drag;
}

} // namespace

void HorseManager::OnCreate() { Instance = this; }

void HorseManager::OnDestroy() {
    // A manager created later may already hold the slot, and it must keep it.
    if (Instance == this) Instance = nullptr;
}

void HorseManager::MountHorse() {
    PlayerMotor* player = PlayerMotor::Instance;
    if (!Activehorse || !player) return;
    Transform& seat = player->GetTransform();
    // Parent first: the position and lean that follow are local to the horse.
    seat.SetParent(Activehorse.Get(), false);
    seat.SetLocalPosition({0.f, 1.f, 0.f});
    seat.SetLocalEulerAngles({6.f, 0.f, 0.f});     // leaning into the ride
    // Kinematic, or physics would pull him out of the seat.
    if (player->PlayerRigidbody) player->PlayerRigidbody->IsKinematic = true;
    player->Mounted = true;
    SetHorseState(*Activehorse, true, 0.3f);
}

void HorseManager::DismountHorse() {
    PlayerMotor* player = PlayerMotor::Instance;
    if (!Activehorse || !player) return;
    Transform& body = player->GetTransform();
    // Freed before he is moved, since the values below are world ones.
    body.SetParent(nullptr, true);
    if (player->PlayerRigidbody) player->PlayerRigidbody->IsKinematic = false;
    // One unit to the horse's left.
    body.SetPosition(body.Position() - Activehorse->GetTransform().Right());
    // Keeps only his heading, dropping the lean and any tilt taken from the horse.
    body.SetEulerAngles({0.f, body.EulerAngles().y, 0.f});
    player->Mounted = false;
    SetHorseState(*Activehorse, false, 0.25f);
}

void HorseManager::SpawnPlayerHorse() {
    PlayerMotor* player = PlayerMotor::Instance;
    if (!player) return;
    if (!HorseT1) {
        Log::ProgrammingError("HorseManager.SpawnPlayerHorse: no HorseT1 template");
        return;
    }
    const Transform& at = player->GetTransform();
    // His own heading: at scene start the published RotationY may still be an earlier scene's.
    const float heading = at.EulerAngles().y;
    Object* horse = Instantiate(HorseT1, at.Position() + 3.f * at.Forward(), Math::Euler({0.f, heading, 0.f}));
    Horse = horse;
    CavalryHorse = horse;
}

void HorseManager::Describe(TypeInfo<HorseManager>& t) {
    t.Field("Activehorse", &HorseManager::Activehorse)
        .Field("Horse", &HorseManager::Horse)
        .Field("CavalryHorse", &HorseManager::CavalryHorse)
        .Field("HorseT1", &HorseManager::HorseT1);
    t.Method("MountHorse", &HorseManager::MountHorse)
        .Method("DismountHorse", &HorseManager::DismountHorse)
        .Method("SpawnPlayerHorse", &HorseManager::SpawnPlayerHorse);
}

REGISTER_COMPONENT(HorseManager);
