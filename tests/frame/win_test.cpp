// The win/loss bar and the result screen in the battle scene: the bar's terms from the active
// sector's deaths and strongholds, the outcome for each side, the banner and the report a second
// later with one medal and its rewards, the won-sector key, and the result screen's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "camp/ResManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/MissionManager.h"
#include "frame/SoundSources2D.h"
#include "frame/WinManager.h"
#include "frame/WinUI.h"
#include "frame/game_main.h"
#include "front/StrongholdManager.h"
#include "front/WarManager.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/SkillManager.h"

namespace {

// What the front reports for the player's sector: the riders' deaths and the strongholds held.
void Front(TestWorld& w, int sector, int finnishDeaths, int sovietDeaths, int finnishHolds, int sovietHolds) {
    WarManager& war = *WarManager::Instance;
    war.ActiveSector = sector;
    // Outside 1 to 12 only ActiveSector changes. The sector has no valid index, so the deaths and
    // strongholds set by the call before stay as they were.
    if (sector < 1 || sector > 12) return;
    const auto at = static_cast<std::size_t>(sector - 1);
    // Sectors count from 1 and the arrays from 0, so sector 2 writes entry 1. Finnish figures go
    // into the Confederate array and Soviet ones into the Union array.
    war.ConfederateSectorDeaths[at] = finnishDeaths;
    war.UnionSectorDeaths[at] = sovietDeaths;
    StrongholdManager& holds = *StrongholdManager::Instance;
    for (auto [unionSide, count] : {std::pair{false, finnishHolds}, std::pair{true, sovietHolds}}) {
        std::vector<ObjectRef>& list = *holds.Strongholds(unionSide, sector);
        // The scene's own strongholds, or those of an earlier call, are dropped first, so the list
        // ends with exactly the count asked for.
        list.clear();
        for (int i = 0; i < count; ++i) list.emplace_back(&w->CreateObject("Stronghold"));
    }
}

// He walks into sector 1's zone at the first physics step; the front each test sets comes after it.
TestWorld Battle(bool soviet, int gameMode = 0) {
    TestWorld w = EnterGameMain([&](GameManager& gm) {
        gm.UnionFaction = soviet;
        gm.GameMode = gameMode;
    });
    // The wait ends after 60 frames without failing, so a test that depends on sector 1 has to
    // check it itself. Calling Front before this wait would be useless, as walking into the zone
    // sets ActiveSector again.
    for (int frame = 0; frame < 60 && WarManager::Instance->ActiveSector != 1; ++frame) w.Frames(1);
    return w;
}

WinManager& Judge(TestWorld& w) { return *w.Find("WinManager").GetComponent<WinManager>(); }
Slider& Bar(TestWorld& w) { return *w.Find("WinLooseBar").GetComponent<Slider>(); }
bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }
std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }
// Without an active scene the name is empty, so a comparison fails cleanly instead of following a
// null pointer.
std::string SceneName(TestWorld& w) { return w->ActiveScene() ? w->ActiveScene()->Name : ""; }

// Time passes until the bar decides (it looks once a second); false when it never does.
bool UntilDecided(TestWorld& w) {
    WinManager& judge = Judge(w);
    for (int frame = 0; frame < 90 && !judge.SectorWon; ++frame) w.Frames(1);
    // SectorWon means decided, not won: the cases that end on a loss banner make it true as well.
    return judge.SectorWon;
}

// ShownOf returns names in the order of the list it is given. Tests compare its whole result, so
// an extra banner fails them just as a missing one does.
constexpr const char* Banners[] = {"VictoryScreenUnion", "LossScreenUnion", "VictoryScreenCSA", "LossScreenCSA"};
constexpr const char* Medals[] = {"MedalUnion_Gold", "MedalUnion_Silver", "MedalUnion_Bronze",
                                  "MedalCSA_Gold",   "MedalCSA_Silver",   "MedalCSA_Bronze"};

