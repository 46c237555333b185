#include "government/MinistryMenusUI.h"

#include "platform/Describe.h"
#include "platform/Show.h"
#include "rivals/MinistryOfForeignAffairsUI.h"

// The help system's count of ministry presses comes with the help tips.
void MinistryMenusUI::MinistryOfForeignAffairs() {
    MinistryOfForeignAffairsUI* panel = MinistryOfForeignAffairsUI::Instance;
    if (!panel) return;
    Show(panel->MinistryOfForeignAffairsMainUI, true);
    panel->UpdateForeignRelationsUI();
}

void MinistryMenusUI::Describe(TypeInfo<MinistryMenusUI>& t) {
    t.Method("MinistryOfForeignAffairs", &MinistryMenusUI::MinistryOfForeignAffairs);
    DescribeWar(t);
}

REGISTER_COMPONENT(MinistryMenusUI);
