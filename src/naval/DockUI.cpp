/*
 * Handles the buttons of the dock panel. Repair and resupply act directly on the player's ship,
 * found through the ironclad manager at the moment of the click. Building goes through one
 * template shared by both navies: it checks prices and docks, takes the iron and wood from the
 * army stocks and then calls the navy's own spawn method. The side is asked anew on each click,
 * and the same answer picks the menu shown, the buttons refreshed and the navy that pays.
 */
#include "naval/DockUI.h"

#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "naval/ConfederacyNavyManager.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "naval/SideNavy.h"
#include "naval/UnionNavyManager.h"
#include "platform/Button.h"
#include "platform/Describe.h"
#include "platform/Show.h"

DockUI* DockUI::Instance = nullptr;

namespace {

// Null when there is no manager, no ship chosen yet, or the chosen object has no IroncladControl;
// the callers then do nothing.
IroncladControl* PlayersShip() {
    const IroncladManager* fleet = IroncladManager::Instance;
    return fleet && fleet->PlayersIronclad ? fleet->PlayersIronclad->GetComponent<IroncladControl>() : nullptr;
}

// Without a game manager the player counts as Union, so a menu can still be shown.
bool UnionSide() { return !GameManager::Instance || GameManager::Instance->UnionFaction; }

bool Affords(int iron, int wood) {
    const ResManager* stocks = ResManager::Instance;
    // A stock that just equals the price is enough: 50 iron pays for a ship that costs 50. Without
    // stocks nothing is affordable.
    return stocks && stocks->Iron >= static_cast<float>(iron) && stocks->Wood >= static_cast<float>(wood);
}

void Usable(const Ref<Button>& button, bool usable) {
    if (button) button->Interactable = usable;
}

// One ship of a kind for the side: paid only when it can be launched.
template <typename Navy> void Build(Navy* navy, int Navy::*iron, int Navy::*wood, void (Navy::*spawn)()) {
    // The prices and the spawn method come in as member pointers, so one body serves both navies
    // and all four kinds. All the tests come before the payment, because a navy without a dock
    // launches nothing and the stocks would be spent for no ship.
    if (!navy || !Affords(navy->*iron, navy->*wood) || !side_navy::CanLaunch(*navy)) return;
    // Affords has already proved that the stocks exist, so the instance needs no further test.
    ResManager::Instance->Iron -= static_cast<float>(navy->*iron);
    ResManager::Instance->Wood -= static_cast<float>(navy->*wood);
    (navy->*spawn)();
}

template <typename Navy> void Refresh(const Navy* navy, const Ref<Button>& ironclad, const Ref<Button>& gunboat,
                                      const Ref<Button>& steamer, const Ref<Button>& barge) {
    // Only prices decide whether a button is usable, not docks. The states are those of the last
    // refresh, which is why Build tests the stocks again on the click.
    if (!navy) return;
    Usable(ironclad, Affords(navy->IroncladCostIron, navy->IroncladCostWood));
    Usable(gunboat, Affords(navy->SteamerGunboatCostIron, navy->SteamerGunboatCostWood));
    Usable(steamer, Affords(navy->SteamerCostIron, navy->SteamerCostWood));
    Usable(barge, Affords(navy->MortarBargeCostIron, navy->MortarBargeCostWood));
}

using U = UnionNavyManager;
using F = ConfederacyNavyManager;

} // namespace

void DockUI::OnCreate() { Instance = this; }

void DockUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DockUI::ResupplyAndRepair() { Show(RepairResupplyMenuUI, true); }

void DockUI::RepairResupplyBackButton() { Show(RepairResupplyMenuUI, false); }

void DockUI::RepairShip() {
    IroncladControl* ship = PlayersShip();
    if (!ship) return;
    ship->HP = 100.f;
    // Called after the new hit points are set, so that it works from the repaired value.
    ship->UpdateHP();
}

void DockUI::ResupplyCoal() {
    IroncladControl* ship = PlayersShip();
    if (!ship) return;
    // Read before the refill overwrites it, since the price is the coal that was missing: a ship
    // with 30 coal pays 70 stone, a full one pays nothing.
    const float before = ship->Coal;
    ship->Coal = 100.f;
    if (ResManager::Instance) ResManager::Instance->Stone -= 100.f - before;
}

void DockUI::ResupplyCannonShells() {
    if (IroncladControl* ship = PlayersShip()) ship->CannonShells = ship->MaxCannonShells;
}

void DockUI::ResupplyMines() {}

void DockUI::DockShip() {}

void DockUI::BuildShips() {
    Show(DockMainButtons, false);
    // The button states are brought up to date before the menu appears, so it opens with the
    // current stocks.
    UpdateDockBuildUI();
    // The two calls take opposite conditions, so one side's buttons are shown and the other's
    // hidden, whatever was open before.
    Show(BuildShipButtonsUnion, UnionSide());
    Show(BuildShipButtonsCSA, !UnionSide());
}

