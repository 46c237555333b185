// The HUD's stocks panel: written when it opens, not while it stays open.
#include "frame/GameMainUI.h"

#include "camp/ResManager.h"
#include "platform/Show.h"

void GameMainUI::ResourceButtonClick() {
    if (Shown(ResourcesUI)) {
        Show(ResourcesUI, false);
        return;
    }
    if (ResManager::Instance) ResManager::Instance->ResourcesDisplayUpdate();
    Show(ResourcesUI, true);
}
