#include "squad/CavalryMotor.h"

#include <algorithm>

#include "front/WarManager.h"
#include "infantry/HumanStats.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "squad/CavalryAI.h"
#include "squad/SoldierManager.h"
#include "vehicles/HorseControl.h"

namespace {
void CountDeath(std::vector<int>& deaths, int sector) {
    if (sector >= 1 && sector <= static_cast<int>(deaths.size())) ++deaths[static_cast<std::size_t>(sector - 1)];
}
} // namespace

void CavalryMotor::SoldierDeath() {
    if (Dead) return;
    Object& rider = GetObject();
    if (SoldierManager* squad = SoldierManager::Instance) {
        const auto isRider = [&](const ObjectRef& r) { return r.Get() == &rider; };
        std::erase_if(squad->CavalryNear, isRider);
        std::erase_if(squad->CavalryFollowing, isRider);
    }
    rider.Tag = "Corpse";

    // A rider sits on his horse as its child.
    Transform& body = rider.GetTransform();
    if (Object* seat = body.Parent())
        if (auto* horse = seat->GetComponentInParent<HorseControl>()) horse->Mounted = false;
    body.SetParent(nullptr, true);
    if (auto* rb = rider.GetComponent<Rigidbody>()) {
        rb->IsKinematic = false;
        rb->UseGravity = true;
        rb->Constraints = Freeze::None;
    }
    Dead = true;

    const auto* brain = rider.GetComponent<CavalryAI>();
    if (WarManager* war = WarManager::Instance; war && brain) {
        if (brain->Faction == 1) CountDeath(war->ConfederateSectorDeaths, war->ActiveSector);
        else if (brain->Faction == 2) CountDeath(war->UnionSectorDeaths, war->ActiveSector);
    }
    // ... the strongpoint tally of his side comes with the riders' strongpoint link.
}

void CavalryMotor::HorseDeadOfficerSpawn() {
    Object& rider = GetObject();
    if (SoldierManager* squad = SoldierManager::Instance) {
        const auto isRider = [&](const ObjectRef& r) { return r.Get() == &rider; };
        std::erase_if(squad->CavalryNear, isRider);
        std::erase_if(squad->CavalryFollowing, isRider);
    }
    Dead = true;
    const auto* brain = rider.GetComponent<CavalryAI>();
    if (WarManager* war = WarManager::Instance; war && brain) {
        if (brain->Faction == 1) CountDeath(war->ConfederateSectorDeaths, war->ActiveSector);
        else CountDeath(war->UnionSectorDeaths, war->ActiveSector);
    }
    if (!InfantryPrefab) {
        Log::ProgrammingError("CavalryMotor.HorseDeadOfficerSpawn: no InfantryPrefab on ", rider.Name);
        return;
    }
    const Transform& at = rider.GetTransform();
    const float heading = at.EulerAngles().y;
    Object* soldier = Instantiate(InfantryPrefab, at.Position() + 1.5f * at.Right(), Math::Euler({0.f, heading, 0.f}));
    InfantryReplacement = soldier;
    if (soldier) {
        // Riders keep no sector of their own yet: he fights on where the battle is.
        if (auto* motor = soldier->GetComponent<SoldierMotor>(); motor && WarManager::Instance)
            motor->Sector = WarManager::Instance->ActiveSector;
        const auto* stats = rider.GetComponent<HumanStats>();
        if (auto* own = soldier->GetComponent<HumanStats>(); own && stats) own->Health = stats->Health;
    }
    Destroy(&rider);
}

void CavalryMotor::Opmode0() { Opmode = 0; }
void CavalryMotor::Opmode1() { Opmode = 1; }
void CavalryMotor::Opmode3() { Opmode = 3; }

void CavalryMotor::Describe(TypeInfo<CavalryMotor>& t) {
    t.Field("Dead", &CavalryMotor::Dead)
        .Field("Opmode", &CavalryMotor::Opmode)
        .Field("InFormation", &CavalryMotor::InFormation)
        .Field("Aiming", &CavalryMotor::Aiming)
        .Field("MainAudioSource", &CavalryMotor::MainAudioSource);
    t.Field("InfantryPrefab", &CavalryMotor::InfantryPrefab)
        .Field("InfantryReplacement", &CavalryMotor::InfantryReplacement);
    t.Method("SoldierDeath", &CavalryMotor::SoldierDeath)
        .Method("HorseDeadOfficerSpawn", &CavalryMotor::HorseDeadOfficerSpawn)
        .Method("Opmode0", &CavalryMotor::Opmode0)
        .Method("Opmode1", &CavalryMotor::Opmode1)
        .Method("Opmode3", &CavalryMotor::Opmode3);
}

REGISTER_COMPONENT(CavalryMotor);
