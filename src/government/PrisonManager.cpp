/*
 * Moves arrested people into the cells of the active prison, lets citizens out again and keeps the
 * total of those held. Both kinds of arrest find their cell block through Block and then share
 * TakeIn, which moves, marks, lists and counts the prisoner. A request that cannot be met is
 * dropped without a message or a change to the total.
 */
#include "government/PrisonManager.h"

#include <algorithm>

#include "government/PrisonCellBlockControl.h"
#include "government/PrisonControl.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "rivals/RebelManager.h"

PrisonManager* PrisonManager::Instance = nullptr;

namespace {
// Positions in PrisonCellBlocks, so the order of that list decides who is held where.
constexpr std::size_t CitizensBlock = 0, RebelsBlock = 2;
}

void PrisonManager::OnCreate() { Instance = this; }

// Only the manager that Instance points to clears it, so an older one destroyed late leaves its
// successor in place.
void PrisonManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The blocks are scene data: a prison short of one has none there.
PrisonCellBlockControl* PrisonManager::Block(std::size_t index) const {
    const PrisonControl* prison = ActivePrisonControl.Get();
    // With two blocks listed, index 2 yields null here, and TakeIn then leaves the rebel as he is.
    if (!prison || index >= prison->PrisonCellBlocks.size()) return nullptr;
    return prison->PrisonCellBlocks[index].Get();
}

void PrisonManager::TakeIn(SoldierMotor* prisoner, PrisonCellBlockControl* block) {
    // The InPrison test keeps one man from being listed and counted twice.
    if (!prisoner || prisoner->InPrison || !block) return;
    const std::size_t k = block->PrisonersInCellBlock.size();
    if (k >= PrisonCellBlockControl::Places) return;
    // So is every spot: one missing takes nobody in rather than guessing a place.
    const Object* spot = k < block->CellPositions.size() ? block->CellPositions[k].Get() : nullptr;
    if (!spot) return;
    // Every refusal lies above this line, so total, position, mark and list change together or not
    // at all.
    ++PrisonerCountTotal;
    prisoner->GetTransform().SetPosition(spot->GetTransform().Position());
    prisoner->InPrison = true;
    block->PrisonersInCellBlock.emplace_back(prisoner);
}

void PrisonManager::SendArrestedCivilianToPrison(SoldierMotor* civilian) { TakeIn(civilian, Block(CitizensBlock)); }

void PrisonManager::SendArrestedRebelToPrison(SoldierMotor* rebel) { TakeIn(rebel, Block(RebelsBlock)); }

void PrisonManager::ReleaseCivilianFromPrison(SoldierMotor* civilian) {
    if (!civilian || !civilian->HomeBuilding) return;
    const BuildingControl& home = *civilian->HomeBuilding;
    // A home without an exit spot puts him at the building's own position.
    const Object& door = home.ExitPosition ? *home.ExitPosition : home.GetObject();
    civilian->GetTransform().SetPosition(door.GetTransform().Position());
    if (PrisonCellBlockControl* block = Block(CitizensBlock)) {
        auto& held = block->PrisonersInCellBlock;
        const auto listed = std::find_if(held.begin(), held.end(), [civilian](const Ref<SoldierMotor>& p) { return p.Get() == civilian; });
        // The total falls only for a man found in block 0; the InPrison mark is cleared either
        // way.
        if (listed != held.end()) {
            held.erase(listed);
            --PrisonerCountTotal;
        }
    }
    civilian->InPrison = false;
}

void PrisonManager::SpawnRebelsDirectlyToPrison(int numberofrebels) {
    const RebelManager* rebels = RebelManager::Instance;
    if (!rebels || !rebels->RebelMGSoldier) return;
    for (int i = 0; i < numberofrebels; ++i) {
        Object* rebel = Instantiate(rebels->RebelMGSoldier, GetTransform().Position(), Quaternion(1.f, 0.f, 0.f, 0.f));
        if (!rebel) continue;
        RebelSentToPrison = rebel;
        // An object without a SoldierMotor passes null, which TakeIn ignores.
        SendArrestedRebelToPrison(rebel->GetComponent<SoldierMotor>());
    }
}

// The rotation is set, not added, so opening doors that are already open changes nothing.
void PrisonManager::SetCellDoors(const Vector3& euler) {
    const PrisonControl* prison = ActivePrisonControl.Get();
    if (!prison) return;
    for (const auto& block : prison->PrisonCellBlocks) {
        if (!block) continue;
        for (const ObjectRef& door : block->CellDoors)
            if (door) door->GetTransform().SetLocalRotation(Math::Euler(euler));
    }
}

void PrisonManager::OpenAllCellDoors() { SetCellDoors(Vector3(-90.f, 0.f, 90.f)); }

void PrisonManager::CloseAllCellDoors() { SetCellDoors(Vector3(-90.f, 0.f, 0.f)); }

void PrisonManager::PrisonerCount() {}

void PrisonManager::Describe(TypeInfo<PrisonManager>& t) {
    t.Field("ActivePrisonControl", &PrisonManager::ActivePrisonControl)
        .Field("PrisonerCountTotal", &PrisonManager::PrisonerCountTotal)
        .Field("RebelSentToPrison", &PrisonManager::RebelSentToPrison);
    t.Method("OpenAllCellDoors", &PrisonManager::OpenAllCellDoors).Method("CloseAllCellDoors", &PrisonManager::CloseAllCellDoors)
        .Method("PrisonerCount", &PrisonManager::PrisonerCount);
}

REGISTER_COMPONENT(PrisonManager);
