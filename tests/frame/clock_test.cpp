// The game clock: the night flag at its boundaries, the roll-over of days, months and the nation's
// year, and a resumed game's clock running on from the saved time.
#include <gtest/gtest.h>

#include <string>

#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "frame/game_main.h"
#include "persistence/LoadManager.h"
#include "persistence/SaveManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"

namespace {

// Looks the instance up at each call, because the tests build new worlds and load scenes again; a
// reference kept across such a change could point at a clock that is gone. A scene with a
// TimeManager must be loaded first.
TimeManager& Clock() { return *TimeManager::Instance; }

// The HUD line on which the tests expect a new year to be announced.
std::string ColourLine(TestWorld& w) { return w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value; }

TEST(GameClock, NightFromSevenPastNineInTheEveningToSevenPastThreeInTheMorning) {
    struct Case {
        int Hour, Minute;
        bool Night;
    };
    // The rows stand a minute either side of 21:07 and 3:07, where the flag changes; 23:59 and
    // 0:00 show that it holds across midnight.
    const Case cases[] = {{21, 6, false}, {21, 8, true}, {23, 59, true}, {0, 0, true},
                          {3, 6, true},   {3, 8, false}, {12, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Hour << ":" << c.Minute);
        TestWorld w = EnterGameMain();
        w.Seconds(0.3);
        // At factor 1 the game clock keeps pace with the world's seconds, so the wait below leaves
        // the minute as it was set.
        Clock().TimeFactor = 1;
        Clock().RestoreClock(0, 0, c.Hour, c.Minute);
        // Night is refreshed once a second, so the wait has to be longer than that.
        w.Seconds(1.1);
        EXPECT_EQ(Clock().GameHours, c.Hour);
        EXPECT_EQ(Clock().GameMinutes, c.Minute);
        // The time of day is a fraction of 1440 minutes: 21:06 is 1266 / 1440, about 0.879. The
        // tolerance is a minute and a half.
        EXPECT_NEAR(Clock().TimeOfDay, (c.Hour * 60 + c.Minute) / 1440.f, 1.5f / 1440);
        EXPECT_EQ(Clock().Night, c.Night);
    }
}

TEST(GameClock, NightIsRefreshedOnceASecondFromTheSceneStart) {
    TestWorld w = TestWorld::Empty();
    w->LoadSceneNow(TestWorld::SourcePath("tests/scenes/frame/late_clock.json"));
    EXPECT_EQ(Clock().GameHours, 23);
    EXPECT_NEAR(Clock().TimeOfDay, 0.958f, 0.001f);
    // Daylight falls in a straight line from 1 at noon to 0 at midnight: at 23:00 it is 2 * (1 -
    // 0.958) = 0.084.
    EXPECT_NEAR(Clock().LightOfDay, 2 * (1 - 0.958f), 0.002f);
    w.Seconds(0.9);
    EXPECT_FALSE(Clock().Night) << "nothing refreshes it in the first second";
    w.Seconds(0.2);
    EXPECT_TRUE(Clock().Night);
}

TEST(GameClock, NoonIsFullDaylight) {
    TestWorld w = EnterGameMain();
    Clock().TimeFactor = 1;
    Clock().RestoreClock(0, 0, 12, 0);
    // No frame has run since RestoreClock, so the call itself must bring the hour, the time of day
    // and the light up to date.
    EXPECT_EQ(Clock().GameHours, 12);
    EXPECT_NEAR(Clock().TimeOfDay, 0.5f, 0.001f);
    EXPECT_NEAR(Clock().LightOfDay, 1.f, 0.002f);
}

TEST(GameClock, DaysRollIntoMonthsAndTheNationsYearFollowsTheDayAndIsAnnouncedOncePerChange) {
    struct Case {
        int StartYear, Month, Base;
    };
    // Base is the nation's year on day 0. It equals the start year in the first two rows, but a
    // start in 1968 counts from 1966.
    for (const Case& c : {Case{1969, 0, 1969}, Case{1966, 11, 1966}, Case{1968, 5, 1966}}) {
        SCOPED_TRACE(testing::Message() << "start year " << c.StartYear << ", month " << c.Month);
        TestWorld w = EnterGameMain([&](GameManager& gm) { gm.StartYear = c.StartYear; });
        w.Seconds(0.3);
        Clock().TimeFactor = 3600;                  // an hour of game clock a second
        // Days count from 0 to 29 and months from 0 to 11. Starting on the half hour keeps every
        // check thirty game minutes away from a change of hour: a second later it is 0:30 on day
        // 29.
        Clock().RestoreClock(c.Month, 28, 23, 30);
        w.Seconds(1);
        EXPECT_EQ(Clock().GameDays, 29);
        EXPECT_EQ(Clock().GameMonths, c.Month);
        // The year moves with the day, so 1969 becomes 1998 on day 29 and falls back to 1969 when
        // the month rolls over.
        EXPECT_EQ(Clock().YearQuelmira, c.Base + 29);
        EXPECT_EQ(ColourLine(w), std::to_string(c.Base + 29));
        w.Seconds(23);
        EXPECT_EQ(Clock().GameDays, 29);
        EXPECT_EQ(Clock().GameHours, 23);
        w.Seconds(1);
        EXPECT_EQ(Clock().GameDays, 0);
        EXPECT_EQ(Clock().GameHours, 0);
        EXPECT_EQ(Clock().GameMonths, (c.Month + 1) % 12);
        EXPECT_EQ(Clock().YearQuelmira, c.Base);
        EXPECT_EQ(ColourLine(w), std::to_string(c.Base));
        EXPECT_EQ(Clock().YearChangeQuelmira, c.Base);
    }
}

TEST(GameClock, AFieldWrittenFromOutsideLastsOnlyUntilTheNextFrame) {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    const int hours = Clock().GameHours;
    // The clock works its fields out afresh each frame, so a lasting change has to go through
    // RestoreClock.
    Clock().GameHours = hours + 5;
    w.Frames(1);
    EXPECT_EQ(Clock().GameHours, hours);
}

// The saved clock used to be written into the fields and thrown away the next frame.
TEST(GameClock, AResumedGamesClockRunsOnFromTheSavedTime) {
    TestWorld w = TestWorld::Empty();
    Prefs::SetInt("GameSavedUSA", 1);
    Prefs::SetInt("UGameMonths", 4);
    Prefs::SetInt("UGameDays", 12);
    Prefs::SetInt("UGameHours", 15);
    Prefs::SetInt("UGameMinutes", 30);
    EnterGameMain(w, [](GameManager& gm) {
        gm.UnionFaction = true;
        LoadManager::Instance->LoadingGame = true;
    });
    w.Seconds(0.5);
    EXPECT_EQ(Clock().GameMonths, 4);
    EXPECT_EQ(Clock().GameDays, 12);
    EXPECT_EQ(Clock().GameHours, 15);
    EXPECT_EQ(Clock().GameMinutes, 30);
    // Sixty seconds at factor 60 make 3600 game seconds, taking 15:30 to 16:30 on the same day.
    Clock().TimeFactor = 60;
    w.Seconds(60);                                  // an hour of game clock
    EXPECT_EQ(Clock().GameHours, 16);
    EXPECT_EQ(Clock().GameMinutes, 30);
    EXPECT_EQ(Clock().GameDays, 12);
    LoadManager::Instance->LoadingGame = false;
}

TEST(GameClock, ASavedClockComesBackWhenTheSaveIsResumed) {
    TestWorld w = EnterGameMain([](GameManager& gm) {
        gm.UnionFaction = false;
        gm.GameMode = 0;
    });
    w.Seconds(0.3);
    Clock().RestoreClock(7, 3, 9, 45);
    SaveManager::Instance->SaveGame();
    EXPECT_EQ(Prefs::GetInt("GameSavedCSA"), 1);

    // Resumed from the menu: the battle scene is loaded again with the save being read.
    LoadManager* load = LoadManager::Instance;
    ASSERT_NE(load, nullptr);
    // Raised before the load, since the new scene's start-up reads it. The pointer is used again
    // after the load, so the test relies on this LoadManager outliving the change of scene.
    load->LoadingGame = true;
    ASSERT_TRUE(w->LoadScene("GameMain"));
    // The load is given a frame to take effect before the new scene's clock is read.
    w.Frames(1);
    EXPECT_EQ(Clock().GameMonths, 7);
    EXPECT_EQ(Clock().GameDays, 3);
    EXPECT_EQ(Clock().GameHours, 9);
    EXPECT_EQ(Clock().GameMinutes, 45);
    load->LoadingGame = false;
}

} // namespace
