// The main menu, driven by taps: from the splash to the menu, the new-game choices and their keys,
// the roads into a game, resuming a save, and the language versions of the menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "frame/ButtonSizeFlipFlop.h"
#include "frame/GameManager.h"
#include "frame/LoadScreenTipsUI.h"
#include "frame/MusicManager.h"
#include "frame/StartMenuControl.h"
#include "persistence/LoadManager.h"
#include "platform/Application.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace {

// The menu as a run reaches it: the kept objects of the first scene (reading the settings), then
// the menu scene. The store and the game state may be prepared in between.
TestWorld EnterMenu(const std::function<void(GameManager&)>& prepare = {}, const char* scene = "StartMenu") {
    // The tests write Prefs after the world is made and before a scene is loaded. Keep that order
    // in new tests: the menu takes its settings from the store as it opens.
    TestWorld w = TestWorld::Empty();
    try {
        // Boot goes first because prepare needs the GameManager it brings. Setting the fields
        // between the two loads lets the menu scene open on them: TransferMenuActivate, for one,
        // decides which page comes up, so setting it after the second load would be too late.
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        // Skipped when the caller gave no prepare, or when Boot left no GameManager, so a null
        // Instance is not dereferenced here.
        if (prepare && GameManager::Instance) prepare(*GameManager::Instance);
        w->LoadSceneNow(scene);
    } catch (const DataError& e) {
        // A DataError becomes a recorded failure and does not end the test here: the world is
        // still returned and the caller goes on with whatever was loaded. The message names the
        // menu scene even when it was Boot that threw.
        ADD_FAILURE() << "entering " << scene << " failed: " << e.what();
    }
    w.Frames(1);
    return w;
}

// With no active scene this gives an empty name, so a comparison in a test fails with a readable
// message instead of following a null pointer.
std::string SceneName(TestWorld& w) { return w->ActiveScene() ? w->ActiveScene()->Name : ""; }

// Asks for the state in the whole hierarchy, not the object's own flag: a button left on inside a
// page that is off counts as not shown. Tests that want the object's own flag call ActiveSelf
// themselves.
bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

std::string TextOf(TestWorld& w, const char* name) {
    // Looks only at the named object, not at its children. The marker text keeps a missing Text
    // component apart from a Text that is there but holds nothing. It also reads texts on pages
    // that are not shown, which several tests rely on.
    const Text* t = w.Find(name).GetComponent<Text>();
    return t ? t->Value : "<no text>";
}

// Goes through the click path rather than calling the menu's handler, so a hidden button does
// nothing, as the sector and volume tests check. A test that must reach a handler directly calls
// it on StartMenuControl instead.
void Tap(TestWorld& w, const char* name) { ui::Click(w.Find(name)); }

// Dereferences without a check, so call it only once a scene holding the GameManager has been
// loaded.
GameManager& Game() { return *GameManager::Instance; }

// A side's campaign save, as the save writer leaves it, next to settings that are the user's own.
void WriteSaveAndSettings(const std::string& side) {
    // Only the saved flag has a name of its own for each side; the other keys are the side's
    // letter put in front, as in UXp or CXp. Pass "U" or "C": any other string would set the
    // GameSavedCSA flag but put its own prefix on the rest.
    Prefs::SetInt(side == "U" ? "GameSavedUSA" : "GameSavedCSA", 1);
    Prefs::SetFloat(side + "Xp", 340.f);
    Prefs::SetInt(side + "BaseF3Sec2", 1);
    Prefs::SetInt(side + "MissionCurrent", 2);
    Prefs::SetInt(side + "ArmyBranchType", 3);
}

// These values are read back by ExpectSettingsKept, so change the two together.
void WriteSettings() {
    Prefs::SetInt("Language", 1);
    Prefs::SetInt("SensitivityAim", 25);
    Prefs::SetFloat("AudioListenerVolume", 0.4f);
    Prefs::SetInt("AudioListenerVolumeSet", 1);
    Prefs::SetInt("TotalKills", 77);
    Prefs::SetInt("QualityLevel", 3);
}

// Run after a save has been deleted or replaced, to show that the sweep took the side's keys and
// not the user's. It needs WriteSettings to have run first. For Language only the key's presence
// is checked, not which language it holds.
void ExpectSettingsKept() {
    EXPECT_EQ(Prefs::GetInt("SensitivityAim"), 25);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("AudioListenerVolume"), 0.4f);
    EXPECT_EQ(Prefs::GetInt("AudioListenerVolumeSet"), 1);
    EXPECT_EQ(Prefs::GetInt("TotalKills"), 77);
    EXPECT_EQ(Prefs::GetInt("QualityLevel"), 3);
    EXPECT_TRUE(Prefs::HasKey("Language"));
}

// The Soviet save of WriteSaveAndSettings, every key as it was written.
void ExpectSovietSaveWhole() {
    // The numbers are those of WriteSaveAndSettings and must change with them. The branch is the
    // telling one: the save holds 3, while the sandbox tests choose cavalry, which is 2, so a
    // sandbox choice written over the campaign's would show up here as 2.
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("UXp"), 340.f);
    EXPECT_EQ(Prefs::GetInt("UBaseF3Sec2"), 1);
    EXPECT_EQ(Prefs::GetInt("UMissionCurrent"), 2);
    EXPECT_EQ(Prefs::GetInt("UArmyBranchType"), 3) << "a sandbox game's branch is not the campaign's";
}

// New game on the Soviet side through to the new-game page.
void ThroughBranchMenu(TestWorld& w, const char* branchButton) {
    // The order matters: the first tap opens the branch page, the second picks a branch on it, the
    // third opens the new-game page. It holds only when there is no Soviet save, since otherwise
    // the first tap brings up the overwrite warning and the branch page stays closed.
    Tap(w, "NewGameButton");
    Tap(w, branchButton);
    Tap(w, "ConfirmBranchButton");
}

} // namespace

TEST(StartMenu, TheSplashOpensTheMenuWhichResetsTheGamesLeftoversAndShowsTheVersion) {
    TestWorld w = TestWorld::Empty();
    w->StartIn("");
    ASSERT_NE(GameManager::Instance, nullptr);
    GameManager& gm = Game();
    // Each leftover differs from the value expected after the reset, for instance hills 4 against
    // 2 and terrain type 1 against 2, so a field the menu fails to reset is caught. They are set
    // after the start and before the frames that lead to the menu, since the menu's opening is
    // what clears them.
    gm.GameMode = 1;
    gm.SandboxSoldiersFin = 40;
    gm.SandboxAirplanesRUS = 3;
    gm.SandboxTerrainHills = 4.f;
    gm.SandboxTerrainType = 1;
    gm.PlayerIsTraitor = true;
    gm.UnionFaction = false;              // flipped by the treachery: the player is Soviet
    w.Frames(3);

    EXPECT_EQ(SceneName(w), "StartMenu");
    EXPECT_TRUE(Shown(w, "MainMenu"));
    EXPECT_FALSE(Shown(w, "LoyaltySelectMenu"));
    EXPECT_TRUE(w.Logged("StartMenu OnEnable"));
    EXPECT_TRUE(w.Logged("StartMenu Start"));
    EXPECT_EQ(TextOf(w, "VersionText"), "v" + Application::Version());

    EXPECT_EQ(gm.GameMode, 0);
    EXPECT_EQ(gm.SandboxSoldiersFin, 0);
    EXPECT_EQ(gm.SandboxAirplanesRUS, 0);
    EXPECT_FLOAT_EQ(gm.SandboxTerrainHills, 2.f);
    // The weather factor is not disturbed above; only its value once the menu is open is checked.
    EXPECT_FLOAT_EQ(gm.SandboxWeatherFactor, 2.f);
    EXPECT_EQ(gm.SandboxTerrainType, 2);
    EXPECT_FALSE(gm.PlayerIsTraitor);
    EXPECT_TRUE(gm.UnionFaction);
}

TEST(StartMenu, TheQualityLevelComesFromTheStoreWhenTheMenuOffersItElseNormal) {
    // Levels 1 to 4 are taken as stored; 0 and 5 lie just outside that range and both give 2. Only
    // the first pair names its type, and the braced ones after it take that type, so the first
    // entry must stay spelled out.
    for (const auto& [stored, expected] : {std::pair{0, 2}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 2}}) {
        SCOPED_TRACE(stored);
        TestWorld w = TestWorld::Empty();
        Prefs::SetInt("QualityLevel", stored);
        // Sets a level that no row expects, so the check cannot pass on a level left by the row
        // before. The menu itself has to set it.
        Application::SetQualityLevel(0);
        w->StartIn("StartMenu");
        w.Frames(1);
        EXPECT_EQ(Application::QualityLevel(), expected);
    }
}

