/*
 * Fills the bunker panel from the BunkerControl on BunkerManager's active object and passes the
 * panel's order back to that manager. ActiveBunker must be set before UpdateBunkerDisplay runs, as
 * it is the only source for the bunker shown.
 */
#include "front/BunkerUI.h"

#include <cmath>
#include <string>

#include "front/BunkerControl.h"
#include "front/BunkerManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Text.h"

BunkerUI* BunkerUI::Instance = nullptr;

void BunkerUI::OnCreate() { Instance = this; }

void BunkerUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BunkerUI::UpdateBunkerDisplay() {
    const BunkerManager* manager = BunkerManager::Instance;
    Object* active = manager ? manager->ActiveBunker.Get() : nullptr;
    const BunkerControl* bunker = active ? active->GetComponent<BunkerControl>() : nullptr;
    // With no active bunker, or an active object without a BunkerControl, the panel keeps the
    // texts it had.
    if (!bunker) return;
    // Each text is optional: a missing name field does not stop the hit points from being written.
    if (Text* name = BunkerName.Get()) name->Value = bunker->BunkerName;
    // Halves go to the even number.
    if (Text* hp = BunkerHP.Get()) hp->Value = std::to_string(static_cast<long>(std::nearbyint(bunker->HP)));
}

void BunkerUI::TroopsLeaveBunkerCommand() {
    if (BunkerManager* manager = BunkerManager::Instance) manager->TroopsLeaveBunkerCommand();
}

void BunkerUI::Describe(TypeInfo<BunkerUI>& t) {
    t.Field("BunkerMainUI", &BunkerUI::BunkerMainUI).Field("BunkerName", &BunkerUI::BunkerName).Field("BunkerHP", &BunkerUI::BunkerHP);
    t.Method("UpdateBunkerDisplay", &BunkerUI::UpdateBunkerDisplay).Method("TroopsLeaveBunkerCommand", &BunkerUI::TroopsLeaveBunkerCommand);
}

REGISTER_COMPONENT(BunkerUI);
