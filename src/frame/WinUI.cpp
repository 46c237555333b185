/*
 * Fills in the result of a decided sector for the player's side and carries out what he chooses
 * next. UpdateWinStats copies the sector's deaths from WarManager into the texts, marks a victory
 * in Prefs, then draws a medal and pays its reward into SkillManager and ResManager. The next
 * mission and the retry both end in LoadManager's RetrySameScene, while playing on only switches
 * panels. Without a GameManager there are neither statistics nor reward; another missing manager
 * skips just its own share.
 */
#include "frame/WinUI.h"

#include <string>
#include <vector>

#include "camp/ResManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/MissionManager.h"
#include "front/WarManager.h"
#include "persistence/LoadManager.h"
#include "persistence/SaveManager.h"
#include "platform/Describe.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/SkillManager.h"

WinUI* WinUI::Instance = nullptr;

namespace {

// One row per medal. The rows are filled by position, so the fields cannot be reordered without
// them: in Gold the 15 is cotton for a Soviet player and the 30 for a Finnish one.
struct MedalReward {
    int XpLow, XpHigh;                 // both ends can be drawn
    float Reputation, Wood, Iron, CottonUnion, CottonCSA, Stone;
};
constexpr MedalReward Gold{200, 399, 5.f, 100.f, 100.f, 15.f, 30.f, 50.f};
constexpr MedalReward Silver{150, 199, 3.f, 50.f, 50.f, 10.f, 10.f, 0.f};
constexpr MedalReward Bronze{100, 149, 2.f, 25.f, 25.f, 5.f, 10.f, 0.f};

void Write(const Ref<Text>& text, int value) {
    if (text) text->Value = std::to_string(value);
}

} // namespace

void WinUI::OnCreate() { Instance = this; }

// A new screen may have registered before the old one is destroyed, and the check keeps the old
// one from clearing its pointer.
void WinUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WinUI::UpdateWinStats() { UpdateWinStats(true); }

// Past the GameManager check each call draws a new medal and pays again, so it belongs once to a
// decided sector. The flag decides only the mark in Prefs; medal and reward do not depend on it.
void WinUI::UpdateWinStats(bool victory) {
    // All six are hidden first, so a medal from an earlier call cannot stay beside the new one.
    for (const ObjectRef* medal : {&MedalCSA_Gold, &MedalCSA_Silver, &MedalCSA_Bronze, &MedalUnion_Gold,
                                   &MedalUnion_Silver, &MedalUnion_Bronze})
        Show(*medal, false);
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const bool soviet = gm->UnionFaction;
    const WarManager* war = WarManager::Instance;
    const int sector = war ? war->ActiveSector : 0;

    // The pointer to member names the list, so war is followed only after its null check; without
    // a WarManager the counts are 0.
    const auto count = [&](std::vector<int> WarManager::*list) {
        return war ? WarManager::DeathsIn(war->*list, sector) : 0;
    };
    const int finInf = count(&WarManager::ConfederateSectorDeathsInf);
    const int finArt = count(&WarManager::ConfederateSectorDeathsArt);
    const int finCav = count(&WarManager::ConfederateSectorDeathsCav);
    const int sovInf = count(&WarManager::UnionSectorDeathsInf);
    const int sovArt = count(&WarManager::UnionSectorDeathsArt);
    const int sovCav = count(&WarManager::UnionSectorDeathsCav);
    // One side's deaths are the other's kills. With 12 Soviet and 20 Finnish infantry dead, a
    // Soviet player reads 12 losses and 20 kills, a Finnish one the reverse.
    if (soviet) {
        Write(InfantryLossesUnion, sovInf);
        Write(ArtilleryLossesUnion, sovArt);
        Write(CavalryLossesUnion, sovCav);
        Write(InfantryKillsUnion, finInf);
        Write(ArtilleryKillsUnion, finArt);
        Write(CavalryKillUnion, finCav);
    } else {
        Write(InfantryLossesCSA, finInf);
        Write(ArtilleryLossesCSA, finArt);
        Write(CavalryLossesCSA, finCav);
        Write(InfantryKillsCSA, sovInf);
        Write(ArtilleryKillsCSA, sovArt);
        Write(CavalryKillsCSA, sovCav);
    }

    // The prefix keeps the two sides apart: a Soviet win in sector 3 sets USectorWon3, a Finnish
    // one CSectorWon3.
    if (victory) Prefs::SetInt((soviet ? "USectorWon" : "CSectorWon") + std::to_string(sector), 1);

    // A die throw picks the medal: 1 is gold, 2 and 3 are silver, 4 to 6 bronze.
    const int draw = Random::RangeInclusive(1, 6);
    SkillManager* skills = SkillManager::Instance;
    // The throw itself is kept, 1 to 6, not the grade, so a reader of Medals has to apply the same
    // split.
    if (skills) skills->Medals.push_back(draw);
    const MedalReward& reward = draw == 1 ? Gold : draw <= 3 ? Silver : Bronze;
    const ObjectRef& medal = draw == 1   ? (soviet ? MedalUnion_Gold : MedalCSA_Gold)
                             : draw <= 3 ? (soviet ? MedalUnion_Silver : MedalCSA_Silver)
                                         : (soviet ? MedalUnion_Bronze : MedalCSA_Bronze);
    Show(medal, true);

    const int xp = Random::RangeInclusive(reward.XpLow, reward.XpHigh);
    if (skills) {
        skills->Xp += static_cast<float>(xp);
        skills->Reputation += reward.Reputation;
    }
    if (ResManager* stocks = ResManager::Instance) {
        stocks->Wood += reward.Wood;
        stocks->Iron += reward.Iron;
        stocks->Cotton += soviet ? reward.CottonUnion : reward.CottonCSA;
        stocks->Stone += reward.Stone;
    }
}

