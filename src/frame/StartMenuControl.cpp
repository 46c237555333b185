/*
 * Runs the start menu: button handlers change the shared GameManager or the stored preferences,
 * swap menu panels and in the end request a scene. A new game passes through side, army branch and
 * new-game page to JoinArmyButtonClick; a resumed one goes from LoadGameButtonClick to the button
 * of its side. Both roads set LoadManager's LoadingGame before the scene is requested, because
 * StartManager reads it there. The Update...Display methods write the current values into the
 * labels, and several steppers keep their range just by hiding the button at the end.
 */
#include "frame/StartMenuControl.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "frame/ButtonSizeFlipFlop.h"
#include "frame/GameManager.h"
#include "frame/LoadScreenTipsUI.h"
#include "frame/MusicManager.h"
#include "persistence/LoadManager.h"
#include "persistence/SaveManager.h"
#include "platform/Application.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Describe.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/World.h"

StartMenuControl* StartMenuControl::Instance = nullptr;

namespace {

// Text is a component, so visibility is switched on the object that carries it. An unwired label
// is ignored here and in SetText, so a menu scene may leave labels out.
void ShowText(const Ref<Text>& t, bool on) {
    if (t) t->GetObject().SetActive(on);
}

void SetText(const Ref<Text>& t, const std::string& value) {
    if (t) t->Value = value;
}

// False for an unwired button too, so the steppers' "show it again if hidden" step is then
// skipped.
bool Hidden(const ObjectRef& o) { return o && !o->ActiveSelf(); }

// UnionFaction true means the Soviet side throughout this menu and false the Finnish one. Without
// a GameManager the answer is the Finnish side.
bool UnionSide() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

// First letter of the per-side preference keys, as in UArmyBranchType or CStartSector. The flags
// that say a save exists are built differently: they end in USA or CSA.
const char* SidePrefix() { return UnionSide() ? "U" : "C"; }

// English for languages 1 and below, Russian for 2; the other menus keep their own wording.
void SetTextByLanguage(const Ref<Text>& t, const std::string& english, const std::string& russian) {
    const int language = GameManager::Instance ? GameManager::Instance->Language : 1;
    // Languages 3 to 5 match neither branch, so the label keeps the text it had.
    if (language <= 1) SetText(t, english);
    else if (language == 2) SetText(t, russian);
}

// Hides the whole list first and then shows at most one entry. An index outside the list leaves
// the lot hidden: with 7 pictures, index 7 shows none.
void ShowOnly(const std::vector<ObjectRef>& pictures, int index) {
    for (const ObjectRef& p : pictures) Show(p, false);
    if (index >= 0 && index < static_cast<int>(pictures.size())) Show(pictures[index], true);
}

void LoadScene(const char* name) {
    // Without a current world the request is dropped silently.
    if (World::Current) World::Current->LoadScene(name);
}

// The side's tune switched on when the other side's tune is what plays.
void SwitchToSideMusic() {
    MusicManager* music = MusicManager::Instance;
    if (!music) return;
    // Acts only when the other side's flag is set. If neither tune is playing, nothing is started;
    // that is what sets it apart from StartSideMusic.
    if (UnionSide()) {
        if (music->FinnishMusicPlaying) music->SovietFactionMusic();
    } else if (music->SovietMusicPlaying) {
        music->FinnishFactionMusic();
    }
}

// The side's tune started unless the music source holds it already.
void StartSideMusic() {
    MusicManager* music = MusicManager::Instance;
    if (!music) return;
    const bool soviet = UnionSide();
    const ClipRef& tune = soviet ? music->SovietAnthemInstrumental : music->SakkijarvenPolka;
    // Compares the clip the source holds, so coming back to the page does not start the tune from
    // the beginning. With no source wired the test is skipped and the tune is requested.
    if (music->MusicAudioSource && music->MusicAudioSource->Clip == tune) return;
    if (soviet) music->SovietFactionMusic();
    else music->FinnishFactionMusic();
}

} // namespace

void StartMenuControl::OnCreate() {
    Instance = this;
    // Does more than write the label: it also pauses the listener at volume 0 and resumes it for a
    // volume between 0 and 1.
    UpdateAudioLevelDisplay();
}

void StartMenuControl::OnEnable() {
    Log::Write("StartMenu OnEnable");
    // OnStart makes the same reset. The values assigned in it directly are constants, so running
    // it twice leaves those the same.
    ResetGameManager();
}

void StartMenuControl::OnStart() {
    Log::Write("StartMenu Start");
    ResetGameManager();
    GameManager* gm = GameManager::Instance;

    // Set when the menu is opened to choose a sector. The two calls use opposite conditions, so
    // just the side's own sector menu is shown.
    if (gm && gm->TransferMenuActivate) {
        Show(SelectStartSectorMenuUSA, gm->UnionFaction);
        Show(SelectStartSectorMenuCSA, !gm->UnionFaction);
    }

    // Every level the settings offer, "Very Low" included, comes back as it was stored.
    const int quality = Prefs::GetInt("QualityLevel");
    // A stored number outside 1 to 4, for instance 0, falls back to 2, which is displayed as
    // "Low". This comes before the displays below because UpdateQualityLevelDisplay reads the
    // level back from Application.
    Application::SetQualityLevel(quality >= 1 && quality <= 4 ? quality : 2);
    SetText(VersionText, "v" + Application::Version());

    // The labels are filled once here and afterwards by the click handlers. Some of these calls
    // also hide a stepper button whose value already stands at its limit, as at sector 1.
    UpdateStartYearDisplay();
    UpdateStartSectorDisplay();
    UpdateModeDisplay();
    UpdateRankDebugDisplay();
    UpdateInvertedControlsDisplay();
    UpdateSensitivityAimDisplay();
    UpdateQualityLevelDisplay();
    UpdateSensitivityFlightDisplay();
    UpdateJoystickModeDisplay();

    // The rest is for the Russian menu alone: labels that will show Cyrillic letters get the font
    // that has them.
    if (!gm || gm->Language != 2) return;
    // Swaps just the font; the wording was written by the display calls above.
    for (const Ref<Text>& t : {QualityLevelDisplay, QualityLevelDisplayNewGame, ModeDisplay})
        if (t) t->Font = gm->RussianCyrillicFont;
    for (const ObjectRef& button : {GoToFrontCSAButton, GoToFrontUnionButton}) {
        if (!button) continue;
        // The label of these buttons is not a wired field, so it is found by searching the
        // button's children. No display method writes it, hence the fixed wording here.
        for (Text* t : button->GetComponentsInChildren<Text>(true)) {
            t->Font = gm->RussianCyrillicFont;
            t->Value = "Иди на передовую!";
        }
    }
}

void StartMenuControl::OnDestroy() {
    // Changing the language loads another menu scene with its own StartMenuControl. If that one is
    // created before this one goes, Instance is already its pointer and must stay.
    if (Instance == this) Instance = nullptr;
}

// --- new game ------------------------------------------------------------------------------------

void StartMenuControl::StartGameButtonClick() {
    // The flag may still be true from a game resumed earlier in the same run. StartManager would
    // then restore the old save into the new game.
    if (LoadManager::Instance) LoadManager::Instance->LoadingGame = false;
    // The new campaign's first save replaces its side's slot whole.
    if (SaveManager::Instance) SaveManager::Instance->FreshCampaign = true;
    Show(LoyaltySelectMenu, true);
    Show(MainMenu, false);
    // Comes last because it hides the side page shown just above. The click therefore ends on the
    // branch menu or on the warning about an existing save.
    UnionButtonClick();
}

