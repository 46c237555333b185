// The campaign slot key by key, both ways: what a Soviet save in the nation layer writes and what
// a resume gives back (cities on their owners' lists too), what the Finnish save leaves alone, the
// structure records across saves and resumes (once per scene, a sector transfer too), bad records,
// a save point in a scene lacking a manager, a sandbox battle beside a stored campaign.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "camp/BuildManagerDefense.h"
#include "camp/BuildManagerOil.h"
#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "government/MinistryOfJusticeManager.h"
#include "government/MinistryOfStateManager.h"
#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "nation/OilTank.h"
#include "nation/WaterManager.h"
#include "persistence/LoadManager.h"
#include "persistence/SaveManager.h"
#include "persistence/campaign.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "rivals/MinistryOfForeignAffairsManager.h"

namespace {

using Stored = std::variant<int, float, std::string>;

// The alternative held by the variant picks the getter, so the type of the literal in a table
// matters: 11.f is read with GetFloat, 3 with GetInt, and text has to be given as a std::string.
void ExpectStored(const std::string& key, const Stored& want) {
    SCOPED_TRACE(key);
    // A missing key ends this helper but not the caller's loop, so one run reports the other wrong
    // keys too. It also keeps the -999 fallbacks below from standing in for a key that is absent.
    ASSERT_TRUE(Prefs::HasKey(key));
    if (const int* i = std::get_if<int>(&want)) EXPECT_EQ(Prefs::GetInt(key, -999), *i);
    else if (const float* f = std::get_if<float>(&want)) EXPECT_FLOAT_EQ(Prefs::GetFloat(key, -999.f), *f);
    else EXPECT_EQ(Prefs::GetString(key), std::get<std::string>(want));
}

// A key's type is not known here, so each one is read through all three getters and the readings
// are joined. Two snapshots are equal when they hold the same keys with the same readings;
// std::to_string gives floats six decimals, so a smaller change does not show.
std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> all;
    for (const std::string& key : Prefs::Keys())
        all[key] = std::to_string(Prefs::GetInt(key)) + "|" + std::to_string(Prefs::GetFloat(key)) + "|" +
                   Prefs::GetString(key);
    return all;
}

// Compares by address, so the city has to be the very object on the list and not one with equal
// fields. A null list counts as not holding the city.
bool Holds(const std::vector<Ref<CityControl>>* list, const CityControl* city) {
    return list && std::any_of(list->begin(), list->end(), [&](const Ref<CityControl>& c) { return c.Get() == city; });
}

// The index is the position in CitiesAllInGame and also the number in the stored key: City(2) goes
// with CityFaction2. Call it again after a scene load instead of keeping the reference, since the
// load brings new city objects.
CityControl& City(int i) { return *CityManager::Instance->CitiesAllInGame[static_cast<std::size_t>(i)]; }

// The frame after the click lets the game act on it before the caller looks for the next button or
// panel.
void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

// Heading is in degrees about the vertical axis: 90 here is what the Soviet save test later
// expects in UPlayerRotY. The move goes through the rigidbody, and two frames run before the
// caller reads or builds anything.
void PlaceAndTurnPlayer(TestWorld& w, Vector3 at, float heading) {
    PlayerMotor::Player->GetComponent<Rigidbody>()->Teleport(at, Math::Euler({0.f, heading, 0.f}));
    w.Frames(2);
}

