/*
 * Shows the name plate of the player's side and prints his cartridge count. SetRifleText picks the
 * plate at start and ends in UpdateUI, which reads the count from MusketToolControl; nothing here
 * polls it, so UpdateUI must be called again after the count changes.
 */
#include "player/RepeaterUI.h"

#include <string>

#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Text.h"
#include "player/MusketToolControl.h"

RepeaterUI* RepeaterUI::Instance = nullptr;

namespace {
// With no GameManager the answer is no, which gives the Finnish plate and load.
bool Soviet() { return GameManager::Instance && GameManager::Instance->UnionFaction; }
} // namespace

void RepeaterUI::OnCreate() { Instance = this; }

void RepeaterUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RepeaterUI::OnStart() { SetRifleText(); }

void RepeaterUI::SetRifleText() {
    const bool soviet = Soviet();
    if (HenryRepeatingRifle) HenryRepeatingRifle->SetActive(soviet);
    if (SpencerRepeatingRifle) SpencerRepeatingRifle->SetActive(!soviet);
    UpdateUI();
}

// The full load reads 16 on the Soviet side though his reload gives 15.
void RepeaterUI::UpdateUI() {
    const MusketToolControl* rifle = MusketToolControl::Instance;
    // If either is missing the old text stays. Five cartridges read "5 / 16" or "5 / 7", depending
    // on the side.
    if (!AmmunitionLeft || !rifle) return;
    AmmunitionLeft->Value = std::to_string(rifle->RepeaterAmmunition) + (Soviet() ? " / 16" : " / 7");
}

void RepeaterUI::Describe(TypeInfo<RepeaterUI>& t) {
    t.Field("HenryRepeatingRifle", &RepeaterUI::HenryRepeatingRifle)
        .Field("SpencerRepeatingRifle", &RepeaterUI::SpencerRepeatingRifle)
        .Field("AmmunitionLeft", &RepeaterUI::AmmunitionLeft);
    t.Method("SetRifleText", &RepeaterUI::SetRifleText).Method("UpdateUI", &RepeaterUI::UpdateUI);
}

REGISTER_COMPONENT(RepeaterUI);