void StartMenuControl::UnionButtonClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // Set before the calls below, because the save check, the branch menu and the music read the
    // side from here.
    gm->UnionFaction = true;
    Show(LoyaltySelectMenu, false);
    Show(Finnish, false);
    Show(Soviet, true);
    Show(MenuScreenUSA, true);
    // Runs before CheckUnlockedSectors. With no campaign save to ask about, a campaign goes
    // straight through the deletion and locks sectors 3 and 4 again, and the unlock check then
    // works on that cleared state. If the warning comes up instead, the deletion waits for the
    // user's answer and locks them afterwards.
    CheckForSavedGameOverwriteUSA();
    gm->CheckUnlockedSectors();
    UpdateInvertedControlsDisplay();
    if (gm->Language == 2) SetText(EngineerTankCommanderText, "Водитель танка");
}

void StartMenuControl::ConfederacyButtonClick() {}

// A campaign save is never replaced without asking, on either side: true when the side's warning
// is up instead.
bool StartMenuControl::AskBeforeReplacingSave(bool soviet) {
    const GameManager* gm = GameManager::Instance;
    // Just a campaign (GameMode 0) can replace a save, so a sandbox game passes without a
    // question. The flag GameSavedUSA belongs to the Soviet side and GameSavedCSA to the Finnish
    // one. On a false result the caller simply goes on.
    if (!gm || gm->GameMode != 0 || Prefs::GetInt(soviet ? "GameSavedUSA" : "GameSavedCSA") != 1) return false;
    Show(soviet ? OverwriteWarningUnion : OverwriteWarning, true);
    return true;
}

void StartMenuControl::CheckForSavedGameOverwriteUSA() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // With the warning up, the road stops here, and the Yes or No button decides how it continues.
    if (gm->UnionFaction && AskBeforeReplacingSave(true)) return;
    ShowArmyBranchMenu();
    SwitchToSideMusic();
    // Nothing to ask, so the Yes button's work is done directly. It shows the branch menu a second
    // time, which changes nothing, and in a campaign clears the side's stored save and relocks its
    // sectors. A sandbox game leaves that method before the deletion.
    if (gm->UnionFaction) OverwriteWarningYesButtonClick();
}

void StartMenuControl::CheckForSavedGameOverwriteCSA() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // The parameter is fixed to the Finnish side, whatever UnionFaction says.
    if (AskBeforeReplacingSave(false)) return;
    ShowArmyBranchMenu();
    // Unlike the Soviet check, which just swaps one tune for the other, this starts the side's
    // tune even when no faction music is playing.
    StartSideMusic();
}

void StartMenuControl::OverwriteWarningYesButtonClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // Both sides' warnings share this handler, so both are hidden without asking which one was up.
    Show(OverwriteWarning, false);
    Show(OverwriteWarningUnion, false);
    Show(NewGameMenu, false);          // asked on the new-game page, the road goes back to the branch
    ShowArmyBranchMenu();
    SwitchToSideMusic();
    // A sandbox game never writes the campaign save, so it leaves it as it is.
    if (gm->GameMode != 0) return;
    // The save goes as a whole, so the new campaign never inherits half of the old one. The branch
    // menu that follows writes the new branch.
    SaveManager::DeleteSave(gm->UnionFaction);
    // The side's check has already opened the old campaign's sectors; the new one starts locked.
    for (std::size_t sector : {3u, 4u})
        if (sector < gm->UnlockedSectors.size()) gm->UnlockedSectors[sector] = false;
}

// Goes back to the main menu and deletes nothing. The new-game page is hidden too, because the
// warning can also be raised from there by JoinArmyButtonClick.
void StartMenuControl::OverwriteWarningNoButtonClick() {
    Show(OverwriteWarning, false);
    Show(OverwriteWarningUnion, false);
    Show(NewGameMenu, false);
    Show(MainMenu, true);
}

// Opens the branch page with the army headers and flags of the current side. ChooseBranch later
// swaps the header when branch 4 is picked.
void StartMenuControl::ShowArmyBranchMenu() {
    const bool soviet = UnionSide();
    Show(ArmyBranchMenu, true);
    Show(USA_Header, soviet);
    Show(CSA_Header, !soviet);
    Show(ArmyBranchFlagsUnion, soviet);
    Show(ArmyBranchFlagsCSA, !soviet);
}

// The numbers 1 to 5 are stored in the preferences and read by StartManager, which accepts just
// this range and gives branch 2 a horse. Renumbering them would change the meaning of existing
// saves.
void StartMenuControl::Infantry() { ChooseBranch(1, InfButtonSizeFlipFlop); }
void StartMenuControl::Cavalry() { ChooseBranch(2, CavButtonSizeFlipFlop); }
void StartMenuControl::Artillery() { ChooseBranch(3, ArtButtonSizeFlipFlop); }
void StartMenuControl::Navy() { ChooseBranch(4, NavyButtonSizeFlipFlop); }
void StartMenuControl::Sharpshooter() { ChooseBranch(5, SharpshooterButtonSizeFlipFlop); }

void StartMenuControl::ChooseBranch(int branch, const Ref<ButtonSizeFlipFlop>& chosen) {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    gm->ArmyBranchType = branch;
    // Stored at each click and not just on confirmation; ConfirmBranch stores it again and flushes
    // the preferences.
    StoreBranch();

    // Works like a set of radio buttons: the toggle that equals the chosen one goes on, the others
    // off. If the chosen toggle is not wired, the wired ones end up off.
    for (const Ref<ButtonSizeFlipFlop>& toggle : {InfButtonSizeFlipFlop, CavButtonSizeFlipFlop, ArtButtonSizeFlipFlop,
                                                  NavyButtonSizeFlipFlop, SharpshooterButtonSizeFlipFlop})
        if (toggle) toggle->On = toggle == chosen;

    const bool soviet = gm->UnionFaction;
    // Branch 4 is the one set by Navy(). It has its own header and logos for each side, so the
    // army header has to give way to it.
    const bool airForce = branch == 4;
    Show(USA_Header, soviet && !airForce);
    Show(CSA_Header, !soviet && !airForce);
    Show(USN_Header, soviet && airForce);
    Show(CSN_Header, !soviet && airForce);

    // Branches 1 and 5 share the infantry logos. A Soviet sharpshooter, for example, sees
    // USA_Header with InfantryLogos, while branch 4 on that side gives USN_Header with USN_Logos.
    Show(InfantryLogos, branch == 1 || branch == 5);
    Show(CavalryLogos, branch == 2);
    Show(ArtilleryLogos, branch == 3);
    Show(USN_Logos, soviet && airForce);
    Show(CSN_Logos, !soviet && airForce);
}

// The branch key belongs to the side's campaign save: a sandbox game's branch would change the
// saved campaign's.
void StartMenuControl::StoreBranch() {
    const GameManager* gm = GameManager::Instance;
    // For the Soviet side the key is UArmyBranchType, for the Finnish side CArmyBranchType. The
    // value is not flushed here.
    if (gm && gm->GameMode == 0) Prefs::SetInt(std::string(SidePrefix()) + "ArmyBranchType", gm->ArmyBranchType);
}