// A sandbag wall built as the player builds one: the hammer, the defence panel, its first item, the
// build button.
void BuildWall(TestWorld& w, Vector3 at) {
    // With heading 0 the wall lands at the player's own x, which the record checks count on: the
    // wall built from x = -120 is expected in UBuildPosX2 as -120, within 0.1.
    PlaceAndTurnPlayer(w, at, 0.f);
    // Counted afresh for each wall because a save empties the list. After two walls and a save,
    // the third wall takes it from 0 to 1, not from 2 to 3.
    const std::size_t built = BuildManagerDefense::Instance->BuildTypeNr.size();
    if (!w.Find("ToolMenuUI").ActiveInHierarchy()) Tap(w, "ToolButton");     // the menu stays open after a build
    Tap(w, "HammerButton");
    // A failed assertion in this helper leaves BuildWall but not the test that called it, so later
    // counts in that test fail as well.
    ASSERT_TRUE(w.Find("HammerUI").ActiveInHierarchy());
    Tap(w, "BuildDefenseTypeButton");
    Tap(w, "BuildDefenseUIItem1");
    Tap(w, "BuildMainButton");
    ASSERT_EQ(BuildManagerDefense::Instance->BuildTypeNr.size(), built + 1) << "a wall at " << at.x;
}

// A Soviet campaign in the nation layer with a value of its own in each part of the slot.
void PlaySovietCampaign(TestWorld& w) {
    // The lambda runs between the Boot scene, which makes the GameManager, and the load of
    // GameMainNew, so the scene starts with these values already in place.
    EnterCampaign(w, "GameMainNew", true, [](GameManager& gm) {
        gm.Mode = 2;
        gm.MissionCurrent = 3;
        gm.TotalKills = 41;
        gm.TopRank = 5;
    });
    // The scene runs for a second before the values below are set, so that its start-up work does
    // not write over them.
    w.Seconds(1);
    PlaceAndTurnPlayer(w, {-120.f, 2.1f, -160.f}, 90.f);
    PlayerStats& stats = *PlayerStats::Instance;
    stats.Health = 80;
    stats.Kills = 9;
    stats.Deaths = 2;
    stats.OrdersCompleted = 4;
    SkillManager& skills = *SkillManager::Instance;
    skills.Xp = 1234.5f;
    // Rank is not assigned anywhere in this set-up. This call brings it in line with the Xp just
    // set, and the save test asserts that 1234.5 has given rank 5 before it saves.
    skills.RankIncreaseCheck();
    skills.Saber = 7.f;
    skills.AirCombat = 3.5f;
    skills.Locomotive = 1.25f;
    ResManager::Instance->Wood = 11.f;
    ResManager::Instance->Meat = 15.f;
    // Tozeur falls to the nation, Garamantes to the rebels, as captures hand them over.
    City(2).CityConqueredFactionChange(2);
    City(1).CityConqueredFactionChange(1);
    NationalBankManager::Instance->Dinars = 777.f;
    NationalBankManager::Instance->CurrencyRate = 1.5f;
    NationManager::Instance->PopulationTotal = 130000.f;
    // Each region gets its own number and its own key, so a mix-up of indices shows:
    // UHousingCapRegion0 must hold 5 and UHousingCapRegion2 must hold 7.
    NationManager::Instance->HousingCapRegion = {5, 6, 7};
    MinistryOfStateManager::Instance->Fuel = 3;
    MinistryOfStateManager::Instance->SatTV = true;
    MinistryOfJusticeManager::Instance->JailTime = 4;
    MinistryOfJusticeManager::Instance->Curfew = true;
    MinistryOfForeignAffairsManager::Instance->RedEmpireRelation = 0.25f;
    // NE_NationWar stays false while this one is true. The later checks want 1 for USW_NationWar
    // and 0 for UNE_NationWar, which fails if the two flags trade places.
    MinistryOfForeignAffairsManager::Instance->SW_NationWar = true;
    MinistryOfForeignAffairsManager::Instance->E_NationEmbassyAllowed = true;
    // Month, day, hour and minute of the game's own calendar, stored as UGameMonths 4 to
    // UGameMinutes 30. It is separate from the fixed Clock below, which feeds USaveTime.
    TimeManager::Instance->RestoreClock(4, 12, 15, 30);
}

