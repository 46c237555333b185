/*
 * Gives the science panel a shared Instance, through which its building finds it, and a Back
 * button that hides it. No routine runs here, as there are no figures to refresh.
 */
#include "government/MinistryOfScienceUI.h"

#include "platform/Describe.h"
#include "platform/Show.h"

MinistryOfScienceUI* MinistryOfScienceUI::Instance = nullptr;

void MinistryOfScienceUI::OnCreate() { Instance = this; }

void MinistryOfScienceUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MinistryOfScienceUI::BackButton() { Show(MinistryOfScienceMainUI, false); }

void MinistryOfScienceUI::Describe(TypeInfo<MinistryOfScienceUI>& t) {
    t.Field("MinistryOfScienceMainUI", &MinistryOfScienceUI::MinistryOfScienceMainUI);
    t.Method("BackButton", &MinistryOfScienceUI::BackButton);
}

REGISTER_COMPONENT(MinistryOfScienceUI);
