/*
 * Switches the guide panel on and off and picks the page it shows. HelpButton and BackButton touch
 * only the panel, while the page buttons all go through ShowPage, which touches only the pages.
 * Because the two are separate, closing and reopening the guide leaves the page choice alone.
 */
#include "frame/GuideUI.h"

#include "frame/GameMainUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"

GuideUI* GuideUI::Instance = nullptr;

void GuideUI::OnCreate() { Instance = this; }

void GuideUI::OnDestroy() {
    // Clears the pointer only if it still refers to this object, not to a later one.
    if (Instance == this) Instance = nullptr;
}

// Opened from the tool menu, which the same tap shuts.
void GuideUI::HelpButton() {
    // The panel opens even when there is no GameMainUI; only the call to the tool menu is left
    // out.
    Show(GuideMainUI, true);
    if (GameMainUI::Instance) GameMainUI::Instance->ToolsButtonClick();
}

void GuideUI::BackButton() { Show(GuideMainUI, false); }

void GuideUI::ShowPage(const ObjectRef& page) {
    // Runs through all nine pages, showing the match and hiding the rest: with Oil passed in, the
    // other eight go dark. No record of the previous page is needed. A new page must join this
    // list, or it would stay visible over the others.
    for (const ObjectRef* p : {&General, &Dinars, &Oil, &Water, &Farming, &Civilian, &Soldier, &Rebel, &Map})
        Show(*p, *p == page);
}

void GuideUI::GeneralButton() { ShowPage(General); }
void GuideUI::DinarsButton() { ShowPage(Dinars); }
void GuideUI::OilButton() { ShowPage(Oil); }
void GuideUI::WaterButton() { ShowPage(Water); }
void GuideUI::FarmingButton() { ShowPage(Farming); }
void GuideUI::CivilianButton() { ShowPage(Civilian); }
void GuideUI::SoldierButton() { ShowPage(Soldier); }
void GuideUI::RebelButton() { ShowPage(Rebel); }
void GuideUI::MapButton() { ShowPage(Map); }

void GuideUI::Describe(TypeInfo<GuideUI>& t) {
    t.Field("GuideMainUI", &GuideUI::GuideMainUI)
        .Field("General", &GuideUI::General)
        .Field("Dinars", &GuideUI::Dinars)
        .Field("Oil", &GuideUI::Oil)
        .Field("Water", &GuideUI::Water)
        .Field("Farming", &GuideUI::Farming)
        .Field("Civilian", &GuideUI::Civilian)
        .Field("Soldier", &GuideUI::Soldier)
        .Field("Rebel", &GuideUI::Rebel)
        .Field("Map", &GuideUI::Map);
    // ShowPage is not bound by name, so each page needs a button method of its own.
    t.Method("HelpButton", &GuideUI::HelpButton)
        .Method("BackButton", &GuideUI::BackButton)
        .Method("GeneralButton", &GuideUI::GeneralButton)
        .Method("DinarsButton", &GuideUI::DinarsButton)
        .Method("OilButton", &GuideUI::OilButton)
        .Method("WaterButton", &GuideUI::WaterButton)
        .Method("FarmingButton", &GuideUI::FarmingButton)
        .Method("CivilianButton", &GuideUI::CivilianButton)
        .Method("SoldierButton", &GuideUI::SoldierButton)
        .Method("RebelButton", &GuideUI::RebelButton)
        .Method("MapButton", &GuideUI::MapButton);
}

REGISTER_COMPONENT(GuideUI);