// Runs in three stages: the set-up's live values are saved, the stored keys are compared with a
// table, then the scene is loaded again with the resume flag and the live managers are compared
// with the same numbers. A failure in the table points to the writer, one after Resume alone to
// the reader.
TEST(CampaignSave, ASovietSaveWritesEveryPartKeyByKeyAndAResumeGivesItAllBack) {
    TestWorld w = TestWorld::Empty();
    PlaySovietCampaign(w);
    // These check the set-up and not the save: if the rank or a capture did not take, the key
    // comparisons below would blame the wrong code.
    ASSERT_EQ(SkillManager::Instance->Rank, 5);
    ASSERT_EQ(City(2).Faction, 2);
    ASSERT_EQ(City(1).Faction, 1);
    // Real time would make USaveTime differ on each run, so the clock is fixed around the save.
    // Numbers are written without padding: minute 5 of hour 9 gives "9:5".
    Clock::SetFixed({.Year = 1969, .Month = 7, .Day = 4, .Hour = 9, .Minute = 5});
    SaveManager::SaveGameToDisk();
    Clock::ClearFixed();
    EXPECT_TRUE(Told(w, "Saving..."));

    // Flags are stored as the integers 0 and 1. TotalKills, TopRank and the CityFaction keys carry
    // no side letter. City 0 is not touched by the set-up, so its 2 is the owner it began with.
    const std::vector<std::pair<std::string, Stored>> keys{
        {"GameSavedUSA", 1},          {"USaveTime", std::string("7/4/1969 9:5")},
        {"UGameMonths", 4},           {"UGameDays", 12},
        {"UGameHours", 15},           {"UGameMinutes", 30},
        {"UMode", 2},                 {"UMissionCurrent", 3},
        {"UPlayerPosX", -120.f},      {"UPlayerPosZ", -160.f},
        {"UHealth", 80},              {"URank", 5},
        {"UXp", 1234.5f},             {"USaber", 7.f},
        {"UAirCombat", 3.5f},         {"ULocomotive", 1.25f},
        {"UKills", 9},                {"UDeaths", 2},
        {"UOrdersCompleted", 4},      {"UWood", 11.f},
        {"UMeat", 15.f},              {"TotalKills", 41},
        {"TopRank", 5},               {"UDinars", 777.f},
        {"UCurrencyRate", 1.5f},      {"UPopulationTotal", 130000.f},
        {"UHousingCapRegion0", 5},    {"UHousingCapRegion2", 7},
        {"UFuel", 3},                 {"USatTV", 1},
        {"UJailTime", 4},             {"UCurfew", 1},
        {"URedEmpireRelation", 0.25f}, {"USW_NationWar", 1},
        {"UNE_NationWar", 0},         {"UE_NationEmbassyAllowed", 1},
        {"CityFaction1", 1},          {"CityFaction2", 2},
        {"CityFaction0", 2},          {"USavedBuildCount", 0},
        {"USavedOilBuildCount", 0}};
    for (const auto& [key, value] : keys) ExpectStored(key, value);
    // Kept out of the table because the heading passes through a rotation and may come back
    // slightly off, while the table compares floats almost exactly.
    EXPECT_NEAR(Prefs::GetFloat("UPlayerRotY"), 90.f, 0.5f);
    EXPECT_FALSE(Prefs::HasKey("TotalPlayTimeHours")) << "play time is only read";
    for (const char* finnish : {"GameSavedCSA", "CXp", "CSAveTime", "CSAber"}) EXPECT_FALSE(Prefs::HasKey(finnish)) << finnish;

    // The scene load replaces the player and the cities, so the checks below fetch them again
    // through their Instance pointers and City().
    Resume(w, "GameMainNew");
    w.Seconds(1.5);
    const Transform& body = PlayerMotor::Player->GetTransform();
    EXPECT_NEAR(body.Position().x, -120.f, 0.2f);
    EXPECT_NEAR(body.Position().z, -160.f, 0.2f);
    EXPECT_NEAR(Math::EulerAngles(body.Rotation()).y, 90.f, 1.f);
    EXPECT_EQ(GameManager::Instance->Mode, 2);
    EXPECT_EQ(PlayerStats::Instance->Kills, 9);
    EXPECT_EQ(SkillManager::Instance->Rank, 5);
    EXPECT_FLOAT_EQ(SkillManager::Instance->Saber, 7.f);
    EXPECT_FLOAT_EQ(ResManager::Instance->Wood, 11.f);
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 777.f);
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->CurrencyRate, 1.5f);
    EXPECT_EQ(NationManager::Instance->HousingCapRegion, (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(MinistryOfStateManager::Instance->SatTV);
    EXPECT_TRUE(MinistryOfJusticeManager::Instance->Curfew);
    EXPECT_FLOAT_EQ(MinistryOfForeignAffairsManager::Instance->RedEmpireRelation, 0.25f);
    EXPECT_TRUE(MinistryOfForeignAffairsManager::Instance->SW_NationWar);
    EXPECT_FALSE(MinistryOfForeignAffairsManager::Instance->NE_NationWar);
    EXPECT_EQ(TimeManager::Instance->GameMonths, 4);
    EXPECT_EQ(TimeManager::Instance->GameDays, 12);

    // Each city stands on the lists its saved owner implies, and only there.
    const CityManager& registry = *CityManager::Instance;
    // City 2 began with owner 3 and was taken by 2, so it has to be on two lists and off the list
    // of 3. Setting Faction alone on a resume would pass the first check and fail the ones after
    // it.
    EXPECT_EQ(City(2).Faction, 2);
    EXPECT_TRUE(Holds(&registry.Cities, &City(2)));
    EXPECT_TRUE(Holds(&registry.CitiesOccupiedByQuelmira, &City(2))) << "its tribute goes on";
    EXPECT_FALSE(Holds(CityListOf(3), &City(2))) << "off its former owner's list";
    EXPECT_EQ(City(1).Faction, 1);
    EXPECT_TRUE(Holds(CityListOf(1), &City(1))) << "a rebel city is the rebels'";
    EXPECT_FALSE(Holds(&registry.Cities, &City(1)));
    // The control case: a city whose owner did not change must still be on the nation's list after
    // the restore.
    EXPECT_TRUE(Holds(&registry.Cities, &City(0)));
}

// The Finnish side writes keys that begin with C, two of them with a capital A after the S. The
// test looks for those spellings, then scans the whole store for keys that belong to the other
// side or to the nation layer.
TEST(CampaignSave, TheFinnishSaveWritesItsOwnSpellingsAndNothingOfTheNation) {
    TestWorld w = TestWorld::Empty();
    Clock::SetFixed({.Year = 1940, .Month = 1, .Day = 30, .Hour = 17, .Minute = 0});
    EnterCampaign(w, "GameMain", false);
    w.Seconds(1);
    SkillManager::Instance->Saber = 4.f;
    SaveManager::SaveGameToDisk();
    Clock::ClearFixed();
    EXPECT_EQ(Prefs::GetString("CSAveTime"), "1/30/1940 17:0");
    EXPECT_FLOAT_EQ(Prefs::GetFloat("CSAber"), 4.f);
    // The fallback of -1 tells a stored 0 from a missing key: with no walls built, the count must
    // still be written.
    EXPECT_EQ(Prefs::GetInt("CSavedBuildCount", -1), 0);
    for (const char* absent : {"CSaber", "CSaveTime", "GameSavedUSA"}) EXPECT_FALSE(Prefs::HasKey(absent)) << absent;
    // Nation keys such as CityFaction and PlotIDx have no side letter, so a test for a leading U
    // would miss them and they are named one by one.
    for (const std::string& key : Prefs::Keys()) {
        EXPECT_FALSE(key.starts_with("U")) << key;
        EXPECT_FALSE(key.starts_with("CityFaction") || key.starts_with("PlotIDx") || key.starts_with("Oilfield") ||
                     key.starts_with("CDinars") || key.starts_with("CTank"))
            << key;
    }
}

// Follows the record index through several saves. The first save stores walls 0 and 1 and empties
// the builder's lists; the second finds one wall in them and has to store it as record 2. Starting
// again from 0 would overwrite the first wall and leave a wrong count.
TEST(CampaignSave, RecordsAppendFromTheBuildersCountAndComeBackFromTheirTemplates) {
    TestWorld w = TestWorld::Empty();
    EnterCampaign(w, "GameMainNew", true);
    w.Seconds(1);
    NationalBankManager::Instance->Dinars = 100.f;
    // The scene may hold walls of its own, so the later counts are relative to this one.
    const int walls = w.Count("SandbagWall");
    BuildWall(w, {-130.f, 2.1f, -150.f});
    BuildWall(w, {-125.f, 2.1f, -150.f});
    SaveManager::SaveGameToDisk();
    BuildWall(w, {-120.f, 2.1f, -150.f});
    SaveManager::SaveGameToDisk();
    EXPECT_EQ(Prefs::GetInt("USavedBuildCount"), 3);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(Prefs::GetInt("UBuildTypeNr" + std::to_string(n)), 1) << n;
    EXPECT_NEAR(Prefs::GetFloat("UBuildPosX2"), -120.f, 0.1f);
    EXPECT_TRUE(BuildManagerDefense::Instance->BuildTypeNr.empty()) << "the lists go once the commit holds them";
    // With the lists empty, a save has to leave both the count and the records as they are; two in
    // a row show that repeating it changes nothing.
    SaveManager::SaveGameToDisk();
    SaveManager::SaveGameToDisk();
    EXPECT_EQ(Prefs::GetInt("USavedBuildCount"), 3) << "saves with nothing built add nothing";
    EXPECT_FALSE(Prefs::HasKey("UBuildTypeNr3"));

    Resume(w, "GameMainNew");
    w.Seconds(0.5);
    EXPECT_EQ(w.Count("SandbagWall"), walls + 3);
    // The builder takes over the stored count on a resume. If it stayed 0, the wall built next
    // would be written over record 0 instead of becoming record 3.
    EXPECT_EQ(BuildManagerDefense::Instance->SavedBuildCount, 3);
    BuildWall(w, {-115.f, 2.1f, -150.f});
    SaveManager::SaveGameToDisk();
    EXPECT_EQ(Prefs::GetInt("USavedBuildCount"), 4) << "a resume appends after the stored records";

    // The start-up and a sector transfer both ask for the restore; the structures come back once.
    GameManager::Instance->TransferMenuActivate = true;
    Resume(w, "GameMainNew");
    w.Seconds(0.5);
    // Four records are stored by now. Restoring once for the start-up and again for the transfer
    // would give walls + 8.
    EXPECT_EQ(w.Count("SandbagWall"), walls + 4);
    EXPECT_FALSE(GameManager::Instance->TransferMenuActivate);

    // A sandbox battle brings back none of the campaign's structures.
    GameManager::Instance->GameMode = 1;
    // Resume sets the loading flag here too, and the four records are still stored, so it is
    // GameMode 1 that has to hold the structures back.
    Resume(w, "GameMainNew");
    w.Seconds(0.5);
    EXPECT_EQ(w.Count("SandbagWall"), walls);
}

// Plants a store with one good record among bad ones and resumes it. Each bad value has to be
// passed over by itself: the good wall still comes back, and the city, the currency rate and the
// mode keep what they had.
TEST(CampaignSave, BadStoredRecordsAndOwnersAreSkippedWithALogLine) {
    TestWorld w = TestWorld::Empty();
    Prefs::SetInt("GameSavedUSA", 1);
    Prefs::SetInt("USavedBuildCount", 3);
    for (int n = 0; n < 3; ++n) {
        const std::string i = std::to_string(n);
        // Record 0 gets type 1, the sandbag wall; record 1 gets 0 and record 2 gets 33, neither of
        // which may raise a structure. Their positions are sound, at x = -130, -125 and -120, so
        // the type alone is at fault.
        Prefs::SetInt("UBuildTypeNr" + i, n == 0 ? 1 : n == 1 ? 0 : 33);
        Prefs::SetFloat("UBuildPosX" + i, -130.f + 5.f * static_cast<float>(n));
        Prefs::SetFloat("UBuildPosY" + i, 2.f);
        Prefs::SetFloat("UBuildPosZ" + i, -150.f);
    }
    // A negative count must be logged and not used as a loop bound or as the index for the next
    // record.
    Prefs::SetInt("USavedOilBuildCount", -4);
    Prefs::SetInt("CityFaction2", 9);
    Prefs::SetFloat("UCurrencyRate", 0.f);
    Prefs::SetInt("UMode", 12);
    // Mode is 1 before the resume, so the check at the end can tell that the stored 12 was
    // refused.
    EnterCampaign(w, "GameMainNew", true, [](GameManager& gm) { gm.Mode = 1; });
    // Entering without the resume flag restores no records, which makes this the count of the
    // scene's own walls.
    const int walls = w.Count("SandbagWall");
    Resume(w, "GameMainNew");
    w.Seconds(0.5);
    EXPECT_EQ(w.Count("SandbagWall"), walls + 1) << "only the good record";
    EXPECT_TRUE(w.Logged("UBuildTypeNr1 holds 0"));
    EXPECT_TRUE(w.Logged("UBuildTypeNr2 holds 33"));
    EXPECT_TRUE(w.Logged("USavedOilBuildCount holds -4"));
    EXPECT_TRUE(w.Logged("CityFaction2 holds 9"));
    // Owner 3 is what the scene gives this city; the stored 9 must not replace it.
    EXPECT_EQ(City(2).Faction, 3) << "the city keeps its owner";
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->CurrencyRate, 1.f) << "no rate of 0";
    EXPECT_EQ(GameManager::Instance->Mode, 1);
}