void StartMenuControl::ConfirmBranch() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // 0 means that no branch was clicked. It becomes 1, infantry, because StartManager skips its
    // branch setup for 0.
    if (gm->ArmyBranchType == 0) gm->ArmyBranchType = 1;
    StoreBranch();
    Show(NewGameMenu, true);
    Show(ArmyBranchMenu, false);
    // Flushes the branch just stored, together with the preferences set earlier and not yet
    // written out.
    Prefs::Save();
}

void StartMenuControl::StartYearUpClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // The year is set outright and not counted up: this menu knows two start years, 1966 and 1969.
    // SandboxPlayButtonClick later picks the scene by testing for a year below 1969.
    gm->StartYear = 1969;
    UpdateStartYearDisplay();
    Show(StartYearUpButton, false);
    if (Hidden(StartYearDownButton)) Show(StartYearDownButton, true);
}

// The early start is hard to reach on purpose: one press in ten.
void StartMenuControl::StartYearDownClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (Random::Value() < 0.1f) {
        gm->StartYear = 1966;
        UpdateStartYearDisplay();
    }
    // Tested on the year and not on the draw, so after an unlucky press the button stays for
    // another try.
    if (gm->StartYear <= 1966) Show(StartYearDownButton, false);
    if (Hidden(StartYearUpButton)) Show(StartYearUpButton, true);
}

void StartMenuControl::StartSectorUpClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // There is no upper test before the step: hiding the button is what ends the range. Going from
    // 7 to 8 shows "Honkaniemi" and then hides both up buttons.
    ++gm->StartSector;
    UpdateStartSectorDisplay();
    if (gm->StartSector > 7) {
        Show(StartSectorUpButton, false);
        Show(StartSectorUpUSAButton, false);
    }
    // The state of one down button stands for the pair, so the Finnish and the Soviet button have
    // to be switched together.
    if (Hidden(StartSectorDownButton)) {
        Show(StartSectorDownButton, true);
        Show(StartSectorDownUSAButton, true);
    }
}

void StartMenuControl::StartSectorDownClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // The lower end is kept by hiding as well: the step from 2 to 1 takes both down buttons away,
    // so a click cannot lead to sector 0.
    --gm->StartSector;
    UpdateStartSectorDisplay();
    if (gm->StartSector <= 1) {
        Show(StartSectorDownButton, false);
        Show(StartSectorDownUSAButton, false);
    }
    if (Hidden(StartSectorUpButton)) {
        Show(StartSectorUpButton, true);
        Show(StartSectorUpUSAButton, true);
    }
}

// Sectors count from 1 and the picture list from 0, so sector 1 shows entry 0. A sector without a
// picture leaves the previous one hidden too.
void StartMenuControl::UpdateSectorTexCSA(int sector) { ShowOnly(SectorSelectTexCSA, sector - 1); }
void StartMenuControl::UpdateSectorTexUSA(int sector) { ShowOnly(SectorSelectTexUSA, sector - 1); }

void StartMenuControl::ModeUpClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // The range 0 to 3 is kept by this test and the one in ModeDownClick, not by hiding buttons.
    // From 2 the step still goes to 3, "Elite"; from 3 nothing changes.
    if (gm->Mode <= 2) ++gm->Mode;
    UpdateModeDisplay();
}

void StartMenuControl::ModeDownClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (gm->Mode > 0) --gm->Mode;
    UpdateModeDisplay();
}

void StartMenuControl::SandboxButtonClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // A sandbox game is a new game too: no resumed save may leak into it.
    if (LoadManager::Instance) LoadManager::Instance->LoadingGame = false;
    // Its stepper may still make it a campaign, whose first save replaces the side's slot whole.
    if (SaveManager::Instance) SaveManager::Instance->FreshCampaign = true;
    // Set before the side is chosen. The side's save check then finds a sandbox game, asks nothing
    // and deletes nothing.
    gm->GameMode = 1;
    UpdateGameModeDisplay();           // the new-game page would still name the campaign
    Show(MainMenu, false);
    Show(LoyaltySelectMenu, true);
}

void StartMenuControl::GameModeUpClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // With two modes, a step up and a step down are the same swap, which is why GameModeDownClick
    // just calls this method. A mode other than 0 and 1 is left as it is.
    if (gm->GameMode == 0) gm->GameMode = 1;
    else if (gm->GameMode == 1) gm->GameMode = 0;
    UpdateGameModeDisplay();
}

void StartMenuControl::GameModeDownClick() { GameModeUpClick(); }

void StartMenuControl::JoinArmyButtonClick() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // A sandbox game still needs its settings page, whose play button loads the scene. A campaign
    // is loaded from here directly.
    if (gm->GameMode == 1) {
        Show(NewGameMenuMain, false);
        Show(SandboxMenu, true);
        return;
    }
    // The game-mode stepper turns a sandbox road, which passed the side's check, into a new campaign.
    if (AskBeforeReplacingSave(gm->UnionFaction)) return;
    // Despite its name this is the common last step of both modes; hiding the sandbox page does no
    // more than repeat its state for a campaign.
    SandboxPlayButtonClick();
    Show(NewGameMenuMain, false);
}

// Shows the introduction of the current side and hides the other, so a text left from an earlier
// choice cannot stay on.
void StartMenuControl::ShowIntroText() {
    const bool soviet = UnionSide();
    ShowText(LoadingIntroTextRUS, soviet);
    ShowText(LoadingIntroText, !soviet);
}

void StartMenuControl::SandboxPlayButtonClick() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    Show(SandboxMenu, false);
    Show(NewGameMenu, false);
    // The loading screen carries either a tip or an introduction. A new game shows the
    // introduction; ShowLoadingScreenWithTip does the reverse for a resumed one.
    ShowText(LoadScreenTipText, false);
    ShowIntroText();
    // The year alone picks scene and picture: 1966 opens GameMainEarlyStart, 1969 opens
    // GameMainNew. The loading picture is shown before the scene is requested, so that it is up
    // during the load.
    if (gm->StartYear < 1969) {
        Show(LoadingIntroScreenEarlyStart, true);
        LoadScene("GameMainEarlyStart");
    } else {
        Show(LoadingIntroScreen, true);
        LoadScene("GameMainNew");
    }
}

void StartMenuControl::PlayButtonClick() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    Show(LoadingIntroScreen, true);
    Show(NewGameMenu, false);
    ShowText(LoadScreenTipText, false);
    ShowIntroText();
    // Kept for each side under its own key, UStartSector or CStartSector, and flushed before the
    // scene change below.
    Prefs::SetInt(std::string(SidePrefix()) + "StartSector", gm->StartSector);
    Prefs::Save();
    LoadSelectedScene();
}

void StartMenuControl::LoadSelectedScene() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    switch (gm->StartSector) {
    case 5: LoadScene("Suomussalmi"); break;
    case 6: LoadScene("Tolvajarvi"); break;
    case 7: LoadScene("TolvajarviAir"); break;
    case 8: LoadScene("Naykkijarvi"); break;
    // Sector 10 stands for the sandbox and loads nothing yet: it opens the sandbox page, whose
    // play button goes on from there.
    case 10:
        Show(SandboxMenu, true);
        Show(OverwriteWarning, false);
        Show(OverwriteWarningUnion, false);
        break;
    // Takes sectors 1 to 4, which share the main battle scene, and the other numbers without a
    // case of their own.
    default: LoadScene("GameMain"); break;
    }
}

