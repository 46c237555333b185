/*
 * Turns the construction menu's clicks into panel changes and builds. A category click shows its
 * panel and hides four HUD controls, and the back click undoes both. The build click reads the
 * category from BuildManager.ActiveBuildType, passes the build to that category's manager and then
 * clears BuildRotation, which the rotate clicks add to. The legacy buttons go another way: a table
 * row gives an item number and a template, stored in BuildManager for later use, and the panels
 * close. Managers are reached through their static instances, and a missing one skips its step.
 */
#include "camp/BuildUI.h"

#include "camp/BuildManager.h"
#include "camp/BuildManagerAgro.h"
#include "camp/BuildManagerDefense.h"
#include "camp/BuildManagerGER.h"
#include "camp/BuildManagerOil.h"
#include "camp/BuildManagerRUS.h"
#include "camp/BuildPlacement.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "platform/Button.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"

BuildUI* BuildUI::Instance = nullptr;

namespace {

// The HUD holds these buttons as components, while Show takes an object, so the button's owner is
// looked up first; an empty reference does nothing.
void ShowButton(const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) Show(ObjectRef(&b->GetObject()), shown);
}

// The legacy buttons: the item number and the template, the Soviet side's first. Button 5 digs and
// leaves the template; button 22 shares the aircraft item 21.
struct LegacyItem {
    int Number;
    // Pointers to members rather than templates: the table is fixed at compile time, and the
    // template is read from the live BuildManager at each click. Null marks the button that digs.
    TemplateRef BuildManager::*Soviet;
    TemplateRef BuildManager::*Finnish;
};

// Row order is the lookup key: button n reads entry n - 1, so moving a row moves its button's
// item. Where both columns name one member the sides share a template; button 17 gives the Soviet
// side T26RUS and the other side T26FIN.
constexpr LegacyItem LegacyItems[32] = {
    {1, &BuildManager::BarbedWire, &BuildManager::BarbedWire},
    {2, &BuildManager::BarbedWire4m, &BuildManager::BarbedWire4m},
    {3, &BuildManager::BarbedWireTripod, &BuildManager::BarbedWireTripod},
    {4, &BuildManager::DragonTeeth, &BuildManager::DragonTeeth},
    {5, nullptr, nullptr},
    {6, &BuildManager::LogFort, &BuildManager::LogFort},
    {7, &BuildManager::MG_Dugout, &BuildManager::MG_Dugout},
    {8, &BuildManager::Bunker, &BuildManager::Bunker},
    {9, &BuildManager::M1902_76mmHowitzerFIN, &BuildManager::M1902_76mmHowitzerFIN},
    {10, &BuildManager::M1909_122mmHowitzerRUS, &BuildManager::M1909_122mmHowitzerRUS},
    {11, &BuildManager::HeavyHowitzer203mm, &BuildManager::HeavyHowitzer203mm},
    {12, &BuildManager::L39Lahti, &BuildManager::L39Lahti},
    {13, &BuildManager::M1931_76mmAA, &BuildManager::Bofors40mmAA},
    {14, &BuildManager::DahlgrenCSA, &BuildManager::DahlgrenUnion},
    {15, &BuildManager::Mortar, &BuildManager::Mortar},
    {16, &BuildManager::MaximMG, &BuildManager::MaximMG},
    {17, &BuildManager::T26RUS, &BuildManager::T26FIN},
    {18, &BuildManager::OT130FlameTank, &BuildManager::OT130FlameTankFIN},
    {19, &BuildManager::BM10, &BuildManager::BM10},
    {20, &BuildManager::AerosaniNKL6RUS, &BuildManager::AerosaniNKL6FIN},
    {21, &BuildManager::FokkerXXI, &BuildManager::FokkerXXI},
    {21, &BuildManager::I16, &BuildManager::I16},
    {23, &BuildManager::TruckRUS, &BuildManager::TruckFIN},
    {24, &BuildManager::T28RUS, &BuildManager::T28FIN},
    {25, &BuildManager::CampRUS, &BuildManager::Camp},
    {26, &BuildManager::OfficersTentRUS, &BuildManager::OfficersTent},
    {27, &BuildManager::House, &BuildManager::House},
    {28, &BuildManager::FieldHospital, &BuildManager::FieldHospital},
    {29, &BuildManager::Base, &BuildManager::Base},
    {30, &BuildManager::CampFire, &BuildManager::CampFire},
    {31, &BuildManager::FieldKitchen, &BuildManager::FieldKitchen},
    {32, &BuildManager::Balloon, &BuildManager::Balloon},
};

} // namespace

