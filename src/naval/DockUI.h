#pragma once
#include "platform/Component.h"

class Button;

// The dock panel of the player's ship: the repair and resupply menu, and the build menus of the two
// sides, whose ships are paid in iron and wood from the army stocks and launched by the side's navy.
class DockUI : public Component {
public:
    static DockUI* Instance;

    ObjectRef DockMainUI, DockMainMenuUI, DockMainButtons, RepairResupplyMenuUI;
    ObjectRef BuildShipButtonsCSA, BuildShipButtonsUnion;
    Ref<Button> BuildIroncladButtonCSA, BuildSteamerGunboatButtonCSA, BuildSteamerButtonCSA, BuildMortarBargeButtonCSA;
    Ref<Button> BuildIroncladButtonUnion, BuildSteamerGunboatButtonUnion, BuildSteamerButtonUnion, BuildMortarBargeButtonUnion;

    void OnCreate() override;
    void OnDestroy() override;

    void ResupplyAndRepair();
    void RepairResupplyBackButton();
    // The player's ship, once he has one: repair and shells are free, coal is paid in stone.
    void RepairShip();
    void ResupplyCoal();
    void ResupplyCannonShells();
    void ResupplyMines();
    void DockShip();
    void BuildShips();
    void BuildBackButton();
    // Paid and launched only when the stocks reach the prices and the side has a dock to launch at.
    void BuildIronclad();
    void BuildSteamerGunboat();
    void BuildSteamer();
    void BuildMortarBarge();
    void UpdateDockBuildUI();

    static void Describe(TypeInfo<DockUI>& t);
};