TEST(StartMenu, ANewGameGoesToTheSovietSideAndEachBranchButtonChoosesAndMarksItsBranch) {
    // Header and Logos name the one object of each group that must be on after the tap, and Flip
    // the one button that must be marked.
    struct Case {
        const char* Button;
        int Branch;
        const char* Header;
        const char* Logos;
        const char* Flip;
    };
    // The navy has its own header as well as its own logos. The sharpshooters share the infantry's
    // header and logos, so for them only the marked button and the stored number 5 tell the two
    // branches apart.
    const Case cases[] = {{"InfantryButton", 1, "USA_Header", "InfantryLogos", "InfantryButton"},
                          {"CavalryButton", 2, "USA_Header", "CavalryLogos", "CavalryButton"},
                          {"ArtilleryButton", 3, "USA_Header", "ArtilleryLogos", "ArtilleryButton"},
                          {"NavyButton", 4, "USN_Header", "USN_Logos", "NavyButton"},
                          {"SharpshooterButton", 5, "USA_Header", "InfantryLogos", "SharpshooterButton"}};
    // These lists hold the whole groups, the Finnish side's objects included, so each tap is
    // checked both for what it turns on and for what must be off. A new header, logo or branch
    // button has to be added here to be covered.
    const char* headers[] = {"CSA_Header", "CSN_Header", "USA_Header", "USN_Header"};
    const char* logos[] = {"InfantryLogos", "CavalryLogos", "ArtilleryLogos", "CSN_Logos", "USN_Logos"};
    const char* buttons[] = {"InfantryButton", "CavalryButton", "ArtilleryButton", "NavyButton", "SharpshooterButton"};

    // Starts on the Finnish side, so the side read after the new-game tap can only be Soviet if
    // that tap switched it.
    TestWorld w = EnterMenu([](GameManager& gm) { gm.UnionFaction = false; });
    Tap(w, "NewGameButton");
    EXPECT_TRUE(Game().UnionFaction);
    EXPECT_FALSE(Shown(w, "MainMenu"));
    EXPECT_FALSE(Shown(w, "LoyaltySelectMenu"));
    EXPECT_TRUE(Shown(w, "ArmyBranchMenu"));
    EXPECT_TRUE(Shown(w, "Soviet"));
    EXPECT_FALSE(Shown(w, "Finnish"));
    EXPECT_TRUE(Shown(w, "MenuScreenUSA"));
    EXPECT_TRUE(Shown(w, "USA_Header"));
    EXPECT_TRUE(Shown(w, "ArmyBranchFlagsUnion"));
    EXPECT_FALSE(Shown(w, "ArmyBranchFlagsCSA"));

    // The rows run in one world on purpose: each begins with the marks of the branch before it, so
    // turning on the new ones without turning off the old ones fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        Tap(w, c.Button);
        EXPECT_EQ(Game().ArmyBranchType, c.Branch);
        EXPECT_EQ(Prefs::GetInt("UArmyBranchType"), c.Branch);
        EXPECT_FALSE(Prefs::HasKey("CArmyBranchType"));
        for (const char* h : headers) EXPECT_EQ(Shown(w, h), std::string(h) == c.Header) << h;
        for (const char* l : logos) EXPECT_EQ(Shown(w, l), std::string(l) == c.Logos) << l;
        for (const char* b : buttons)
            EXPECT_EQ(w.Find(b).GetComponent<ButtonSizeFlipFlop>()->On, std::string(b) == c.Flip) << b;
    }

    // The last row left the sharpshooters chosen, so a stored 5 after this tap shows that
    // confirming keeps a choice already made and does not fall back to infantry.
    Tap(w, "ConfirmBranchButton");
    EXPECT_EQ(Prefs::GetInt("UArmyBranchType"), 5);
    EXPECT_TRUE(Shown(w, "NewGameMenu"));
    EXPECT_FALSE(Shown(w, "ArmyBranchMenu"));
}

TEST(StartMenu, ConfirmingWithoutABranchChoosesInfantry) {
    // Branch 0 stands for no choice yet; confirming must turn it into 1 both in the game state and
    // in the store.
    TestWorld w = EnterMenu([](GameManager& gm) { gm.ArmyBranchType = 0; });
    Tap(w, "NewGameButton");
    Tap(w, "ConfirmBranchButton");
    EXPECT_EQ(Game().ArmyBranchType, 1);
    EXPECT_EQ(Prefs::GetInt("UArmyBranchType"), 1);
    EXPECT_TRUE(Shown(w, "NewGameMenu"));
}

TEST(StartMenu, TheStartYearGoesBackOnlySometimesAndEachBoundHidesItsButton) {
    TestWorld w = EnterMenu();
    ThroughBranchMenu(w, "InfantryButton");
    EXPECT_EQ(TextOf(w, "StartYearDisplay"), "1969");
    EXPECT_FALSE(Shown(w, "StartYearUpButton"));

    Tap(w, "StartYearDownButton");
    EXPECT_TRUE(Shown(w, "StartYearUpButton")) << "any press brings the up button back";
    // The tap above is the first press. If it already moved the year, the loop below does not run
    // at all, and the checks after it still hold.
    int presses = 1;
    // Whether a press goes back is a matter of chance, so the test presses until the year changes.
    // The limit of 500 ends the loop if it never does. Each round first checks what the press
    // before it left behind, then presses again.
    while (Game().StartYear == 1969 && presses < 500) {
        EXPECT_TRUE(Shown(w, "StartYearDownButton")) << "a press that leaves the year keeps its button";
        EXPECT_EQ(TextOf(w, "StartYearDisplay"), "1969");
        Tap(w, "StartYearDownButton");
        ++presses;
    }
    // The year jumps from 1969 straight to 1966. This one is an assertion that stops the test,
    // because the checks below make no sense if the loop ran out of presses.
    ASSERT_EQ(Game().StartYear, 1966) << "no early start in " << presses << " presses";
    EXPECT_EQ(TextOf(w, "StartYearDisplay"), "1966");
    EXPECT_FALSE(Shown(w, "StartYearDownButton"));
    EXPECT_TRUE(Shown(w, "StartYearUpButton"));

    // Unlike the way down, a single press up is expected to work, and the two buttons swap places.
    Tap(w, "StartYearUpButton");
    EXPECT_EQ(Game().StartYear, 1969);
    EXPECT_EQ(TextOf(w, "StartYearDisplay"), "1969");
    EXPECT_FALSE(Shown(w, "StartYearUpButton"));
    EXPECT_TRUE(Shown(w, "StartYearDownButton"));
}

TEST(StartMenu, TheDifficultyAndGameModeSteppersStopAtTheirEndsAndNameTheChoice) {
    // The mode runs from 0 to 3: Easy, Normal, Hard, Elite. It is set to 1 before the menu opens,
    // so the steps below start from Normal.
    TestWorld w = EnterMenu([](GameManager& gm) { gm.Mode = 1; });
    ThroughBranchMenu(w, "InfantryButton");
    EXPECT_EQ(TextOf(w, "ModeDisplay"), "Normal");
    const std::pair<const char*, const char*> modeSteps[] = {
        {"ModeUpButton", "Hard"}, {"ModeUpButton", "Elite"}, {"ModeUpButton", "Elite"},
        {"ModeDownButton", "Hard"}, {"ModeDownButton", "Normal"}, {"ModeDownButton", "Easy"}, {"ModeDownButton", "Easy"}};
    // Runs in step with modeSteps: entry i is the mode after tap i. The doubled 3 and the doubled
    // 0 are the presses past each end, which must leave both the number and the word as they were.
    // The loop's count of 7 has to match both arrays.
    const int modes[] = {2, 3, 3, 2, 1, 0, 0};
    for (int i = 0; i < 7; ++i) {
        Tap(w, modeSteps[i].first);
        EXPECT_EQ(Game().Mode, modes[i]) << "step " << i;
        EXPECT_EQ(TextOf(w, "ModeDisplay"), modeSteps[i].second) << "step " << i;
    }

    // Of the two steppers only the difficulty stops at its ends; the game mode goes round. Up
    // takes 0 to 1 and then back to 0, and down from 0 gives 1 again.
    Tap(w, "GameModeUpButton");
    EXPECT_EQ(Game().GameMode, 1);
    EXPECT_EQ(TextOf(w, "GameModeDisplay"), "Sandbox");
    Tap(w, "GameModeUpButton");
    EXPECT_EQ(Game().GameMode, 0);
    EXPECT_EQ(TextOf(w, "GameModeDisplay"), "Normal");
    Tap(w, "GameModeDownButton");
    EXPECT_EQ(Game().GameMode, 1);
}

