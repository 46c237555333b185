/*
 * Turns the active sector's number into a name and writes it to the HUD's map text. It needs both
 * the HUD's text and a WarManager, and does nothing when either is absent.
 */
#include "frame/MapManager.h"

#include "frame/GameMainUI.h"
#include "front/WarManager.h"
#include "platform/Describe.h"
#include "platform/Text.h"

MapManager* MapManager::Instance = nullptr;

namespace {
constexpr const char* SharedSectorNames[4] = {"Summa", "Galitsina", "Muolajarvi", "Perkjarvi"};
constexpr int LastNamedSector = 11;            // sectors 5 to 11 show no name
} // namespace

void MapManager::OnCreate() { Instance = this; }

void MapManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A sector number outside the named ones leaves the text as it was.
void MapManager::UpdateMapText() {
    const GameMainUI* hud = GameMainUI::Instance;
    Text* text = hud ? hud->MapText.Get() : nullptr;
    if (!text || !WarManager::Instance) return;
    const int s = WarManager::Instance->ActiveSector;
    // Sectors count from 1 and the array from 0: sector 1 reads entry 0, "Summa", and sector 4
    // reads entry 3, "Perkjarvi". Sector 5 clears the text, while 0 or 12 matches neither branch.
    if (s >= 1 && s <= 4) text->Value = SharedSectorNames[s - 1];
    else if (s > 4 && s <= LastNamedSector) text->Value.clear();
}

void MapManager::UpdateMapIcons() {}

void MapManager::Describe(TypeInfo<MapManager>& t) {
    t.Field("StrongholdMarked", &MapManager::StrongholdMarked);
    t.Method("UpdateMapText", &MapManager::UpdateMapText).Method("UpdateMapIcons", &MapManager::UpdateMapIcons);
}

REGISTER_COMPONENT(MapManager);