// --- saved games ---------------------------------------------------------------------------------

void StartMenuControl::LoadGameButtonClick() {
    // The page opens if at least one side has a save. With none the click has no effect.
    if (Prefs::GetInt("GameSavedCSA") != 1 && Prefs::GetInt("GameSavedUSA") != 1) return;
    Show(LoadGameMenu, true);
    Show(MainMenu, false);
    // Refreshed on each opening, because saves may have been written or deleted since the last
    // one.
    if (LoadManager::Instance) LoadManager::Instance->UpdateLoadGameMenu();
}

void StartMenuControl::LoadSavedGameCSAButtonClick() {
    if (!GameManager::Instance) return;
    // Has to be true before the scene is requested, because StartManager reads it while the new
    // scene is created and started. The side set below decides which of the two saves it restores.
    if (LoadManager::Instance) LoadManager::Instance->LoadingGame = true;
    GameManager::Instance->UnionFaction = false;
    ShowLoadingScreenWithTip();
    LoadMissionAxis();
    GameManager::Instance->ActiveSceneNr = 10;   // the resumed Finnish campaign plays in the sandbox
}

void StartMenuControl::LoadSavedGameUSAButtonClick() {
    if (!GameManager::Instance) return;
    if (LoadManager::Instance) LoadManager::Instance->LoadingGame = true;
    GameManager::Instance->UnionFaction = true;
    ShowLoadingScreenWithTip();
    // The Soviet save resumes in GameMainNew. MissionCurrent is not set on this road, unlike on
    // the Finnish one.
    LoadScene("GameMainNew");
}

void StartMenuControl::ShowLoadingScreenWithTip() {
    Show(LoadGameMenu, false);
    const LoadScreenTipsUI* tips = LoadScreenTipsUI::Instance;
    if (tips && !tips->Tips.empty()) {
        // The last tip is never drawn; a single tip is always shown.
        const int count = static_cast<int>(tips->Tips.size());
        SetText(LoadScreenTipText, "Tip: " + tips->Tips[Random::Range(0, count - 1)]);
    } else {
        // A missing component or an empty list is reported and the loading screen still opens,
        // with whatever text the tip label held.
        Log::ProgrammingError("StartMenuControl: the loading screen needs at least one tip in LoadScreenTipsUI.Tips");
    }
    ShowText(LoadScreenTipText, true);
    // Both introductions are hidden so that the tip stands alone on the screen.
    ShowText(LoadingIntroText, false);
    ShowText(LoadingIntroTextRUS, false);
    Show(LoadingIntroScreen, true);
}

// A stored mission past the campaign's end (an older or damaged save) is its last one.
void StartMenuControl::ResumeMission(const char* key) {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // If LastMission() is 9, a stored 12 becomes 9 and a stored -1 becomes 0. LastMission() must
    // not be negative, because std::clamp requires its lower bound not to exceed the upper one.
    gm->MissionCurrent = std::clamp(Prefs::GetInt(key), 0, gm->LastMission());
    LoadScene("SandboxMain");
}

// The two methods differ just in the key they read. They do not set UnionFaction, so the caller
// has to choose the side first, as LoadSavedGameCSAButtonClick does.
void StartMenuControl::LoadMissionAxis() { ResumeMission("CMissionCurrent"); }
void StartMenuControl::LoadMissionSoviet() { ResumeMission("UMissionCurrent"); }

void StartMenuControl::LoadGameMenuBackButton() {
    Show(MainMenu, true);
    Show(LoadGameMenu, false);
}

// Settings and the hall of fame are the user's, not a game's: only the campaign saves go.
void StartMenuControl::DeleteAllSaveGames() {
    SaveManager::DeleteAllSaves();
    // Flushed at once, so that the deletion does not depend on a later save of the preferences.
    Prefs::Save();
    // The load page must not offer a save that is gone.
    if (LoadManager::Instance) LoadManager::Instance->UpdateLoadGameMenu();
}

void StartMenuControl::QuitApplication() { Application::Quit(); }

void StartMenuControl::ResetGameManager() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // Back to a campaign, so a sandbox choice from the last visit to the menu does not carry over.
    // SandboxButtonClick sets 1 again when it is wanted.
    gm->GameMode = 0;
    gm->SandboxSoldiersFin = gm->SandboxArtilleryFin = gm->SandboxTanksFin = gm->SandboxVehiclesFin =
        gm->SandboxAirplanesFin = 0;
    gm->SandboxSoldiersRUS = gm->SandboxArtilleryRUS = gm->SandboxTanksRUS = gm->SandboxVehiclesRUS =
        gm->SandboxAirplanesRUS = 0;
    gm->SandboxTerrainWater = gm->SandboxTerrainHills = gm->SandboxTerrainTrees = 2.f;
    gm->SandboxWeatherFactor = 2.f;
    // StartManager makes a sandbox battle a winter one for type 1, so this default is not winter.
    gm->SandboxTerrainType = 2;
    // The assignments above cover the menu's own choices; what else has to be reset for a new game
    // is left to GameManager.
    gm->ResetPerGame();
}

// --- settings ------------------------------------------------------------------------------------

void StartMenuControl::SettingsButtonClick() {
    Show(MainMenu, false);
    Show(SettingsMenu, true);
}

void StartMenuControl::GameSettingsButtonClick() {
    // The three settings pages replace just SettingsMainMenu; SettingsMenu itself stays shown
    // until SettingsBackButtonClick.
    Show(SettingsMainMenu, false);
    Show(GameSettingsMenu, true);
}

void StartMenuControl::ControlSettingsButtonClick() {
    Show(SettingsMainMenu, false);
    Show(ControlsSettingsMenu, true);
}

void StartMenuControl::PerformanceSettingsButtonClick() {
    Show(SettingsMainMenu, false);
    Show(PerformanceSettingsMenu, true);
}

// One back button handler serves the three pages, so it hides each of them without having to know
// which one was open.
void StartMenuControl::SettingsSubBackButtonClick() {
    Show(SettingsMainMenu, true);
    Show(GameSettingsMenu, false);
    Show(ControlsSettingsMenu, false);
    Show(PerformanceSettingsMenu, false);
}

// The chosen language takes effect by loading its menu scene; the three without a menu of their own
// open the English one and keep the choice for the run.
void StartMenuControl::SettingsBackButtonClick() {
    Show(SettingsMenu, false);
    Show(MainMenu, true);
    const GameManager* gm = GameManager::Instance;
    // StartMenuSceneLanguageVersion is the language of the menu scene now open. If it is the
    // chosen one already, no scene is loaded and nothing is stored.
    if (!gm || gm->Language == StartMenuSceneLanguageVersion) return;
    const int language = gm->Language;
    if (language < 1 || language > 5) return;
    const bool russian = language == 2;
    // Languages 3 to 5 are stored as 1. Choosing Deutsch (4), for example, stores 1 and opens
    // StartMenu, while GameManager keeps 4 in memory.
    Prefs::SetInt("Language", russian ? 2 : 1);
    Prefs::Save();
    LoadScene(russian ? "StartMenuRUS" : "StartMenu");
}

void StartMenuControl::HoFButtonClick() {
    Show(HoFMenu, true);
    Show(MainMenu, false);
    // The figures are read from GameManager at each opening, so they include games played since
    // the last look.
    UpdateHoFMenu();
}