TEST(StartMenu, TheSectorMenuOfTheSideNamesEachSectorAndHidesItsSteppersAtTheEnds) {
    // The transfer flag makes the menu open on the sector page instead of the main page, and the
    // side decides which of the two sector pages it is. Sector 1 is the lower end, so the down
    // button must be hidden before anything is tapped.
    TestWorld w = EnterMenu([](GameManager& gm) {
        gm.TransferMenuActivate = true;
        gm.UnionFaction = true;
        gm.StartSector = 1;
    });
    EXPECT_TRUE(Shown(w, "SelectStartSectorMenuUSA"));
    EXPECT_FALSE(Shown(w, "SelectStartSectorMenuCSA"));
    EXPECT_FALSE(Shown(w, "StartSectorDownUSAButton"));
    EXPECT_FALSE(Shown(w, "LockedIconUSA"));
    EXPECT_TRUE(Shown(w, "GoToFrontUnionButton"));

    const StartMenuControl& menu = *StartMenuControl::Instance;
    // Indexed by sector minus 1: first the sector's name, then its region. Sectors 1 to 4 share a
    // region, 5 has its own, and 6 to 8 share another, so the region text must change at 5 and at
    // 6 and stay put elsewhere.
    const std::pair<const char*, const char*> names[] = {
        {"Summa", "Harvolen Line"},   {"Galitsina", "Harvolen Line"}, {"Muolajarvi", "Harvolen Line"},
        {"Perkjarvi", "Harvolen Line"}, {"Raate Road", "Suomussalmi"}, {"Tolvajarvi", "Karelia"},
        {"Air War", "Karelia"},       {"Honkaniemi", "Karelia"}};
    for (int sector = 1; sector <= 8; ++sector) {
        SCOPED_TRACE(sector);
        // The first sector is read as the page opened, with no tap. Each later one is reached by a
        // single tap, so sector 8 comes after seven.
        if (sector > 1) Tap(w, "StartSectorUpUSAButton");
        EXPECT_EQ(Game().StartSector, sector);
        // Both sides' name displays are expected to follow the sector, though only the Soviet page
        // is on screen.
        for (const char* display : {"StartSectorUSADisplay", "StartSectorCSADisplay"})
            EXPECT_EQ(TextOf(w, display), names[sector - 1].first);
        EXPECT_EQ(TextOf(w, "StartRegionNameUSADisplay"), names[sector - 1].second);
        // Exactly one picture may be on, the one at index sector minus 1: for sector 3 that is
        // index 2. The loop runs over as many pictures as the scene has, so leftovers from earlier
        // sectors are seen too.
        for (int i = 0; i < static_cast<int>(menu.SectorSelectTexUSA.size()); ++i)
            EXPECT_EQ(menu.SectorSelectTexUSA[i]->ActiveSelf(), i == sector - 1) << "picture " << i + 1;
        EXPECT_EQ(Shown(w, "StartSectorDownUSAButton"), sector > 1);
        EXPECT_EQ(Shown(w, "StartSectorUpUSAButton"), sector < 8);
    }
    Tap(w, "StartSectorUpUSAButton");
    EXPECT_EQ(Game().StartSector, 8) << "a hidden stepper does nothing";

    // Seven taps bring sector 8 back to 1, after which the two steppers must have swapped
    // visibility again.
    for (int i = 0; i < 7; ++i) Tap(w, "StartSectorDownUSAButton");
    EXPECT_EQ(Game().StartSector, 1);
    EXPECT_EQ(TextOf(w, "StartSectorUSADisplay"), "Summa");
    EXPECT_FALSE(Shown(w, "StartSectorDownUSAButton"));
    EXPECT_TRUE(Shown(w, "StartSectorUpUSAButton"));
}

TEST(StartMenu, TheFinnishSidesSectorMenuOpensForAFinnishTransfer) {
    TestWorld w = EnterMenu([](GameManager& gm) {
        gm.TransferMenuActivate = true;
        gm.UnionFaction = false;
        // Begins in the middle of the range so that the up tap has room: 6 becomes 7. The Finnish
        // page's up stepper has no side in its name, unlike the Soviet StartSectorUpUSAButton.
        gm.StartSector = 6;
    });
    EXPECT_TRUE(Shown(w, "SelectStartSectorMenuCSA"));
    EXPECT_FALSE(Shown(w, "SelectStartSectorMenuUSA"));
    EXPECT_EQ(TextOf(w, "StartSectorCSADisplay"), "Tolvajarvi");
    EXPECT_EQ(TextOf(w, "StartRegionNameCSADisplay"), "Karelia");
    Tap(w, "StartSectorUpButton");
    EXPECT_EQ(Game().StartSector, 7);
    EXPECT_EQ(TextOf(w, "StartSectorCSADisplay"), "Air War");
}

TEST(StartMenu, GoingToTheFrontStoresTheSectorAndLoadsItsScene) {
    struct Case {
        bool Soviet;
        int Sector;
        const char* Scene;
    };
    // Sectors 1 and 4 both lead to GameMain, so the scene does not follow from the sector one to
    // one. The rows mix the two sides to check both front buttons and both store keys.
    for (const Case& c : {Case{true, 1, "GameMain"}, Case{true, 4, "GameMain"}, Case{true, 5, "Suomussalmi"},
                          Case{false, 6, "Tolvajarvi"}, Case{true, 7, "TolvajarviAir"}, Case{false, 8, "Naykkijarvi"}}) {
        SCOPED_TRACE(c.Sector);
        // The lambda may capture the row by reference because EnterMenu calls it before returning
        // and does not keep it.
        TestWorld w = EnterMenu([&](GameManager& gm) {
            gm.TransferMenuActivate = true;
            gm.UnionFaction = c.Soviet;
            gm.StartSector = c.Sector;
        });
        Tap(w, c.Soviet ? "GoToFrontUnionButton" : "GoToFrontCSAButton");
        // Read straight after the tap with no frame run in between, so the scene must already have
        // changed by the time the click returns.
        EXPECT_EQ(SceneName(w), c.Scene);
        EXPECT_EQ(Prefs::GetInt(c.Soviet ? "UStartSector" : "CStartSector"), c.Sector);
        // The sector belongs to one side: storing it must not touch the other side's key.
        EXPECT_FALSE(Prefs::HasKey(c.Soviet ? "CStartSector" : "UStartSector"));
    }
}

TEST(StartMenu, SectorTenOpensTheSandboxMenuInsteadOfAScene) {
    TestWorld w = EnterMenu([](GameManager& gm) {
        gm.TransferMenuActivate = true;
        gm.UnionFaction = true;
        // Set directly because the steppers stop at 8, so tapping cannot reach this sector from
        // the page.
        gm.StartSector = 10;
    });
    EXPECT_EQ(TextOf(w, "StartSectorUSADisplay"), "");
    Tap(w, "GoToFrontUnionButton");
    w.Frames(1);
    EXPECT_EQ(SceneName(w), "StartMenu");
    EXPECT_TRUE(Shown(w, "SandboxMenu"));
    // The sector is stored even though no other scene is loaded for it.
    EXPECT_EQ(Prefs::GetInt("UStartSector"), 10);
}

TEST(StartMenu, JoiningTheArmyStartsTheNationGameOfTheStartYearOrOpensTheSandbox) {
    struct Case {
        bool SandboxButton;     // through the main menu's sandbox button, else the new-game one
        bool EarlyStart;
        const char* Scene;
        const char* Screen;
    };
    // Four rows cross the two roads with the two start years. The scene and the intro screen
    // depend on the year alone, so the sandbox road must end where the campaign road does.
    for (const Case& c : {Case{false, false, "GameMainNew", "LoadingIntroScreen"},
                          Case{false, true, "GameMainEarlyStart", "LoadingIntroScreenEarlyStart"},
                          Case{true, false, "GameMainNew", "LoadingIntroScreen"},
                          Case{true, true, "GameMainEarlyStart", "LoadingIntroScreenEarlyStart"}}) {
        SCOPED_TRACE(std::string(c.SandboxButton ? "sandbox" : "campaign") + (c.EarlyStart ? ", 1966" : ", 1969"));
        // The year is set before the menu opens and has to survive its opening. This avoids
        // pressing the down stepper, which only goes back by chance.
        TestWorld w = EnterMenu([&](GameManager& gm) { gm.StartYear = c.EarlyStart ? 1966 : 1969; });
        if (c.SandboxButton) {
            Tap(w, "SandboxButton");
            EXPECT_EQ(Game().GameMode, 1);
            EXPECT_TRUE(Shown(w, "LoyaltySelectMenu"));
            // The sandbox road asks for the side before the branch, while the new-game road takes
            // the Soviet side by itself. No branch is tapped on the campaign road, so confirming
            // there falls back to infantry.
            Tap(w, "UnionButton");
            Tap(w, "InfantryButton");
        } else {
            Tap(w, "NewGameButton");
        }
        Tap(w, "ConfirmBranchButton");
        if (c.SandboxButton) {
            // In sandbox mode joining the army only swaps the new-game page for the sandbox page;
            // the scene is loaded by that page's play button.
            Tap(w, "JoinArmyButton");
            EXPECT_EQ(SceneName(w), "StartMenu");
            EXPECT_TRUE(Shown(w, "SandboxMenu"));
            EXPECT_FALSE(Shown(w, "NewGameMenuMain"));
            Tap(w, "SandboxPlayButton");
        } else {
            Tap(w, "JoinArmyButton");
        }
        EXPECT_EQ(SceneName(w), c.Scene);
        EXPECT_EQ(Game().GameMode, c.SandboxButton ? 1 : 0);
        // A new game must not be taken for a resumed one, and this flag is what tells the two
        // apart.
        EXPECT_FALSE(LoadManager::Instance->LoadingGame);
    }
}