// A Soviet battle scene holds no nation layer: the player and campaign part is written, the nation
// part kept as it was stored.
TEST(CampaignSave, ASavePointWithoutTheNationManagersKeepsTheStoredNationPart) {
    TestWorld w = TestWorld::Empty();
    // Planted by hand as the remains of an earlier save. No manager in this scene could supply
    // them again, so a save that cleared the slot or wrote defaults would lose them.
    Prefs::SetFloat("UDinars", 555.f);
    Prefs::SetInt("CityFaction0", 2);
    Prefs::SetInt("PlotIDx10z20", 1);
    EnterCampaign(w, "GameMain", true);
    w.Seconds(1);
    PlayerStats::Instance->Kills = 6;
    SaveManager::SaveGameToDisk();
    EXPECT_TRUE(Told(w, "Saving..."));
    // The player's part goes through although the nation's part is held back: the two are decided
    // separately.
    EXPECT_EQ(Prefs::GetInt("UKills"), 6);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("UDinars"), 555.f);
    EXPECT_EQ(Prefs::GetInt("CityFaction0"), 2);
    EXPECT_EQ(Prefs::GetInt("PlotIDx10z20"), 1);
    EXPECT_TRUE(w.Logged("the nation part keeps its stored values: no NationalBankManager"));
}