void StartMenuControl::HoFBackButtonClick() {
    Show(HoFMenu, false);
    Show(MainMenu, true);
}

void StartMenuControl::LanguageUpClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    ++gm->Language;
    // Suomi, number 5, is the last language, and hiding the button there is the upper limit. The
    // choice is held in GameManager until SettingsBackButtonClick stores it.
    if (gm->Language > 4) Show(LanguageUpButton, false);
    if (Hidden(LanguageDownButton)) Show(LanguageDownButton, true);
    UpdateLanguageDisplay();
}

void StartMenuControl::LanguageDownClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    --gm->Language;
    // English, number 1, is the lower end, so stepping cannot reach 0.
    if (gm->Language <= 1) Show(LanguageDownButton, false);
    if (Hidden(LanguageUpButton)) Show(LanguageUpButton, true);
    UpdateLanguageDisplay();
}

void StartMenuControl::RankUpClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    ++gm->RankDebug;
    // The range is 0 to 12: the step from 11 to 12 hides this button, the step from 1 to 0 hides
    // the other. The value is not written to the preferences here.
    if (gm->RankDebug > 11) Show(RankUpButton, false);
    if (Hidden(RankDownButton)) Show(RankDownButton, true);
    UpdateRankDebugDisplay();
}

void StartMenuControl::RankDownClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    --gm->RankDebug;
    if (gm->RankDebug < 1) Show(RankDownButton, false);
    if (Hidden(RankUpButton)) Show(RankUpButton, true);
    UpdateRankDebugDisplay();
}

void StartMenuControl::ToggleInvertedControls() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // Two states need no direction, so the up and the down button both end here. The preference
    // holds 1 or 0 because it is stored as an integer.
    gm->InvertedControls = !gm->InvertedControls;
    Prefs::SetInt("InvertedControls", gm->InvertedControls ? 1 : 0);
    UpdateInvertedControlsDisplay();
}

void StartMenuControl::ControlsInvertUpClick() { ToggleInvertedControls(); }
void StartMenuControl::ControlsInvertDownClick() { ToggleInvertedControls(); }

void StartMenuControl::ToggleJoystickMode() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // Mode 0 becomes 1, and a value other than 0 becomes 0, so an odd stored number returns to a
    // known mode at the first click.
    gm->JoystickMode = gm->JoystickMode == 0 ? 1 : 0;
    Prefs::SetInt("JoystickMode", gm->JoystickMode);
    UpdateJoystickModeDisplay();
}

void StartMenuControl::JoystickModeUpClick() { ToggleJoystickMode(); }
void StartMenuControl::JoystickModeDownClick() { ToggleJoystickMode(); }

void StartMenuControl::ControlsSensitivityAimUpClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // Counted in whole tenths, so repeated clicks gather no rounding error. The step from 39 to 40
    // reaches the top, displayed as 4.0.
    ++gm->SensitivityAim;
    Prefs::SetInt("SensitivityAim", gm->SensitivityAim);
    if (gm->SensitivityAim > 39) Show(SensitivityAimUpButton, false);
    Show(SensitivityAimDownButton, true);
    UpdateSensitivityAimDisplay();
}

void StartMenuControl::ControlsSensitivityAimDownClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    --gm->SensitivityAim;
    Prefs::SetInt("SensitivityAim", gm->SensitivityAim);
    // 5, displayed as 0.5, is the lowest setting. Together with the up button this gives a range
    // of 5 to 40.
    if (gm->SensitivityAim <= 5) Show(SensitivityAimDownButton, false);
    Show(SensitivityAimUpButton, true);
    UpdateSensitivityAimDisplay();
}

void StartMenuControl::ControlsSensitivityFlightUpClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    gm->SensitivityFlight += 0.1f;
    Prefs::SetFloat("SensitivityFlight", gm->SensitivityFlight);
    // Shown before the display call, because that call hides a button again if the value stands at
    // its limit.
    Show(SensitivityFlightDownButton, true);
    UpdateSensitivityFlightDisplay();
}

void StartMenuControl::ControlsSensitivityFlightDownClick() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // Held as a float in steps of 0.1, unlike the aim sensitivity. The limits, 0.5 and 1.0, are
    // applied in UpdateSensitivityFlightDisplay.
    gm->SensitivityFlight -= 0.1f;
    Prefs::SetFloat("SensitivityFlight", gm->SensitivityFlight);
    Show(SensitivityFlightUpButton, true);
    UpdateSensitivityFlightDisplay();
}

// The volume kept in 0..1: ten steps down from full end a hair below zero in single precision.
void StartMenuControl::AudioUpClick() {
    const float volume = AudioListener::Volume();
    // The margin allows for rounding: a volume near 0.9 still takes the last step, and std::min
    // brings it to exactly 1. At 1 the click is ignored.
    if (volume > 0.91f) return;
    AudioListener::SetVolume(std::min(volume + 0.1f, 1.f));
    Prefs::SetFloat("AudioListenerVolume", AudioListener::Volume());
    // Marks the stored volume as set by the user; SplashScreenControl restores it at the next
    // start just when this is 1.
    Prefs::SetInt("AudioListenerVolumeSet", 1);
    // Needed when coming up from 0, where UpdateAudioLevelDisplay had hidden the down button.
    Show(AudioDownButton, true);
    UpdateAudioLevelDisplay();
}

void StartMenuControl::AudioDownClick() {
    const float volume = AudioListener::Volume();
    if (volume < 0.09f) return;
    // The clamp gives an exact 0 at the end of the range, which the display method needs to hide
    // the button and pause the listener. From about 0.1 the step lands there, although 0.1 has no
    // exact float value.
    AudioListener::SetVolume(std::max(volume - 0.1f, 0.f));
    Prefs::SetFloat("AudioListenerVolume", AudioListener::Volume());
    Prefs::SetInt("AudioListenerVolumeSet", 1);
    Show(AudioUpButton, true);
    UpdateAudioLevelDisplay();
}

void StartMenuControl::QualityLevelUpClick() {
    const int level = Application::QualityLevel();
    // Steps within 1 to 4. From 3 the level becomes 4, is stored, and the up button goes; at 4 no
    // further step is taken.
    if (level >= 1 && level <= 3) {
        Application::SetQualityLevel(level + 1);
        Prefs::SetInt("QualityLevel", level + 1);
        if (level + 1 == 4) Show(QualityLevelUpButton, false);
    }
    Show(QualityLevelDownButton, true);
    UpdateQualityLevelDisplay();
}

void StartMenuControl::QualityLevelDownClick() {
    const int level = Application::QualityLevel();
    // The mirror of the step up: from 2 the level becomes 1, "Very Low", and the down button is
    // hidden.
    if (level >= 2 && level <= 4) {
        Application::SetQualityLevel(level - 1);
        Prefs::SetInt("QualityLevel", level - 1);
        if (level - 1 == 1) Show(QualityLevelDownButton, false);
    }
    Show(QualityLevelUpButton, true);
    UpdateQualityLevelDisplay();
}