// ownFlag: what the element itself is set to, whether or not its panel is shown.
std::vector<std::string> ShownOf(TestWorld& w, const auto& names, bool ownFlag = false) {
    std::vector<std::string> shown;
    for (const char* name : names)
        if (ownFlag ? w.Find(name).ActiveSelf() : Shown(w, name)) shown.emplace_back(name);
    return shown;
}

TEST(WinBar, TheTermsFollowTheActiveSectorsDeathsAndStrongholds) {
    // Troop, Strong and Win lean towards 1 for the Soviet side and towards 0 for the Finnish. The
    // expected troop terms fit (Finnish deaths + 50) / (all deaths + 100), so 100 against 0 gives
    // 150 / 200 = 0.75. Strong is the Soviet share of the strongholds, or 0.5 when there are none.
    // Win is the mean of the two: (0.75 + 1) / 2 = 0.875.
    struct Case {
        const char* Name;
        int Sector, FinnishDeaths, SovietDeaths, FinnishHolds, SovietHolds;
        float Troop, Strong, Win;
    };
    // In order on one battle: the sector-0 row keeps the strongholds of the row before it.
    const Case cases[] = {
        {"no deaths, equal strongholds", 1, 0, 0, 2, 2, 0.5f, 0.5f, 0.5f},
        {"Finnish deaths, only Soviet strongholds", 2, 100, 0, 0, 4, 0.75f, 1.f, 0.875f},
        {"Soviet deaths, mostly Finnish strongholds", 12, 0, 100, 3, 1, 0.25f, 0.25f, 0.25f},
        {"no stronghold of either side is an even share", 11, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f},
        {"equal deaths, three of four strongholds Soviet", 5, 50, 50, 1, 3, 0.5f, 0.75f, 0.625f},
        {"outside the twelve sectors: no deaths counted, the last counts kept", 0, 0, 0, 0, 0, 0.5f, 0.75f, 0.625f},
    };
    TestWorld w = Battle(true);
    WinManager& judge = Judge(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // For the last row this changes the active sector alone, so its 0.75 is still sector 5's 3
        // / (1 + 3). A row put in just before it would change what it has to expect.
        Front(w, c.Sector, c.FinnishDeaths, c.SovietDeaths, c.FinnishHolds, c.SovietHolds);
        // The update is called directly and no frame passes between rows, so the terms are
        // compared without waiting for the once-a-second look.
        judge.UpdateWinLooseBar();
        EXPECT_FLOAT_EQ(judge.TroopWinValue, c.Troop);
        EXPECT_FLOAT_EQ(judge.StrongholdWinValue, c.Strong);
        EXPECT_FLOAT_EQ(judge.WinValue, c.Win);
        // WinValue itself is not clamped: in the second row it is 0.875 while the slider stops at
        // 0.75.
        EXPECT_FLOAT_EQ(Bar(w).Value, std::clamp(c.Win, 0.25f, 0.75f)) << "the bar runs from 0.25 to 0.75";
    }
}

// GameMain's player starts in sector 1, where each side holds one point: the bar starts in the
// middle and the fighting, not the first check, decides, whichever side he plays.
TEST(WinBar, GameMainAsItIsStaysUndecidedWithTheBarInTheMiddle) {
    for (const bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet" : "Finnish");
        TestWorld w = Battle(soviet);
        w.Seconds(6);
        WinManager& judge = Judge(w);
        // Battle gives up quietly if he has not reached the zone, so the sector is checked before
        // the values that rest on it.
        EXPECT_EQ(WarManager::Instance->ActiveSector, 1);
        EXPECT_FALSE(judge.SectorWon);
        // One point each gives 1 / 2. With equal deaths both terms are 0.5, between the two
        // thresholds, and since both sides hold something the rule about a side without
        // strongholds does not apply either.
        EXPECT_FLOAT_EQ(judge.StrongholdWinValue, 0.5f);
        EXPECT_FLOAT_EQ(judge.WinValue, 0.5f);
        EXPECT_FLOAT_EQ(Bar(w).Min, 0.25f);
        EXPECT_FLOAT_EQ(Bar(w).Max, 0.75f);
        EXPECT_FLOAT_EQ(Bar(w).Value, 0.5f);
        // Together with the six seconds above this makes the two minutes named in the message,
        // enough for many looks at the bar.
        w.Seconds(114);
        EXPECT_FALSE(judge.SectorWon) << "undecided two minutes in";
        EXPECT_TRUE(Shown(w, "GameUI"));
        EXPECT_TRUE(ShownOf(w, Banners).empty());
    }
}