void DockUI::BuildBackButton() {
    // Both groups are hidden without asking for the side, which undoes BuildShips in either case.
    Show(BuildShipButtonsCSA, false);
    Show(BuildShipButtonsUnion, false);
    Show(DockMainButtons, true);
}

void DockUI::BuildIronclad() {
    // Both prices and the spawn method must belong to the same kind of ship; the compiler checks
    // their types but not that they match.
    if (UnionSide()) Build(U::Instance, &U::IroncladCostIron, &U::IroncladCostWood, &U::SpawnIroncladAtDock);
    else Build(F::Instance, &F::IroncladCostIron, &F::IroncladCostWood, &F::SpawnIroncladAtDock);
}

void DockUI::BuildSteamerGunboat() {
    if (UnionSide()) Build(U::Instance, &U::SteamerGunboatCostIron, &U::SteamerGunboatCostWood, &U::SpawnSteamerGunboatAtDock);
    else Build(F::Instance, &F::SteamerGunboatCostIron, &F::SteamerGunboatCostWood, &F::SpawnSteamerGunboatAtDock);
}

void DockUI::BuildSteamer() {
    if (UnionSide()) Build(U::Instance, &U::SteamerCostIron, &U::SteamerCostWood, &U::SpawnSteamerAtDock);
    else Build(F::Instance, &F::SteamerCostIron, &F::SteamerCostWood, &F::SpawnSteamerAtDock);
}

void DockUI::BuildMortarBarge() {
    if (UnionSide()) Build(U::Instance, &U::MortarBargeCostIron, &U::MortarBargeCostWood, &U::SpawnMortarBargeAtDock);
    else Build(F::Instance, &F::MortarBargeCostIron, &F::MortarBargeCostWood, &F::SpawnMortarBargeAtDock);
}

void DockUI::UpdateDockBuildUI() {
    // Refreshes the buttons of the side that BuildShips shows; the other side's keep their old
    // state.
    if (UnionSide())
        Refresh(UnionNavyManager::Instance, BuildIroncladButtonUnion, BuildSteamerGunboatButtonUnion, BuildSteamerButtonUnion,
                BuildMortarBargeButtonUnion);
    else
        Refresh(ConfederacyNavyManager::Instance, BuildIroncladButtonCSA, BuildSteamerGunboatButtonCSA, BuildSteamerButtonCSA,
                BuildMortarBargeButtonCSA);
}

void DockUI::Describe(TypeInfo<DockUI>& t) {
    using C = DockUI;
    t.Field("DockMainUI", &C::DockMainUI)
        .Field("DockMainMenuUI", &C::DockMainMenuUI)
        .Field("DockMainButtons", &C::DockMainButtons)
        .Field("RepairResupplyMenuUI", &C::RepairResupplyMenuUI)
        .Field("BuildShipButtonsCSA", &C::BuildShipButtonsCSA)
        .Field("BuildShipButtonsUnion", &C::BuildShipButtonsUnion)
        .Field("BuildIroncladButtonCSA", &C::BuildIroncladButtonCSA)
        .Field("BuildSteamerGunboatButtonCSA", &C::BuildSteamerGunboatButtonCSA)
        .Field("BuildSteamerButtonCSA", &C::BuildSteamerButtonCSA)
        .Field("BuildMortarBargeButtonCSA", &C::BuildMortarBargeButtonCSA)
        .Field("BuildIroncladButtonUnion", &C::BuildIroncladButtonUnion)
        .Field("BuildSteamerGunboatButtonUnion", &C::BuildSteamerGunboatButtonUnion)
        .Field("BuildSteamerButtonUnion", &C::BuildSteamerButtonUnion)
        .Field("BuildMortarBargeButtonUnion", &C::BuildMortarBargeButtonUnion);
    t.Method("ResupplyAndRepair", &C::ResupplyAndRepair)
        .Method("RepairResupplyBackButton", &C::RepairResupplyBackButton)
        .Method("RepairShip", &C::RepairShip)
        .Method("ResupplyCoal", &C::ResupplyCoal)
        .Method("ResupplyCannonShells", &C::ResupplyCannonShells)
        .Method("ResupplyMines", &C::ResupplyMines)
        .Method("DockShip", &C::DockShip)
        .Method("BuildShips", &C::BuildShips)
        .Method("BuildBackButton", &C::BuildBackButton)
        .Method("BuildIronclad", &C::BuildIronclad)
        .Method("BuildSteamerGunboat", &C::BuildSteamerGunboat)
        .Method("BuildSteamer", &C::BuildSteamer)
        .Method("BuildMortarBarge", &C::BuildMortarBarge)
        .Method("UpdateDockBuildUI", &C::UpdateDockBuildUI);
}

REGISTER_COMPONENT(DockUI);