// A scene without the player's managers cannot write his part: nothing is written and he is told.
TEST(CampaignSave, ASavePointWithoutThePlayerWritesNothingAndShowsNoSaving) {
    TestWorld w = TestWorld::Empty();
    // Stands for an earlier good save, which the refused one must leave as it is.
    Prefs::SetInt("GameSavedUSA", 1);
    Prefs::SetInt("UKills", 3);
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager::Instance->GameMode = 0;
        GameManager::Instance->UnionFaction = true;
        w->LoadSceneNow("tests/scenes/persistence/no_player.json");
    } catch (const DataError& e) {
        // FAIL leaves the test at once, whereas EnterCampaign records the failure and goes on to
        // run a frame.
        FAIL() << e.what();
    }
    w.Frames(1);
    // Taken after the scene is up, so anything its loading wrote is not put down to the save.
    const auto before = Snapshot();
    SaveManager::SaveGameToDisk();
    // Compares the whole store, which also rules out a save that wrote some keys before it found a
    // manager missing.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(Told(w, "Saving..."));
    EXPECT_TRUE(Told(w, "The game was not saved!"));
    EXPECT_TRUE(w.Logged("SaveManager: not saved: no"));
}

// Stores a campaign with one wall, then plays a sandbox battle and leaves it by the HUD's quit
// button, which saves in a campaign. The store must be the same before and after.
TEST(CampaignSave, ASandboxBattlePlayedAndQuitLeavesTheStoredCampaignAlone) {
    TestWorld w = TestWorld::Empty();
    PlaySovietCampaign(w);
    BuildWall(w, {-130.f, 2.1f, -150.f});
    SaveManager::SaveGameToDisk();
    ASSERT_EQ(Prefs::GetInt("USavedBuildCount"), 1);
    const auto before = Snapshot();
    // EnterCampaign sets GameMode to 0 first and calls the lambda afterwards, so the 1 stands when
    // SandboxMain loads.
    EnterCampaign(w, "SandboxMain", true, [](GameManager& gm) { gm.GameMode = 1; });
    w.Seconds(2);
    // The campaign stored 9 kills, so a save made by the quit would turn UKills into 50 and break
    // the comparison.
    PlayerStats::Instance->Kills = 50;
    Tap(w, "MenuButton");
    Tap(w, "QuitToMenuButton");
    // Gives the quit time to finish, so that a late write would still be caught.
    w.Seconds(1.5);
    EXPECT_EQ(Snapshot(), before);
}

