// The HUD's menus: the tool menu.
#include "frame/GameMainUI.h"

#include "platform/Show.h"

// The tool menu covers the top bar; the map covers the whole HUD, so the menu stays shut under it.
void GameMainUI::ToolsButtonClick() {
    if (Shown(MapUI)) return;
    const bool open = !Shown(ToolMenuUI);
    Show(ToolMenuUI, open);
    Show(StatsButton, !open);
    Show(TopMenuMnistriesUI, !open);
}
