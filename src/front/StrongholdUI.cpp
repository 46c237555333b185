/*
 * Shows the active stronghold's name once, when the panel is enabled, then polls its barracks for
 * a count until the panel is disabled. Both use one lookup of the registry's active stronghold,
 * made afresh each time, so the count follows a change of stronghold while the name waits for the
 * next enabling.
 */
#include "front/StrongholdUI.h"

#include <string>

#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/ArmyTankBarracksControl.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace {

// Null without a registry, an active stronghold or a strongpoint component on it; the callers then
// leave their texts alone.
StrongpointControl* ActivePoint() {
    const StrongholdManager* registry = StrongholdManager::Instance;
    if (!registry || !registry->ActiveStronghold) return nullptr;
    return registry->ActiveStronghold->GetComponent<StrongpointControl>();
}

} // namespace

void StrongholdUI::OnEnable() {
    const StrongpointControl* point = ActivePoint();
    if (!point) return;
    if (StrongholdName) StrongholdName->Value = point->StrongholdName;
    StartRoutine("UpdateBarracksTimer");
}

void StrongholdUI::OnDisable() { StopRoutine("UpdateBarracksTimer"); }

Routine StrongholdUI::UpdateBarracksTimer() {
    for (;;) {
        // The wait comes first, so the previous count stays for half a second after the panel
        // opens.
        co_await Wait(0.5f);
        UpdateBarracksUI();
    }
}

void StrongholdUI::UpdateBarracksUI() {
    const StrongpointControl* point = ActivePoint();
    if (!point || !SoldierStationed) return;
    // The 32 and the 8 are fixed text, not limits read from the barracks.
    if (point->RefArmyBarracksControl)
        SoldierStationed->Value = "Garrison: " + std::to_string(point->RefArmyBarracksControl->SoldierStationed.size()) + " / 32";
    else if (point->RefArmyTankBarracksControl)
        SoldierStationed->Value = "Tanks: " + std::to_string(point->RefArmyTankBarracksControl->TanksStationed.size()) + " / 8";
}

void StrongholdUI::Describe(TypeInfo<StrongholdUI>& t) {
    t.Field("StrongholdName", &StrongholdUI::StrongholdName).Field("SoldierStationed", &StrongholdUI::SoldierStationed);
    t.Routine("UpdateBarracksTimer", &StrongholdUI::UpdateBarracksTimer);
    t.Method("UpdateBarracksUI", &StrongholdUI::UpdateBarracksUI);
}

REGISTER_COMPONENT(StrongholdUI);