TEST(CampaignSave, ANewCampaignsFirstSaveReplacesTheSlotWhole) {
    TestWorld w = TestWorld::Empty();
    Prefs::SetInt("GameSavedUSA", 1);
    // A count of 5 left by the old campaign. An ordinary save appends to the stored count, so
    // without the wipe it would stay 5 and the new campaign would resume with the old one's
    // records.
    Prefs::SetInt("USavedBuildCount", 5);
    Prefs::SetInt("UBuildTypeNr4", 1);
    Prefs::SetInt("PlotIDx900z900", 1);
    Prefs::SetInt("USectorUnlocked3", 1);
    // A key of the slot that must outlive the wipe: the menu writes the branch before the
    // campaign's first save.
    Prefs::SetInt("UArmyBranchType", 2);
    Prefs::SetInt("Language", 1);
    EnterCampaign(w, "GameMainNew", true);
    SaveManager::Instance->FreshCampaign = true;      // as the main menu's new-game road sets it
    w.Seconds(1);
    SaveManager::SaveGameToDisk();
    EXPECT_EQ(Prefs::GetInt("USavedBuildCount"), 0);
    for (const char* gone : {"UBuildTypeNr4", "PlotIDx900z900", "USectorUnlocked3"}) EXPECT_FALSE(Prefs::HasKey(gone)) << gone;
    EXPECT_EQ(Prefs::GetInt("UArmyBranchType"), 2) << "the branch the menu wrote";
    EXPECT_EQ(Prefs::GetInt("Language"), 1);
    // The save uses the flag up. Were it to stay set, the next save would wipe the slot again,
    // earlier structure records included.
    EXPECT_FALSE(SaveManager::Instance->FreshCampaign);
}