void BuildUI::OnCreate() { Instance = this; }

void BuildUI::OnDestroy() {
    // A menu created later may have taken Instance over, and destroying the older one must not
    // clear it.
    if (Instance == this) Instance = nullptr;
}

// A category's panel over the HUD, whose build and tool buttons step aside.
void BuildUI::OpenPanel(const ObjectRef& panel) {
    // Shown even without a HUD. Another panel that is already open stays open;
    // BuildBackButtonClick is what hides all five.
    Show(panel, true);
    if (GameMainUI* hud = GameMainUI::Instance) {
        ShowButton(hud->BuildButton, false);
        ShowButton(hud->BuildTypeTButton, false);
        Show(hud->ToolButton, false);
        Show(hud->ToolMenuUI, false);
    }
}

void BuildUI::BuildDefenseTypeButtonClick() { OpenPanel(BuildDefenseUI); }

void BuildUI::BuildUnitsTypeButtonClick() {
    // UnionFaction marks the Soviet side; without a GameManager the choice falls to BuildGERUI.
    const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
    OpenPanel(soviet ? BuildRUSUI : BuildGERUI);
}

void BuildUI::BuildOilTypeButtonClick() { OpenPanel(BuildOILUI); }

void BuildUI::BuildAgroTypeButtonClick() { OpenPanel(BuildAGROUI); }

void BuildUI::BuildBackButtonClick() {
    // All five are hidden whichever is open, so the menu needs no record of the current panel.
    for (const ObjectRef* panel : {&BuildDefenseUI, &BuildGERUI, &BuildRUSUI, &BuildOILUI, &BuildAGROUI})
        Show(*panel, false);
    if (GameMainUI* hud = GameMainUI::Instance) {
        // The counterpart of OpenPanel: a control hidden there has to be shown again here, so the
        // two lists must stay the same.
        Show(hud->ToolButton, true);
        Show(hud->ToolMenuUI, true);
        ShowButton(hud->BuildButton, true);
        ShowButton(hud->BuildTypeTButton, true);
    }
}

void BuildUI::RotateClick() {
    // Added before a manager is called, so one that reads the menu's turn gets the new value. Two
    // clicks from 0 give 180 degrees, and they count even when no manager is there to turn a
    // preview.
    BuildRotation += 90.f;
    const BuildManager* shared = BuildManager::Instance;
    if (!shared) return;
    // Only categories 0 and 3 pass the turn on at once; for the others just the stored angle
    // changes.
    if (shared->ActiveBuildType == 0 && BuildManagerDefense::Instance) BuildManagerDefense::Instance->Rotate();
    else if (shared->ActiveBuildType == 3 && BuildManagerOil::Instance) BuildManagerOil::Instance->Rotate();
}

void BuildUI::BuildMainButtonClick() {
    // -1 matches no case, so without a BuildManager the default branch runs: it clears the turn
    // and returns before the hammer is touched.
    const int type = BuildManager::Instance ? BuildManager::Instance->ActiveBuildType : -1;
    // Stays 0 in the other categories, so only an agro item can pass the tree test after the
    // switch.
    int agroItem = 0;
    switch (type) {
    case 0:
        if (BuildManagerDefense::Instance) BuildManagerDefense::Instance->BuildActivePrefab();
        break;
    case 1:
        if (BuildManagerGER::Instance) BuildManagerGER::Instance->BuildActivePrefab();
        break;
    case 2:
        if (BuildManagerRUS::Instance) BuildManagerRUS::Instance->BuildActivePrefab();
        break;
    case 3:
        if (BuildManagerOil::Instance) BuildManagerOil::Instance->BuildActivePrefab();
        break;
    case 4:
        if (BuildManagerAgro::Instance) {
            // Read before the build, so the later test uses the item chosen at the click even if
            // building changes the number. Item 6 still reaches HammerButtonClick; item 7 does
            // not.
            agroItem = BuildManagerAgro::Instance->ActivePrefabNumber;
            BuildManagerAgro::Instance->BuildActivePrefab();
        }
        break;
    default:
        BuildRotation = 0.f;
        return;
    }
    // Trees are planted one after another with the hammer in hand.
    if (!(type == 4 && agroItem > 6) && GameMainUI::Instance) GameMainUI::Instance->HammerButtonClick();
    // Cleared only after the manager has had its turn, because the placement helpers can add this
    // angle to the player's heading. It is dropped whether or not something was built, so the next
    // build starts from 0.
    BuildRotation = 0.f;
}

