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

void PrisonManager::OnCreate() { Instance = this; }

void PrisonManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PrisonManager::SpawnRebelsDirectlyToPrison(int numberofrebels) {
    const RebelManager* rebels = RebelManager::Instance;
    if (!rebels || !rebels->RebelMGSoldier) return;
    const Object& block = RebelBlock ? *RebelBlock : GetObject();
    const Vector3 at = block.GetTransform().Position();
    for (int i = 0; i < numberofrebels; ++i) {
        Object* rebel = Instantiate(rebels->RebelMGSoldier, at + Vector3(static_cast<float>(i), 0.f, 0.f),
                                    block.GetTransform().Rotation());
        SoldierMotor* body = rebel ? rebel->GetComponent<SoldierMotor>() : nullptr;
        if (!body) continue;
        body->InPrison = true;
        RebelsInPrison.emplace_back(body);
    }
}

namespace {

PrisonCellBlockControl* CitizensBlock(const Ref<PrisonControl>& prison) {
    if (!prison || prison->PrisonCellBlocks.empty()) return nullptr;
    return prison->PrisonCellBlocks.front().Get();
}

} // namespace

void PrisonManager::SendArrestedCivilianToPrison(SoldierMotor* civilian) {
    PrisonCellBlockControl* block = CitizensBlock(ActivePrisonControl);
    if (!civilian || civilian->InPrison || !block) return;
    const std::size_t k = block->PrisonersInCellBlock.size();
    if (k >= PrisonCellBlockControl::Places || k >= block->CellPositions.size() || !block->CellPositions[k]) return;
    ++PrisonerCountTotal;
    civilian->GetTransform().SetPosition(block->CellPositions[k]->GetTransform().Position());
    civilian->InPrison = true;
    block->PrisonersInCellBlock.emplace_back(civilian);
}

void PrisonManager::ReleaseCivilianFromPrison(SoldierMotor* civilian) {
    if (!civilian || !civilian->HomeBuilding) return;
    const BuildingControl& home = *civilian->HomeBuilding;
    const Object& door = home.ExitPosition ? *home.ExitPosition : home.GetObject();
    civilian->GetTransform().SetPosition(door.GetTransform().Position());
    if (PrisonCellBlockControl* block = CitizensBlock(ActivePrisonControl)) {
        auto& held = block->PrisonersInCellBlock;
        const auto listed = std::find_if(held.begin(), held.end(), [civilian](const Ref<SoldierMotor>& p) { return p.Get() == civilian; });
        if (listed != held.end()) {
            held.erase(listed);
            --PrisonerCountTotal;
        }
    }
    civilian->InPrison = false;
}

void PrisonManager::Describe(TypeInfo<PrisonManager>& t) {
    t.Field("RebelBlock", &PrisonManager::RebelBlock).Field("RebelsInPrison", &PrisonManager::RebelsInPrison)
        .Field("ActivePrisonControl", &PrisonManager::ActivePrisonControl)
        .Field("PrisonerCountTotal", &PrisonManager::PrisonerCountTotal);
}

REGISTER_COMPONENT(PrisonManager);