// The Finnish save marks the active sector's points that changed hands, and clears the mark of one
// its start owner took back; the restore hands a marked point over once, whatever it is asked.
TEST(CampaignSave, StrongholdFlagsFollowTheActiveSectorsStartOwners) {
    TestWorld w = TestWorld::Empty();
    EnterCampaign(w, "GameMain", false);
    w.Seconds(1);
    StrongpointControl* fort = w.Find("Hill203").GetComponent<StrongpointControl>();
    ASSERT_NE(fort, nullptr);
    fort->UnionControl();                     // taken by the Soviet side
    // The fort is in Soviet hands throughout, yet in these sectors no CBase key may appear. That
    // also makes the save in sector 1 the first to write the mark checked below.
    for (int sector : {6, 11, 0}) {
        WarManager::Instance->ActiveSector = sector;
        SaveManager::SaveGameToDisk();
        for (const std::string& key : Prefs::Keys()) EXPECT_FALSE(key.starts_with("CBase")) << key << " in sector " << sector;
    }
    WarManager::Instance->ActiveSector = 1;
    SaveManager::SaveGameToDisk();
    EXPECT_EQ(Prefs::GetInt("CBaseF0Sec1"), 1);

    Resume(w, "GameMain");
    w.Seconds(0.5);
    // The scene data opens no sector; the restore of sector 1 is asked for as the start-up asks it.
    WarManager::Instance->ActiveSector = 1;
    // Called twice on purpose: the list must hold the fort once, so its size is 1 and not 2.
    LoadManager::Instance->LoadStrongholds();
    LoadManager::Instance->LoadStrongholds();
    EXPECT_EQ(LoadManager::Instance->FinnishStrongholdsChangingFaction.size(), 1u);
    // Looked up again because the earlier pointer belongs to the scene that Resume replaced.
    fort = w.Find("Hill203").GetComponent<StrongpointControl>();
    EXPECT_EQ(fort->Faction, 2);
    fort->ConfederateControl();               // won back by its start owner
    SaveManager::SaveGameToDisk();
    // The mark has to be written as 0; a 1 left in place would hand the fort over again on the
    // next resume. The fallback of -1 shows that the key is still there.
    EXPECT_EQ(Prefs::GetInt("CBaseF0Sec1", -1), 0);
}

