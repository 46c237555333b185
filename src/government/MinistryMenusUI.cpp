/*
 * Opens ministry panels from the HUD, one method per entry. They share one path: find the panel by
 * its static Instance, show its main object, have it refresh its figures, then add the press to
 * HelpManager's counter. A missing panel ends the call early, so a press that opens nothing is not
 * counted. The war, oil and agriculture entries belong to the same class and join its registration
 * through DescribeWar.
 */
#include "government/MinistryMenusUI.h"

#include "frame/HelpManager.h"
#include "government/MinistryOfJusticeUI.h"
#include "government/MinistryOfStateUI.h"
#include "government/MinistryOfTourismUI.h"
#include "government/NationalBankUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "rivals/MinistryOfForeignAffairsUI.h"

namespace {

// Called last in each entry, past the check for a missing panel. Without a HelpManager it does
// nothing.
void Counted() {
    if (HelpManager::Instance) ++HelpManager::Instance->MinistryButtonsClicked;
}

} // namespace

void MinistryMenusUI::NationalBank() {
    NationalBankUI* panel = NationalBankUI::Instance;
    if (!panel) return;
    Show(panel->NationalBankMainUI, true);
    panel->UpdateNationalBankDisplay();
    Counted();
}

void MinistryMenusUI::MinistryOfState() {
    MinistryOfStateUI* panel = MinistryOfStateUI::Instance;
    if (!panel) return;
    Show(panel->MinistryOfStateMainUI, true);
    panel->UpdateMinistryOfStateUI();
    Counted();
}

void MinistryMenusUI::MinistryOfJustice() {
    MinistryOfJusticeUI* panel = MinistryOfJusticeUI::Instance;
    if (!panel) return;
    Show(panel->MinistryOfJusticeMainUI, true);
    panel->UpdateMinistryOfJusticeDisplay();
    Counted();
}

// The entry (re)starts the panel's 1 s refresh: one copy, so that taps do not pile up timers.
void MinistryMenusUI::MinistryOfTourism() {
    MinistryOfTourismUI* panel = MinistryOfTourismUI::Instance;
    if (!panel) return;
    Show(panel->MinistryOfTourismMainUI, true);
    panel->UpdateMinistryOfTourismUI();
    panel->RestartRoutine("MainTimer");
    Counted();
}

// Has no timer to start, unlike tourism: the figures are brought up to date by the press itself.
void MinistryMenusUI::MinistryOfForeignAffairs() {
    MinistryOfForeignAffairsUI* panel = MinistryOfForeignAffairsUI::Instance;
    if (!panel) return;
    Show(panel->MinistryOfForeignAffairsMainUI, true);
    panel->UpdateForeignRelationsUI();
    Counted();
}

void MinistryMenusUI::Describe(TypeInfo<MinistryMenusUI>& t) {
    t.Method("NationalBank", &MinistryMenusUI::NationalBank)
        .Method("MinistryOfState", &MinistryMenusUI::MinistryOfState)
        .Method("MinistryOfJustice", &MinistryMenusUI::MinistryOfJustice)
        .Method("MinistryOfTourism", &MinistryMenusUI::MinistryOfTourism)
        .Method("MinistryOfForeignAffairs", &MinistryMenusUI::MinistryOfForeignAffairs);
    // Adds the remaining entries to the same type record; without this call their names would not
    // be registered.
    DescribeWar(t);
}

REGISTER_COMPONENT(MinistryMenusUI);
