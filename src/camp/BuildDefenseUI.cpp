/*
 * Hands the clicked item number to BuildManagerDefense and then hides the page, which closes even
 * when that manager is absent.
 */
#include "camp/BuildDefenseUI.h"

#include "camp/BuildUI.h"
#include "camp/BuildManagerDefense.h"
#include "camp/NumberedButtons.h"
#include "platform/Show.h"

void BuildDefenseUI::BuildButtonClick(int n) {
    if (BuildManagerDefense::Instance) BuildManagerDefense::Instance->SetBuildPrefab(n);
    if (BuildUI::Instance) Show(BuildUI::Instance->BuildDefenseUI, false);
}

void BuildDefenseUI::Describe(TypeInfo<BuildDefenseUI>& t) { DescribeNumberedButtons<BuildDefenseUI, 32>(t, "BuildButtonClick"); }

REGISTER_COMPONENT(BuildDefenseUI);