TEST(WinBar, ThresholdsDecideFirstAndTakingEveryEnemyStrongholdWinsInSectorsOneToTen) {
    struct Case {
        const char* Name;
        bool Soviet;
        int Sector, FinnishDeaths, SovietDeaths, FinnishHolds, SovietHolds;
        // The banner carries both the player's side and the outcome. A null one expects three
        // things: no decision, no banner and the HUD still up.
        const char* Banner;                          // nullptr: undecided
    };
    // With no deaths and strongholds on one side alone, Win lands exactly on a threshold: (0.5 +
    // 1) / 2 = 0.75 or (0.5 + 0) / 2 = 0.25, so both limits are inclusive. 150 Soviet deaths give
    // a troop term of 50 / 250 = 0.2, and (0.2 + 1) / 2 = 0.6 is short of 0.75. The same figures
    // therefore win in sector 3 by the stronghold rule and stay open in sector 11.
    const Case cases[] = {
        {"0.875: a Soviet player wins", true, 2, 100, 0, 0, 4, "VictoryScreenUnion"},
        {"0.875: a Finnish player loses", false, 2, 100, 0, 0, 4, "LossScreenCSA"},
        {"exactly 0.75 is a Soviet victory", true, 11, 0, 0, 0, 2, "VictoryScreenUnion"},
        {"exactly 0.25 is a Finnish victory", false, 12, 0, 0, 2, 0, "VictoryScreenCSA"},
        {"exactly 0.25 is a Soviet defeat", true, 12, 0, 0, 2, 0, "LossScreenUnion"},
        {"0.6 with no Finnish stronghold in sector 3", true, 3, 0, 150, 0, 1, "VictoryScreenUnion"},
        {"0.6 with no Finnish stronghold in sector 11", true, 11, 0, 150, 0, 1, nullptr},
        {"0.4 with no Soviet stronghold in sector 4", false, 4, 150, 0, 1, 0, "VictoryScreenCSA"},
        {"no stronghold at all in sector 3: even, and the enemy holds none", true, 3, 0, 0, 0, 0, "VictoryScreenUnion"},
        {"both sides holding in sector 1", true, 1, 0, 0, 2, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A decision is final for its battle, so these rows cannot share a world as the bar's
        // terms do.
        TestWorld w = Battle(c.Soviet);
        Front(w, c.Sector, c.FinnishDeaths, c.SovietDeaths, c.FinnishHolds, c.SovietHolds);
        // An undecided row runs through all 90 frames here before the answer counts, so it covers
        // at least one look at the bar.
        EXPECT_EQ(UntilDecided(w), c.Banner != nullptr);
        EXPECT_EQ(ShownOf(w, Banners), c.Banner ? std::vector<std::string>{c.Banner} : std::vector<std::string>{});
        EXPECT_EQ(Shown(w, "GameUI"), c.Banner == nullptr) << "the HUD gives way to the result screen";
    }
}

TEST(ResultScreen, TheReportFollowsTheBannerASecondLaterWithOneMedalAndOneBugle) {
    TestWorld w = Battle(true);
    WarManager& war = *WarManager::Instance;
    // Entry 1 is sector 2, the sector Front makes active below. Front writes the totals alone, so
    // these figures by arm survive it and need not add up to its 100. All six differ, so two
    // labels swapped on the report would show.
    war.UnionSectorDeathsInf[1] = 7;
    war.UnionSectorDeathsArt[1] = 3;
    war.UnionSectorDeathsCav[1] = 1;
    war.ConfederateSectorDeathsInf[1] = 12;
    war.ConfederateSectorDeathsArt[1] = 5;
    war.ConfederateSectorDeathsCav[1] = 2;
    const SoundSources2D& sounds = *SoundSources2D::Instance;
    const auto playing = [&] {
        int n = 0;
        // IsPlaying counts as 1 or 0, so the sum is the number of the three sources sounding at
        // this moment.
        for (const Ref<AudioSource>* s : {&sounds.Source1, &sounds.Source2, &sounds.Source3}) n += (*s)->IsPlaying();
        return n;
    };
    w.Frames(1);
    // Something may be sounding already, so the bugle is checked as one more than this count and
    // not as an absolute number.
    const int playingBefore = playing();
    Front(w, 2, 100, 0, 0, 4);
    ASSERT_TRUE(UntilDecided(w));

    EXPECT_TRUE(Shown(w, "VictoryScreenUnion"));
    EXPECT_FALSE(Shown(w, "WinLossScreenUnion"));
    EXPECT_EQ(playing(), playingBefore + 1) << "the rally call";
    // 0.9 s and then 0.2 s more bracket the one-second delay: the report must still be hidden at
    // 0.9 s and be up at 1.1 s.
    w.Seconds(0.9);
    EXPECT_FALSE(Shown(w, "WinLossScreenUnion"));
    w.Seconds(0.2);
    EXPECT_TRUE(Shown(w, "WinLossScreenUnion"));
    EXPECT_FALSE(Shown(w, "WinLossScreenCSA"));

    EXPECT_EQ(TextOf(w, "InfantryLossesUnion"), "7");
    EXPECT_EQ(TextOf(w, "ArtilleryLossesUnion"), "3");
    EXPECT_EQ(TextOf(w, "CavalryLossesUnion"), "1");
    // For a Soviet player the kills are the Confederate deaths of the sector and the losses are
    // the Union ones.
    EXPECT_EQ(TextOf(w, "InfantryKillsUnion"), "12");
    EXPECT_EQ(TextOf(w, "ArtilleryKillsUnion"), "5");
    EXPECT_EQ(TextOf(w, "CavalryKillUnion"), "2");
    const std::vector<std::string> medal = ShownOf(w, Medals);
    ASSERT_EQ(medal.size(), 1u);
    // The grade is drawn at random, so the test fixes the side alone; rfind with position 0 asks
    // whether the name begins with the prefix.
    EXPECT_EQ(medal[0].rfind("MedalUnion_", 0), 0u);
    ASSERT_EQ(SkillManager::Instance->Medals.size(), 1u);

    // A second decision of any kind changes nothing.
    WinManager& judge = Judge(w);
    // The first medal has paid out by now, so any later change in these two would be a second
    // payment.
    const float xp = SkillManager::Instance->Xp, wood = ResManager::Instance->Wood;
    const int playingAfter = playing();
    // The outcomes are called directly because the bar no longer decides anything itself. A loss
    // and the other side's victory are among them, and the wait that follows is longer than the
    // report's delay, so a second report would have time to come up.
    judge.UnionVictory();
    judge.UnionLoss();
    judge.ConfederateVictory();
    w.Seconds(1.2);
    EXPECT_EQ(SkillManager::Instance->Medals.size(), 1u);
    EXPECT_FLOAT_EQ(SkillManager::Instance->Xp, xp);
    EXPECT_FLOAT_EQ(ResManager::Instance->Wood, wood);
    // The bugle may have ended during the wait, so fewer sources are fine and only an additional
    // one fails.
    EXPECT_LE(playing(), playingAfter);
    EXPECT_EQ(ShownOf(w, Banners), std::vector<std::string>{"VictoryScreenUnion"});
    EXPECT_EQ(ShownOf(w, Medals), medal);
}

TEST(ResultScreen, EachDrawShowsOneMedalOfThePlayersSideAndPaysItsRewards) {
    struct Reward {
        // The experience is drawn within a range, both ends included, while the other rewards are
        // fixed amounts for the grade.
        int XpLow, XpHigh;
        float Reputation, Wood, Iron, Cotton, Stone;
    };
    TestWorld w = Battle(true);
    WinUI& result = *WinUI::Instance;
    SkillManager& skills = *SkillManager::Instance;
    ResManager& stocks = *ResManager::Instance;
    for (bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet side" : "Finnish side");
        // The side is switched on the running game, and the next draw has to follow it. One world
        // serves both sides, so medals and stocks keep adding up: 2 × 60 draws make the 120 medals
        // checked at the end.
        GameManager::Instance->UnionFaction = soviet;
        const std::string side = soviet ? "MedalUnion_" : "MedalCSA_";
        std::vector<std::string> grades;
        for (int draw = 0; draw < 60; ++draw) {
            // Balances are taken before every draw because the rewards pile up; the checks below
            // compare the differences.
            const float xp = skills.Xp, reputation = skills.Reputation;
            const float wood = stocks.Wood, iron = stocks.Iron, cotton = stocks.Cotton, stone = stocks.Stone;
            // The draw is made without a decided battle, so the result panel is not up. That is
            // why the medals are read by their own flag on the next line: Shown would also depend
            // on their parents.
            result.UpdateWinStats(false);
            const std::vector<std::string> shown = ShownOf(w, Medals, true);
            ASSERT_EQ(shown.size(), 1u);
            ASSERT_EQ(shown[0].rfind(side, 0), 0u);
            const std::string grade = shown[0].substr(side.size());
            // The list keeps the number drawn and not the grade: 1 is gold, 2 and 3 are silver, 4
            // to 6 are bronze. Gold has a single number, which is why a side needs many draws for
            // all three grades to turn up.
            const int r = skills.Medals.back();
            // Cotton is the one reward that depends on the side: gold and bronze pay the Finnish
            // side double, 30 against 15 and 10 against 5, while silver pays both 10.
            const Reward reward = grade == "Gold"     ? Reward{200, 399, 5, 100, 100, soviet ? 15.f : 30.f, 50}
                                  : grade == "Silver" ? Reward{150, 199, 3, 50, 50, 10, 0}
                                                      : Reward{100, 149, 2, 25, 25, soviet ? 5.f : 10.f, 0};
            EXPECT_TRUE(grade == "Gold" ? r == 1 : grade == "Silver" ? (r == 2 || r == 3) : (r >= 4 && r <= 6)) << r;
            EXPECT_GE(skills.Xp - xp, static_cast<float>(reward.XpLow));
            EXPECT_LE(skills.Xp - xp, static_cast<float>(reward.XpHigh));
            EXPECT_FLOAT_EQ(skills.Reputation - reputation, reward.Reputation);
            EXPECT_FLOAT_EQ(stocks.Wood - wood, reward.Wood);
            EXPECT_FLOAT_EQ(stocks.Iron - iron, reward.Iron);
            EXPECT_FLOAT_EQ(stocks.Cotton - cotton, reward.Cotton);
            EXPECT_FLOAT_EQ(stocks.Stone - stone, reward.Stone);
            if (std::find(grades.begin(), grades.end(), grade) == grades.end()) grades.push_back(grade);
        }
        EXPECT_EQ(grades.size(), 3u) << "gold, silver and bronze all come up";
    }
    EXPECT_EQ(skills.Medals.size(), 120u);
}

TEST(ResultScreen, OnlyAVictoryMarksTheSectorWon) {
    struct Case {
        const char* Name;
        bool Soviet;
        int Sector, FinnishDeaths, SovietDeaths, FinnishHolds, SovietHolds;
        const char* Key;                             // nullptr: no key at all
    };
    // The victories here sit exactly on the thresholds, since one stronghold against none with no
    // deaths gives 0.75 or 0.25. The Soviet defeat is clearer: (0.2 + 0) / 2 = 0.1.
    const Case cases[] = {
        {"a Soviet victory in sector 3", true, 3, 0, 0, 0, 1, "USectorWon3"},
        {"a Soviet defeat in sector 4", true, 4, 0, 150, 1, 0, nullptr},
        {"a Finnish victory in sector 2", false, 2, 0, 0, 1, 0, "CSectorWon2"},
        {"a Finnish defeat in sector 5", false, 5, 0, 0, 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = Battle(c.Soviet);
        Front(w, c.Sector, c.FinnishDeaths, c.SovietDeaths, c.FinnishHolds, c.SovietHolds);
        ASSERT_TRUE(UntilDecided(w));
        // Every key with SectorWon in its name is gathered, so a key for the wrong side or sector
        // fails too. This also relies on each new world starting without the key of the row
        // before.
        std::vector<std::string> won;
        for (const std::string& key : Prefs::Keys())
            if (key.find("SectorWon") != std::string::npos) won.push_back(key);
        EXPECT_EQ(won, c.Key ? std::vector<std::string>{c.Key} : std::vector<std::string>{});
        if (c.Key) {
            EXPECT_EQ(Prefs::GetInt(c.Key), 1);
        }
        EXPECT_EQ(SkillManager::Instance->Medals.size(), 1u) << "a defeat still gets its medal";
    }
}

TEST(ResultScreen, KeepPlayingBringsTheHudBackAndTheBarStaysWhereItStopped) {
    TestWorld w = Battle(true);
    Front(w, 2, 100, 0, 0, 4);
    ASSERT_TRUE(UntilDecided(w));
    // The wait lets the report come up, since the button clicked next belongs to the result screen
    // and not to the banner's first second.
    w.Seconds(1.2);
    ui::Click(w.Find("KeepPlayingButtonUnion"));
    EXPECT_TRUE(ShownOf(w, Banners).empty());
    EXPECT_FALSE(Shown(w, "WinLossScreenUnion"));
    EXPECT_TRUE(Shown(w, "GameUI"));

    // The enemy turns the battle round, but the sector stays decided.
    Front(w, 2, 0, 1000, 4, 0);
    // Three seconds allow several looks at the bar. With 1000 Soviet deaths and no Soviet
    // stronghold a fresh reckoning would fall close to 0, a clear defeat, so the old 0.875 proves
    // that none was made.
    w.Seconds(3);
    EXPECT_FLOAT_EQ(Judge(w).WinValue, 0.875f);
    EXPECT_FLOAT_EQ(Bar(w).Value, 0.75f);
    EXPECT_TRUE(ShownOf(w, Banners).empty());
    EXPECT_EQ(SkillManager::Instance->Medals.size(), 1u);
}

TEST(ResultScreen, RetryAfterADefeatLoadsTheGeneratedBattlefield) {
    TestWorld w = Battle(false);
    // No deaths and three Soviet strongholds against none give 0.75, which is a defeat for the
    // Finnish player.
    Front(w, 6, 0, 0, 0, 3);
    ASSERT_TRUE(UntilDecided(w));
    ASSERT_TRUE(Shown(w, "LossScreenCSA"));
    ui::Click(w.Find("RetryButtonCSA"));
    w.Frames(1);
    EXPECT_EQ(SceneName(w), "SandboxMain");
}

TEST(ResultScreen, NextSectorInASandboxGameRetriesAtOnceAndSavesNothing) {
    TestWorld w = Battle(true, 1);
    // A mission number of his own choosing lets the test see that the button leaves it alone; the
    // campaign's button would raise it.
    GameManager::Instance->MissionCurrent = 4;
    Front(w, 2, 100, 0, 0, 4);
    ASSERT_TRUE(UntilDecided(w));
    ui::Click(w.Find("NewSectorButtonUnion"));
    // One frame is enough here, while the campaign's button waits two seconds before it changes
    // the scene.
    w.Frames(1);
    EXPECT_EQ(SceneName(w), "SandboxMain");
    EXPECT_EQ(GameManager::Instance->MissionCurrent, 4);
    EXPECT_FALSE(Prefs::HasKey("GameSavedUSA"));
}

// A campaign battle on the generated battlefield, as the menus enter it.
TestWorld CampaignBattle(int mission) {
    TestWorld w = TestWorld::Empty();
    try {
        // Boot comes first because it brings the GameManager. The mode, side and mission are set
        // on it before the battlefield loads, so the battle starts with them.
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w.Frames(1);
        GameManager& gm = *GameManager::Instance;
        gm.GameMode = 0;
        gm.UnionFaction = true;
        gm.MissionCurrent = mission;
        w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/frame/win_campaign.json"));
    } catch (const DataError& e) {
        // A scene that cannot be read fails the test with its message, but the world is still
        // returned and the caller runs on.
        ADD_FAILURE() << e.what();
    }
    return w;
}

TEST(ResultScreen, NextSectorInTheCampaignMovesToTheNextMissionSavesAndRetriesTwoSecondsLater) {
    TestWorld w = CampaignBattle(2);
    w.Seconds(2.5);                                   // the briefing has come and gone
    Front(w, 2, 100, 0, 0, 4);
    ASSERT_TRUE(UntilDecided(w));
    // The name is kept so that the check at 1.8 s can tell that the battle is still running,
    // without the test naming the scene.
    const std::string battle = SceneName(w);
    ui::Click(w.Find("NewSectorButtonUnion"));

    const GameManager& gm = *GameManager::Instance;
    const MissionManager& missions = *MissionManager::Instance;
    EXPECT_EQ(gm.MissionCurrent, 3);
    // The settings must come from entry 3 of the mission tables, the mission just moved to, and
    // not from entry 2, the battle he has won.
    EXPECT_EQ(gm.SandboxSoldiersFin, missions.USandboxSoldiersFin[3]);
    EXPECT_EQ(gm.SandboxTanksRUS, missions.USandboxTanksRUS[3]);
    EXPECT_FLOAT_EQ(gm.SandboxTerrainTrees, missions.SandboxTerrainTrees[3]);
    EXPECT_EQ(TextOf(w, "MissionRegionMonthYear"), missions.MissionRegions[3] + ", " + missions.MissionDates[3] + ".");
    EXPECT_TRUE(Shown(w, "MissionManagerUI"));
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);
    EXPECT_EQ(Prefs::GetInt("UMissionCurrent"), 3);
    EXPECT_EQ(TextOf(w, "QuickTextDisplay"), "Saving...");

    // 1.8 s and then 0.3 s more bracket the two-second delay, leaving time for the saving notice
    // to be seen.
    w.Seconds(1.8);
    EXPECT_EQ(SceneName(w), battle);
    w.Seconds(0.3);
    EXPECT_EQ(SceneName(w), "SandboxMain");
    EXPECT_EQ(GameManager::Instance->MissionCurrent, 3);
}

TEST(ResultScreen, NextSectorAfterTheLastMissionStaysAtTheLastAndSavesIt) {
    TestWorld w = CampaignBattle(7);
    // The test is about the end of the campaign. If a mission were added, this stops it here
    // instead of letting it fail on the checks below for the wrong reason.
    ASSERT_EQ(GameManager::Instance->LastMission(), 7);
    w.Seconds(2.5);
    Front(w, 2, 100, 0, 0, 4);
    ASSERT_TRUE(UntilDecided(w));
    ui::Click(w.Find("NewSectorButtonUnion"));
    EXPECT_EQ(GameManager::Instance->MissionCurrent, 7);
    EXPECT_EQ(TextOf(w, "QuickTextDisplay"), "The campaign is over: there are no further orders.");
    // The save still takes place although the number does not move on, and the battlefield is
    // loaded again after the same delay.
    EXPECT_EQ(Prefs::GetInt("UMissionCurrent"), 7);
    w.Seconds(2.1);
    EXPECT_EQ(SceneName(w), "SandboxMain");
    EXPECT_EQ(GameManager::Instance->MissionCurrent, 7);
}

} // namespace
