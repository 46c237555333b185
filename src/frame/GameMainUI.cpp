/*
 * Puts weapons and tools into the player's hand, times aiming, firing and reloading, and keeps the
 * status texts, grenade buttons, crouch, cannon exit and horse panels in step with the game. The
 * weapon buttons broadly share one path: lower the sights while the old tool code still stands,
 * test a panel to see whether the weapon is already out, call ResetTools, then set the new code
 * and show model and panel. That code, the motor's aim flags and the panels' visibility are the
 * shared state, so the order of these steps matters. Later steps are started by Invoke under a
 * method's name.
 */
#include "frame/GameMainUI.h"

#include <climits>

#include "artillery/ArtilleryManager.h"
#include "frame/CameraMainControl.h"
#include "frame/CameraManager.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/SoundClips.h"
#include "frame/SoundSources2D.h"
#include "front/WarManager.h"
#include "player/MusketToolControl.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/PlayerTools.h"
#include "player/RepeaterUI.h"
#include "player/SaberToolControl.h"
#include "player/SkillManager.h"
#include "player/SuomiKP31UI.h"
#include "player/WeaponsMenuUI.h"
#include "player/WeldToolControl.h"
#include "player/WeldingToolUI.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Describe.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "vehicles/HorseManager.h"

// Set in OnCreate and cleared in OnDestroy, so it is null outside the hub's life and has to be
// tested before use.
GameMainUI* GameMainUI::Instance = nullptr;

