/*
 * Declares the main menu as one component: references to its panels, texts and buttons, the public
 * operations its buttons call by name, and private helpers that those operations can share. Since
 * the calls go by name, renaming a public operation also means changing the scenes that use it.
 * Most of what the user can choose comes as a pair of up and down clicks beside a display text. In
 * the names here CSA and Confederacy mean the Finnish side, USA and Union the Soviet side, as
 * TransferMenuUI does when it reads UnionFaction as Soviet.
 */
#pragma once
#include <vector>

#include "platform/Component.h"

// Forward declarations are enough while the header holds these types only through Ref; code that
// uses their members needs the full headers.
class ButtonSizeFlipFlop;
class Text;

// The main menu: resets the per-game state whenever the menu is shown, walks the user through a new
// game (side, army branch, start year, difficulty, game mode) or the resumption of a saved one, and
// loads the scene the game is played in. Its buttons call the operations below by name.
class StartMenuControl : public Component {
public:
    // A plain pointer for reaching the menu from elsewhere; it does not keep the component alive.
    static StartMenuControl* Instance;

    // The default of 1 makes a scene that sets nothing count as English.
    int StartMenuSceneLanguageVersion = 1;     // 1 English .. 5 Finnish, as GameManager.Language

    // --- panels --------------------------------------------------------------------------------
    ObjectRef MainMenu;
    ObjectRef NewGameMenu;
    ObjectRef NewGameMenuMain;
    ObjectRef LoyaltySelectMenu;
    ObjectRef ArmyBranchMenu;
    ObjectRef OverwriteWarning;                // the Finnish save
    ObjectRef OverwriteWarningUnion;           // the Soviet save
    ObjectRef LoadGameMenu;
    ObjectRef SettingsMenu;
    ObjectRef SettingsMainMenu;
    ObjectRef GameSettingsMenu;
    ObjectRef ControlsSettingsMenu;
    ObjectRef PerformanceSettingsMenu;
    ObjectRef HoFMenu;
    ObjectRef SandboxMenu;
    // Each side has a sector menu of its own, so the sector texts, lock icons, front buttons and
    // stepper buttons below come in pairs too.
    ObjectRef SelectStartSectorMenuCSA;
    ObjectRef SelectStartSectorMenuUSA;
    ObjectRef MenuScreenUSA;
    ObjectRef Finnish;
    ObjectRef Soviet;
    ObjectRef LoadingIntroScreen;
    ObjectRef LoadingIntroScreenEarlyStart;

    // --- side and branch decoration ------------------------------------------------------------
    ObjectRef ArmyBranchFlagsCSA;
    ObjectRef ArmyBranchFlagsUnion;
    ObjectRef CSA_Header, CSN_Header, USA_Header, USN_Header;
    ObjectRef InfantryLogos, CavalryLogos, ArtilleryLogos, CSN_Logos, USN_Logos;
    Ref<Text> EngineerTankCommanderText;
    Ref<ButtonSizeFlipFlop> InfButtonSizeFlipFlop;
    Ref<ButtonSizeFlipFlop> CavButtonSizeFlipFlop;
    Ref<ButtonSizeFlipFlop> ArtButtonSizeFlipFlop;
    Ref<ButtonSizeFlipFlop> NavyButtonSizeFlipFlop;
    Ref<ButtonSizeFlipFlop> SharpshooterButtonSizeFlipFlop;

    // --- sector menu ---------------------------------------------------------------------------
    Ref<Text> StartSectorCSADisplay, StartSectorUSADisplay;
    Ref<Text> StartRegionNameCSADisplay, StartRegionNameUSADisplay;
    ObjectRef LockedIconCSA, LockedIconUSA;
    ObjectRef GoToFrontCSAButton, GoToFrontUnionButton;
    // Sector k is entry k - 1: the picture of sector 3 sits at index 2. A picture inserted in the
    // middle shifts the sectors after it.
    std::vector<ObjectRef> SectorSelectTexCSA;         // one picture per sector, from sector 1
    std::vector<ObjectRef> SectorSelectTexUSA;

    // --- new-game texts ------------------------------------------------------------------------
    Ref<Text> StartYearDisplay;
    Ref<Text> ModeDisplay;
    Ref<Text> GameModeDisplay;
    Ref<Text> LoadScreenTipText;
    Ref<Text> LoadingIntroText;                // Finnish side
    Ref<Text> LoadingIntroTextRUS;             // Soviet side
    Ref<Text> VersionText;

    // --- load menu: filled by LoadManager::UpdateLoadGameMenu ----------------------------------
    ObjectRef NoSavedCSAGamesText, NoSavedUnionGamesText;
    // Each side has a text for the case without a save, and a name with an info line for an
    // existing one. LoadManager writes them from outside, so they have to stay public.
    ObjectRef SavedCSAGameName, SavedUnionGameName;
    Ref<Text> SavedGameCSAInfo, SavedGameUnionInfo;

    // --- settings and hall-of-fame texts -------------------------------------------------------
    Ref<Text> LanguageDisplay, RankDebugDisplay;
    Ref<Text> InvertedControlsDisplay, InvertedControlsInSettingsDisplay, JoystickModeDisplay;
    Ref<Text> SensitivityAimDisplay, SensitivityFlightDisplay;
    // Two texts on different pages stand for one setting, so a change of level has to reach both
    // or the pages disagree.
    Ref<Text> QualityLevelDisplay, QualityLevelDisplayNewGame;   // the second on the new-game page
    Ref<Text> AudioLevelDisplay;
    Ref<Text> HoFHighestRank, HoFKills, HoFKillStreak, HoFKillsFriendly, HoFHospitalAdmissions, HoFTimePlayed;