void WinUI::NewSectorButtonCLick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (gm->GameMode != 0) {
        RetryButtonCLick();
        return;
    }
    // After the last mission there is none to raise it to: the manager says the campaign is over,
    // and the player fights the last one again.
    const int next = gm->MissionCurrent + 1;
    if (next <= gm->LastMission()) gm->MissionCurrent = next;
    if (MissionManager::Instance) MissionManager::Instance->NewMission(next);
    // Called by name, so it must stay published in Describe. The save below does not wait for it
    // and runs with MissionCurrent already raised.
    Invoke("RetryButtonCLick", 2.f);
    SaveManager::SaveGameToDisk();
}

void WinUI::RetryButtonCLick() {
    Show(LossScreenCSA, false);
    Show(LossScreenUnion, false);
    if (LoadManager::Instance) LoadManager::Instance->RetrySameScene();
}

// The sector stays decided, so the bar does not move again.
void WinUI::KeepPlayingButtonCLick() {
    // The loss screens are not in the list, since playing on is offered after a victory.
    for (const ObjectRef* panel : {&VictoryScreenCSA, &VictoryScreenUnion, &WinLossScreenCSA, &WinLossScreenUnion})
        Show(*panel, false);
    if (const GameMainUI* hud = GameMainUI::Instance) Show(hud->GameUI, true);
}

void WinUI::Describe(TypeInfo<WinUI>& t) {
    t.Field("VictoryUI", &WinUI::VictoryUI)
        .Field("WinLossScreenCSA", &WinUI::WinLossScreenCSA)
        .Field("WinLossScreenUnion", &WinUI::WinLossScreenUnion)
        .Field("VictoryScreenCSA", &WinUI::VictoryScreenCSA)
        .Field("VictoryScreenUnion", &WinUI::VictoryScreenUnion)
        .Field("LossScreenCSA", &WinUI::LossScreenCSA)
        .Field("LossScreenUnion", &WinUI::LossScreenUnion)
        .Field("InfantryLossesCSA", &WinUI::InfantryLossesCSA)
        .Field("ArtilleryLossesCSA", &WinUI::ArtilleryLossesCSA)
        .Field("CavalryLossesCSA", &WinUI::CavalryLossesCSA)
        .Field("InfantryKillsCSA", &WinUI::InfantryKillsCSA)
        .Field("ArtilleryKillsCSA", &WinUI::ArtilleryKillsCSA)
        .Field("CavalryKillsCSA", &WinUI::CavalryKillsCSA)
        .Field("InfantryLossesUnion", &WinUI::InfantryLossesUnion)
        .Field("ArtilleryLossesUnion", &WinUI::ArtilleryLossesUnion)
        .Field("CavalryLossesUnion", &WinUI::CavalryLossesUnion)
        .Field("InfantryKillsUnion", &WinUI::InfantryKillsUnion)
        .Field("ArtilleryKillsUnion", &WinUI::ArtilleryKillsUnion)
        .Field("CavalryKillUnion", &WinUI::CavalryKillUnion)
        .Field("MedalCSA_Gold", &WinUI::MedalCSA_Gold)
        .Field("MedalCSA_Silver", &WinUI::MedalCSA_Silver)
        .Field("MedalCSA_Bronze", &WinUI::MedalCSA_Bronze)
        .Field("MedalUnion_Gold", &WinUI::MedalUnion_Gold)
        .Field("MedalUnion_Silver", &WinUI::MedalUnion_Silver)
        .Field("MedalUnion_Bronze", &WinUI::MedalUnion_Bronze);
    // Two overloads share this name, so the cast has to pick one. The one without arguments is
    // published, and a call by name therefore counts as a victory.
    t.Method("UpdateWinStats", static_cast<void (WinUI::*)()>(&WinUI::UpdateWinStats))
        .Method("NewSectorButtonCLick", &WinUI::NewSectorButtonCLick)
        .Method("RetryButtonCLick", &WinUI::RetryButtonCLick)
        .Method("KeepPlayingButtonCLick", &WinUI::KeepPlayingButtonCLick);
}

REGISTER_COMPONENT(WinUI);