void StartMenuControl::UpdateHoFMenu() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    SetText(HoFHighestRank, "Highest Rank: " + std::to_string(gm->TopRank));
    SetText(HoFKills, "Kills: " + std::to_string(gm->TotalKills));
    SetText(HoFKillStreak, "Kill Streak: " + std::to_string(gm->TopKillStreak));
    SetText(HoFKillsFriendly, "Friendly kills: " + std::to_string(gm->TotalFriendlyKills));
    SetText(HoFHospitalAdmissions, "Hospital admissions: " + std::to_string(gm->TotalDeaths));
    char time[48];
    // The fields are days, hours and minutes, not hours, minutes and seconds: 3 days, 4 hours and
    // 5 minutes read 03:04:05. Two digits are a minimum, so 120 days print in full.
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", gm->TotalPlayTimeDays, gm->TotalPlayTimeHours,
                  gm->TotalPlayTimeMinutes);
    SetText(HoFTimePlayed, std::string("Play Time: ") + time);
}

// --- settings displays ---------------------------------------------------------------------------

namespace {

// Rounds for display, so a float a hair beside 0.7 reads "0.7". The size passed to snprintf keeps
// the text within the buffer.
std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

} // namespace

void StartMenuControl::UpdateLanguageDisplay() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    static const char* const names[] = {"English", "English", "Russkiy", "Espanõl", "Deutsch", "Suomi"};
    // Numbers 0 and 1 both read English. The test keeps the index inside the six names; another
    // number leaves the old label.
    if (gm->Language >= 0 && gm->Language <= 5) SetText(LanguageDisplay, names[gm->Language]);
}

void StartMenuControl::UpdateRankDebugDisplay() {
    if (GameManager::Instance) SetText(RankDebugDisplay, std::to_string(GameManager::Instance->RankDebug));
}

void StartMenuControl::UpdateInvertedControlsDisplay() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const char* const text = gm->InvertedControls ? "Inverted" : "Normal";
    // The same wording goes to two labels, so they cannot disagree after a click.
    SetText(InvertedControlsDisplay, text);
    SetText(InvertedControlsInSettingsDisplay, text);
}

void StartMenuControl::UpdateJoystickModeDisplay() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const bool legacy = gm->JoystickMode == 1;
    SetTextByLanguage(JoystickModeDisplay, legacy ? "Legacy" : "Normal", legacy ? "наследие" : "Обычный");
}

void StartMenuControl::UpdateSensitivityAimDisplay() {
    // Turns the stored tenths into the shown value: 15 becomes "1.5".
    if (GameManager::Instance) SetText(SensitivityAimDisplay, OneDecimal(GameManager::Instance->SensitivityAim * 0.1f));
}

void StartMenuControl::UpdateSensitivityFlightDisplay() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    SetText(SensitivityFlightDisplay, OneDecimal(gm->SensitivityFlight));
    // Hides buttons but does not show them; showing the opposite one is the click handlers' part.
    if (gm->SensitivityFlight >= 1.f) Show(SensitivityFlightUpButton, false);
    else if (gm->SensitivityFlight <= 0.5f) Show(SensitivityFlightDownButton, false);
}

void StartMenuControl::UpdateAudioLevelDisplay() {
    const float volume = AudioListener::Volume();
    SetText(AudioLevelDisplay, OneDecimal(volume));
    // At full volume the pause state is left alone. It was lifted earlier, at the first step up
    // from 0 to 0.1, which falls into the last branch.
    if (volume >= 1.f) {
        Show(AudioUpButton, false);
    } else if (volume <= 0.f) {
        Show(AudioDownButton, false);
        // Volume 0 also pauses the listener, so it is more than a silent playback.
        AudioListener::SetPaused(true);
    } else {
        AudioListener::SetPaused(false);
    }
}

void StartMenuControl::UpdateQualityLevelDisplay() {
    const int level = Application::QualityLevel();
    // Levels count from 1 and the name tables from 0. This test keeps the index level - 1 within
    // the four entries.
    if (level < 1 || level > 4) return;
    static const char* const english[] = {"Very Low", "Low", "Normal", "High"};
    // Levels 1 and 2 carry the same Russian word, so a step between them does not change the
    // Russian label.
    static const char* const russian[] = {"Низкий", "Низкий", "Обычный", "Высоко"};
    for (const Ref<Text>& t : {QualityLevelDisplay, QualityLevelDisplayNewGame})
        SetTextByLanguage(t, english[level - 1], russian[level - 1]);
}

// --- displays --------------------------------------------------------------------------------------

void StartMenuControl::UpdateStartYearDisplay() {
    if (GameManager::Instance) SetText(StartYearDisplay, std::to_string(GameManager::Instance->StartYear));
}

void StartMenuControl::UpdateStartSectorDisplay() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const int sector = gm->StartSector;
    // Guards the table of 12 names below. Outside the range the whole page keeps its previous
    // state.
    if (sector < 1 || sector > 12) return;

    static const char* const sectorNames[] = {"Summa",      "Galitsina",  "Muolajarvi", "Perkjarvi",
                                              "Raate Road", "Tolvajarvi", "Air War",    "Honkaniemi",
                                              "",           "",           "",           ""};
    static const char* const regionNames[] = {"Harvolen Line", "Harvolen Line", "Harvolen Line", "Harvolen Line",
                                              "Suomussalmi",   "Karelia"};
    const std::string name = sectorNames[sector - 1];
    SetText(StartSectorCSADisplay, name);
    SetText(StartSectorUSADisplay, name);
    // The region table has six entries. From sector 7 on the region label is not rewritten and
    // keeps the last name shown.
    if (sector <= 6) {
        SetText(StartRegionNameCSADisplay, regionNames[sector - 1]);
        SetText(StartRegionNameUSADisplay, regionNames[sector - 1]);
    }
    if (sector == 1) {
        Show(StartSectorDownButton, false);
        Show(StartSectorDownUSAButton, false);
    }
    // The end of the name table. StartSectorUpClick hides the buttons earlier, from 8 on; this
    // covers a sector number that was set elsewhere.
    if (sector == 12) {
        Show(StartSectorUpButton, false);
        Show(StartSectorUpUSAButton, false);
    }
    // A sector that passed the range test is offered without a lock: the icons go and both
    // go-to-front buttons appear.
    Show(LockedIconCSA, false);
    Show(LockedIconUSA, false);
    Show(GoToFrontCSAButton, true);
    Show(GoToFrontUnionButton, true);
    UpdateSectorTexCSA(sector);
    UpdateSectorTexUSA(sector);
}

void StartMenuControl::UpdateModeDisplay() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    // The four difficulty names follow the range kept by ModeUpClick and ModeDownClick. A number
    // without a case leaves the label alone.
    switch (gm->Mode) {
    case 0: SetTextByLanguage(ModeDisplay, "Easy", "Легко"); break;
    case 1: SetTextByLanguage(ModeDisplay, "Normal", "Обычный"); break;
    case 2: SetTextByLanguage(ModeDisplay, "Hard", "Жесткий"); break;
    case 3: SetTextByLanguage(ModeDisplay, "Elite", "Ветеран"); break;
    default: break;
    }
}

void StartMenuControl::UpdateGameModeDisplay() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    switch (gm->GameMode) {
    case 0: SetTextByLanguage(GameModeDisplay, "Normal", "Обычный"); break;
    case 1: SetTextByLanguage(GameModeDisplay, "Sandbox", "песочница"); break;
    case 2:
    case 3: SetTextByLanguage(GameModeDisplay, "", ""); break;
    default: break;
    }
}

