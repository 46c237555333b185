/*
 * Keeps a static pointer to the component that holds the tips, from its creation until it is
 * destroyed.
 */
#include "frame/LoadScreenTipsUI.h"

#include "platform/Describe.h"

LoadScreenTipsUI* LoadScreenTipsUI::Instance = nullptr;

void LoadScreenTipsUI::OnCreate() { Instance = this; }

void LoadScreenTipsUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LoadScreenTipsUI::Describe(TypeInfo<LoadScreenTipsUI>& t) { t.Field("Tips", &LoadScreenTipsUI::Tips); }

REGISTER_COMPONENT(LoadScreenTipsUI);