// An installation of the oil menu comes back from its item's template, and a reservoir with the
// water it held rather than none until the next recount.
TEST(CampaignSave, AReservoirComesBackWithItsWater) {
    TestWorld w = TestWorld::Empty();
    EnterCampaign(w, "GameMainNew", true);
    w.Seconds(1);
    PlaceAndTurnPlayer(w, {-130.f, 2.1f, -140.f}, 0.f);
    Tap(w, "ToolButton");
    Tap(w, "HammerButton");
    Tap(w, "BuildOilTypeButton");
    Tap(w, "BuildOILUIItem11");                // the reservoir
    Tap(w, "BuildMainButton");
    ASSERT_TRUE(BuildManagerOil::Instance->BuildObject);
    w.Frames(2);
    // Set straight on the tank, so the 40 can be followed through the save, the restored tank and
    // the total in WaterManager.
    BuildManagerOil::Instance->BuildObject->GetComponent<OilTank>()->WaterStored = 40.f;
    SaveManager::SaveGameToDisk();
    EXPECT_EQ(Prefs::GetInt("USavedOilBuildCount"), 1);
    // The record's type is the number of the menu item, 11, which the restore uses to find the
    // template.
    EXPECT_EQ(Prefs::GetInt("UOilBuildTypeNr0"), 11);

    Resume(w, "GameMainNew");
    // Long enough for the recount to run, since the total below is checked as well as the tank.
    w.Seconds(2);
    ASSERT_EQ(w.Count("WaterReservoir"), 1);
    EXPECT_FLOAT_EQ(w.Find("WaterReservoir").GetComponent<OilTank>()->WaterStored, 40.f);
    EXPECT_FLOAT_EQ(WaterManager::Instance->WaterStoredTotal, 40.f) << "the recount finds it";
    EXPECT_TRUE(w.Logged("LOAD OilBUILD ATTEMPT :11"));
}

// A plot whose building is gone writes 0, so a resume does not raise the building again.
TEST(CampaignSave, APlotWithoutABuildingIsSavedEmpty) {
    TestWorld w = TestWorld::Empty();
    Prefs::SetInt("PlotIDx140z170", 1);      // built on at an earlier save, torn down since
    EnterCampaign(w, "GameMainNew", true);
    w.Seconds(1);
    SaveManager::SaveGameToDisk();
    // The fallback of -1 separates a written 0 from a deleted key: the plot must overwrite its old
    // 1.
    EXPECT_EQ(Prefs::GetInt("PlotIDx140z170", -1), 0);
}

} // namespace
