// The HUD's menus: the tool menu, skills, the game menu with quitting and respawning, and the
// statistics page. The menu and the statistics page are never shown together.
#include <charconv>
#include <string>

#include "frame/GameMainUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "persistence/SaveManager.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"

namespace {

constexpr float QuitDelay = 1.f;               // seconds for "Saving..." to be read

// The shortest form that reads back as the same value: 12.5 as "12.5", 3 as "3".
std::string Num(float value) {
    char out[32];
    const auto end = std::to_chars(out, out + sizeof out, value).ptr;
    return std::string(out, end);
}

} // namespace

// The tool menu covers the top bar; the map covers the whole HUD, so the menu stays shut under it.
void GameMainUI::ToolsButtonClick() {
    if (Shown(MapUI)) return;
    const bool open = !Shown(ToolMenuUI);
    Show(ToolMenuUI, open);
    Show(StatsButton, !open);
    Show(TopMenuMnistriesUI, !open);
}

void GameMainUI::SkillsButtonClick() { Show(SkillsUI, !Shown(SkillsUI)); }

void GameMainUI::MenuButtonClick() {
    if (Shown(MenuUI)) {
        Show(MenuUI, false);
        return;
    }
    Show(MenuUI, true);
    if (Shown(StatsUI)) Show(StatsUI, false);
}

void GameMainUI::StatsButtonClick() {
    if (Shown(StatsUI)) {
        Show(StatsUI, false);
        return;
    }
    Show(StatsUI, true);
    Show(MenuUI, false);
    StatsUpdate();
}

void GameMainUI::StatsBackButton() { Show(StatsUI, false); }

void GameMainUI::StatsUpdate() {
    if (const PlayerStats* stats = PlayerStats::Instance; stats && StatsText)
        StatsText->Value = "Kills: " + std::to_string(stats->Kills) + "\nFriendly kills : " +
                           std::to_string(stats->FriendlyKills) + "\nAdmissions to hospitals: " +
                           std::to_string(stats->Deaths);
    const SkillManager* s = SkillManager::Instance;
    if (!s || !StatsSkills) return;
    StatsSkills->Value = "Reputation: " + Num(s->Reputation) + ", Patriotism: " + Num(s->Patriotism) +
                         ", Leadership: " + Num(s->Leadership) + "\n\nRifle: " + Num(s->Musket) +
                         ", Pistol: " + Num(s->Revolver) + ", Reload: " + Num(s->Reload) + ", Aim: " + Num(s->Aim) +
                         "\nArtillery: " + Num(s->Artillery) + ", Sword: " + Num(s->Saber) +
                         ", Sniper: " + Num(s->Sharpshooter) + "\nHorseControl: " + Num(s->HorseControl) +
                         ", Driving: " + Num(s->Driving) + ", Tank Warfare: " + Num(s->TankWarfare) +
                         ", Mechanic: " + Num(s->Mechanic) + "\nEngineering: " + Num(s->Engineering) +
                         ", Flying: " + Num(s->Flying) + ", Air Combat: " + Num(s->AirCombat) +
                         ", Ground Attack: " + Num(s->GroundAttack);
}

// The campaign is saved (the save writer skips a sandbox game) before the menu scene comes back.
void GameMainUI::QuitToMenuButtonClick() {
    SaveManager::SaveGameToDisk();
    CancelInvoke("QuitGame");
    Invoke("QuitGame", QuitDelay);
}

void GameMainUI::QuitGame() { GetObject().GetWorld().LoadScene("StartMenu"); }

// He falls where he stands and is carried to the hospital as from any knock-out.
void GameMainUI::RespawnPlayer() {
    PlayerStats* stats = PlayerStats::Instance;
    if (!stats) return;
    stats->Health = 0;
    stats->HealthUpdate();
    const SoundClips* clips = SoundClips::Instance;
    if (clips && !clips->PlayerWoundedSounds.empty() && SoundSources2D::Instance)
        SoundSources2D::Instance->PlaySound(clips->PlayerWoundedSounds.front(), 0.8f, 1.f);
}

void GameMainUI::DescribeMenus(TypeInfo<GameMainUI>& t) {
    t.Method("SkillsButtonClick", &GameMainUI::SkillsButtonClick)
        .Method("MenuButtonClick", &GameMainUI::MenuButtonClick)
        .Method("StatsButtonClick", &GameMainUI::StatsButtonClick)
        .Method("StatsBackButton", &GameMainUI::StatsBackButton)
        .Method("QuitToMenuButtonClick", &GameMainUI::QuitToMenuButtonClick)
        .Method("QuitGame", &GameMainUI::QuitGame)
        .Method("RespawnPlayer", &GameMainUI::RespawnPlayer);
}