void BuildUI::DigButtonClick() { BuildPlacement::DigAhead(); }

// Only records the choice and builds nothing. The button must be 1 to 32, which the wrappers below
// keep to.
void BuildUI::LegacyButton(int button) {
    BuildManager* shared = BuildManager::Instance;
    if (shared) {
        const LegacyItem& item = LegacyItems[button - 1];
        // The item number comes from the row, not the button: button 22 reads entry 21 and stores
        // 21, as button 21 does, but its template is I16 instead of FokkerXXI.
        shared->ActivePrefabNumber = item.Number;
        if (item.Soviet) {
            const bool soviet = GameManager::Instance && GameManager::Instance->UnionFaction;
            shared->ActivePrefab = shared->*(soviet ? item.Soviet : item.Finnish);
            // Ends the digging mode that button 5 may have left on.
            shared->Dig = false;
        } else {
            // ActivePrefab still holds the previous choice's template here, so Dig is what tells
            // the two cases apart.
            shared->Dig = true;
        }
    }
    // Outside the check, so the panels close and the HUD controls return even without a
    // BuildManager.
    BuildBackButtonClick();
}

// A method per button lets each click be registered by name without an argument. The number passed
// selects the table row and is not always the item number.
void BuildUI::BuildButton1Click() { LegacyButton(1); }
void BuildUI::BuildButton2Click() { LegacyButton(2); }
void BuildUI::BuildButton3Click() { LegacyButton(3); }
void BuildUI::BuildButton4Click() { LegacyButton(4); }
void BuildUI::BuildButton5Click() { LegacyButton(5); }
void BuildUI::BuildButton6Click() { LegacyButton(6); }
void BuildUI::BuildButton7Click() { LegacyButton(7); }
void BuildUI::BuildButton8Click() { LegacyButton(8); }
void BuildUI::BuildButton9Click() { LegacyButton(9); }
void BuildUI::BuildButton10Click() { LegacyButton(10); }
void BuildUI::BuildButton11Click() { LegacyButton(11); }
void BuildUI::BuildButton12Click() { LegacyButton(12); }
void BuildUI::BuildButton13Click() { LegacyButton(13); }
void BuildUI::BuildButton14Click() { LegacyButton(14); }
void BuildUI::BuildButton15Click() { LegacyButton(15); }
void BuildUI::BuildButton16Click() { LegacyButton(16); }
void BuildUI::BuildButton17Click() { LegacyButton(17); }
void BuildUI::BuildButton18Click() { LegacyButton(18); }
void BuildUI::BuildButton19Click() { LegacyButton(19); }
void BuildUI::BuildButton20Click() { LegacyButton(20); }
void BuildUI::BuildButton21Click() { LegacyButton(21); }
void BuildUI::BuildButton22Click() { LegacyButton(22); }
void BuildUI::BuildButton23Click() { LegacyButton(23); }
void BuildUI::BuildButton24Click() { LegacyButton(24); }
void BuildUI::BuildButton25Click() { LegacyButton(25); }
void BuildUI::BuildButton26Click() { LegacyButton(26); }
void BuildUI::BuildButton27Click() { LegacyButton(27); }
void BuildUI::BuildButton28Click() { LegacyButton(28); }
void BuildUI::BuildButton29Click() { LegacyButton(29); }
void BuildUI::BuildButton30Click() { LegacyButton(30); }
void BuildUI::BuildButton31Click() { LegacyButton(31); }
void BuildUI::BuildButton32Click() { LegacyButton(32); }

