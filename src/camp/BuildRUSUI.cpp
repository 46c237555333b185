/*
 * Hands the clicked item's number to the Soviet unit manager, then hides its page through the
 * menu's panel field; a missing instance skips its step.
 */
#include "camp/BuildRUSUI.h"

#include "camp/BuildUI.h"
#include "camp/BuildManagerRUS.h"
#include "camp/NumberedButtons.h"
#include "platform/Show.h"

void BuildRUSUI::BuildButtonRUSClick(int n) {
    if (BuildManagerRUS::Instance) BuildManagerRUS::Instance->SetBuildPrefab(n);
    if (BuildUI::Instance) Show(BuildUI::Instance->BuildRUSUI, false);
}

void BuildRUSUI::Describe(TypeInfo<BuildRUSUI>& t) { DescribeNumberedButtons<BuildRUSUI, 32>(t, "BuildButtonRUSClick"); }

REGISTER_COMPONENT(BuildRUSUI);