// Pairs names with members for the component system, first the fields and then the methods.
// Helpers such as ChooseBranch, StoreBranch and ToggleJoystickMode are not listed; the registered
// click methods call them.
void StartMenuControl::Describe(TypeInfo<StartMenuControl>& t) {
    // Wired per menu scene; SettingsBackButtonClick compares it with the chosen language to decide
    // on a scene change.
    t.Field("StartMenuSceneLanguageVersion", &StartMenuControl::StartMenuSceneLanguageVersion)
        .Field("MainMenu", &StartMenuControl::MainMenu)
        .Field("NewGameMenu", &StartMenuControl::NewGameMenu)
        .Field("NewGameMenuMain", &StartMenuControl::NewGameMenuMain)
        .Field("LoyaltySelectMenu", &StartMenuControl::LoyaltySelectMenu)
        .Field("ArmyBranchMenu", &StartMenuControl::ArmyBranchMenu)
        .Field("OverwriteWarning", &StartMenuControl::OverwriteWarning)
        .Field("OverwriteWarningUnion", &StartMenuControl::OverwriteWarningUnion)
        .Field("LoadGameMenu", &StartMenuControl::LoadGameMenu)
        .Field("SettingsMenu", &StartMenuControl::SettingsMenu)
        .Field("SettingsMainMenu", &StartMenuControl::SettingsMainMenu)
        .Field("GameSettingsMenu", &StartMenuControl::GameSettingsMenu)
        .Field("ControlsSettingsMenu", &StartMenuControl::ControlsSettingsMenu)
        .Field("PerformanceSettingsMenu", &StartMenuControl::PerformanceSettingsMenu)
        .Field("HoFMenu", &StartMenuControl::HoFMenu)
        .Field("SandboxMenu", &StartMenuControl::SandboxMenu)
        .Field("SelectStartSectorMenuCSA", &StartMenuControl::SelectStartSectorMenuCSA)
        .Field("SelectStartSectorMenuUSA", &StartMenuControl::SelectStartSectorMenuUSA)
        .Field("MenuScreenUSA", &StartMenuControl::MenuScreenUSA)
        .Field("Finnish", &StartMenuControl::Finnish)
        .Field("Soviet", &StartMenuControl::Soviet)
        .Field("LoadingIntroScreen", &StartMenuControl::LoadingIntroScreen)
        .Field("LoadingIntroScreenEarlyStart", &StartMenuControl::LoadingIntroScreenEarlyStart)
        .Field("ArmyBranchFlagsCSA", &StartMenuControl::ArmyBranchFlagsCSA)
        .Field("ArmyBranchFlagsUnion", &StartMenuControl::ArmyBranchFlagsUnion)
        .Field("CSA_Header", &StartMenuControl::CSA_Header)
        .Field("CSN_Header", &StartMenuControl::CSN_Header)
        .Field("USA_Header", &StartMenuControl::USA_Header)
        .Field("USN_Header", &StartMenuControl::USN_Header)
        .Field("InfantryLogos", &StartMenuControl::InfantryLogos)
        .Field("CavalryLogos", &StartMenuControl::CavalryLogos)
        .Field("ArtilleryLogos", &StartMenuControl::ArtilleryLogos)
        .Field("CSN_Logos", &StartMenuControl::CSN_Logos)
        .Field("USN_Logos", &StartMenuControl::USN_Logos)
        .Field("EngineerTankCommanderText", &StartMenuControl::EngineerTankCommanderText)
        .Field("InfButtonSizeFlipFlop", &StartMenuControl::InfButtonSizeFlipFlop)
        .Field("CavButtonSizeFlipFlop", &StartMenuControl::CavButtonSizeFlipFlop)
        .Field("ArtButtonSizeFlipFlop", &StartMenuControl::ArtButtonSizeFlipFlop)
        .Field("NavyButtonSizeFlipFlop", &StartMenuControl::NavyButtonSizeFlipFlop)
        .Field("SharpshooterButtonSizeFlipFlop", &StartMenuControl::SharpshooterButtonSizeFlipFlop)
        .Field("StartSectorCSADisplay", &StartMenuControl::StartSectorCSADisplay)
        .Field("StartSectorUSADisplay", &StartMenuControl::StartSectorUSADisplay)
        .Field("StartRegionNameCSADisplay", &StartMenuControl::StartRegionNameCSADisplay)
        .Field("StartRegionNameUSADisplay", &StartMenuControl::StartRegionNameUSADisplay)
        .Field("LockedIconCSA", &StartMenuControl::LockedIconCSA)
        .Field("LockedIconUSA", &StartMenuControl::LockedIconUSA)
        .Field("GoToFrontCSAButton", &StartMenuControl::GoToFrontCSAButton)
        .Field("GoToFrontUnionButton", &StartMenuControl::GoToFrontUnionButton)
        .Field("SectorSelectTexCSA", &StartMenuControl::SectorSelectTexCSA)
        .Field("SectorSelectTexUSA", &StartMenuControl::SectorSelectTexUSA)
        .Field("StartYearDisplay", &StartMenuControl::StartYearDisplay)
        .Field("ModeDisplay", &StartMenuControl::ModeDisplay)
        .Field("GameModeDisplay", &StartMenuControl::GameModeDisplay)
        .Field("LoadScreenTipText", &StartMenuControl::LoadScreenTipText)
        .Field("LoadingIntroText", &StartMenuControl::LoadingIntroText)
        .Field("LoadingIntroTextRUS", &StartMenuControl::LoadingIntroTextRUS)
        .Field("VersionText", &StartMenuControl::VersionText)
        .Field("NoSavedCSAGamesText", &StartMenuControl::NoSavedCSAGamesText)
        .Field("NoSavedUnionGamesText", &StartMenuControl::NoSavedUnionGamesText)
        .Field("SavedCSAGameName", &StartMenuControl::SavedCSAGameName)
        .Field("SavedUnionGameName", &StartMenuControl::SavedUnionGameName)
        .Field("SavedGameCSAInfo", &StartMenuControl::SavedGameCSAInfo)
        .Field("SavedGameUnionInfo", &StartMenuControl::SavedGameUnionInfo)
        .Field("StartYearUpButton", &StartMenuControl::StartYearUpButton)
        .Field("StartYearDownButton", &StartMenuControl::StartYearDownButton)
        .Field("StartSectorUpButton", &StartMenuControl::StartSectorUpButton)
        .Field("StartSectorDownButton", &StartMenuControl::StartSectorDownButton)
        .Field("StartSectorUpUSAButton", &StartMenuControl::StartSectorUpUSAButton)
        .Field("StartSectorDownUSAButton", &StartMenuControl::StartSectorDownUSAButton)
        .Field("LanguageDisplay", &StartMenuControl::LanguageDisplay)
        .Field("RankDebugDisplay", &StartMenuControl::RankDebugDisplay)
        .Field("InvertedControlsDisplay", &StartMenuControl::InvertedControlsDisplay)
        .Field("InvertedControlsInSettingsDisplay", &StartMenuControl::InvertedControlsInSettingsDisplay)
        .Field("JoystickModeDisplay", &StartMenuControl::JoystickModeDisplay)
        .Field("SensitivityAimDisplay", &StartMenuControl::SensitivityAimDisplay)
        .Field("SensitivityFlightDisplay", &StartMenuControl::SensitivityFlightDisplay)
        .Field("QualityLevelDisplay", &StartMenuControl::QualityLevelDisplay)
        .Field("QualityLevelDisplayNewGame", &StartMenuControl::QualityLevelDisplayNewGame)
        .Field("AudioLevelDisplay", &StartMenuControl::AudioLevelDisplay)
        .Field("HoFHighestRank", &StartMenuControl::HoFHighestRank)
        .Field("HoFKills", &StartMenuControl::HoFKills)
        .Field("HoFKillStreak", &StartMenuControl::HoFKillStreak)
        .Field("HoFKillsFriendly", &StartMenuControl::HoFKillsFriendly)
        .Field("HoFHospitalAdmissions", &StartMenuControl::HoFHospitalAdmissions)
        .Field("HoFTimePlayed", &StartMenuControl::HoFTimePlayed)
        .Field("LanguageUpButton", &StartMenuControl::LanguageUpButton)
        .Field("LanguageDownButton", &StartMenuControl::LanguageDownButton)
        .Field("RankUpButton", &StartMenuControl::RankUpButton)
        .Field("RankDownButton", &StartMenuControl::RankDownButton)
        .Field("AudioUpButton", &StartMenuControl::AudioUpButton)
        .Field("AudioDownButton", &StartMenuControl::AudioDownButton)
        .Field("SensitivityAimUpButton", &StartMenuControl::SensitivityAimUpButton)
        .Field("SensitivityAimDownButton", &StartMenuControl::SensitivityAimDownButton)
        .Field("SensitivityFlightUpButton", &StartMenuControl::SensitivityFlightUpButton)
        .Field("SensitivityFlightDownButton", &StartMenuControl::SensitivityFlightDownButton)
        .Field("QualityLevelUpButton", &StartMenuControl::QualityLevelUpButton)
        .Field("QualityLevelDownButton", &StartMenuControl::QualityLevelDownButton);
    // Handlers have to be listed to be reachable by name. Renaming one therefore means changing
    // its string and whatever refers to it.
    t.Method("StartGameButtonClick", &StartMenuControl::StartGameButtonClick)
        .Method("UnionButtonClick", &StartMenuControl::UnionButtonClick)
        .Method("ConfederacyButtonClick", &StartMenuControl::ConfederacyButtonClick)
        .Method("CheckForSavedGameOverwriteUSA", &StartMenuControl::CheckForSavedGameOverwriteUSA)
        .Method("CheckForSavedGameOverwriteCSA", &StartMenuControl::CheckForSavedGameOverwriteCSA)
        .Method("OverwriteWarningYesButtonClick", &StartMenuControl::OverwriteWarningYesButtonClick)
        .Method("OverwriteWarningNoButtonClick", &StartMenuControl::OverwriteWarningNoButtonClick)
        .Method("Infantry", &StartMenuControl::Infantry)
        .Method("Cavalry", &StartMenuControl::Cavalry)
        .Method("Artillery", &StartMenuControl::Artillery)
        .Method("Navy", &StartMenuControl::Navy)
        .Method("Sharpshooter", &StartMenuControl::Sharpshooter)
        .Method("ConfirmBranch", &StartMenuControl::ConfirmBranch)
        .Method("StartYearUpClick", &StartMenuControl::StartYearUpClick)
        .Method("StartYearDownClick", &StartMenuControl::StartYearDownClick)
        .Method("StartSectorUpClick", &StartMenuControl::StartSectorUpClick)
        .Method("StartSectorDownClick", &StartMenuControl::StartSectorDownClick)
        .Method("ModeUpClick", &StartMenuControl::ModeUpClick)
        .Method("ModeDownClick", &StartMenuControl::ModeDownClick)
        .Method("SandboxButtonClick", &StartMenuControl::SandboxButtonClick)
        .Method("GameModeUpClick", &StartMenuControl::GameModeUpClick)
        .Method("GameModeDownClick", &StartMenuControl::GameModeDownClick)
        .Method("JoinArmyButtonClick", &StartMenuControl::JoinArmyButtonClick)
        .Method("SandboxPlayButtonClick", &StartMenuControl::SandboxPlayButtonClick)
        .Method("PlayButtonClick", &StartMenuControl::PlayButtonClick)
        .Method("LoadSelectedScene", &StartMenuControl::LoadSelectedScene)
        .Method("LoadGameButtonClick", &StartMenuControl::LoadGameButtonClick)
        .Method("LoadSavedGameCSAButtonClick", &StartMenuControl::LoadSavedGameCSAButtonClick)
        .Method("LoadSavedGameUSAButtonClick", &StartMenuControl::LoadSavedGameUSAButtonClick)
        .Method("LoadMissionAxis", &StartMenuControl::LoadMissionAxis)
        .Method("LoadMissionSoviet", &StartMenuControl::LoadMissionSoviet)
        .Method("LoadGameMenuBackButton", &StartMenuControl::LoadGameMenuBackButton)
        .Method("DeleteAllSaveGames", &StartMenuControl::DeleteAllSaveGames)
        .Method("QuitApplication", &StartMenuControl::QuitApplication)
        .Method("SettingsButtonClick", &StartMenuControl::SettingsButtonClick)
        .Method("GameSettingsButtonClick", &StartMenuControl::GameSettingsButtonClick)
        .Method("ControlSettingsButtonClick", &StartMenuControl::ControlSettingsButtonClick)
        .Method("PerformanceSettingsButtonClick", &StartMenuControl::PerformanceSettingsButtonClick)
        .Method("SettingsSubBackButtonClick", &StartMenuControl::SettingsSubBackButtonClick)
        .Method("SettingsBackButtonClick", &StartMenuControl::SettingsBackButtonClick)
        .Method("HoFButtonClick", &StartMenuControl::HoFButtonClick)
        .Method("HoFBackButtonClick", &StartMenuControl::HoFBackButtonClick)
        .Method("LanguageUpClick", &StartMenuControl::LanguageUpClick)
        .Method("LanguageDownClick", &StartMenuControl::LanguageDownClick)
        .Method("RankUpClick", &StartMenuControl::RankUpClick)
        .Method("RankDownClick", &StartMenuControl::RankDownClick)
        .Method("ControlsInvertUpClick", &StartMenuControl::ControlsInvertUpClick)
        .Method("ControlsInvertDownClick", &StartMenuControl::ControlsInvertDownClick)
        .Method("JoystickModeUpClick", &StartMenuControl::JoystickModeUpClick)
        .Method("JoystickModeDownClick", &StartMenuControl::JoystickModeDownClick)
        .Method("ControlsSensitivityAimUpClick", &StartMenuControl::ControlsSensitivityAimUpClick)
        .Method("ControlsSensitivityAimDownClick", &StartMenuControl::ControlsSensitivityAimDownClick)
        .Method("ControlsSensitivityFlightUpClick", &StartMenuControl::ControlsSensitivityFlightUpClick)
        .Method("ControlsSensitivityFlightDownClick", &StartMenuControl::ControlsSensitivityFlightDownClick)
        .Method("AudioUpClick", &StartMenuControl::AudioUpClick)
        .Method("AudioDownClick", &StartMenuControl::AudioDownClick)
        .Method("QualityLevelUpClick", &StartMenuControl::QualityLevelUpClick)
        .Method("QualityLevelDownClick", &StartMenuControl::QualityLevelDownClick)
        .Method("UpdateHoFMenu", &StartMenuControl::UpdateHoFMenu)
        .Method("ResetGameManager", &StartMenuControl::ResetGameManager);
}

REGISTER_COMPONENT(StartMenuControl);