TEST(StartMenu, TheLoadingScreenShowsTheSidesIntroWhileTheSceneLoads) {
    TestWorld w = EnterMenu();
    ThroughBranchMenu(w, "InfantryButton");
    StartMenuControl& menu = *StartMenuControl::Instance;
    menu.SandboxPlayButtonClick();           // the same as the join button, without leaving the menu yet
    // Read through the menu's own fields and flags, so the result does not depend on whether a
    // parent page is on. The Soviet text is expected because the new-game tap in ThroughBranchMenu
    // chose the Soviet side.
    EXPECT_TRUE(menu.LoadingIntroScreen->ActiveSelf());
    EXPECT_TRUE(menu.LoadingIntroTextRUS->GetObject().ActiveSelf());
    EXPECT_FALSE(menu.LoadingIntroText->GetObject().ActiveSelf());
    EXPECT_FALSE(menu.LoadScreenTipText->GetObject().ActiveSelf());
    EXPECT_FALSE(menu.NewGameMenu->ActiveSelf());
}

TEST(StartMenu, LoadGameWithoutASaveDoesNothing) {
    TestWorld w = EnterMenu();
    Tap(w, "LoadGameButton");
    EXPECT_TRUE(Shown(w, "MainMenu"));
    EXPECT_FALSE(Shown(w, "LoadGameMenu"));
}

TEST(StartMenu, ASavedGameResumesOnItsSideInItsScene) {
    struct Case {
        bool Soviet;
        const char* Button;
        const char* Scene;
    };
    // The two sides resume differently: the Soviet save returns to GameMainNew, while the Finnish
    // one goes to SandboxMain and brings its mission and scene number along.
    for (const Case& c : {Case{true, "SavedUnionGameName", "GameMainNew"}, Case{false, "SavedCSAGameName", "SandboxMain"}}) {
        SCOPED_TRACE(c.Button);
        TestWorld w = TestWorld::Empty();
        WriteSaveAndSettings(c.Soviet ? "U" : "C");
        // Overrides the 2 written by the helper. The 4 can then only come from this save, as the
        // mission was reset to 0 after the menu opened.
        Prefs::SetInt(c.Soviet ? "UMissionCurrent" : "CMissionCurrent", 4);
        Prefs::SetInt(c.Soviet ? "URank" : "CRank", 4);
        Prefs::SetString(c.Soviet ? "USaveTime" : "CSAveTime", "3/7/1969 9:5");
        w->StartIn("StartMenu");
        w.Frames(1);
        // The side is set to the wrong one after the menu has opened, so the resume has to correct
        // it. Mission and scene number go to 0, so whatever the resume writes, or leaves alone,
        // can be told apart below.
        Game().UnionFaction = !c.Soviet;
        Game().MissionCurrent = 0;
        Game().ActiveSceneNr = 0;

        Tap(w, "LoadGameButton");
        EXPECT_TRUE(Shown(w, "LoadGameMenu"));
        EXPECT_FALSE(Shown(w, "MainMenu"));
        EXPECT_FALSE(Shown(w, c.Soviet ? "SavedCSAGameName" : "SavedUnionGameName"));
        EXPECT_TRUE(Shown(w, c.Soviet ? "NoSavedCSAGamesText" : "NoSavedUnionGamesText"));
        EXPECT_FALSE(Shown(w, c.Soviet ? "NoSavedUnionGamesText" : "NoSavedCSAGamesText"));
        // The Xp is the helper's 340, stored as a float but shown without decimals. The time is
        // shown exactly as the stored string.
        EXPECT_EQ(TextOf(w, c.Soviet ? "SavedGameUnionInfo" : "SavedGameCSAInfo"), "Rank: 4 Xp: 340 Time: 3/7/1969 9:5");
        // Stops here if the button is hidden, since a tap on it would do nothing and the checks
        // below would fail without saying why.
        ASSERT_TRUE(Shown(w, c.Button));

        Tap(w, c.Button);
        EXPECT_EQ(SceneName(w), c.Scene);
        EXPECT_TRUE(LoadManager::Instance->LoadingGame);
        EXPECT_EQ(Game().UnionFaction, c.Soviet);
        EXPECT_EQ(Game().MissionCurrent, c.Soviet ? 0 : 4) << "only the Finnish save takes its mission";
        EXPECT_EQ(Game().ActiveSceneNr, c.Soviet ? 0 : 10) << "the Finnish save plays on in the sandbox";
        // Cleared by hand, since leaving the resume flag up at the end of a row could carry it
        // into the next one.
        LoadManager::Instance->LoadingGame = false;
    }
}

TEST(StartMenu, AResumedMissionOutsideTheCampaignIsReadAsItsNearestEnd) {
    // Missions run from 0 to 7. Stored 5 and 7 come through unchanged, 12 is brought down to 7 and
    // -3 up to 0. The second row is there to show that the last mission itself is still accepted.
    for (const auto& [stored, resumed] : {std::pair{5, 5}, std::pair{7, 7}, std::pair{12, 7}, std::pair{-3, 0}}) {
        SCOPED_TRACE(stored);
        TestWorld w = TestWorld::Empty();
        WriteSaveAndSettings("C");
        Prefs::SetInt("CMissionCurrent", stored);
        w->StartIn("StartMenu");
        w.Frames(1);
        // The table above is written for a last mission of 7. If the chain grows or shrinks, this
        // stops the test and points at the table rather than at the menu.
        ASSERT_EQ(Game().LastMission(), 7) << "the game's chain has eight missions";
        Tap(w, "LoadGameButton");
        Tap(w, "SavedCSAGameName");
        EXPECT_EQ(SceneName(w), "SandboxMain");
        EXPECT_EQ(Game().MissionCurrent, resumed);
        LoadManager::Instance->LoadingGame = false;
    }
}

// The load page's Soviet missions button plays the mission the Soviet save has reached on the
// generated battlefield, as the Finnish save's button does for its side.
TEST(StartMenu, TheSovietMissionsButtonStartsTheMissionTheSovietSaveReached) {
    // One stored mission inside the chain and one beyond it: 3 is played as it is, 12 as 7, the
    // same limit as for the Finnish save.
    for (const auto& [stored, played] : {std::pair{3, 3}, std::pair{12, 7}}) {
        SCOPED_TRACE(stored);
        TestWorld w = TestWorld::Empty();
        WriteSaveAndSettings("U");
        Prefs::SetInt("UMissionCurrent", stored);
        w->StartIn("StartMenu");
        w.Frames(1);
        Tap(w, "LoadGameButton");
        ASSERT_TRUE(Shown(w, "LoadMissionSovietButton"));
        // Not the same as resuming by the saved-game button, which takes the Soviet side to
        // GameMainNew and leaves the mission alone. This button goes to SandboxMain and does take
        // the save's mission.
        Tap(w, "LoadMissionSovietButton");
        EXPECT_EQ(SceneName(w), "SandboxMain");
        EXPECT_EQ(Game().MissionCurrent, played);
    }
}

TEST(StartMenu, TheLoadingScreenOfAResumedGameShowsATipButNotTheLastOne) {
    TestWorld w = TestWorld::Empty();
    WriteSaveAndSettings("U");
    w->StartIn("StartMenu");
    w.Frames(1);
    StartMenuControl& menu = *StartMenuControl::Instance;
    LoadScreenTipsUI& tips = *LoadScreenTipsUI::Instance;
    // The last tip of the list is never drawn, so with two tips only the first can appear. The
    // repeats below are needed because the draw is random: if both tips were equally likely,
    // twenty draws would miss the second about once in a million runs.
    tips.Tips = {"Dig in.", "Never drawn."};
    // Called straight rather than tapped, so the screen can be read before the scene goes.
    for (int i = 0; i < 20; ++i) {
        // The resume closes the load page, so each round opens it again before drawing another
        // tip.
        menu.LoadGameButtonClick();
        menu.LoadSavedGameUSAButtonClick();
        EXPECT_EQ(menu.LoadScreenTipText->Value, "Tip: Dig in.");
    }
    EXPECT_TRUE(menu.LoadScreenTipText->GetObject().ActiveSelf());
    EXPECT_FALSE(menu.LoadingIntroText->GetObject().ActiveSelf());
    EXPECT_FALSE(menu.LoadingIntroTextRUS->GetObject().ActiveSelf());
    EXPECT_TRUE(menu.LoadingIntroScreen->ActiveSelf());
    EXPECT_FALSE(menu.LoadGameMenu->ActiveSelf());
    LoadManager::Instance->LoadingGame = false;
}

// --- mended faults ---------------------------------------------------------------------------

