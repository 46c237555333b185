// The ministry menu's war, oil and agriculture entries.
#include "frame/HelpManager.h"
#include "government/MinistryMenusUI.h"
#include "government/MinistryOfAgricultureUI.h"
#include "government/MinistryOfOilUI.h"
#include "government/MinistryOfWarUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"

namespace {

// Without a HelpManager the press goes uncounted and the entry still works.
void CountPress() {
    if (HelpManager* help = HelpManager::Instance) ++help->MinistryButtonsClicked;
}

} // namespace

// The panel is looked up at each press, and a scene without it ends the call before anything is
// shown or counted. The refresh runs on every press, so a panel already open gets new figures too.
void MinistryMenusUI::MinistryOfWar() {
    MinistryOfWarUI* panel = MinistryOfWarUI::Instance;
    if (!panel) return;
    Show(panel->MinistryOfWarMainUI, true);
    panel->MinistryOfWarUpdateUI();
    CountPress();
}

void MinistryMenusUI::MinistryOfOil() {
    MinistryOfOilUI* panel = MinistryOfOilUI::Instance;
    if (!panel) return;
    Show(panel->MinistryOfOilMainUI, true);
    panel->UpdateOilMinistryDisplayUI();
    CountPress();
}

// Refreshes at once as well as starting the timer, so the first figures do not depend on the
// timer's first pass.
void MinistryMenusUI::MinistryOfAgriculture() {
    MinistryOfAgricultureUI* panel = MinistryOfAgricultureUI::Instance;
    if (!panel) return;
    Show(panel->MinistryOfAgricultureMainUI, true);
    panel->UpdateMinistryOfAgricultureDisplay();
    panel->RestartRoutine("MainTimer");   // one refresh however often he presses
    CountPress();
}

// Called from Describe, which registers the other entries; a new entry in this group has to be
// added here to be found by name.
void MinistryMenusUI::DescribeWar(TypeInfo<MinistryMenusUI>& t) {
    t.Method("MinistryOfWar", &MinistryMenusUI::MinistryOfWar)
        .Method("MinistryOfOil", &MinistryMenusUI::MinistryOfOil)
        .Method("MinistryOfAgriculture", &MinistryMenusUI::MinistryOfAgriculture);
}
