// The HUD's throw buttons: the press charges the throwing arm, each release throws, hides its
// button and brings it back after the side's cooldown. The throw itself is the arm's.
#include "frame/GameMainUI.h"

#include "frame/GameManager.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "player/HandGrenadeToolControl.h"

namespace {

// Without a game manager the side counts as Soviet. The launcher buttons have their own helper of
// this name, which answers false in that case, so the two are not interchangeable.
bool Soviet() { return !GameManager::Instance || GameManager::Instance->UnionFaction; }

HandGrenadeToolControl* Arm() { return HandGrenadeToolControl::Instance; }

} // namespace

// The press only passes to the arm. The button is hidden and the cooldown started on release.
void GameMainUI::HandGrenadeButtonDown() {
    if (HandGrenadeToolControl* arm = Arm()) arm->GrenadeButtonDown();
}

// Hides the button and has the method named by ready called after the given seconds. That method
// must show the same button, or the hidden one stays away: GrenadeThrowUnionButton goes with
// GrenadeRGD33RUSReady, 10 s later.
void GameMainUI::Cooldown(const ObjectRef& button, const char* ready, float seconds) {
    Show(button, false);
    Invoke(ready, seconds);
}

void GameMainUI::HandGrenadeButtonUp() {
    HandGrenadeToolControl* arm = Arm();
    // Without an arm nothing is thrown, so the method leaves before a cooldown can hide the
    // button.
    if (!arm) return;
    arm->GrenadeButtonUp();
    if (Soviet()) Cooldown(GrenadeThrowUnionButton, "GrenadeRGD33RUSReady", 10.f);
    else Cooldown(GrenadeStickFINButton, "StickGrenadeFINReady", 24.f);
}

void GameMainUI::MolotovButtonUp() {
    HandGrenadeToolControl* arm = Arm();
    if (!arm) return;
    arm->GrenadeButtonUpMolotov();
    // Both sides use the same button here, and only the wait differs: 30 s for the Soviet side, 10
    // s for the other.
    if (Soviet()) Cooldown(MolotovThrowButton, "MolotovRUSReady", 30.f);
    else Cooldown(MolotovThrowButton, "MolotovFINReady", 10.f);
}

void GameMainUI::ATGrenadeButtonUp() {
    HandGrenadeToolControl* arm = Arm();
    if (!arm) return;
    arm->ATGrenadeButtonUp();
    // Each side has its own button, so the button and its ready method have to be changed as a
    // pair.
    if (Soviet()) Cooldown(GrenadeRPG40UnionButton, "RPG40RUSReady", 24.f);
    else Cooldown(GrenadeATSatchelChargeBlocksFINButton, "GrenadeATBlocksFINReady", 30.f);
}

// The Soviet side has no special charge: its release throws nothing and hides nothing.
void GameMainUI::ATGrenadeSpecialButtonUp() {
    HandGrenadeToolControl* arm = Arm();
    if (!arm) return;
    arm->ATGrenadeSpecialButtonUp();
    if (!Soviet()) Cooldown(GrenadeATSatchelChargeFINButton, "GrenadeATFINReady", 24.f);
}

// The ready methods show their button without checking the side or the tool in hand at that
// moment.
void GameMainUI::GrenadeRGD33RUSReady() { Show(GrenadeThrowUnionButton, true); }
void GameMainUI::StickGrenadeFINReady() { Show(GrenadeStickFINButton, true); }
void GameMainUI::MolotovFINReady() { Show(MolotovThrowButton, true); }
void GameMainUI::MolotovRUSReady() { Show(MolotovThrowButton, true); }
void GameMainUI::RPG40RUSReady() { Show(GrenadeRPG40UnionButton, true); }
void GameMainUI::GrenadeATFINReady() { Show(GrenadeATSatchelChargeFINButton, true); }
void GameMainUI::GrenadeATBlocksFINReady() { Show(GrenadeATSatchelChargeBlocksFINButton, true); }

void GameMainUI::DescribeGrenades(TypeInfo<GameMainUI>& t) {
    // The names of the ready methods must match the strings given to Cooldown letter for letter.
    // The compiler does not compare them, so a misspelling would build without complaint.
    t.Method("HandGrenadeButtonDown", &GameMainUI::HandGrenadeButtonDown)
        .Method("HandGrenadeButtonUp", &GameMainUI::HandGrenadeButtonUp)
        .Method("MolotovButtonUp", &GameMainUI::MolotovButtonUp)
        .Method("ATGrenadeButtonUp", &GameMainUI::ATGrenadeButtonUp)
        .Method("ATGrenadeSpecialButtonUp", &GameMainUI::ATGrenadeSpecialButtonUp)
        .Method("GrenadeRGD33RUSReady", &GameMainUI::GrenadeRGD33RUSReady)
        .Method("StickGrenadeFINReady", &GameMainUI::StickGrenadeFINReady)
        .Method("MolotovFINReady", &GameMainUI::MolotovFINReady)
        .Method("MolotovRUSReady", &GameMainUI::MolotovRUSReady)
        .Method("RPG40RUSReady", &GameMainUI::RPG40RUSReady)
        .Method("GrenadeATFINReady", &GameMainUI::GrenadeATFINReady)
        .Method("GrenadeATBlocksFINReady", &GameMainUI::GrenadeATBlocksFINReady);
}
