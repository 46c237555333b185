#include "squad/CavalryMotor.h"

#include <algorithm>

#include "front/WarManager.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Rigidbody.h"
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

void CavalryMotor::Opmode0() { Opmode = 0; }
void CavalryMotor::Opmode1() { Opmode = 1; }
void CavalryMotor::Opmode3() { Opmode = 3; }

void CavalryMotor::Describe(TypeInfo<CavalryMotor>& t) {
    t.Field("Dead", &CavalryMotor::Dead)
        .Field("Opmode", &CavalryMotor::Opmode)
        .Field("InFormation", &CavalryMotor::InFormation)
        .Field("Aiming", &CavalryMotor::Aiming)
        .Field("MainAudioSource", &CavalryMotor::MainAudioSource);
    t.Method("SoldierDeath", &CavalryMotor::SoldierDeath)
        .Method("Opmode0", &CavalryMotor::Opmode0)
        .Method("Opmode1", &CavalryMotor::Opmode1)
        .Method("Opmode3", &CavalryMotor::Opmode3);
}

REGISTER_COMPONENT(CavalryMotor);