void BuildUI::Describe(TypeInfo<BuildUI>& t) {
    t.Field("BuildDefenseUI", &BuildUI::BuildDefenseUI)
        .Field("BuildGERUI", &BuildUI::BuildGERUI)
        .Field("BuildRUSUI", &BuildUI::BuildRUSUI)
        .Field("BuildOILUI", &BuildUI::BuildOILUI)
        .Field("BuildAGROUI", &BuildUI::BuildAGROUI)
        .Field("BuildRotation", &BuildUI::BuildRotation);
    // The strings are paired with the members by hand; a legacy button's wrapper, its entry here
    // and its table row belong together.
    t.Method("BuildDefenseTypeButtonClick", &BuildUI::BuildDefenseTypeButtonClick)
        .Method("BuildUnitsTypeButtonClick", &BuildUI::BuildUnitsTypeButtonClick)
        .Method("BuildOilTypeButtonClick", &BuildUI::BuildOilTypeButtonClick)
        .Method("BuildAgroTypeButtonClick", &BuildUI::BuildAgroTypeButtonClick)
        .Method("BuildBackButtonClick", &BuildUI::BuildBackButtonClick)
        .Method("RotateClick", &BuildUI::RotateClick)
        .Method("BuildMainButtonClick", &BuildUI::BuildMainButtonClick)
        .Method("DigButtonClick", &BuildUI::DigButtonClick)
        .Method("BuildButton1Click", &BuildUI::BuildButton1Click)
        .Method("BuildButton2Click", &BuildUI::BuildButton2Click)
        .Method("BuildButton3Click", &BuildUI::BuildButton3Click)
        .Method("BuildButton4Click", &BuildUI::BuildButton4Click)
        .Method("BuildButton5Click", &BuildUI::BuildButton5Click)
        .Method("BuildButton6Click", &BuildUI::BuildButton6Click)
        .Method("BuildButton7Click", &BuildUI::BuildButton7Click)
        .Method("BuildButton8Click", &BuildUI::BuildButton8Click)
        .Method("BuildButton9Click", &BuildUI::BuildButton9Click)
        .Method("BuildButton10Click", &BuildUI::BuildButton10Click)
        .Method("BuildButton11Click", &BuildUI::BuildButton11Click)
        .Method("BuildButton12Click", &BuildUI::BuildButton12Click)
        .Method("BuildButton13Click", &BuildUI::BuildButton13Click)
        .Method("BuildButton14Click", &BuildUI::BuildButton14Click)
        .Method("BuildButton15Click", &BuildUI::BuildButton15Click)
        .Method("BuildButton16Click", &BuildUI::BuildButton16Click)
        .Method("BuildButton17Click", &BuildUI::BuildButton17Click)
        .Method("BuildButton18Click", &BuildUI::BuildButton18Click)
        .Method("BuildButton19Click", &BuildUI::BuildButton19Click)
        .Method("BuildButton20Click", &BuildUI::BuildButton20Click)
        .Method("BuildButton21Click", &BuildUI::BuildButton21Click)
        .Method("BuildButton22Click", &BuildUI::BuildButton22Click)
        .Method("BuildButton23Click", &BuildUI::BuildButton23Click)
        .Method("BuildButton24Click", &BuildUI::BuildButton24Click)
        .Method("BuildButton25Click", &BuildUI::BuildButton25Click)
        .Method("BuildButton26Click", &BuildUI::BuildButton26Click)
        .Method("BuildButton27Click", &BuildUI::BuildButton27Click)
        .Method("BuildButton28Click", &BuildUI::BuildButton28Click)
        .Method("BuildButton29Click", &BuildUI::BuildButton29Click)
        .Method("BuildButton30Click", &BuildUI::BuildButton30Click)
        .Method("BuildButton31Click", &BuildUI::BuildButton31Click)
        .Method("BuildButton32Click", &BuildUI::BuildButton32Click);
}

REGISTER_COMPONENT(BuildUI);
