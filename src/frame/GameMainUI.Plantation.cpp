// The HUD's labour-camp buttons: the overseer's panel and its coercion page, the four field
// buttons, which list each new field under its crop, and the orders to the picked labourer and to
// those following. The camp's managers do the work.
#include "camp/FieldLocationChecker.h"
#include "camp/FieldManager.h"
#include "frame/GameMainUI.h"
#include "frame/QuickTextUI.h"
#include "government/OverseerManager.h"
#include "government/SlaveManager.h"
#include "government/SlaveUI.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "player/PlayerMotor.h"

// A second tap shuts the panel: nothing else would. The labourer's page gives way to it, since
// the overseer's page would cover it and take its taps. From the first opening of the page with the
// field buttons on, the field placement check rides with him.
void GameMainUI::OverseerButtonClick() {
    const bool open = !Shown(OverseerUI);
    Show(OverseerUI, open);
    if (open && SlaveUI::Instance) SlaveUI::Instance->CloseSlaveUI();
    // Switched off until then, it has not published itself: it is found on him.
    FieldLocationChecker* checker =
        PlayerMotor::Player ? PlayerMotor::Player->GetComponentInChildren<FieldLocationChecker>(true) : nullptr;
    if (open && checker && !checker->GetObject().ActiveSelf()) checker->GetObject().SetActive(true);
}

void GameMainUI::OverseerCoersionButtonClick() {
    Show(OverseerCoercionUI, true);
    Show(OverseerMainUI, false);
}

void GameMainUI::OverseerCoercion1ButtonClick() { SetCoercion(0); }
void GameMainUI::OverseerCoercion2ButtonClick() { SetCoercion(1); }
void GameMainUI::OverseerCoercion3ButtonClick() { SetCoercion(2); }

void GameMainUI::SetCoercion(int level) {
    if (OverseerManager::Instance) OverseerManager::Instance->CoercionLevel = level;
    Show(OverseerCoercionUI, false);
    Show(OverseerMainUI, true);
}

void GameMainUI::BuildFieldButton1Click() { PlantField(1, &FieldManager::CottonFields); }
void GameMainUI::BuildFieldButton2Click() { PlantField(2, &FieldManager::TobaccoFields); }
void GameMainUI::BuildFieldButton3Click() { PlantField(3, &FieldManager::SugarFields); }
void GameMainUI::BuildFieldButton4Click() { PlantField(4, &FieldManager::YamsFields); }

void GameMainUI::PlantField(int fieldtype, std::vector<ObjectRef> FieldManager::*list) {
    FieldManager* fields = FieldManager::Instance;
    if (!fields) return;
    if (fields->NoSpaceToPlantField) {
        if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("No room for a field here");
        return;
    }
    const int planted = fields->FieldIdCount;
    fields->BuildField(fieldtype);
    if (fields->FieldIdCount == planted) return;   // none made: the last field is not listed twice
    (fields->*list).push_back(fields->ActiveField);
}

void GameMainUI::StayWorkButtonClick() {
    if (SlaveManager::Instance) SlaveManager::Instance->SlavesStayWork();
}

void GameMainUI::FollowButtonClick() {
    if (SlaveManager::Instance) SlaveManager::Instance->SlaveFollow();
}

void GameMainUI::DescribePlantation(TypeInfo<GameMainUI>& t) {
    t.Method("OverseerButtonClick", &GameMainUI::OverseerButtonClick)
        .Method("OverseerCoersionButtonClick", &GameMainUI::OverseerCoersionButtonClick)
        .Method("OverseerProductionButtonClick", &GameMainUI::OverseerProductionButtonClick)
        .Method("OverseerReportButtonClick", &GameMainUI::OverseerReportButtonClick)
        .Method("OverseerCoercion1ButtonClick", &GameMainUI::OverseerCoercion1ButtonClick)
        .Method("OverseerCoercion2ButtonClick", &GameMainUI::OverseerCoercion2ButtonClick)
        .Method("OverseerCoercion3ButtonClick", &GameMainUI::OverseerCoercion3ButtonClick)
        .Method("BuildFieldButton1Click", &GameMainUI::BuildFieldButton1Click)
        .Method("BuildFieldButton2Click", &GameMainUI::BuildFieldButton2Click)
        .Method("BuildFieldButton3Click", &GameMainUI::BuildFieldButton3Click)
        .Method("BuildFieldButton4Click", &GameMainUI::BuildFieldButton4Click)
        .Method("StayWorkButtonClick", &GameMainUI::StayWorkButtonClick)
        .Method("FollowButtonClick", &GameMainUI::FollowButtonClick);
}