    // --- stepper buttons, hidden at their bounds -----------------------------------------------
    ObjectRef StartYearUpButton, StartYearDownButton;
    // The unmarked pair belongs to the Finnish sector menu, the USA pair to the Soviet one.
    ObjectRef StartSectorUpButton, StartSectorDownButton;
    ObjectRef StartSectorUpUSAButton, StartSectorDownUSAButton;
    ObjectRef LanguageUpButton, LanguageDownButton;
    ObjectRef RankUpButton, RankDownButton;
    ObjectRef AudioUpButton, AudioDownButton;
    ObjectRef SensitivityAimUpButton, SensitivityAimDownButton;
    ObjectRef SensitivityFlightUpButton, SensitivityFlightDownButton;
    ObjectRef QualityLevelUpButton, QualityLevelDownButton;

    void OnCreate() override;
    // Comes before OnStart, as Text3dRotToCam relies on, so at the first showing nothing prepared
    // in OnStart is available here.
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    // --- new game ------------------------------------------------------------------------------
    void StartGameButtonClick();
    void UnionButtonClick();
    void ConfederacyButtonClick();
    // Each side has its own entry point without parameters, so a button has no side to pass;
    // AskBeforeReplacingSave takes the side as a flag.
    void CheckForSavedGameOverwriteUSA();
    void CheckForSavedGameOverwriteCSA();
    void OverwriteWarningYesButtonClick();
    void OverwriteWarningNoButtonClick();
    void Infantry();
    void Cavalry();
    void Artillery();
    void Navy();
    void Sharpshooter();
    void ConfirmBranch();
    // The start year matters beyond the menu: TimeManager counts its years from 1966 when
    // GameManager::StartYear is 1968 or earlier, and from 1969 otherwise.
    void StartYearUpClick();
    void StartYearDownClick();
    void StartSectorUpClick();
    void StartSectorDownClick();
    // Takes the sector number counted from 1, not the index into the picture list.
    void UpdateSectorTexCSA(int sector);
    void UpdateSectorTexUSA(int sector);
    void ModeUpClick();
    void ModeDownClick();
    void SandboxButtonClick();
    void GameModeUpClick();
    void GameModeDownClick();
    void JoinArmyButtonClick();
    void SandboxPlayButtonClick();
    void PlayButtonClick();
    void LoadSelectedScene();

    // --- saved games ---------------------------------------------------------------------------
    void LoadGameButtonClick();
    void LoadSavedGameCSAButtonClick();
    void LoadSavedGameUSAButtonClick();
    void LoadMissionAxis();
    void LoadMissionSoviet();
    void LoadGameMenuBackButton();
    void DeleteAllSaveGames();

    // --- settings and hall of fame ---------------------------------------------------------------
    void SettingsButtonClick();
    void GameSettingsButtonClick();
    void ControlSettingsButtonClick();
    void PerformanceSettingsButtonClick();
    void SettingsSubBackButtonClick();
    void SettingsBackButtonClick();
    void HoFButtonClick();
    void HoFBackButtonClick();
    void LanguageUpClick();
    void LanguageDownClick();
    void RankUpClick();
    void RankDownClick();
    void ControlsInvertUpClick();
    void ControlsInvertDownClick();
    void JoystickModeUpClick();
    void JoystickModeDownClick();
    void ControlsSensitivityAimUpClick();
    void ControlsSensitivityAimDownClick();
    void ControlsSensitivityFlightUpClick();
    void ControlsSensitivityFlightDownClick();
    void AudioUpClick();
    void AudioDownClick();
    void QualityLevelUpClick();
    void QualityLevelDownClick();
    void UpdateHoFMenu();

    void QuitApplication();
    // TransferMenuUI can load the StartMenu scene in mid-campaign, with TransferMenuActivate
    // raised and StartSector already chosen in the GameManager. Clearing those two on such an
    // arrival would lose the sector the player picked.
    void ResetGameManager();

    // Names registered here are what lookups by name go through, so an operation left out still
    // compiles but cannot be found by its name.
    static void Describe(TypeInfo<StartMenuControl>& t);

private:
    // True means the Soviet save, whose warning panel is OverwriteWarningUnion; false the Finnish
    // one with OverwriteWarning.
    bool AskBeforeReplacingSave(bool soviet);
    void StoreBranch();
    void ResumeMission(const char* key);
    void ShowArmyBranchMenu();                 // with the side's header and flags
    // The branch number alone does not tell which of the five ButtonSizeFlipFlops belongs to the
    // choice, so the caller passes it along.
    void ChooseBranch(int branch, const Ref<ButtonSizeFlipFlop>& chosen);
    void ShowIntroText();
    void ShowLoadingScreenWithTip();
    // These display helpers take no value, so a click has to store the new setting before it calls
    // them; in the other order the text would show the old one.
    void UpdateStartYearDisplay();
    void UpdateStartSectorDisplay();
    void UpdateModeDisplay();
    void UpdateGameModeDisplay();
    void UpdateLanguageDisplay();
    void UpdateRankDebugDisplay();
    void UpdateInvertedControlsDisplay();
    void UpdateJoystickModeDisplay();
    void UpdateSensitivityAimDisplay();
    void UpdateSensitivityFlightDisplay();
    void UpdateAudioLevelDisplay();
    void UpdateQualityLevelDisplay();
    // With two values, up and down both lead to the other one, so a single toggle can serve both
    // clicks and no stepper button needs hiding at a bound.
    void ToggleInvertedControls();
    void ToggleJoystickMode();
};
