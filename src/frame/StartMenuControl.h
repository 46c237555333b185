#pragma once
#include <vector>

#include "platform/Component.h"

class ButtonSizeFlipFlop;
class Text;

// The main menu: resets the per-game state whenever the menu is shown, walks the user through a new
// game (side, army branch, start year, difficulty, game mode) or the resumption of a saved one, and
// loads the scene the game is played in. Its buttons call the operations below by name.
class StartMenuControl : public Component {
public:
    static StartMenuControl* Instance;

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
    ObjectRef HoFMenu;
    ObjectRef SandboxMenu;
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
    ObjectRef SavedCSAGameName, SavedUnionGameName;
    Ref<Text> SavedGameCSAInfo, SavedGameUnionInfo;

    // --- stepper buttons, hidden at their bounds -----------------------------------------------
    ObjectRef StartYearUpButton, StartYearDownButton;
    ObjectRef StartSectorUpButton, StartSectorDownButton;
    ObjectRef StartSectorUpUSAButton, StartSectorDownUSAButton;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    // --- new game ------------------------------------------------------------------------------
    void StartGameButtonClick();
    void UnionButtonClick();
    void ConfederacyButtonClick();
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
    void StartYearUpClick();
    void StartYearDownClick();
    void StartSectorUpClick();
    void StartSectorDownClick();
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

    void QuitApplication();
    void ResetGameManager();

    static void Describe(TypeInfo<StartMenuControl>& t);

private:
    bool AskBeforeReplacingSave(bool soviet);
    void StoreBranch();
    void ResumeMission(const char* key);
    void ShowArmyBranchMenu();                 // with the side's header and flags
    void ChooseBranch(int branch, const Ref<ButtonSizeFlipFlop>& chosen);
    void ShowIntroText();
    void ShowLoadingScreenWithTip();
    void UpdateStartYearDisplay();
    void UpdateStartSectorDisplay();
    void UpdateModeDisplay();
    void UpdateGameModeDisplay();
};
