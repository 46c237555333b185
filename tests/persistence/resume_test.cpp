// Resuming as a player does: the load menu's slot lines and the weapons a saved rank earned, a
// Soviet campaign started, walked, quit by the HUD's button and resumed from the load menu, and
// the knock-out's save at the hospital.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "government/NationalBankManager.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "persistence/campaign.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "rivals/MinistryOfForeignAffairsManager.h"

namespace {

// Gives an empty name while no scene is active, so a comparison fails plainly instead of reading
// through null.
std::string SceneName(TestWorld& w) { return w->ActiveScene() ? w->ActiveScene()->Name : ""; }

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

void Tap(TestWorld& w, const char* name) {
    ui::Click(w.Find(name));
    w.Frames(1);
}

bool Usable(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Button>()->Interactable; }

// Brings the angle into the range from 0 up to but not including 360, so that readings before and
// after a resume compare: -90 and 270 are the same heading and both give 270.
float Heading() {
    float y = Math::EulerAngles(PlayerMotor::Player->GetTransform().Rotation()).y;
    while (y < 0.f) y += 360.f;
    while (y >= 360.f) y -= 360.f;
    return y;
}

// Stores just four keys of the Soviet slot, so the menu line is built from them and the resume has
// to cope with the rest being absent.
TEST(Resume, TheLoadMenuShowsTheSavedSlotAndItsRankEarnsItsWeapons) {
    TestWorld w = TestWorld::Empty();
    Prefs::SetInt("GameSavedUSA", 1);
    Prefs::SetInt("URank", 5);
    Prefs::SetFloat("UXp", 1250.5f);
    Prefs::SetString("USaveTime", "7/4/1969 9:5");
    w->StartIn("StartMenu");
    w.Frames(1);
    Tap(w, "LoadGameButton");
    EXPECT_EQ(Line(w, "SavedGameUnionInfo"), "Rank: 5 Xp: 1250.5 Time: 7/4/1969 9:5");
    // No Finnish save is stored, so that side shows its notice in place of a slot to press.
    EXPECT_TRUE(Shown(w, "NoSavedCSAGamesText"));
    EXPECT_FALSE(Shown(w, "SavedCSAGameName"));

    Tap(w, "SavedUnionGameName");
    EXPECT_EQ(SceneName(w), "GameMainNew");
    w.Seconds(1);
    // Rank 5 was never earned in this run; it can come only from URank, and the weapon buttons
    // have to follow it.
    EXPECT_TRUE(Usable(w, "OfficerWeaponsButton"));
    EXPECT_TRUE(Usable(w, "RepeaterButton"));
    EXPECT_FALSE(Usable(w, "SniperButton")) << "rank 6 earns the sniper's rifle";
}

// The road a new user takes: a new Soviet game, a walk, the HUD's quit button, the load menu.
TEST(Resume, ASovietCampaignQuitByTheHudResumesWhereHeStood) {
    TestWorld w = TestWorld::Empty();
    w->StartIn("StartMenu");
    w.Frames(1);
    Tap(w, "NewGameButton");
    Tap(w, "InfantryButton");
    Tap(w, "ConfirmBranchButton");
    Tap(w, "JoinArmyButton");
    ASSERT_EQ(SceneName(w), "GameMainNew");
    w.Seconds(1);
    // Walks and then turns, so the position and heading to be restored come from play and not from
    // the spawn point.
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 110.f}, 2.0);
    w.HoldStick(ui::Center(w.Find("RightStick")), {60.f, 0.f}, 0.4, 2);
    w.Frames(2);
    CityManager::Instance->CitiesAllInGame[2]->CityConqueredFactionChange(2);
    NationalBankManager::Instance->Dinars = 321.f;           // spent as the game goes
    MinistryOfForeignAffairsManager::Instance->W_NationRelation = 0.3f;
    // Position, heading, day and hour are copied out now, because the player and possibly the
    // clock do not outlive the quit to the menu.
    const Vector3 stood = PlayerMotor::Player->GetTransform().Position();
    const float facing = Heading();
    const TimeManager& clock = *TimeManager::Instance;
    const int day = clock.GameDays, hour = clock.GameHours;

    // GameMainUI.MenuButtonClick and QuitToMenuButtonClick are the HUD's own; the quit saves.
    Tap(w, "MenuButton");
    Tap(w, "QuitToMenuButton");
    // Leaves time for the quit to save and for the menu scene to come up.
    w.Seconds(1.5);
    ASSERT_EQ(SceneName(w), "StartMenu");
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);

    Tap(w, "LoadGameButton");
    Tap(w, "SavedUnionGameName");
    ASSERT_EQ(SceneName(w), "GameMainNew");
    // The game runs on for a second after the resume, hence the tolerances on position and
    // heading; of the clock only day and hour are compared, not the minutes.
    w.Seconds(1);
    const Vector3 now = PlayerMotor::Player->GetTransform().Position();
    EXPECT_NEAR(now.x, stood.x, 0.3f);
    EXPECT_NEAR(now.z, stood.z, 0.3f);
    EXPECT_NEAR(Heading(), facing, 1.f);
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 321.f);
    EXPECT_FLOAT_EQ(MinistryOfForeignAffairsManager::Instance->W_NationRelation, 0.3f);
    EXPECT_EQ(TimeManager::Instance->GameDays, day);
    EXPECT_EQ(TimeManager::Instance->GameHours, hour);
    EXPECT_EQ(CityManager::Instance->CitiesAllInGame[2]->Faction, 2);
}

TEST(Resume, AKnockOutWithoutRevivalSavesTheHospitalsPlace) {
    TestWorld w = TestWorld::Empty();
    EnterCampaign(w, "GameMainNew", true);
    w.Seconds(1);
    PlayerStats& stats = *PlayerStats::Instance;
    stats.Health = 0;
    // Setting Health does nothing by itself here; this call lets the game notice the 0 and start
    // the knock-out.
    stats.HealthUpdate();
    // Lets the knock-out run its course untouched. The assertion that follows makes sure he is up
    // again before the stored place is read.
    w.Seconds(6);
    ASSERT_FALSE(stats.PlayerIsDead);
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);
    // Read from the scene's own marker, so the test still holds if the hospital is moved.
    const Vector3 hospital = w.Find("QuelmiraCityRespawnPos").GetTransform().Position();
    EXPECT_NEAR(Prefs::GetFloat("UPlayerPosX"), hospital.x, 0.5f);
    EXPECT_NEAR(Prefs::GetFloat("UPlayerPosZ"), hospital.z, 0.5f);
}

// ActiveSector belongs to neither side's slot. A number that names no sector must end in a usable
// one, and the log line has to give the key, the bad value and the sector taken instead.
TEST(Resume, AStoredSectorThatIsNoneFallsBackToSectorThree) {
    TestWorld w = TestWorld::Empty();
    Prefs::SetInt("ActiveSector", 999);
    EnterCampaign(w, "GameMainNew", true);
    Resume(w, "GameMainNew");
    EXPECT_TRUE(w.Logged("\"ActiveSector\" holds 999, no sector; sector 3 loads"));
}

} // namespace
