// The HUD's forming-up buttons: the soldier panel's formation order and the formation panel's join
// and new buttons all form the followers and the men near him up in the newest formation (a new
// one once it is full); the squad's formation manager does the forming.
#include "frame/GameMainUI.h"
#include "platform/Describe.h"
#include "platform/Show.h"
#include "squad/FormationManager.h"

void GameMainUI::Formation() {
    if (FormationManager::Instance) FormationManager::Instance->AddSoldiersToFormation();
    Show(FormationButton, false);
    Show(FormationCreateButton, false);
}

void GameMainUI::DescribeFormation(TypeInfo<GameMainUI>& t) { t.Method("Formation", &GameMainUI::Formation); }