TEST(StartMenu, ANewSovietGameAsksBeforeItReplacesTheSovietSaveAndThenReplacesItWhole) {
    TestWorld w = TestWorld::Empty();
    WriteSaveAndSettings("U");
    WriteSaveAndSettings("C");
    WriteSettings();
    // Written before the start so that the old campaign has an open sector. The check on
    // UnlockedSectors further down would otherwise pass without the replacement having done
    // anything.
    Prefs::SetInt("USectorUnlocked3", 1);
    w->StartIn("StartMenu");
    w.Frames(1);

    Tap(w, "NewGameButton");
    // The warning takes the place of the branch page. Until it is answered the store must be just
    // as it was, which the next checks read.
    EXPECT_TRUE(Shown(w, "OverwriteWarningUnion"));
    EXPECT_FALSE(Shown(w, "ArmyBranchMenu"));
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);
    EXPECT_EQ(Prefs::GetInt("UBaseF3Sec2"), 1) << "nothing of the save goes before the answer";

    // Answering no must lead back to the main page with the save intact, so that the same road can
    // be tried again below.
    Tap(w, "OverwriteWarningUnionNoButton");
    EXPECT_FALSE(Shown(w, "OverwriteWarningUnion"));
    EXPECT_TRUE(Shown(w, "MainMenu"));
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("UXp"), 340.f);

    Tap(w, "NewGameButton");
    Tap(w, "OverwriteWarningUnionYesButton");
    EXPECT_FALSE(Shown(w, "OverwriteWarningUnion"));
    EXPECT_TRUE(Shown(w, "ArmyBranchMenu"));
    EXPECT_TRUE(Shown(w, "USA_Header"));
    // From here on the save must be gone from the store and from the running game alike: the keys
    // are removed, and the sector flag held in memory is cleared too.
    EXPECT_FALSE(Prefs::HasKey("GameSavedUSA"));
    EXPECT_FALSE(Prefs::HasKey("UXp"));
    EXPECT_FALSE(Prefs::HasKey("UBaseF3Sec2"));
    EXPECT_FALSE(Prefs::HasKey("UMissionCurrent"));
    EXPECT_FALSE(Game().UnlockedSectors[3]) << "the old campaign's sectors are not the new one's";
    EXPECT_FALSE(Prefs::HasKey("UArmyBranchType")) << "the old save's branch goes with it";
    EXPECT_EQ(Prefs::GetInt("GameSavedCSA"), 1) << "the other side's save is not touched";
    EXPECT_FLOAT_EQ(Prefs::GetFloat("CXp"), 340.f);
    ExpectSettingsKept();

    // The old save had branch 3 and its key was just seen to be gone, so the 2 read after
    // confirming belongs to the new campaign.
    Tap(w, "CavalryButton");
    Tap(w, "ConfirmBranchButton");
    EXPECT_EQ(Prefs::GetInt("UArmyBranchType"), 2);
}

TEST(StartMenu, ANewSovietGameWithoutASaveGoesStraightToTheBranches) {
    TestWorld w = TestWorld::Empty();
    // Only the Finnish save exists. The check looks at the chosen side alone, so neither side's
    // warning may come up.
    WriteSaveAndSettings("C");
    w->StartIn("StartMenu");
    w.Frames(1);
    Tap(w, "NewGameButton");
    EXPECT_FALSE(Shown(w, "OverwriteWarningUnion"));
    EXPECT_FALSE(Shown(w, "OverwriteWarning"));
    EXPECT_TRUE(Shown(w, "ArmyBranchMenu"));
    EXPECT_EQ(Prefs::GetInt("GameSavedCSA"), 1);
}

TEST(StartMenu, ASandboxGameLeavesTheCampaignSaveOfItsSideAlone) {
    TestWorld w = TestWorld::Empty();
    WriteSaveAndSettings("U");
    w->StartIn("StartMenu");
    w.Frames(1);
    Tap(w, "SandboxButton");
    Tap(w, "UnionButton");
    EXPECT_FALSE(Shown(w, "OverwriteWarningUnion"));
    EXPECT_TRUE(Shown(w, "ArmyBranchMenu"));
    // Cavalry is branch 2 and the save holds 3, so the final check would notice if the sandbox
    // choice were stored over the campaign's.
    Tap(w, "CavalryButton");
    Tap(w, "ConfirmBranchButton");
    EXPECT_EQ(TextOf(w, "GameModeDisplay"), "Sandbox");
    ExpectSovietSaveWhole();
}

// The sandbox road passes the side's check; the game-mode stepper then turns it into a new
// campaign, which still asks before it replaces the side's save.
TEST(StartMenu, TheGameModeStepperOnTheSandboxRoadAsksBeforeACampaignReplacesTheSave) {
    TestWorld w = TestWorld::Empty();
    WriteSaveAndSettings("U");
    WriteSettings();
    w->StartIn("StartMenu");
    w.Frames(1);
    // Ends at the join tap, where the outcome depends on whether the Soviet save still exists. It
    // must be started from the main page, and it is run twice: once to answer no and once to
    // answer yes.
    auto sandboxRoadToCampaign = [&] {
        Tap(w, "SandboxButton");
        Tap(w, "UnionButton");
        Tap(w, "CavalryButton");
        Tap(w, "ConfirmBranchButton");
        // The mode goes round between two values, so one step up from Sandbox gives Normal. From
        // then on the game to be started is a campaign, and the join button has to ask first.
        Tap(w, "GameModeUpButton");
        EXPECT_EQ(TextOf(w, "GameModeDisplay"), "Normal");
        Tap(w, "JoinArmyButton");
        w.Frames(1);
    };

    sandboxRoadToCampaign();
    EXPECT_TRUE(Shown(w, "OverwriteWarningUnion"));
    EXPECT_EQ(SceneName(w), "StartMenu");
    Tap(w, "OverwriteWarningUnionNoButton");
    w.Frames(1);
    EXPECT_EQ(SceneName(w), "StartMenu");
    EXPECT_TRUE(Shown(w, "MainMenu"));
    EXPECT_FALSE(Shown(w, "NewGameMenu"));
    EXPECT_FALSE(Shown(w, "OverwriteWarningUnion"));
    ExpectSovietSaveWhole();
    ExpectSettingsKept();

    // The refusal put the menu back on the main page, so the whole road can be walked again.
    sandboxRoadToCampaign();
    Tap(w, "OverwriteWarningUnionYesButton");
    // Yes does not go straight into the game but back to the branch page. The old save's keys went
    // with the answer, so the branch is chosen and stored afresh before joining.
    EXPECT_TRUE(Shown(w, "ArmyBranchMenu"));
    EXPECT_FALSE(Shown(w, "NewGameMenu"));
    EXPECT_FALSE(Prefs::HasKey("GameSavedUSA"));
    EXPECT_FALSE(Prefs::HasKey("UXp"));
    ExpectSettingsKept();
    Tap(w, "CavalryButton");
    Tap(w, "ConfirmBranchButton");
    EXPECT_EQ(Prefs::GetInt("UArmyBranchType"), 2);
    Tap(w, "JoinArmyButton");
    EXPECT_EQ(SceneName(w), "GameMainNew") << "the save is gone, so nothing more is asked";
    EXPECT_EQ(Game().GameMode, 0);
}

TEST(StartMenu, EveryNewGameRoadForgetsAResumedSave) {
    for (const char* button : {"NewGameButton", "SandboxButton"}) {
        SCOPED_TRACE(button);
        TestWorld w = EnterMenu();
        LoadManager::Instance->LoadingGame = true;     // left over from a resumed game
        Tap(w, button);
        EXPECT_FALSE(LoadManager::Instance->LoadingGame);
    }
}