namespace {

// The resting field of view. ResetTools and the handlers that lower the sights bring both view
// cameras back to it.
constexpr float NormalView = 60.f;             // degrees

// A band reaches from its From up to the From of the band listed before it, so it stores no upper
// bound. HealthUpdate takes the first band whose From is not above the health, which makes the
// order of the table part of the rule.
struct HealthBand {
    int From;                                  // the lowest health of the band
    const char* English;
    const char* Russian;
};

// Highest band first; the last catches everything below 1.
constexpr HealthBand HealthBands[] = {
    {76, "Healthy", "здоровый"},
    {51, "Lightly Injured", "Слегка ранен"},
    {26, "Wounded", "раненый"},
    {11, "Badly Wounded", "Тяжело ранен"},
    {1, "Critically Wounded", "Тяжело ранен"},
    {INT_MIN, "Unconscious", "Без сознания"},
};

// Read with branch - 1, so the branch has to be checked against 1 to 5 first, as
// UpdateArmyBranchText does.
struct BranchNames {
    const char* Names[5];                      // army branches 1 .. 5
};
// The Soviet side has no English table here; UpdateArmyBranchText sets that text itself.
constexpr BranchNames FinnishEnglish{{"Axis Infantry", "Axis Engineer", "Axis Artillery", "Axis Airforce", "Axis Sniper"}};
constexpr BranchNames FinnishRussian{
    {"Финская пехота", "Финский инженер", "Финская артиллерия", "Финская авиация", "Финский снайпер"}};
constexpr BranchNames SovietRussian{
    {"Советская пехота", "Советский инженер", "Советская артиллерия", "Советская авиация", "Советский снайпер"}};

// Takes addresses so that the long lists at the call sites copy no references. Each pointer is
// followed without a test, so pass the addresses of fields and never null.
void ShowAll(std::initializer_list<const ObjectRef*> objects, bool shown) {
    for (const ObjectRef* o : objects) Show(*o, shown);
}

// For typed references such as a Button: it switches the whole object the component sits on. An
// unset reference is passed over.
template <typename T> void ShowObjectOf(const Ref<T>& element, bool shown) {
    if (element) element->GetObject().SetActive(shown);
}

// A scene with no GameManager counts as the Finnish side, which then decides the machine gun, the
// grenade button and the magazine size below.
bool Soviet() { return GameManager::Instance && GameManager::Instance->UnionFaction; }

// The head's animator is driven with "Aim" and the rifle's with "Aiming"; the two names are not
// interchangeable in the calls below.
void SetAnimatorBool(const Ref<Animator>& animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

// The rifle's animator, with the fire control that holds it.
void RifleAnimatorBool(const char* name, bool value) {
    if (MusketToolControl::Instance) SetAnimatorBool(MusketToolControl::Instance->MusketAnimator, name, value);
}

// The clip comes as a member pointer, so it is looked up only after SoundClips is known to exist.
// Without either singleton the sound is dropped and the caller carries on.
void PlayHudSound(ClipRef SoundClips::*clip, float volume, float pitch = 1.f) {
    if (SoundSources2D::Instance && SoundClips::Instance)
        SoundSources2D::Instance->PlaySound(SoundClips::Instance->*clip, volume, pitch);
}

void SetFont(const Ref<Text>& text, const FontRef& font) {
    if (text) text->Font = font;
}

// PlayerMotor::Player refers to the player's object, while PlayerMotor::Instance is the motor
// component. They are separate statics, so code that uses both tests each one.
Object* PlayerObject() { return PlayerMotor::Player.Get(); }

// Looked up anew at each call, so no stale collider is held; null when there is no player or he
// has no capsule.
CapsuleCollider* PlayerCapsule() {
    Object* player = PlayerObject();
    return player ? player->GetComponent<CapsuleCollider>() : nullptr;
}

// The true argument extends the search to switched-off objects, so the camera is found even while
// it is inactive. Null when the motor has no head or the head has no camera.
Camera* HeadCamera(const PlayerMotor& motor) {
    return motor.Head ? motor.Head->GetComponentInChildren<Camera>(true) : nullptr;
}

// The head's view camera and the cloud camera look through the same lens.
void SetView(const PlayerMotor& motor, float degrees) {
    // Each camera is set on its own, so a missing one does not stop the other. Changing only one
    // would draw the clouds at a different magnification from the ground.
    if (Camera* eye = HeadCamera(motor)) eye->FieldOfView = degrees;
    if (motor.CloudCam) motor.CloudCam->FieldOfView = degrees;
}

// For callers that hold no motor of their own; without a player motor it does nothing.
void SetView(float degrees) {
    if (PlayerMotor::Instance) SetView(*PlayerMotor::Instance, degrees);
}

// The main camera sees further through the binoculars and the scope.
void SetFarClip(bool binoculars) {
    const CameraMainControl* control = CameraMainControl::Instance;
    const CameraManager* cameras = CameraManager::Instance;
    // Both distances come from CameraMainControl and the camera itself from CameraManager, so all
    // of them must exist before anything is changed.
    if (!control || !cameras || !cameras->CameraMain) return;
    cameras->CameraMain->FarClip = binoculars ? control->BinocularsFarClipPlane : control->FarClipPlane;
}

// The tool codes as the handlers below set them: 0 nothing, 1 hammer, 2 lamp, 3 sabre with
// revolver, 4 rifle, 5 binoculars, 7 sniper rifle, 8 light machine gun, 9 flare pistol, 10 Finnish
// machine gun, 11 Soviet missile launcher, 88 Panzerfaust, 89 Panzerschreck. Without PlayerTools
// the answer is 0, the same as empty hands.
int ActiveTool() { return PlayerTools::Instance ? PlayerTools::Instance->ActiveTool : 0; }

// Changes the code alone. Models and panels do not follow it, so each handler shows and hides its
// own.
void SetActiveTool(int tool) {
    if (PlayerTools::Instance) PlayerTools::Instance->ActiveTool = tool;
}

// The handlers below set the new tool code before they call this; keep that order, so that the
// change is made with the new weapon's code in place.
void RifleChange() {
    if (MusketToolControl::Instance) MusketToolControl::Instance->RifleChange();
}

// The submachine gun's and the light machine gun's panels, put away with the long arm.
void ShowAutomaticPanels(bool shown) {
    // Covers two of the four automatic panels. The MG42 and PPSH41 panels are hidden by
    // ResetTools, which clears all four.
    if (const SuomiKP31UI* automatic = SuomiKP31UI::Instance) ShowAll({&automatic->SuomiKP31MainUI, &automatic->DP27MainUI}, shown);
}

// Without a player motor nothing counts as reloading, so the guards that use this let the button
// through.
bool ReloadingMusket() { return PlayerMotor::Instance && PlayerMotor::Instance->ReloadingMusket; }

// Lowering the eyes from the rifle's sights or the binoculars.
void StopAiming() {
    // The two flags change together: aiming ends and the correction is asked for.
    // FireMusketButtonUpClick sets the same pair after a shot from the hip.
    if (PlayerMotor* motor = PlayerMotor::Instance) {
        motor->Aiming = false;
        motor->AimCorrecting = true;
    }
}

void LeaveBinoculars() {
    // The test reads the tool code, so this must run before a handler writes a new one. Called
    // after SetActiveTool(4), it would find 4 instead of 5 and leave the far clip plane and the
    // flags as the binoculars set them.
    if (ActiveTool() != 5) return;
    StopAiming();
    SetFarClip(false);
    SetView(NormalView);
}

// Goes by the tool code and not by the aim: a rifle that is merely in hand counts too. Lowering
// sights that are already down just writes the resting values again.
bool SightsUp() { return ActiveTool() == 4 || ActiveTool() == 5; }

// The hand tools' guard: the rifle's sights and the binoculars come down. The lamp leaves the far
// view as it was.
void LowerSightsForHandTool() {
    // Needs the old tool code, so the hammer and the lamp call it before they set their own.
    if (!SightsUp()) return;
    SetView(NormalView);
    StopAiming();
}

// The sabre's and the flare pistol's guard.
void LowerSightsForSidearm() {
    // For the rifle only the aim flags change here; the field of view comes back with ResetTools
    // when the new weapon is taken. The binoculars need the full LeaveBinoculars, because
    // ResetTools does not touch the far clip plane.
    if (ActiveTool() == 4) StopAiming();
    LeaveBinoculars();
}

// Fields of view in degrees; the smaller the angle, the stronger the magnification. AimView
// belongs to the held fire button and SteadyAimView to the aim toggle.
constexpr float AimView = 40.f, SteadyAimView = 35.f, BinocularsView = 15.f, ScopeView = 12.f;

} // namespace

void GameMainUI::OnCreate() { Instance = this; }

// Clears the pointer only if it is still this hub's. If a new hub has been created before the old
// one goes, the new one keeps its place.
void GameMainUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameMainUI::OnStart() {
    // The first fill of the display. Health and branch texts are written here and not refreshed in
    // OnFrame, so a later change of health, language or branch needs its update method called
    // again.
    SetRussianFont();
    HealthUpdate();
    HandgrenadeReady();
    Show(SA7Button, Soviet());                 // the tool menu offers the Soviet side its missile launcher
    UpdateArmyBranchText();
    // The name has to match the entry in Describe; the sector is looked at half a second after the
    // start, not at once.
    Invoke("DelayDisableUnitCount", 0.5f);
}

void GameMainUI::OnFrame() {
    // Runs every frame and turns states into single events: JoystickRFire compares the stick with
    // JoystickRFiring, and FootButtonsAway compares the situation with footButtonsAway.
    JoystickRFire();
    FootButtonsAway();
    // A tap of the right stick fires the weapon in hand; the driven vehicle's gun fires on the
    // stick's fire press instead.
    PlayerMotor* motor = PlayerMotor::Instance;
    // The driver is left out because JoystickRFire already calls RightJoystickClick for him on the
    // press; without the test a quick tap in a tank could fire twice.
    if (RefSimpleJoystickR && RefSimpleJoystickR->Tapped() && motor && !motor->DrivingTank) motor->RightJoystickClick();
    if (const SkillManager* skills = SkillManager::Instance) {
        // Rank and experience are rewritten each frame, so whatever changes them need not tell the
        // display.
        if (Rank) Rank->Value = skills->RankName;
        if (Xp) Xp->Value = "Xp: " + NumberFormat::Format(skills->Xp, "0");
    }
}

// In a vehicle, an aircraft, a balloon or at a ship's helm the foot soldier's crouch and grenade
// buttons go, as those of the machine take their place, and on the map, which they would lie over;
// the ones he had come back as he leaves it.
void GameMainUI::FootButtonsAway() {
    // Without a motor no machine is assumed, and the map alone decides.
    const PlayerMotor* motor = PlayerMotor::Instance;
    const bool machine = motor && (motor->DrivingTank || motor->DrivingSled || motor->Flying || motor->Sailing || motor->InBalloon);
    const bool away = machine || Shown(MapUI);
    // Work is done only when the answer changes. Opening the map while driving keeps away true, so
    // the list of hidden buttons is not built a second time; closing the map at the wheel brings
    // nothing back yet.
    if (away == footButtonsAway) return;
    footButtonsAway = away;
    if (!away) {
        // Exactly the recorded buttons return, and the list is emptied so that the next change
        // starts from nothing.
        for (const ObjectRef& button : footButtonsPutAway) Show(button, true);
        footButtonsPutAway.clear();
        return;
    }
    for (const ObjectRef* button : {&CrouchButton, &MolotovThrowButton, &GrenadeStickFINButton, &GrenadeATSatchelChargeFINButton,
                                    &GrenadeATSatchelChargeBlocksFINButton, &GrenadeThrowUnionButton, &GrenadeRPG40UnionButton}) {
        // A button that is already hidden is not recorded. A Finnish soldier who has no Soviet
        // grenade button showing therefore does not gain one when he climbs out of the vehicle.
        if (!Shown(*button)) continue;
        footButtonsPutAway.push_back(*button);
        Show(*button, false);
    }
}

void GameMainUI::HealthUpdate() {
    const GameManager* gm = GameManager::Instance;
    const PlayerStats* stats = PlayerStats::Instance;
    if (!gm || !stats || !Health) return;
    // Languages 0 and 1 both read the English column, and 2 reads the Russian one.
    const bool english = gm->Language <= 1;
    if (!english && gm->Language != 2) return;          // no health texts in the other languages
    // A health of 50 fails 76 and 51 and stops at 26, giving "Wounded"; 0 falls through to the
    // last band. Since that band starts at INT_MIN, the loop finds a text for any health value.
    for (const HealthBand& band : HealthBands) {
        if (stats->Health < band.From) continue;
        Health->Value = english ? band.English : band.Russian;
        return;
    }
}

// Whatever the language: the font is the one that can also show Cyrillic.
void GameMainUI::SetRussianFont() {
    // The message panel belongs to another component and may be absent; the hub's own three texts
    // are set either way.
    if (QuickTextUI* messages = QuickTextUI::Instance) {
        SetFont(messages->QuickHeadlineTextDisplay, RussianFont);
        SetFont(messages->QuickTextColorDisplay, RussianFont);
        SetFont(messages->QuickTextDisplay, RussianFont);
        SetFont(messages->QuickTextLine2Display, RussianFont);
    }
    SetFont(ArmyBranch, RussianFont);
    SetFont(Rank, RussianFont);
    SetFont(Health, RussianFont);
}

// Only the edges of a hold go to the automatic weapon (the light machine gun, tool 8, or the
// Finnish machine gun, tool 10, whose belt panel the timer fires from), and only while it is in
// hand and not reloading; the bookkeeping follows every hold, so the next one starts cleanly.
void GameMainUI::JoystickRFire() {
    // No joystick reads as released, so if it goes away during a hold, the next frame handles that
    // as a release.
    const bool down = RefSimpleJoystickR && RefSimpleJoystickR->FireButtonIsDown();
    // Holding the stick for 100 frames passes this line twice: once on the press and once on the
    // release.
    if (down == JoystickRFiring) return;
    // The vehicle's gun answers the press alone, so a long hold gives one call. OnFrame keeps the
    // driver out of its own tap test for the same reason.
    if (down && PlayerMotor::Instance && PlayerMotor::Instance->DrivingTank) PlayerMotor::Instance->RightJoystickClick();
    const PlayerTools* tools = PlayerTools::Instance;
    const PlayerMotor* motor = PlayerMotor::Instance;
    const bool automaticWeaponReady =
        tools && motor && (tools->ActiveTool == 8 || tools->ActiveTool == 10) && !motor->ReloadingMusket;
    // Press and release both pass through the same readiness test, taken at the moment of the
    // edge. The fire control receives start and stop calls, not one call per frame.
    if (automaticWeaponReady && SuomiKP31UI::Instance) {
        if (down) SuomiKP31UI::Instance->FireButtonDown();
        else SuomiKP31UI::Instance->FireButtonUp();
    }
    // Written even when no weapon took the edge. Otherwise the comparison at the top would report
    // the same edge again on the next frame.
    JoystickRFiring = down;
}

// Hides the Dollars text in sector 10; in the other sectors, or without a WarManager, it stays as
// it is.
void GameMainUI::DelayDisableUnitCount() {
    if (WarManager::Instance && WarManager::Instance->ActiveSector == 10 && Dollars) Dollars->GetObject().SetActive(false);
}

// Never cancelled: the overlay goes 0.5 s after the first of several quick hits.
void GameMainUI::DelayRedDmgStop() { Invoke("RedDmgStop", 0.5f); }

// With hits at 0 and 0.3 s, the first timer clears the overlay at 0.5 s, and the second, at 0.8 s,
// clears it again if a later hit has brought it back.
void GameMainUI::RedDmgStop() { Show(RedDmgSplatter, false); }

// Sets the grenade buttons by side and army branch. A Finnish engineer, branch 2, gets four:
// Molotov, stick grenade, satchel charge and its block version. Soviet infantry, branch 1, gets
// the throw button, the RPG40 and the Molotov. Buttons that a case does not name keep their state.
void GameMainUI::HandgrenadeReady() {
    const GameManager* gm = GameManager::Instance;
    if (!gm) return;
    const int branch = gm->ArmyBranchType;
    if (gm->UnionFaction) {
        Show(GrenadeThrowUnionButton, true);
        Show(MolotovThrowButton, false);
        Show(GrenadeStickFINButton, false);
        if (branch >= 1 && branch <= 3) Show(GrenadeRPG40UnionButton, true);
        // Must come after the Molotov button is hidden above: that step clears it for the whole
        // Soviet side, and this one gives it back to the infantry.
        if (branch == 1) Show(MolotovThrowButton, true);
    } else {
        Show(MolotovThrowButton, true);
        Show(GrenadeStickFINButton, true);
        Show(GrenadeThrowUnionButton, false);
        Show(GrenadeRPG40UnionButton, false);
        // Branches 1 to 3 are infantry, engineers and artillery; airmen and snipers do not get the
        // block charge from this method.
        if (branch >= 1 && branch <= 3) Show(GrenadeATSatchelChargeBlocksFINButton, true);
        if (branch == 2) Show(GrenadeATSatchelChargeFINButton, true);
    }
}

void GameMainUI::UpdateArmyBranchText() {
    const GameManager* gm = GameManager::Instance;
    if (!gm || !ArmyBranch) return;
    const int branch = gm->ArmyBranchType;
    const bool english = gm->Language < 2;
    const BranchNames* names = nullptr;
    // Language 2 is Russian and anything below 2 is English. In other languages, and for an
    // English-speaking Soviet player, names stays null and no table is read.
    if (gm->Language == 2) names = gm->UnionFaction ? &SovietRussian : &FinnishRussian;
    else if (english && !gm->UnionFaction) names = &FinnishEnglish;
    if (english && gm->UnionFaction) ArmyBranch->Value = "Time";          // for any branch
    else if (names && branch >= 1 && branch <= 5) ArmyBranch->Value = names->Names[branch - 1];

    switch (gm->Mode) {
    case 0: ArmyBranch->Value += " "; break;
    case 2: ArmyBranch->Value += " (Hard)"; break;
    case 3: ArmyBranch->Value += " (Elite!)"; break;
    default: break;
    }
}

void GameMainUI::CrouchButtonClick() {
    PlayerMotor* motor = PlayerMotor::Instance;
    // The one handler here that reports a missing motor; the others leave in silence.
    if (!motor) {
        Log::ProgrammingError("GameMainUI.CrouchButtonClick: the scene has no PlayerMotor");
        return;
    }
    motor->Crouching = !motor->Crouching;
    const bool down = motor->Crouching;
    // The centre is half the height in both postures, 0.9 of 1.8 standing and 0.6 of 1.2 crouched,
    // so the bottom of the capsule stays at the same level. Change one number and the other has to
    // follow, or he sinks or floats.
    if (CapsuleCollider* capsule = PlayerCapsule()) {
        capsule->Height = down ? 1.2f : 1.8f;
        capsule->Center = {0.f, down ? 0.6f : 0.9f, 0.f};
    }
    // The head drops by 0.6, which is just what the capsule loses (1.8 - 1.2), so the view sinks
    // together with the body.
    if (motor->Head) motor->Head->GetTransform().SetLocalPosition({0.f, down ? -0.6f : 0.f, 0.f});
    motor->CrouchSpeedWalkFactor = down ? 0.75f : 1.f;
}

// Leaves the tool code, the rifle holder, the far clip plane and every button as they are.
void GameMainUI::ResetTools() {
    // Puts away the models, the panels and the aim in one sweep before a new weapon is taken. It
    // hides the very panels that handlers test to learn what is in hand, so they make that test
    // first.
    if (const PlayerTools* tools = PlayerTools::Instance) {
        for (const ObjectRef* model : {&tools->Musket, &tools->WhitworthRifle, &tools->HenryRepeater, &tools->SpencerRepeater,
                                       &tools->Saber, &tools->RevolverLeMat, &tools->Hammer, &tools->FlareGun,
                                       &tools->SuomiKP31, &tools->MP40, &tools->DP27, &tools->MG42, &tools->PPSh41,
                                       &tools->Panzerfaust, &tools->PanzerschreckRPzB54, &tools->SA7})
            Show(*model, false);
    }
    // The torch and the automatic weapons keep their parts in components of their own, so each is
    // cleared only if its component exists.
    if (const WeldToolControl* torch = WeldToolControl::Instance) Show(torch->WeldTool, false);
    for (const ObjectRef* panel : {&OfficerUI, &MusketUI, &SniperTextUI, &BinocularsUI, &LandMineUI, &HammerUI, &FlareGunUI,
                                   &PanzerfaustUI, &PanzerschreckRPzB54UI, &SA7UI})
        Show(*panel, false);
    if (const SuomiKP31UI* automatic = SuomiKP31UI::Instance)
        ShowAll({&automatic->SuomiKP31MainUI, &automatic->DP27MainUI, &automatic->MG42MainUI, &automatic->PPSH41MainUI}, false);
    if (const WeldingToolUI* torchPanel = WeldingToolUI::Instance) Show(torchPanel->WeldTorchUI, false);

    // The models and panels above are cleared even without a player motor; only the aim needs one.
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    motor->Aiming = false;
    motor->AimModeOff();
    motor->AimMode = false;
    if (motor->HeadAnimator) motor->HeadAnimator->SetBool("Aim", false);
    RifleAnimatorBool("Aiming", false);
    // Brings back the field of view only. A handler that may be leaving the binoculars therefore
    // calls LeaveBinoculars beforehand, while the code still says 5.
    SetView(*motor, NormalView);
    motor->Aiming = false;
}

void GameMainUI::ChangeWeaponButtonClick() {
    const PlayerTools* tools = PlayerTools::Instance;
    if (!tools) return;
    // A locked weapon is skipped by taking its code and going round once more.
    for (;;) {
        // The reset also hides MusketUI, SniperTextUI and SA7UI. The handlers called below test
        // those panels, so after it they see nothing in hand and take their weapon out instead of
        // putting it away.
        ResetTools();
        // With all weapons unlocked the round goes 4, 8, then 10 or 11 by side, then 7, and back
        // to 4. Empty hands, the hammer, the lamp and the sabre start it at the rifle.
        switch (tools->ActiveTool) {
        case 0: case 1: case 2: case 3: case 7: GunButtonClick(); return;
        case 4:
            if (tools->WeaponUnlocked(8)) {
                RepeaterButtonClick();
                return;
            }
            // With the light machine gun locked, 4 becomes 8 and the next pass goes straight to
            // Repeater2ButtonClick. No endless loop can arise: codes 8 and 7, the only ones set
            // here, both return on the following pass.
            SetActiveTool(8);
            continue;
        case 8: Repeater2ButtonClick(); return;
        case 10: case 11:
            if (tools->WeaponUnlocked(7)) {
                SniperButtonClick();
                return;
            }
            // With the sniper rifle locked, 10 or 11 becomes 7, and the next pass hands him the
            // ordinary rifle.
            SetActiveTool(7);
            continue;
        default: return;
        }
    }
}

// The rifle and the automatic weapon stay as they are while the rifle reloads.
void GameMainUI::GunButtonClick() {
    if (ReloadingMusket()) return;
    // Comes before the tool code changes, since it acts only while the code is 5.
    LeaveBinoculars();
    // Read before ResetTools, which hides this panel. MusketUI is shared by the rifle, the light
    // machine gun and the sniper rifle, so a press with any of them out puts it away instead of
    // switching to the rifle.
    const bool longArmInHand = Shown(MusketUI);
    ResetTools();
    const PlayerTools* tools = PlayerTools::Instance;
    if (!tools) return;
    if (longArmInHand) {
        SetActiveTool(0);
        // ResetTools has already hidden most of these; the rifle holder and RepeaterTextUI are the
        // ones it leaves alone.
        ShowAll({&tools->Musket, &tools->Rifles, &tools->WhitworthRifle, &tools->HenryRepeater, &tools->SuomiKP31,
                 &tools->DP27, &MusketUI, &SniperTextUI, &RepeaterTextUI},
                false);
        ShowAutomaticPanels(false);
        return;
    }
    // The code goes in before RifleChange, then the holder and the model are shown together: the
    // reset hides the model but not the holder.
    SetActiveTool(4);
    RifleChange();
    ShowAll({&tools->Rifles, &tools->Musket, &BayonetButton}, true);
    ShowAll({&tools->Saber, &tools->RevolverLeMat, &tools->WhitworthRifle}, false);
    ShowAll({&MusketUI, &MusketTextUI}, true);
    ShowAll({&OfficerUI, &BinocularsUI}, false);
    if (WeaponsMenuUI::Instance) WeaponsMenuUI::Instance->WeaponsMenuOpen();
    // The grenade button matches the side: the throw button for the Soviets, the Molotov for the
    // Finns.
    Show(Soviet() ? GrenadeThrowUnionButton : MolotovThrowButton, true);
    Show(RifleAimButton, true);
}

void GameMainUI::RepeaterButtonClick() {
    if (ReloadingMusket()) return;
    LeaveBinoculars();
    // The same shared-panel test as for the rifle, and again taken before the reset. Pressing this
    // with the rifle in hand empties his hands; a second press brings out the light machine gun.
    const bool longArmInHand = Shown(MusketUI);
    ResetTools();
    const PlayerTools* tools = PlayerTools::Instance;
    if (!tools) return;
    if (longArmInHand) {
        SetActiveTool(0);
        ShowAll({&tools->HenryRepeater, &tools->SpencerRepeater, &tools->WhitworthRifle, &tools->Rifles, &RepeaterTextUI,
                 &MusketUI},
                false);
        ShowAutomaticPanels(false);
        return;
    }
    // Code 8 also steers the stick's automatic fire in JoystickRFire and the timed reload in
    // MusketReloadButtonClick.
    SetActiveTool(8);
    RifleChange();
    ShowAll({&tools->Rifles, &tools->DP27}, true);
    if (const SuomiKP31UI* automatic = SuomiKP31UI::Instance) Show(automatic->DP27MainUI, true);
    ShowAll({&tools->SuomiKP31, &tools->WhitworthRifle, &BayonetButton}, false);
    // Shown although the rifle's own text is hidden: this panel is the mark by which the next
    // press knows a long arm is out.
    Show(MusketUI, true);
    ShowAll({&MusketTextUI, &tools->Saber, &tools->RevolverLeMat, &tools->Musket, &RepeaterTextUI, &SniperTextUI,
             &OfficerUI, &BinocularsUI, &RifleAimButton},
            false);
}

// A second press of the Soviet missile button leaves the code at 11 with nothing in hand; the
// Finnish machine gun has no panel of this hub to test, so it is taken again.
void GameMainUI::Repeater2ButtonClick() {
    LeaveBinoculars();
    // Has to be read before ResetTools, which hides SA7UI and would make each press look like the
    // first.
    const bool launcherInHand = Shown(SA7UI);
    ResetTools();
    const PlayerTools* tools = PlayerTools::Instance;
    if (!tools || launcherInHand) return;
    const bool soviet = Soviet();
    // Soviet players get 11, the missile launcher, and Finnish ones 10, the machine gun. Only 10
    // is among the codes that JoystickRFire treats as automatic.
    SetActiveTool(soviet ? 11 : 10);
    RifleChange();
    Show(tools->Rifles, true);
    if (soviet) {
        Show(tools->MG42, false);
        ShowAll({&SA7UI, &tools->SA7}, true);
    } else {
        Show(tools->MG42, true);
        Show(tools->PPSh41, false);
        if (const SuomiKP31UI* automatic = SuomiKP31UI::Instance) Show(automatic->MG42MainUI, true);
    }
    ShowAll({&tools->WhitworthRifle, &BayonetButton, &MusketTextUI, &tools->Saber, &tools->RevolverLeMat, &tools->Musket,
             &RepeaterTextUI, &SniperTextUI, &OfficerUI, &BinocularsUI, &RifleAimButton},
            false);
}

// Not refused while the rifle reloads: the reload then loads the sniper rifle.
void GameMainUI::SniperButtonClick() {
    LeaveBinoculars();
    const PlayerTools* tools = PlayerTools::Instance;
    if (!tools) return;
    // SniperTextUI belongs to this weapon alone, so a press with another long arm in hand switches
    // to the sniper rifle. The test stands before ResetTools, which hides the panel.
    if (Shown(SniperTextUI)) {
        SetActiveTool(0);
        ShowAll({&tools->WhitworthRifle, &tools->Rifles, &SniperTextUI, &MusketUI}, false);
        return;
    }
    ResetTools();
    SetActiveTool(7);
    RifleChange();
    ShowAll({&tools->Rifles, &tools->WhitworthRifle}, true);
    ShowAll({&BayonetButton, &tools->Saber, &tools->RevolverLeMat, &tools->Musket}, false);
    // MusketUI comes up as well, so GunButtonClick or RepeaterButtonClick will find a long arm out
    // and put the sniper rifle away.
    Show(MusketUI, true);
    Show(MusketTextUI, false);
    Show(SniperTextUI, true);
    ShowAll({&OfficerUI, &BinocularsUI}, false);
}

void GameMainUI::HammerButtonClick() {
    // Done here because LowerSightsForHandTool leaves the far clip plane alone. Both calls read
    // the old tool code and so come before any new one is set.
    if (SightsUp()) SetFarClip(false);
    LowerSightsForHandTool();
    const PlayerTools* tools = PlayerTools::Instance;
    if (!tools) return;
    // Putting the hammer away takes this short path without ResetTools, which is why a torch shown
    // by WeldingToolButtonClick survives it.
    if (Shown(HammerUI)) {
        SetActiveTool(0);
        ShowAll({&tools->Hammer, &HammerUI}, false);
        return;
    }
    ResetTools();
    SetActiveTool(1);
    ShowAll({&tools->Hammer, &HammerUI}, true);
}

// The lamp only changes the code: whatever was in hand stays shown.
void GameMainUI::LampButtonClick() {
    // The guard has to see the old code; once 2 is written it would find no sights to lower.
    LowerSightsForHandTool();
    SetActiveTool(2);
}

void GameMainUI::SaberButtonClick() {
    LowerSightsForSidearm();
    const PlayerTools* tools = PlayerTools::Instance;
    if (!tools) return;
    // The panel stands for sabre and revolver together, which are shown and hidden as a pair.
    // ResetTools hides it, so it is tested first.
    if (Shown(OfficerUI)) {
        SetActiveTool(0);
        ShowAll({&tools->Saber, &tools->RevolverLeMat, &OfficerUI}, false);
        PlayHudSound(&SoundClips::SaberSheath, 0.9f);
        return;
    }
    ResetTools();
    SetActiveTool(3);
    Show(tools->Saber, true);
    Show(tools->Musket, false);
    ShowAll({&tools->RevolverLeMat, &OfficerUI}, true);
    ShowAll({&MusketUI, &SniperTextUI, &BinocularsUI}, false);
    PlayHudSound(&SoundClips::SaberDraw, 0.7f);
}

void GameMainUI::FlareGunButtonClick() {
    LowerSightsForSidearm();
    const PlayerTools* tools = PlayerTools::Instance;
    if (!tools) return;
    // Tested before ResetTools, which hides this panel; otherwise a second press could not put the
    // pistol away.
    if (Shown(FlareGunUI)) {
        SetActiveTool(0);
        ShowAll({&tools->FlareGun, &FlareGunUI}, false);
        return;
    }
    ResetTools();
    SetActiveTool(9);
    ShowAll({&tools->FlareGun, &FlareGunUI}, true);
}

void GameMainUI::BinocularsButtonClick() {
    PlayerMotor* motor = PlayerMotor::Instance;
    const PlayerTools* tools = PlayerTools::Instance;
    // Refused in a tank, on a sled and in the air. The whole handler is skipped, so it neither
    // raises nor lowers the binoculars there.
    if (!motor || !tools || motor->DrivingTank || motor->DrivingSled || motor->Flying) return;
    if (Shown(BinocularsUI)) {
        SetView(NormalView);
        SetFarClip(false);
        StopAiming();
        SetActiveTool(0);
        Show(BinocularsUI, false);
        return;
    }
    // The reset must come first: it clears Aiming and sets the view to 60 degrees, which would
    // undo the 15 degrees and the flag set after it.
    ResetTools();
    motor->Aiming = true;
    SetView(BinocularsView);
    SetFarClip(true);
    SetActiveTool(5);
    Show(BinocularsUI, true);
    // The rifle holder has to be hidden here, because ResetTools clears the models in it but not
    // the holder.
    ShowAll({&tools->Rifles, &tools->Saber, &tools->RevolverLeMat, &OfficerUI, &MusketUI}, false);
}

// The torch comes out first and the hammer's button follows: with the hammer in hand the hammer
// goes and the torch stays; without it the hammer's reset puts the torch away again and hands him
// the hammer.
void GameMainUI::WeldingToolButtonClick() {
    if (const WeldingToolUI* torchPanel = WeldingToolUI::Instance) Show(torchPanel->WeldTorchUI, true);
    if (const WeldToolControl* torch = WeldToolControl::Instance) Show(torch->WeldTool, true);
    HammerButtonClick();
}

void GameMainUI::PanzerfaustButtonClick() { ToggleLauncher(PanzerfaustUI, &PlayerTools::Panzerfaust, 88); }

void GameMainUI::PanzerschreckRPzB54ButtonClick() {
    ToggleLauncher(PanzerschreckRPzB54UI, &PlayerTools::PanzerschreckRPzB54, 89);
}

// Shared by both launchers: panel and model say which one, and tool is the code it sets. The model
// is a member pointer because PlayerTools has to be found before its field can be read.
void GameMainUI::ToggleLauncher(const ObjectRef& panel, ObjectRef PlayerTools::*model, int tool) {
    LeaveBinoculars();
    PlayerTools* tools = PlayerTools::Instance;
    if (!tools) return;
    // Each launcher tests its own panel, so pressing the button of the other one switches weapons.
    // The test comes before ResetTools, which hides both panels.
    if (Shown(panel)) {
        SetActiveTool(0);
        ShowAll({&tools->Rifles, &(tools->*model), &panel, &MusketUI}, false);
        return;
    }
    ResetTools();
    SetActiveTool(tool);
    ShowAll({&tools->Rifles, &(tools->*model)}, true);
    ShowAll({&BayonetButton, &tools->Saber, &tools->RevolverLeMat, &tools->Musket}, false);
    Show(panel, true);
    ShowAll({&MusketTextUI, &OfficerUI, &BinocularsUI}, false);
}

// A toggle of the steady aim; on a sled he cannot take it up, nor put it down.
void GameMainUI::AimRifleButtonClick() {
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    // One value drives everything after the branch, so the flags, both animators and the field of
    // view cannot disagree: 35 degrees when aiming, 60 when not.
    bool steady = false;
    if (motor->Aiming) {
        if (motor->DrivingSled) return;
        motor->AimModeOff();
    } else {
        if (motor->DrivingSled) {
            if (QuickTextUI::Instance) QuickTextUI::Instance->SetText("Can't Aim");
            return;
        }
        motor->AimModeOn();
        steady = true;
    }
    // AimMode tells the steady aim from the brief one of a held fire button, which sets Aiming
    // alone. The fire handlers read it to choose their path.
    motor->AimMode = steady;
    SetAnimatorBool(motor->HeadAnimator, "Aim", steady);
    RifleAnimatorBool("Aiming", steady);
    motor->Aiming = steady;
    SetView(*motor, steady ? SteadyAimView : NormalView);
}

// The press raises the rifle; the shot is on the release.
void GameMainUI::FireMusketButtonDownClick() {
    PlayerMotor* motor = PlayerMotor::Instance;
    const MusketToolControl* rifle = MusketToolControl::Instance;
    // In the steady aim the rifle is already up, so the press has nothing to do and the release
    // fires.
    if (!motor || !rifle || motor->AimMode || !rifle->ReadyToFire) return;
    SetAnimatorBool(motor->HeadAnimator, "Aim", true);
    motor->Aiming = true;
    switch (ActiveTool()) {
    case 4: case 8:
        RifleAnimatorBool("Aiming", true);
        // The flags and the head are common to all weapons; the view narrows to 40 degrees for the
        // rifle and the light machine gun only.
        SetView(*motor, AimView);
        break;
    case 7:
        RifleAnimatorBool("Aiming", true);
        // The scope picture waits 0.4 s after the press, while the rifle is being raised.
        Invoke("ScopeActivate", 0.4f);
        break;
    default: break;
    }
}

void GameMainUI::FireMusketButtonUpClick() {
    PlayerMotor* motor = PlayerMotor::Instance;
    MusketToolControl* rifle = MusketToolControl::Instance;
    if (!motor || !rifle || !rifle->ReadyToFire) return;
    // In the steady aim he stays on target after the shot: flags, animators and view are left
    // alone. Otherwise this method undoes what the press raised.
    if (motor->AimMode) {
        rifle->RifleReload();
        rifle->FireMusket();
    } else {
        SetAnimatorBool(motor->HeadAnimator, "Aim", false);
        rifle->FireMusket();
        motor->Aiming = false;
        motor->AimCorrecting = true;
        RifleAnimatorBool("Aiming", false);
        // The light machine gun is left out; its reload is the five-second one behind the reload
        // button.
        if (ActiveTool() != 8) rifle->RifleReload();
        // The narrow view is held for 1.2 s after the shot before it opens again.
        Invoke("DelayFieldOfViewToNormal", 1.2f);
        // The 1.2 s also cover a quick tap. Pressed at 0 and released at 0.1 s, the scope opens at
        // 0.4 s and closes at 1.3 s, so the closing still comes after the opening.
        if (ActiveTool() == 7) Invoke("ScopeDeactivate", 1.2f);
    }
    // Every shot may teach the rifle or the aim; the messages are English in every language.
    if (SkillManager::Instance)
        SkillManager::Instance->UseSkillGain(&SkillManager::Musket, "Rifle skill+", &SkillManager::Aim, "Aim skill+");
}

// Reached by timer from the press of the fire button. The overlay and the far clip plane change
// even when the motor is gone; only the cameras need it.
void GameMainUI::ScopeActivate() {
    ShowAll({&ScopeTexMalcolm, &ScopeTexCrosshairMalcolm}, true);
    SetFarClip(true);
    const PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    if (Camera* eye = HeadCamera(*motor)) {
        eye->FieldOfView = ScopeView;
        // Anything nearer to the eye than 1.5 units is not drawn while he looks through the scope.
        // ScopeDeactivate puts back 0.02.
        eye->NearClip = 1.5f;
    }
    if (motor->CloudCam) motor->CloudCam->FieldOfView = ScopeView;
}

// Undoes each change of ScopeActivate: view, overlay, near and far clip planes. A setting added to
// one has to be added to the other.
void GameMainUI::ScopeDeactivate() {
    DelayFieldOfViewToNormal();
    ShowAll({&ScopeTexMalcolm, &ScopeTexCrosshairMalcolm}, false);
    if (const PlayerMotor* motor = PlayerMotor::Instance)
        if (Camera* eye = HeadCamera(*motor)) eye->NearClip = 0.02f;
    SetFarClip(false);
}

// Kept as a method without arguments so that Invoke can call it by name after a shot.
void GameMainUI::DelayFieldOfViewToNormal() { SetView(NormalView); }

void GameMainUI::MusketReloadButtonClick() {
    MusketToolControl* rifle = MusketToolControl::Instance;
    // A reload under way blocks a second one, whichever weapon is in hand.
    if (!rifle || ReloadingMusket()) return;
    // The light machine gun has no ramrod and no rifle animation: it waits five seconds and
    // RepeaterReload then fills it. Its button is hidden at once, so it cannot be tapped again to
    // start another timer.
    if (ActiveTool() == 8) {
        Invoke("RepeaterReload", 5.f);
        ShowObjectOf(MusketReloadButton, false);
        return;
    }
    rifle->MusketReload();
    ShowObjectOf(MusketReloadButton, false);
    RifleAnimatorBool("Reload", true);
    // The rest runs on timers. Counted from the tap, the ramrod appears at 0.5 s and goes at 5.5
    // s, since DelayRamRodUse adds its own five seconds.
    Invoke("DelayRamRodUse", 0.5f);
    PlayHudSound(&SoundClips::MusketReload, 1.f);
}

void GameMainUI::RepeaterReload() {
    ShowObjectOf(MusketFireButton, true);
    // A full load is set, 15 rounds for the Soviet side and 7 otherwise, whatever was left. The
    // panel is refreshed after it so that it shows the new count.
    if (MusketToolControl::Instance) MusketToolControl::Instance->RepeaterAmmunition = Soviet() ? 15 : 7;
    if (RepeaterUI::Instance) RepeaterUI::Instance->UpdateUI();
}

void GameMainUI::DelayRamRodUse() {
    MusketToolControl* rifle = MusketToolControl::Instance;
    if (!rifle) return;
    // The ramrod is shown before its animation starts, and RamRodStop ends the animation before
    // hiding it.
    Show(rifle->RamRod, true);
    SetAnimatorBool(rifle->RamRodAnimator, "Reload", true);
    // The rifle's own flag is lowered half a second after it was raised; it serves to start the
    // movement, while the ramrod's flag stays up for the whole five seconds.
    SetAnimatorBool(rifle->MusketAnimator, "Reload", false);
    Invoke("RamRodStop", 5.f);
}

void GameMainUI::RamRodStop() {
    MusketToolControl* rifle = MusketToolControl::Instance;
    if (!rifle) return;
    SetAnimatorBool(rifle->RamRodAnimator, "Reload", false);
    Show(rifle->RamRod, false);
}

void GameMainUI::MusketMeleeAttackButtonClick() {
    // The flag is raised for one second and lowered by MusketMeleeAttackReset, so that the next
    // press can raise it anew.
    RifleAnimatorBool("Melee", true);
    Invoke("MusketMeleeAttackReset", 1.f);
    if (MusketToolControl::Instance) MusketToolControl::Instance->MusketMeleeAttack();
}

void GameMainUI::MusketBayonetAttackButtonClick() {
    RifleAnimatorBool("Bayonet", true);
    Invoke("MusketBayonetAttackReset", 1.f);
    if (MusketToolControl::Instance) MusketToolControl::Instance->MusketBayonetAttack();
    // The swing is heard 0.5 s after the press, halfway through the second for which the flag is
    // up.
    Invoke("BayonetSoundDelay", 0.5f);
}

void GameMainUI::MusketMeleeAttackReset() { RifleAnimatorBool("Melee", false); }

void GameMainUI::MusketBayonetAttackReset() { RifleAnimatorBool("Bayonet", false); }

void GameMainUI::BayonetSoundDelay() {
    // Volume and pitch are drawn for each thrust, so repeated ones do not sound alike.
    PlayHudSound(&SoundClips::SaberSwingAlt, Random::Range(0.8f, 1.f), Random::Range(0.95f, 1.5f));
}

void GameMainUI::ExitCannon() {
    ArtilleryManager* artillery = ArtilleryManager::Instance;
    Show(ArtillerySightTex, false);
    // The sight is put away before the gun itself is left.
    if (artillery) artillery->ArtillerySightUseOff();
    Show(ToolButton, true);
    Show(CannonOperateUI, false);
    Show(CannonNearUI, true);
    if (artillery) artillery->ExitCannon();
    PlayerMotor* motor = PlayerMotor::Instance;
    if (!motor) return;
    // From here the player is handed back his body: physics on, parent cleared, collider on, cloud
    // camera on. If the kinematic flag stayed set, forces and gravity would not move him.
    motor->UsingCannon = false;
    if (motor->PlayerRigidbody) motor->PlayerRigidbody->IsKinematic = false;
    // A train's gun seats him on the train when he leaves it.
    if (Object* player = PlayerObject(); player && !motor->OnTrain) player->GetTransform().SetParent(nullptr);
    if (CapsuleCollider* capsule = PlayerCapsule()) capsule->SetEnabled(true);
    if (motor->CloudCam) motor->CloudCam->GetObject().SetActive(true);
}

// Rank has to be above the limit: at rank 4 the officer's weapons (above 1) and the repeater
// (above 3) open, and the sniper rifle (above 5) waits for 6. Buttons are only ever opened here; a
// lower rank locks none.
void GameMainUI::UnlockWeaponButtons(int rank) {
    struct Unlock {
        Ref<Button> GameMainUI::*Field;
        int AboveRank;
    };
    for (const Unlock& u : {Unlock{&GameMainUI::OfficerWeaponsButton, 1}, Unlock{&GameMainUI::RepeaterButton, 3},
                            Unlock{&GameMainUI::SniperButton, 5}})
        if (rank > u.AboveRank && this->*u.Field) (this->*u.Field)->Interactable = true;
}

namespace {

// The sabre's blade reaches down from the saddle.
void SizeSabreBlade(float height, float radius) {
    const PlayerTools* tools = PlayerTools::Instance;
    // The chain goes from the sabre's model to its control, to the damage collider's object and to
    // the capsule on it. Any missing link ends in null, and the sizes are left alone.
    const SaberToolControl* sabre = tools && tools->Saber ? tools->Saber->GetComponent<SaberToolControl>() : nullptr;
    CapsuleCollider* blade = sabre && sabre->SaberDmgCol ? sabre->SaberDmgCol->GetComponent<CapsuleCollider>() : nullptr;
    if (!blade) return;
    blade->Height = height;
    blade->Radius = radius;
}

} // namespace

void GameMainUI::MountHorse() {
    HorseManager* horses = HorseManager::Instance;
    // Without an active horse nothing changes, so the mounted panel cannot appear for a man on
    // foot.
    if (!horses || !horses->Activehorse) return;
    horses->MountHorse();
    Show(HorseMountedUI, true);
    Show(MountHorseButton, false);
    // Longer and thicker than on foot: 1.5 by 0.2 against the 0.9 by 0.1 that dismounting
    // restores.
    SizeSabreBlade(1.5f, 0.2f);
}

void GameMainUI::DisountHorse() {
    // The panel, the button and the blade go back even when there is no HorseManager, so the
    // display is not left in its mounted state.
    if (HorseManager::Instance) HorseManager::Instance->DismountHorse();
    Show(HorseMountedUI, false);
    Show(MountHorseButton, true);
    SizeSabreBlade(0.9f, 0.1f);
}

// Registers fields and handlers under their own names as strings. The names passed to Invoke in
// this class, such as "RamRodStop", are among them, so a renamed method has to be changed here and
// at its Invoke call; the compiler does not check the strings.
void GameMainUI::Describe(TypeInfo<GameMainUI>& t) {
    t.Field("RussianFont", &GameMainUI::RussianFont)
        .Field("GameUI", &GameMainUI::GameUI)
        .Field("ToolMenuUI", &GameMainUI::ToolMenuUI)
        .Field("TopMenuMnistriesUI", &GameMainUI::TopMenuMnistriesUI)
        .Field("MenuUI", &GameMainUI::MenuUI)
        .Field("MapUI", &GameMainUI::MapUI)
        .Field("Map", &GameMainUI::Map)
        .Field("MapBaseHintText", &GameMainUI::MapBaseHintText)
        .Field("ResourcesUI", &GameMainUI::ResourcesUI)
        .Field("SkillsUI", &GameMainUI::SkillsUI)
        .Field("OverseerUI", &GameMainUI::OverseerUI)
        .Field("OverseerMainUI", &GameMainUI::OverseerMainUI)
        .Field("OverseerCoercionUI", &GameMainUI::OverseerCoercionUI)
        .Field("HammerUI", &GameMainUI::HammerUI)
        .Field("SoldierUI", &GameMainUI::SoldierUI)
        .Field("BalloonUI", &GameMainUI::BalloonUI)
        .Field("MortarUI", &GameMainUI::MortarUI)
        .Field("RocketUI", &GameMainUI::RocketUI)
        .Field("GatlingGunUI", &GameMainUI::GatlingGunUI)
        .Field("CannonUI", &GameMainUI::CannonUI)
        .Field("MortarNearUI", &GameMainUI::MortarNearUI)
        .Field("MortarOperateUI", &GameMainUI::MortarOperateUI)
        .Field("RocketNearUI", &GameMainUI::RocketNearUI)
        .Field("RocketOperateUI", &GameMainUI::RocketOperateUI)
        .Field("GatlingGunNearUI", &GameMainUI::GatlingGunNearUI)
        .Field("GatlingGunOperateUI", &GameMainUI::GatlingGunOperateUI)
        .Field("CannonNearUI", &GameMainUI::CannonNearUI)
        .Field("CannonOperateUI", &GameMainUI::CannonOperateUI)
        .Field("PanzerfaustUI", &GameMainUI::PanzerfaustUI)
        .Field("PanzerschreckRPzB54UI", &GameMainUI::PanzerschreckRPzB54UI)
        .Field("SA7UI", &GameMainUI::SA7UI)
        .Field("L39LahtiUI", &GameMainUI::L39LahtiUI)
        .Field("L39LahtiCarryUI", &GameMainUI::L39LahtiCarryUI)
        .Field("L39LahtiOperateUI", &GameMainUI::L39LahtiOperateUI)
        .Field("MusketUI", &GameMainUI::MusketUI)
        .Field("RifleAimButton", &GameMainUI::RifleAimButton)
        .Field("MusketTextUI", &GameMainUI::MusketTextUI)
        .Field("SniperTextUI", &GameMainUI::SniperTextUI)
        .Field("RepeaterTextUI", &GameMainUI::RepeaterTextUI)
        .Field("OfficerUI", &GameMainUI::OfficerUI)
        .Field("FlareGunUI", &GameMainUI::FlareGunUI)
        .Field("HorseUI", &GameMainUI::HorseUI)
        .Field("HorseMountedUI", &GameMainUI::HorseMountedUI)
        .Field("FortUI", &GameMainUI::FortUI)
        .Field("FortManageUI", &GameMainUI::FortManageUI)
        .Field("CampUI", &GameMainUI::CampUI)
        .Field("ShootingRangeUI", &GameMainUI::ShootingRangeUI)
        .Field("ArtilleryRangeUI", &GameMainUI::ArtilleryRangeUI)
        .Field("OrdersUI", &GameMainUI::OrdersUI)
        .Field("ReportsUI", &GameMainUI::ReportsUI)
        .Field("OrdersOpenUI", &GameMainUI::OrdersOpenUI)
        .Field("ReportsOpenUI", &GameMainUI::ReportsOpenUI)
        .Field("StatsUI", &GameMainUI::StatsUI)
        .Field("FlagBearerUI", &GameMainUI::FlagBearerUI).Field("FlagBearerCSAflag", &GameMainUI::FlagBearerCSAflag)
        .Field("FlagBearerUnionflag", &GameMainUI::FlagBearerUnionflag)
        .Field("BinocularsUI", &GameMainUI::BinocularsUI)
        .Field("LandMineSupplyCrateUI", &GameMainUI::LandMineSupplyCrateUI)
        .Field("LandMineUI", &GameMainUI::LandMineUI)
        .Field("TransferToSectorCSA3UI", &GameMainUI::TransferToSectorCSA3UI)
        .Field("TransferToSectorCSA4UI", &GameMainUI::TransferToSectorCSA4UI)
        .Field("TransferToSectorCSA5UI", &GameMainUI::TransferToSectorCSA5UI)
        .Field("TransferToSectorUnion3UI", &GameMainUI::TransferToSectorUnion3UI)
        .Field("TransferToSectorUnion4UI", &GameMainUI::TransferToSectorUnion4UI)
        .Field("TransferToSectorUnion5UI", &GameMainUI::TransferToSectorUnion5UI)
        .Field("PlotButton", &GameMainUI::PlotButton)
        .Field("ArmyCheckPointButton", &GameMainUI::ArmyCheckPointButton)
        .Field("NoReservesText", &GameMainUI::NoReservesText)
        .Field("ScopeTexMalcolm", &GameMainUI::ScopeTexMalcolm)
        .Field("ScopeTexCrosshairMalcolm", &GameMainUI::ScopeTexCrosshairMalcolm)
        .Field("ArtillerySightTex", &GameMainUI::ArtillerySightTex)
        .Field("FormationUI", &GameMainUI::FormationUI)
        .Field("FormationCommandUI", &GameMainUI::FormationCommandUI)
        .Field("FormationButton", &GameMainUI::FormationButton)
        .Field("FormationCreateButton", &GameMainUI::FormationCreateButton)
        .Field("FormationLineButton", &GameMainUI::FormationLineButton)
        .Field("FormationColumnButton", &GameMainUI::FormationColumnButton)
        .Field("ToolButton", &GameMainUI::ToolButton)
        .Field("MoveCannonButton", &GameMainUI::MoveCannonButton)
        .Field("PlaceCannonButton", &GameMainUI::PlaceCannonButton)
        .Field("FireCannonButton", &GameMainUI::FireCannonButton)
        .Field("FireMortarButton", &GameMainUI::FireMortarButton)
        .Field("FireRocketButton", &GameMainUI::FireRocketButton)
        .Field("ChangeCannonShellTypeButton", &GameMainUI::ChangeCannonShellTypeButton)
        .Field("PanzerfaustButton", &GameMainUI::PanzerfaustButton)
        .Field("PanzerschreckRPzB54Button", &GameMainUI::PanzerschreckRPzB54Button)
        .Field("SA7Button", &GameMainUI::SA7Button)
        .Field("SA7FireButton", &GameMainUI::SA7FireButton)
        .Field("MapZoomInButton", &GameMainUI::MapZoomInButton)
        .Field("MapZoomOutButton", &GameMainUI::MapZoomOutButton)
        .Field("MapBackButton", &GameMainUI::MapBackButton)
        .Field("SetArmyTargetButton", &GameMainUI::SetArmyTargetButton)
        .Field("MountHorseButton", &GameMainUI::MountHorseButton)
        .Field("ReportButton", &GameMainUI::ReportButton)
        .Field("StatsButton", &GameMainUI::StatsButton)
        .Field("OfficerBarrageButton", &GameMainUI::OfficerBarrageButton)
        .Field("CrouchButton", &GameMainUI::CrouchButton)
        .Field("MolotovThrowButton", &GameMainUI::MolotovThrowButton)
        .Field("GrenadeStickFINButton", &GameMainUI::GrenadeStickFINButton)
        .Field("GrenadeATSatchelChargeFINButton", &GameMainUI::GrenadeATSatchelChargeFINButton)
        .Field("GrenadeATSatchelChargeBlocksFINButton", &GameMainUI::GrenadeATSatchelChargeBlocksFINButton)
        .Field("GrenadeThrowUnionButton", &GameMainUI::GrenadeThrowUnionButton)
        .Field("GrenadeRPG40UnionButton", &GameMainUI::GrenadeRPG40UnionButton)
        .Field("MusketRifleMenuButton", &GameMainUI::MusketRifleMenuButton)
        .Field("OfficerWeaponsButton", &GameMainUI::OfficerWeaponsButton)
        .Field("RepeaterButton", &GameMainUI::RepeaterButton)
        .Field("SniperButton", &GameMainUI::SniperButton)
        .Field("StayButton", &GameMainUI::StayButton)
        .Field("ChargeButton", &GameMainUI::ChargeButton)
        .Field("CommandFormationButton", &GameMainUI::CommandFormationButton)
        .Field("BayonetButton", &GameMainUI::BayonetButton)
        .Field("RevolverTextsCSA", &GameMainUI::RevolverTextsCSA)
        .Field("RevolverTextsUnion", &GameMainUI::RevolverTextsUnion)
        .Field("BuildButton", &GameMainUI::BuildButton)
        .Field("BuildTypeTButton", &GameMainUI::BuildTypeTButton)
        .Field("StrongholdCountCSA", &GameMainUI::StrongholdCountCSA)
        .Field("StrongholdCountUSA", &GameMainUI::StrongholdCountUSA)
        .Field("MapText", &GameMainUI::MapText)
        .Field("ConfederateShipsLeft", &GameMainUI::ConfederateShipsLeft)
        .Field("UnionShipsLeft", &GameMainUI::UnionShipsLeft)
        .Field("TargetsHit", &GameMainUI::TargetsHit)
        .Field("ArtilleryTargetsHit", &GameMainUI::ArtilleryTargetsHit)
        .Field("DailyResourceProductionText", &GameMainUI::DailyResourceProductionText)
        .Field("ResourcesText", &GameMainUI::ResourcesText)
        .Field("Dollars", &GameMainUI::Dollars)
        .Field("ArmyBranch", &GameMainUI::ArmyBranch)
        .Field("Rank", &GameMainUI::Rank)
        .Field("Xp", &GameMainUI::Xp)
        .Field("Health", &GameMainUI::Health)
        .Field("Temperature", &GameMainUI::Temperature)
        .Field("CannonName", &GameMainUI::CannonName)
        .Field("ProjectileType", &GameMainUI::ProjectileType)
        .Field("ProjectileFuseTime", &GameMainUI::ProjectileFuseTime)
        .Field("MusketFireButton", &GameMainUI::MusketFireButton)
        .Field("MusketReloadButton", &GameMainUI::MusketReloadButton)
        .Field("RevolverFireButton", &GameMainUI::RevolverFireButton)
        .Field("RevolverReloadButton", &GameMainUI::RevolverReloadButton)
        .Field("RedDmgSplatter", &GameMainUI::RedDmgSplatter)
        .Field("FrostDmgCrystals", &GameMainUI::FrostDmgCrystals)
        .Field("FrostDmgMaxCrystals", &GameMainUI::FrostDmgMaxCrystals)
        .Field("FadeToBlack", &GameMainUI::FadeToBlack)
        .Field("StatsText", &GameMainUI::StatsText)
        .Field("StatsSkills", &GameMainUI::StatsSkills)
        .Field("Panzerfaust", &GameMainUI::Panzerfaust)
        .Field("SA7Missile", &GameMainUI::SA7Missile)
        .Field("RefSimpleJoystickR", &GameMainUI::RefSimpleJoystickR)
        .Field("JoystickRFiring", &GameMainUI::JoystickRFiring);
    // ToolsButtonClick and ResourceButtonClick are listed here although their bodies stand with
    // the menus and the stocks panel. Look here before adding either to a group's own list.
    t.Method("HealthUpdate", &GameMainUI::HealthUpdate)
        .Method("SetRussianFont", &GameMainUI::SetRussianFont)
        .Method("JoystickRFire", &GameMainUI::JoystickRFire)
        .Method("DelayDisableUnitCount", &GameMainUI::DelayDisableUnitCount)
        .Method("DelayRedDmgStop", &GameMainUI::DelayRedDmgStop)
        .Method("RedDmgStop", &GameMainUI::RedDmgStop)
        .Method("HandgrenadeReady", &GameMainUI::HandgrenadeReady)
        .Method("UpdateArmyBranchText", &GameMainUI::UpdateArmyBranchText)
        .Method("CrouchButtonClick", &GameMainUI::CrouchButtonClick)
        .Method("ResetTools", &GameMainUI::ResetTools)
        .Method("ChangeWeaponButtonClick", &GameMainUI::ChangeWeaponButtonClick)
        .Method("GunButtonClick", &GameMainUI::GunButtonClick)
        .Method("RepeaterButtonClick", &GameMainUI::RepeaterButtonClick)
        .Method("Repeater2ButtonClick", &GameMainUI::Repeater2ButtonClick)
        .Method("SniperButtonClick", &GameMainUI::SniperButtonClick)
        .Method("HammerButtonClick", &GameMainUI::HammerButtonClick)
        .Method("LampButtonClick", &GameMainUI::LampButtonClick)
        .Method("SaberButtonClick", &GameMainUI::SaberButtonClick)
        .Method("FlareGunButtonClick", &GameMainUI::FlareGunButtonClick)
        .Method("BinocularsButtonClick", &GameMainUI::BinocularsButtonClick)
        .Method("WeldingToolButtonClick", &GameMainUI::WeldingToolButtonClick)
        .Method("PanzerfaustButtonClick", &GameMainUI::PanzerfaustButtonClick)
        .Method("PanzerschreckRPzB54ButtonClick", &GameMainUI::PanzerschreckRPzB54ButtonClick)
        .Method("AimRifleButtonClick", &GameMainUI::AimRifleButtonClick)
        .Method("FireMusketButtonDownClick", &GameMainUI::FireMusketButtonDownClick)
        .Method("FireMusketButtonUpClick", &GameMainUI::FireMusketButtonUpClick)
        .Method("MusketReloadButtonClick", &GameMainUI::MusketReloadButtonClick)
        .Method("MusketMeleeAttackButtonClick", &GameMainUI::MusketMeleeAttackButtonClick)
        .Method("MusketBayonetAttackButtonClick", &GameMainUI::MusketBayonetAttackButtonClick)
        .Method("ScopeActivate", &GameMainUI::ScopeActivate)
        .Method("ScopeDeactivate", &GameMainUI::ScopeDeactivate)
        .Method("DelayFieldOfViewToNormal", &GameMainUI::DelayFieldOfViewToNormal)
        .Method("RepeaterReload", &GameMainUI::RepeaterReload)
        .Method("DelayRamRodUse", &GameMainUI::DelayRamRodUse)
        .Method("RamRodStop", &GameMainUI::RamRodStop)
        .Method("MusketMeleeAttackReset", &GameMainUI::MusketMeleeAttackReset)
        .Method("MusketBayonetAttackReset", &GameMainUI::MusketBayonetAttackReset)
        .Method("BayonetSoundDelay", &GameMainUI::BayonetSoundDelay)
        .Method("ExitCannon", &GameMainUI::ExitCannon)
        .Method("DisountHorse", &GameMainUI::DisountHorse)
        .Method("MountHorse", &GameMainUI::MountHorse)
        .Method("ToolsButtonClick", &GameMainUI::ToolsButtonClick)
        .Method("ResourceButtonClick", &GameMainUI::ResourceButtonClick);
    // Each group of handlers registers its own methods through one of these calls; a new group
    // needs its call added here, or its buttons and timers are not registered.
    DescribeSquad(t);
    DescribeFormation(t);
    DescribeMenus(t);
    DescribeFront(t);
    DescribeGrenades(t);
    DescribeHandWeapons(t);
    DescribeGuns(t);
    DescribePlantation(t);
}

REGISTER_COMPONENT(GameMainUI);
