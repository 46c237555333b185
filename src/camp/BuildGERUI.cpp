/*
 * Hands the clicked item number to BuildManagerGER and then hides the page, which closes even when
 * that manager is absent.
 */
#include "camp/BuildGERUI.h"

#include "camp/BuildUI.h"
#include "camp/BuildManagerGER.h"
#include "camp/NumberedButtons.h"
#include "platform/Show.h"

void BuildGERUI::BuildButtonGERClick(int n) {
    if (BuildManagerGER::Instance) BuildManagerGER::Instance->SetBuildPrefab(n);
    if (BuildUI::Instance) Show(BuildUI::Instance->BuildGERUI, false);
}

void BuildGERUI::Describe(TypeInfo<BuildGERUI>& t) { DescribeNumberedButtons<BuildGERUI, 32>(t, "BuildButtonGERClick"); }

REGISTER_COMPONENT(BuildGERUI);