TEST(StartMenu, DeletingAllSavesRemovesBothCampaignsButKeepsSettingsAndHallOfFame) {
    TestWorld w = TestWorld::Empty();
    WriteSaveAndSettings("U");
    WriteSaveAndSettings("C");
    WriteSettings();
    w->StartIn("StartMenu");
    w.Frames(1);
    Tap(w, "LoadGameButton");
    Tap(w, "DeleteAllSaveGamesButton");
    // A sample of keys from both sides: the saved flags, the Xp, a base sector and the mission.
    // The settings and the kill total written above must still be there afterwards.
    for (const char* key : {"GameSavedUSA", "GameSavedCSA", "UXp", "CXp", "UBaseF3Sec2", "CMissionCurrent"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    ExpectSettingsKept();
    for (const char* gone : {"SavedCSAGameName", "SavedUnionGameName"}) EXPECT_FALSE(Shown(w, gone)) << gone;
    EXPECT_TRUE(Shown(w, "NoSavedCSAGamesText"));

    // Leaves the page and tries to open it again, to show that the menu has noticed the deletion:
    // with no save on either side the load button does nothing.
    Tap(w, "LoadGameMenuBackButton");
    EXPECT_TRUE(Shown(w, "MainMenu"));
    Tap(w, "LoadGameButton");
    EXPECT_FALSE(Shown(w, "LoadGameMenu")) << "nothing left to load";
}

TEST(StartMenu, TheSovietBranchMenuSwitchesTheFinnishTuneToTheSovietOne) {
    for (bool warned : {false, true}) {
        SCOPED_TRACE(warned ? "after the overwrite warning" : "straight");
        TestWorld w = TestWorld::Empty();
        // Makes the menu start with the Finnish tune, which the assertion below confirms. Without
        // it there would be no switch to observe.
        Prefs::SetInt("LastFaction", 1);
        if (warned) WriteSaveAndSettings("U");
        w->StartIn("StartMenu");
        w.Frames(1);
        MusicManager& music = *MusicManager::Instance;
        ASSERT_TRUE(music.FinnishMusicPlaying);

        Tap(w, "NewGameButton");
        // The expected value is the row's own flag. Without a save the tap opens the branch page,
        // so the Finnish tune is already off; with one, only the warning is up and the tune plays
        // on until the answer is yes.
        EXPECT_EQ(music.FinnishMusicPlaying, warned) << "the warning comes before any music";
        if (warned) Tap(w, "OverwriteWarningUnionYesButton");
        EXPECT_TRUE(music.SovietMusicPlaying);
        EXPECT_FALSE(music.FinnishMusicPlaying);
        EXPECT_EQ(music.MusicAudioSource->Clip, music.SovietAnthemInstrumental);
        EXPECT_TRUE(music.MusicAudioSource->IsPlaying());
    }
}

// No button of the menu asks for the Finnish side's check today; the check still guards its save.
TEST(StartMenu, TheFinnishSidesCheckWarnsBeforeItsSaveGoesAndStartsTheFinnishTune) {
    TestWorld w = TestWorld::Empty();
    WriteSaveAndSettings("C");
    WriteSaveAndSettings("U");
    w->StartIn("StartMenu");
    w.Frames(1);
    StartMenuControl& menu = *StartMenuControl::Instance;
    MusicManager& music = *MusicManager::Instance;
    ASSERT_TRUE(music.SovietMusicPlaying);
    // Set by hand because the check is called directly. It comes after the start and before the
    // call, so that the branch page opened by the yes button shows the Finnish header and flags.
    Game().UnionFaction = false;

    menu.CheckForSavedGameOverwriteCSA();
    w.Frames(1);
    EXPECT_TRUE(Shown(w, "OverwriteWarning"));
    EXPECT_FALSE(Shown(w, "ArmyBranchMenu"));
    EXPECT_EQ(Prefs::GetInt("GameSavedCSA"), 1);

    Tap(w, "OverwriteWarningYesButton");
    EXPECT_FALSE(Shown(w, "OverwriteWarning"));
    EXPECT_TRUE(Shown(w, "ArmyBranchMenu"));
    EXPECT_TRUE(Shown(w, "CSA_Header"));
    EXPECT_TRUE(Shown(w, "ArmyBranchFlagsCSA"));
    EXPECT_FALSE(Shown(w, "USA_Header"));
    EXPECT_TRUE(music.FinnishMusicPlaying);
    EXPECT_EQ(music.MusicAudioSource->Clip, music.SakkijarvenPolka);
    EXPECT_FALSE(Prefs::HasKey("GameSavedCSA"));
    EXPECT_FALSE(Prefs::HasKey("CXp"));
    EXPECT_FALSE(Prefs::HasKey("CArmyBranchType")) << "the old save's branch goes with it";
    // Both saves were written, so this shows that the yes button of the Finnish warning removes
    // only the Finnish one.
    EXPECT_EQ(Prefs::GetInt("GameSavedUSA"), 1);

    // Without a save the check goes straight on, and a tune already playing is not restarted.
    Tap(w, "ConfirmBranchButton");
    // Half a second is let pass before the check is called again. If the call restarted the tune,
    // its position would drop back to the beginning and could not be later than this one.
    const float into = music.MusicAudioSource->PlaybackTime();
    w.Seconds(0.5);
    menu.CheckForSavedGameOverwriteCSA();
    EXPECT_TRUE(Shown(w, "ArmyBranchMenu"));
    EXPECT_GT(music.MusicAudioSource->PlaybackTime(), into);
}

// --- languages -------------------------------------------------------------------------------

TEST(StartMenu, TheLanguageMenuOpensTheRussianMenuInRussian) {
    TestWorld w = EnterMenu();
    Tap(w, "RussianButton");
    // The language buttons are given a frame before the scene is read, unlike the buttons that
    // start a game, whose scene is read straight after the tap.
    w.Frames(1);
    ASSERT_EQ(SceneName(w), "StartMenuRUS");
    EXPECT_EQ(Game().Language, 2);
    // Looked up with TryFind, so that an absent object shows as a null pointer to compare against.
    EXPECT_NE(w.TryFind("StartMenuTextsRUS"), nullptr);
    // Taken only after the language change, because the menu control to read is the one of the
    // Russian scene and not that of the scene just left.
    StartMenuControl& menu = *StartMenuControl::Instance;
    EXPECT_EQ(menu.StartMenuSceneLanguageVersion, 2);
    EXPECT_EQ(TextOf(w, "NewGameButton"), "Новая игра");
    EXPECT_EQ(TextOf(w, "ModeDisplay"), "Обычный");
    // The words alone are not enough: the text must also have been given the Cyrillic font.
    EXPECT_EQ(menu.ModeDisplay->Font, Game().RussianCyrillicFont);
    EXPECT_EQ(TextOf(w, "GoToFrontCSAButton"), "Иди на передовую!");
    EXPECT_EQ(TextOf(w, "GoToFrontUnionButton"), "Иди на передовую!");

    Tap(w, "NewGameButton");
    EXPECT_EQ(menu.EngineerTankCommanderText->Value, "Водитель танка");
    Tap(w, "ConfirmBranchButton");
    Tap(w, "ModeUpButton");
    EXPECT_EQ(TextOf(w, "ModeDisplay"), "Жесткий");
    Tap(w, "GameModeUpButton");
    EXPECT_EQ(TextOf(w, "GameModeDisplay"), "песочница");
}

TEST(StartMenu, TheOtherLanguagesMenusKeepTheirOwnWordsOnTheSteppers) {
    struct Case {
        const char* Button;
        const char* Scene;
        int Version;
        const char* NewGame;
        const char* Mode;
    };
    // Each row's last word is what the mode display shows after one step up. The mode itself rises
    // to 2, while the display keeps the scene's own word for the normal mode; the English and
    // Russian menus change the word.
    for (const Case& c : {Case{"SpanishButton", "StartMenuESP", 3, "Nueva partida", "Normal"},
                          Case{"GermanButton", "StartMenuGER", 4, "Neues Spiel", "Normal"},
                          Case{"FinnishButton", "StartMenuFIN", 5, "Uusi peli", "Normaali"}}) {
        SCOPED_TRACE(c.Scene);
        TestWorld w = EnterMenu();
        Tap(w, c.Button);
        w.Frames(1);
        ASSERT_EQ(SceneName(w), c.Scene);
        EXPECT_EQ(StartMenuControl::Instance->StartMenuSceneLanguageVersion, c.Version);
        EXPECT_EQ(TextOf(w, "NewGameButton"), c.NewGame);
        ThroughBranchMenu(w, "InfantryButton");
        Tap(w, "ModeUpButton");
        EXPECT_EQ(Game().Mode, 2);
        EXPECT_EQ(TextOf(w, "ModeDisplay"), c.Mode);
    }
}

// --- settings and hall of fame ---------------------------------------------------------------

namespace {

// The menu as a run opens it: the splash, then the English menu, over the settings stored.
TestWorld StartRun(const std::function<void()>& store = {}) {
    // The store is filled between making the world and starting it, so the splash and the menu
    // both open on the stored settings. Unlike EnterMenu, this offers no chance to change the
    // GameManager before the menu opens; a test does that afterwards.
    TestWorld w = TestWorld::Empty();
    if (store) store();
    try {
        w->StartIn("");
    } catch (const DataError& e) {
        // As in EnterMenu, a failed start is recorded and the world is still returned. The scene
        // check below then fails as well.
        ADD_FAILURE() << "starting failed: " << e.what();
    }
    w.Frames(3);
    EXPECT_EQ(SceneName(w), "StartMenu");
    return w;
}

void TapTimes(TestWorld& w, const char* name, int times) {
    for (int i = 0; i < times; ++i) Tap(w, name);
}

// Counts the log lines that match exactly, each comparison adding 0 or 1. A menu scene writes that
// line once when it starts, the Russian one included, so 1 means that the menu of the start is
// still the only one and 2 that another has been loaded.
int MenuStarts(const TestWorld& w) {
    int starts = 0;
    for (const std::string& line : w.LogLines()) starts += line == "StartMenu Start";
    return starts;
}

} // namespace

TEST(SettingsMenu, TheMainPageOpensEachSettingsPageAndTheHallOfFameAndEachLeadsBack) {
    TestWorld w = StartRun();
    Tap(w, "SettingsButton");
    EXPECT_FALSE(Shown(w, "MainMenu"));
    EXPECT_TRUE(Shown(w, "SettingsMainMenu"));
    // Each row gives the button, the page it opens and that page's back button. The pages are
    // visited in one run, so a page that failed to close would also upset the next row. Only the
    // first tuple needs its type written out.
    for (const auto& [button, page, back] :
         {std::tuple{"GameSettingsButton", "GameSettingsMenu", "GameSettingsBackButton"},
          {"ControlSettingsButton", "ControlsSettingsMenu", "ControlsSettingsBackButton"},
          {"PerformanceSettingsButton", "PerformanceSettingsMenu", "PerformanceSettingsBackButton"}}) {
        SCOPED_TRACE(page);
        Tap(w, button);
        EXPECT_TRUE(Shown(w, page));
        EXPECT_FALSE(Shown(w, "SettingsMainMenu"));
        Tap(w, back);
        EXPECT_FALSE(Shown(w, page));
        EXPECT_TRUE(Shown(w, "SettingsMainMenu"));
    }
    Tap(w, "SettingsBackButton");
    // Leaves time for a menu load to happen, so that the count below would catch one.
    w.Frames(2);
    EXPECT_FALSE(Shown(w, "SettingsMenu"));
    EXPECT_TRUE(Shown(w, "MainMenu"));
    EXPECT_EQ(MenuStarts(w), 1) << "the language is unchanged: no menu is loaded";

    GameManager& gm = Game();
    // Set after the menu has opened and before the page is tapped, so the hall of fame must fill
    // its texts from the current totals when it opens.
    gm.TopRank = 9;
    gm.TotalKills = 140;
    gm.TopKillStreak = 12;
    gm.TotalFriendlyKills = 3;
    gm.TotalDeaths = 7;
    gm.TotalPlayTimeDays = 0;
    gm.TotalPlayTimeHours = 5;
    gm.TotalPlayTimeMinutes = 7;
    Tap(w, "HoFButton");
    EXPECT_TRUE(Shown(w, "HoFMenu"));
    EXPECT_FALSE(Shown(w, "MainMenu"));
    EXPECT_EQ(TextOf(w, "HoFHighestRank"), "Highest Rank: 9");
    EXPECT_EQ(TextOf(w, "HoFKills"), "Kills: 140");
    EXPECT_EQ(TextOf(w, "HoFKillStreak"), "Kill Streak: 12");
    EXPECT_EQ(TextOf(w, "HoFKillsFriendly"), "Friendly kills: 3");
    EXPECT_EQ(TextOf(w, "HoFHospitalAdmissions"), "Hospital admissions: 7");
    // Days, hours and minutes, each padded to two digits: 0, 5 and 7 give 00:05:07.
    EXPECT_EQ(TextOf(w, "HoFTimePlayed"), "Play Time: 00:05:07");
    Tap(w, "HoFBackButton");
    EXPECT_FALSE(Shown(w, "HoFMenu"));
    EXPECT_TRUE(Shown(w, "MainMenu"));
}

TEST(SettingsMenu, FlightSensitivityStepsATenthDownToAHalfAndBackUpToOneStoringEachTap) {
    TestWorld w = EnterMenu([](GameManager& gm) { gm.SensitivityFlight = 1.f; });
    Tap(w, "SettingsButton");
    Tap(w, "ControlSettingsButton");
    EXPECT_FALSE(Shown(w, "SensitivityFlightUpButton")) << "the menu starts at the top";
    // Five taps of a tenth lead from 1.0 down to 0.5, and five more lead back. The second row
    // relies on the first having left the value at the lower end, so the order of the rows
    // matters.
    for (const auto& [button, expected, display, hidden, shown] :
         {std::tuple{"SensitivityFlightDownButton", 0.5f, "0.5", "SensitivityFlightDownButton", "SensitivityFlightUpButton"},
          {"SensitivityFlightUpButton", 1.f, "1.0", "SensitivityFlightUpButton", "SensitivityFlightDownButton"}}) {
        SCOPED_TRACE(button);
        for (int i = 0; i < 5; ++i) {
            Tap(w, button);
            // Checked after each tap, not only at the end, because a player may leave the page at
            // any step.
            EXPECT_FLOAT_EQ(Prefs::GetFloat("SensitivityFlight"), Game().SensitivityFlight) << "tap " << i + 1;
        }
        // A tenth has no exact float value, so five steps may land a hair off the bound. The
        // button must still be hidden there, which means the menu's own end test has to allow for
        // such a difference.
        EXPECT_NEAR(Game().SensitivityFlight, expected, 1e-6f);
        EXPECT_EQ(TextOf(w, "SensitivityFlightDisplay"), display);
        EXPECT_FALSE(Shown(w, hidden));
        EXPECT_TRUE(Shown(w, shown));
    }
}

TEST(SettingsMenu, AimSensitivityIsStoredInTenthsAndStopsAtFiveAndForty) {
    struct Case {
        int From;
        const char* Button;
        int Expected;
        const char* Display;
        const char* Hidden;
        const char* Shown;
    };
    // The value is a whole number of tenths: 39 plus 1 is 40, shown as 4.0, and 6 less 1 is 5,
    // shown as 0.5. Both rows start one step from a bound, so a single tap reaches it. The last
    // row stays in between and expects neither button to go.
    for (const Case& c : {Case{39, "SensitivityAimUpButton", 40, "4.0", "SensitivityAimUpButton", "SensitivityAimDownButton"},
                          Case{6, "SensitivityAimDownButton", 5, "0.5", "SensitivityAimDownButton", "SensitivityAimUpButton"},
                          Case{10, "SensitivityAimUpButton", 11, "1.1", nullptr, "SensitivityAimDownButton"}}) {
        SCOPED_TRACE(c.From);
        TestWorld w = EnterMenu([&](GameManager& gm) { gm.SensitivityAim = c.From; });
        Tap(w, "SettingsButton");
        Tap(w, "ControlSettingsButton");
        Tap(w, c.Button);
        EXPECT_EQ(Game().SensitivityAim, c.Expected);
        EXPECT_EQ(Prefs::GetInt("SensitivityAim"), c.Expected);
        EXPECT_EQ(TextOf(w, "SensitivityAimDisplay"), c.Display);
        // Without a name in Hidden, the button just tapped must still be there.
        if (c.Hidden) EXPECT_FALSE(Shown(w, c.Hidden));
        else EXPECT_TRUE(Shown(w, c.Button));
        EXPECT_TRUE(Shown(w, c.Shown));
    }
}

TEST(SettingsMenu, TheVolumeStepsDownToSilenceWhichPausesTheAudioAndTheNextRunRestoresIt) {
    // Lives outside the inner block so that the volume can be carried from the first world into
    // the second, which is built only after the first is gone.
    float stored = -1.f;
    {
        TestWorld w = StartRun();
        Tap(w, "SettingsButton");
        Tap(w, "GameSettingsButton");
        EXPECT_FALSE(Shown(w, "AudioUpButton")) << "full volume at creation";
        // Ten taps of a tenth bring the full volume of 1 down to silence. The stored volume and
        // the flag that marks it as set are checked after each of them.
        for (int i = 0; i < 10; ++i) {
            Tap(w, "AudioDownButton");
            EXPECT_FLOAT_EQ(Prefs::GetFloat("AudioListenerVolume"), AudioListener::Volume()) << "tap " << i + 1;
            EXPECT_EQ(Prefs::GetInt("AudioListenerVolumeSet"), 1);
        }
        // Allows a tiny remainder, as ten float steps need not end on exactly 0. The pause, the
        // hidden button and the display of 0.0 must come all the same.
        EXPECT_LE(AudioListener::Volume(), 1e-6f);
        EXPECT_TRUE(AudioListener::Paused());
        EXPECT_FALSE(Shown(w, "AudioDownButton"));
        EXPECT_EQ(TextOf(w, "AudioLevelDisplay"), "0.0");
        Tap(w, "AudioDownButton");
        EXPECT_LE(AudioListener::Volume(), 1e-6f) << "a hidden button takes no tap";

        Tap(w, "AudioUpButton");
        // One step up from silence must also lift the pause, or the sound would stay off at a
        // volume above zero.
        EXPECT_NEAR(AudioListener::Volume(), 0.1f, 1e-6f);
        EXPECT_FALSE(AudioListener::Paused());
        EXPECT_TRUE(Shown(w, "AudioDownButton"));
        EXPECT_EQ(TextOf(w, "AudioLevelDisplay"), "0.1");
        stored = Prefs::GetFloat("AudioListenerVolume");
    }
    TestWorld w = TestWorld::Empty();
    // The second world's store is filled by hand with what the first run stored. Both keys are
    // written, as the taps left them.
    Prefs::SetFloat("AudioListenerVolume", stored);
    Prefs::SetInt("AudioListenerVolumeSet", 1);
    w->StartIn("");
    w.Frames(3);
    EXPECT_NEAR(AudioListener::Volume(), 0.1f, 1e-6f);
}

TEST(SettingsMenu, AStoredSilenceAndAimAreShownAndTheAudioPausedWhenTheMenuOpens) {
    TestWorld w = StartRun([] {
        Prefs::SetInt("SensitivityAim", 25);
        Prefs::SetFloat("AudioListenerVolume", 0.f);
        Prefs::SetInt("AudioListenerVolumeSet", 1);
    });
    // The stored 25 is a count of tenths, so it reads 2.5. Nothing has been tapped: the displays
    // and the pause must come from the opening of the menu alone.
    EXPECT_EQ(TextOf(w, "SensitivityAimDisplay"), "2.5");
    EXPECT_TRUE(AudioListener::Paused());
    EXPECT_EQ(TextOf(w, "AudioLevelDisplay"), "0.0");
}

TEST(SettingsMenu, QualityStepsBetweenVeryLowAndHighAndVeryLowSurvivesTheNextVisit) {
    struct Case {
        int Stored;
        const char* Button;
        int Expected;
        const char* Display;
        const char* Shown;
        const char* Hidden;            // nullptr: both shown
    };
    // The first two rows press towards an end they are already at, and the level must not move.
    // The last two step onto an end, 2 to 1 and 3 to 4, and the button that led there must then be
    // hidden.
    for (const Case& c : {Case{4, "QualityLevelUpButton", 4, "High", "QualityLevelDownButton", nullptr},
                          Case{1, "QualityLevelDownButton", 1, "Very Low", "QualityLevelUpButton", nullptr},
                          Case{2, "QualityLevelDownButton", 1, "Very Low", "QualityLevelUpButton", "QualityLevelDownButton"},
                          Case{3, "QualityLevelUpButton", 4, "High", "QualityLevelDownButton", "QualityLevelUpButton"}}) {
        SCOPED_TRACE(c.Stored);
        TestWorld w = StartRun([&] { Prefs::SetInt("QualityLevel", c.Stored); });
        Tap(w, "SettingsButton");
        Tap(w, "PerformanceSettingsButton");
        Tap(w, c.Button);
        EXPECT_EQ(Application::QualityLevel(), c.Expected);
        EXPECT_EQ(Prefs::GetInt("QualityLevel"), c.Expected);
        EXPECT_EQ(TextOf(w, "QualityLevelDisplay"), c.Display);
        // The new-game page has its own text for the same level, and it must follow although that
        // page is not open.
        EXPECT_EQ(TextOf(w, "QualityLevelDisplayNewGame"), c.Display);
        EXPECT_TRUE(Shown(w, c.Shown));
        if (c.Hidden) EXPECT_FALSE(Shown(w, c.Hidden));

        // Leaving and coming back to the menu keeps what was chosen.
        Tap(w, "PerformanceSettingsBackButton");
        Tap(w, "SettingsBackButton");
        // Loads the menu scene anew, with two frames for the load to take place. The level and its
        // text must then come out as chosen, including 1, the lowest level the menu offers.
        w->LoadScene("StartMenu");
        w.Frames(2);
        EXPECT_EQ(Application::QualityLevel(), c.Expected);
        EXPECT_EQ(TextOf(w, "QualityLevelDisplay"), c.Display);
    }
}

TEST(SettingsMenu, TheRussianMenuNamesTheQualityLevelsInRussianOnBothTexts) {
    // Levels 1 and 2 share one word in the Russian menu, so the text alone does not tell them
    // apart.
    for (const auto& [stored, expected] : {std::pair{1, "Низкий"}, {2, "Низкий"}, {3, "Обычный"}, {4, "Высоко"}}) {
        SCOPED_TRACE(stored);
        // The value is copied into a capture of its own, because before C++20 a structured binding
        // cannot be captured by its name directly.
        TestWorld w = StartRun([s = stored] { Prefs::SetInt("QualityLevel", s); });
        Tap(w, "RussianButton");
        w.Frames(1);
        ASSERT_EQ(SceneName(w), "StartMenuRUS");
        EXPECT_EQ(TextOf(w, "QualityLevelDisplay"), expected);
        EXPECT_EQ(TextOf(w, "QualityLevelDisplayNewGame"), expected);
        EXPECT_EQ(StartMenuControl::Instance->QualityLevelDisplay->Font, Game().RussianCyrillicFont);
    }
}

TEST(SettingsMenu, InvertedControlsAndJoystickModeToggleOnEitherButtonAndAreStored) {
    // Both settings have just two values, so up and down do the same thing: flip. One is turned on
    // here with its up button and the other with its down button, then each is turned off with the
    // opposite one.
    TestWorld w = StartRun();
    Tap(w, "SettingsButton");
    Tap(w, "ControlSettingsButton");
    Tap(w, "InvertedControlsUpButton");
    EXPECT_TRUE(Game().InvertedControls);
    EXPECT_EQ(Prefs::GetInt("InvertedControls"), 1);
    EXPECT_EQ(TextOf(w, "InvertedControlsInSettingsDisplay"), "Inverted");
    EXPECT_EQ(TextOf(w, "InvertedControlsDisplay"), "Inverted");
    Tap(w, "JoystickModeDownButton");
    EXPECT_EQ(Game().JoystickMode, 1);
    EXPECT_EQ(Prefs::GetInt("JoystickMode"), 1);
    EXPECT_EQ(TextOf(w, "JoystickModeDisplay"), "Legacy");

    Tap(w, "InvertedControlsDownButton");
    Tap(w, "JoystickModeUpButton");
    EXPECT_EQ(Prefs::GetInt("InvertedControls"), 0);
    EXPECT_EQ(Prefs::GetInt("JoystickMode"), 0);
    EXPECT_EQ(TextOf(w, "InvertedControlsDisplay"), "Normal");
    EXPECT_EQ(TextOf(w, "JoystickModeDisplay"), "Normal");

    // The Russian menu words the joystick mode in Russian, the controls as they are.
    Tap(w, "ControlsSettingsBackButton");
    Tap(w, "SettingsBackButton");
    Tap(w, "RussianButton");
    w.Frames(1);
    ASSERT_EQ(SceneName(w), "StartMenuRUS");
    Tap(w, "SettingsButton");
    Tap(w, "ControlSettingsButton");
    // Both settings were switched off before the language change, so one tap each turns them on
    // again in the Russian menu.
    Tap(w, "JoystickModeUpButton");
    Tap(w, "InvertedControlsUpButton");
    EXPECT_EQ(TextOf(w, "JoystickModeDisplay"), "наследие");
    EXPECT_EQ(TextOf(w, "InvertedControlsInSettingsDisplay"), "Inverted");
}

TEST(SettingsMenu, TheChosenLanguageLoadsItsMenuWhenTheSettingsAreLeft) {
    struct Case {
        const char* What;
        int Ups;
        int Downs;
        const char* Display;
        const char* Scene;             // nullptr: no menu is loaded
        int Stored;
        int Language;
    };
    // The run starts in English, which is language 1. One step up gives 2, Russian, and its own
    // scene. Two up and two down come back to 1, so leaving the settings must not load a menu at
    // all.
    for (const Case& c : {Case{"German", 3, 0, "Deutsch", "StartMenu", 1, 4},
                          Case{"Russian", 1, 0, "Russkiy", "StartMenuRUS", 2, 2},
                          Case{"there and back", 2, 2, "English", nullptr, 1, 1}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = StartRun();
        Tap(w, "SettingsButton");
        Tap(w, "GameSettingsButton");
        TapTimes(w, "LanguageUpButton", c.Ups);
        TapTimes(w, "LanguageDownButton", c.Downs);
        EXPECT_EQ(TextOf(w, "LanguageDisplay"), c.Display);
        EXPECT_EQ(Prefs::GetInt("Language"), 1) << "nothing is stored before the settings are left";
        Tap(w, "GameSettingsBackButton");
        Tap(w, "SettingsBackButton");
        // Gives a menu load time to finish, and an unwanted one time to show itself in the count.
        w.Frames(2);
        // The start of the run accounts for one menu; a changed language adds a second when the
        // settings are left.
        EXPECT_EQ(MenuStarts(w), c.Scene ? 2 : 1);
        if (c.Scene) EXPECT_EQ(SceneName(w), c.Scene);
        EXPECT_EQ(Prefs::GetInt("Language"), c.Stored);
        EXPECT_EQ(Game().Language, c.Language);
    }
}

TEST(SettingsMenu, TheLanguageAndRankSteppersHideTheirButtonsPastTheirEnds) {
    struct Case {
        const char* What;
        // From puts the game one step short of an end before the menu opens, and Value reads back
        // the field that the row is about, so one loop can serve both steppers.
        std::function<void(GameManager&)> From;
        const char* Button;
        std::function<int(const GameManager&)> Value;
        int Expected;
        const char* Display;
        const char* DisplayText;
        const char* Opposite;
    };
    auto rank = [](const GameManager& gm) { return gm.RankDebug; };
    auto language = [](const GameManager& gm) { return gm.Language; };
    // A single tap reaches the end in each row: the rank goes from 11 to 12 or from 1 to 0, the
    // language from 4 to 5 or from 2 to 1. The button tapped must then be hidden and its opposite
    // shown, so the way back stays open.
    for (const Case& c : {
             Case{"rank up", [](GameManager& gm) { gm.RankDebug = 11; }, "RankUpButton", rank, 12, "RankDebugDisplay", "12",
                  "RankDownButton"},
             Case{"rank down", [](GameManager& gm) { gm.RankDebug = 1; }, "RankDownButton", rank, 0, "RankDebugDisplay",
                  "0", "RankUpButton"},
             Case{"language up", [](GameManager& gm) { gm.Language = 4; }, "LanguageUpButton", language, 5,
                  "LanguageDisplay", "Suomi", "LanguageDownButton"},
             Case{"language down", [](GameManager& gm) { gm.Language = 2; }, "LanguageDownButton", language, 1,
                  "LanguageDisplay", "English", "LanguageUpButton"}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = EnterMenu(c.From);
        Tap(w, "SettingsButton");
        Tap(w, "GameSettingsButton");
        Tap(w, c.Button);
        EXPECT_EQ(c.Value(Game()), c.Expected);
        EXPECT_EQ(TextOf(w, c.Display), c.DisplayText);
        EXPECT_FALSE(Shown(w, c.Button));
        EXPECT_TRUE(Shown(w, c.Opposite));
    }
}
