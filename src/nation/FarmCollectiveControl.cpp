/*
 * Keeps a collective's lists of nearby farms and claims the shared panel for it while the player
 * stands close. OnStart enrols it with AgricultureManager and counts once; MainTimer then checks
 * for the player every 4 s and recounts now and then. AgricultureManager::ActiveFarmCollective is
 * the shared state: one collective holds it at a time, and the panel reads its numbers from there.
 */
#include "nation/FarmCollectiveControl.h"

#include "nation/AgricultureManager.h"
#include "nation/EconomyHelpers.h"
#include "nation/FarmCollectiveUI.h"
#include "nation/FarmFieldControl.h"
#include "nation/OilInfrastructure.h"
#include "nation/PivotIrrigationControl.h"
#include "platform/Describe.h"
#include "platform/Transform.h"

void FarmCollectiveControl::OnStart() {
    AgricultureManager* farms = AgricultureManager::Instance;
    // The list may already hold this collective, and a second entry must not be added.
    if (farms && !economy::Contains(farms->FarmCollectives, this)) farms->FarmCollectives.emplace_back(this);
    CountFieldsNear(300.f);
    StartRoutine("MainTimer");
}

Routine FarmCollectiveControl::MainTimer() {
    for (;;) {
        co_await Wait(4.f);
        CheckPlayerNear();
        // Checks bring the count to 4, 8 and so on, so the first value above 20 is 24, at the
        // sixth check. It runs on while the player is beyond 200 m, so the next check that finds
        // him in range recounts at once.
        UpdateTimer += 4;
        if (UpdateTimer > 20 && OilInfrastructure::PlayerWithin(GetTransform().Position(), 200.f)) {
            UpdateTimer = 0;
            CountFieldsNear(300.f);
        }
    }
}

void FarmCollectiveControl::CheckPlayerNear() {
    AgricultureManager* farms = AgricultureManager::Instance;
    if (OilInfrastructure::PlayerWithin(GetTransform().Position(), 16.f)) {
        if (!PlayerNear) {
            PlayerNear = true;
            CountFieldsNear(300.f);
        }
        // A holder, this collective included, keeps the claim, so the panel is opened once and not
        // at every check.
        if (!farms || farms->ActiveFarmCollective) return;
        // Set before Open, which fills the panel from ActiveFarmCollective.
        farms->ActiveFarmCollective = Ref<FarmCollectiveControl>(this);
        if (FarmCollectiveUI* panel = FarmCollectiveUI::Instance) panel->Open(true);
        return;
    }
    if (PlayerNear) {
        if (FarmCollectiveUI* panel = FarmCollectiveUI::Instance) panel->Open(false);
        // Only its own claim is given up; another collective's stays.
        if (farms && farms->ActiveFarmCollective.Get() == this) farms->ActiveFarmCollective = nullptr;
    }
    PlayerNear = false;
}

void FarmCollectiveControl::CountFieldsNear(float range) {
    const AgricultureManager* farms = AgricultureManager::Instance;
    if (!farms) return;
    const Vector3 at = GetTransform().Position();
    const auto near = [&](const Component& farm) {
        const Vector3 d = farm.GetTransform().Position() - at;
        // Both sides are squared, which saves a root: 300 m compares against 90000, and a farm at
        // exactly 300 m is out.
        return glm::dot(d, d) < range * range;
    };
    for (auto it = farms->PivotIrrigationFarms.rbegin(); it != farms->PivotIrrigationFarms.rend(); ++it) {
        if (*it && near(**it) && !economy::Contains(IrrigtatedFieldsNear, it->Get())) IrrigtatedFieldsNear.push_back(*it);
    }
    for (auto it = farms->FarmFields.rbegin(); it != farms->FarmFields.rend(); ++it) {
        if (!*it || !near(**it)) continue;
        // Any other FieldType gets no list and is passed over.
        std::vector<Ref<FarmFieldControl>>* list = (*it)->FieldType == 1   ? &WheatFieldsNear
                                                   : (*it)->FieldType == 2 ? &ChickpeaFieldsNear
                                                   : (*it)->FieldType == 3 ? &MintFieldsNear
                                                                           : nullptr;
        if (list && !economy::Contains(*list, it->Get())) list->push_back(*it);
    }
}

void FarmCollectiveControl::UpdateFarmCollective() { CountFieldsNear(300.f); }

// The collective's lift to the farms it lists is not worked out: the farms' own flags stay as
// the scene set them.
void FarmCollectiveControl::ProductionBonus() {}

void FarmCollectiveControl::Describe(TypeInfo<FarmCollectiveControl>& t) {
    using C = FarmCollectiveControl;
    t.Field("PlayerNear", &C::PlayerNear).Field("UpdateTimer", &C::UpdateTimer)
        .Field("IrrigtatedFieldsNear", &C::IrrigtatedFieldsNear).Field("WheatFieldsNear", &C::WheatFieldsNear)
        .Field("ChickpeaFieldsNear", &C::ChickpeaFieldsNear).Field("MintFieldsNear", &C::MintFieldsNear);
    t.Method("CheckPlayerNear", &C::CheckPlayerNear).Method("UpdateFarmCollective", &C::UpdateFarmCollective)
        .Method("ProductionBonus", &C::ProductionBonus);
    t.Routine("MainTimer", &C::MainTimer);
}

REGISTER_COMPONENT(FarmCollectiveControl);
