#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

class Button;
class FieldManager;
class Joystick;
class PlayerTools;
class Text;

// The on-foot HUD of a battle scene. The scene data hands over the battle screen's panels, buttons
// and texts here, and components of every subsystem show, hide and write them through Instance. It
// owns the player's status texts, the right stick's fire relay, the red damage overlay and the
// handlers of the HUD's buttons.
class GameMainUI : public Component {
public:
    // The last one created wins.
    static GameMainUI* Instance;

    FontRef RussianFont;

    // --- panels: shown or hidden as a whole ---------------------------------------------------
    ObjectRef GameUI;
    ObjectRef ToolMenuUI;
    ObjectRef TopMenuMnistriesUI;
    ObjectRef MenuUI;
    ObjectRef MapUI, Map, MapBaseHintText;
    ObjectRef ResourcesUI, SkillsUI;
    ObjectRef OverseerUI, OverseerMainUI, OverseerCoercionUI;
    ObjectRef HammerUI;
    ObjectRef SoldierUI;
    ObjectRef BalloonUI;
    ObjectRef MortarUI, RocketUI, GatlingGunUI, CannonUI;
    ObjectRef MortarNearUI, MortarOperateUI;
    ObjectRef RocketNearUI, RocketOperateUI;
    ObjectRef GatlingGunNearUI, GatlingGunOperateUI;
    ObjectRef CannonNearUI, CannonOperateUI;
    ObjectRef PanzerfaustUI, PanzerschreckRPzB54UI, SA7UI;
    ObjectRef L39LahtiUI, L39LahtiCarryUI, L39LahtiOperateUI;
    ObjectRef MusketUI;
    ObjectRef RifleAimButton;
    ObjectRef MusketTextUI, SniperTextUI, RepeaterTextUI;
    ObjectRef OfficerUI;
    ObjectRef FlareGunUI;
    ObjectRef HorseUI;
    ObjectRef HorseMountedUI;
    ObjectRef FortUI, FortManageUI;
    ObjectRef CampUI;
    ObjectRef ShootingRangeUI, ArtilleryRangeUI;
    ObjectRef OrdersUI, ReportsUI;
    ObjectRef OrdersOpenUI, ReportsOpenUI;
    ObjectRef StatsUI;
    ObjectRef FlagBearerUI, FlagBearerCSAflag, FlagBearerUnionflag;   // the aura's panel, side 1's and side 2's flags
    ObjectRef BinocularsUI;
    ObjectRef LandMineSupplyCrateUI, LandMineUI;
    ObjectRef TransferToSectorCSA3UI, TransferToSectorCSA4UI, TransferToSectorCSA5UI;
    ObjectRef TransferToSectorUnion3UI, TransferToSectorUnion4UI, TransferToSectorUnion5UI;
    ObjectRef PlotButton;
    ObjectRef ArmyCheckPointButton;
    ObjectRef NoReservesText;
    ObjectRef ScopeTexMalcolm, ScopeTexCrosshairMalcolm;
    ObjectRef ArtillerySightTex;
    ObjectRef FormationUI, FormationCommandUI, FormationButton, FormationCreateButton;
    ObjectRef FormationLineButton, FormationColumnButton;
    ObjectRef ToolButton;
    ObjectRef MoveCannonButton, PlaceCannonButton;
    ObjectRef FireCannonButton, FireMortarButton, FireRocketButton;
    ObjectRef ChangeCannonShellTypeButton;
    ObjectRef PanzerfaustButton, PanzerschreckRPzB54Button, SA7Button;
    ObjectRef SA7FireButton;                   // the missile's fire button, shown while the seeker holds a lock
    ObjectRef MapZoomInButton, MapZoomOutButton, MapBackButton;
    ObjectRef SetArmyTargetButton;
    ObjectRef MountHorseButton;
    ObjectRef ReportButton, StatsButton;
    ObjectRef OfficerBarrageButton;
    ObjectRef CrouchButton;
    ObjectRef MolotovThrowButton, GrenadeStickFINButton;
    ObjectRef GrenadeATSatchelChargeFINButton, GrenadeATSatchelChargeBlocksFINButton;
    ObjectRef GrenadeThrowUnionButton, GrenadeRPG40UnionButton;

    // --- buttons made interactable or not --------------------------------------------------------
    Ref<Button> MusketRifleMenuButton, OfficerWeaponsButton, RepeaterButton, SniperButton;
    Ref<Button> StayButton, ChargeButton, CommandFormationButton;

    ObjectRef BayonetButton;
    ObjectRef RevolverTextsCSA, RevolverTextsUnion;

    Ref<Button> BuildButton, BuildTypeTButton;

    // --- texts ----------------------------------------------------------------------------------
    Ref<Text> StrongholdCountCSA, StrongholdCountUSA;
    Ref<Text> MapText;
    Ref<Text> ConfederateShipsLeft, UnionShipsLeft;
    Ref<Text> TargetsHit, ArtilleryTargetsHit;
    Ref<Text> DailyResourceProductionText;
    Ref<Text> ResourcesText;
    Ref<Text> Dollars;
    Ref<Text> ArmyBranch, Rank, Xp, Health;
    Ref<Text> Temperature;
    Ref<Text> CannonName, ProjectileType, ProjectileFuseTime;

    Ref<Button> MusketFireButton, MusketReloadButton;
    Ref<Button> RevolverFireButton, RevolverReloadButton;

    // --- overlays -------------------------------------------------------------------------------
    ObjectRef RedDmgSplatter;
    ObjectRef FrostDmgCrystals, FrostDmgMaxCrystals;
    ObjectRef FadeToBlack;

    Ref<Text> StatsText, StatsSkills;

    // The last launched anti-tank rocket and missile, set at launch.
    ObjectRef Panzerfaust, SA7Missile;

    Ref<Joystick> RefSimpleJoystickR;
    bool JoystickRFiring = false;      // whether a hold of the right stick's fire is being relayed

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // Writes the player's health band into Health, in the game's language.
    void HealthUpdate();
    void SetRussianFont();
    void JoystickRFire();
    void DelayDisableUnitCount();
    void DelayRedDmgStop();
    void RedDmgStop();
    void HandgrenadeReady();               // the grenade buttons of the player's side and army branch
    // The throw buttons: the press charges, each release throws and starts the button's cooldown.
    void HandGrenadeButtonDown();
    void HandGrenadeButtonUp();
    void MolotovButtonUp();
    void ATGrenadeButtonUp();
    void ATGrenadeSpecialButtonUp();
    // Run by name after a throw's cooldown: each shows its button again.
    void GrenadeRGD33RUSReady();
    void StickGrenadeFINReady();
    void MolotovFINReady();
    void MolotovRUSReady();
    void RPG40RUSReady();
    void GrenadeATFINReady();
    void GrenadeATBlocksFINReady();
    void UpdateArmyBranchText();           // the army branch and the difficulty

    // --- button handlers --------------------------------------------------------------------------
    void CrouchButtonClick();
    void ResetTools();

    // Tool selection: a second press of a tool's button puts it away.
    void ChangeWeaponButtonClick();
    void GunButtonClick();                     // the rifle
    void RepeaterButtonClick();                // the automatic weapon
    void Repeater2ButtonClick();               // the side's machine gun or missile launcher
    void SniperButtonClick();
    void HammerButtonClick();
    void LampButtonClick();
    void SaberButtonClick();
    void FlareGunButtonClick();
    void BinocularsButtonClick();
    void WeldingToolButtonClick();
    void PanzerfaustButtonClick();
    void PanzerschreckRPzB54ButtonClick();

    // The long arm: steady aim, the fire button's press and release, reload, butt and bayonet.
    void AimRifleButtonClick();
    void FireMusketButtonDownClick();
    void FireMusketButtonUpClick();
    void MusketReloadButtonClick();
    void MusketMeleeAttackButtonClick();
    void MusketBayonetAttackButtonClick();

    // The revolver: the press raises it to the eye, the release fires; reload loads every chamber.
    void RevolverButtonDown();
    void RevolverButtonUp();
    void RevolverReloadButtonClick();

    // The launchers: the single-shot rocket, the reloadable launcher and the missile (which needs a
    // lock); land mines from the crate and planted.
    void PanzerfaustFireButtonClick();
    void PanzerschreckFireButtonClick();
    void SA7FireButtonClick();
    void TakeLandMineFromSupplyCrate();
    void PlaceLandMine();
    // Run by name after a launch.
    void PanzerfaustUnequipForced();
    void PanzerfaustCooldownOver();
    void SA7UnequipForced();

    // The sabre's strike (press and release), parry (held) and the officer's charge order.
    void SaberButtonDownClick();
    void SaberButtonUpClick();
    void SaberParryButtonDownClick();
    void SaberParryButtonUpClick();
    void CommandChargeButtonClick();

    // Run by name after a delay.
    void ScopeActivate();
    void ScopeDeactivate();
    void DelayFieldOfViewToNormal();
    void RepeaterReload();
    void DelayRamRodUse();
    void RamRodStop();
    void MusketMeleeAttackReset();
    void MusketBayonetAttackReset();
    void BayonetSoundDelay();

    void ExitCannon();
    // The gun buttons (GameMainUI.Guns.cpp): each acts only while the active piece is of its kind.
    void OperateCannon();
    void CannonSightUse();
    void MoveCannon();
    void MoveCannonStop();
    void FireCannonButtonDown();               // the fuse runs while the button is held
    void FireCannonButtonUp();
    void CannonChangeProjectile();
    void ManCannon();
    void OperateMortar();
    void ExitMortar();
    void FireMortar();
    void OperateRocket();
    void ExitRocket();
    void FireRocket();
    void ManRocket();
    void UseGatlingGun();
    void ExitGatlingGun();
    void GatlingFireButtonDown();
    void GatlingFireButtonUp();
    void MoveGatlingGun();
    void PlaceGatlingGun();                    // the moved machine gun is set down where it is
    void ManGatlingGun();
    void ExitActivePiece();                    // the leave step of the kind he mans
    // The officer's support: the barrage button is locked for 180 s after a request.
    void RequestMorterBarrage();
    void MorterBarrageButtonReady();           // run by name
    void MarkTarget();                         // the artillery mark where he looks
    void MountHorse();                         // the mounted sabre's blade reaches down
    void DisountHorse();

    // The officer's weapons come above rank 1, the automatic weapon above 3, the sniper rifle
    // above 5; a lower rank locks nothing again.
    void UnlockWeaponButtons(int rank);

    // Menus.
    void ToolsButtonClick();                   // opens and shuts the tool menu
    void ResourceButtonClick();                // opens and shuts the stocks panel
    void SkillsButtonClick();
    void MenuButtonClick();                    // the game menu, never over the statistics page
    void StatsButtonClick();
    void StatsBackButton();
    void StatsUpdate();
    void QuitToMenuButtonClick();              // saves a campaign, then "StartMenu" a second later
    void QuitGame();                           // run by name
    void RespawnPlayer();                      // a knock-out where he stands

    // The squad's orders (stay and charge lock the order buttons that follow unlocks), the cavalry
    // rally at the flag bearer near the player, and the formation panel.
    void SoldiersNearFollowButtonClick();
    void SoldiersStayButtonClick();
    void SoldiersChargeForward();
    void SoldiersCutTrees();
    void SoldiersRetreat() {}                  // there is no retreat order
    void SetArmyTarget();
    void CavalryCall();
    void BreakFormation();
    void FormationLine();
    void FormationColumn();
    void Formation1Click();
    void Formation2Click();
    void Formation();                          // forms up in the newest formation (GameMainUI.Formation.cpp)

    // The labour camp (GameMainUI.Plantation.cpp): the overseer's panel and its coercion page, a
    // field of each crop where he stands, and the orders to the picked labourer and the followers.
    void OverseerButtonClick();                // opens and shuts the overseer's panel
    void OverseerCoersionButtonClick();
    void OverseerProductionButtonClick() {}    // nothing to show yet
    void OverseerReportButtonClick() {}        // nothing to show yet
    void OverseerCoercion1ButtonClick();       // mild
    void OverseerCoercion2ButtonClick();       // medium
    void OverseerCoercion3ButtonClick();       // harsh
    void BuildFieldButton1Click();             // cotton
    void BuildFieldButton2Click();             // tobacco
    void BuildFieldButton3Click();             // sugar
    void BuildFieldButton4Click();             // yams
    void StayWorkButtonClick();
    void FollowButtonClick();

    // The map view, the headquarters' order sheet and report, and the fort panel (GameMainUI.Front.cpp).
    void MapButtonClick();                     // opens and shuts the map view
    void MapZoomIn();
    void MapZoomOut();
    void MapBaseHintOff();
    void OrderButtonClick();
    void ReportButtonClick();
    void FortButtonClick();
    // The fort's orders, given at the stronghold he entered last; nothing before he entered one.
    void RequestReinforcementsToStronghold();
    void ManDefenses();
    void FortStandGround();

    static void Describe(TypeInfo<GameMainUI>& t);

private:
    static void DescribeFront(TypeInfo<GameMainUI>& t);
    static void DescribeSquad(TypeInfo<GameMainUI>& t);
    static void DescribeFormation(TypeInfo<GameMainUI>& t);
    static void DescribeMenus(TypeInfo<GameMainUI>& t);
    static void DescribeGrenades(TypeInfo<GameMainUI>& t);
    void Cooldown(const ObjectRef& button, const char* ready, float seconds);
    static void DescribeHandWeapons(TypeInfo<GameMainUI>& t);
    static void DescribeGuns(TypeInfo<GameMainUI>& t);
    static void DescribePlantation(TypeInfo<GameMainUI>& t);
    void SetCoercion(int level);
    void PlantField(int fieldtype, std::vector<ObjectRef> FieldManager::*list);
    void PutRifleAway();
    void TakeOverPiece(const ObjectRef& operatePanel, const ObjectRef& nearPanel);
    void LeavePiece(const ObjectRef& operatePanel, const ObjectRef& nearPanel);
    static void DescribeLaunchers(TypeInfo<GameMainUI>& t);
    void ChooseFormation(int entry);           // entry 0 or 1 of the formations, when it exists
    // The two rocket launchers share one toggle: their panel, the carried model and the tool code.
    void ToggleLauncher(const ObjectRef& panel, ObjectRef PlayerTools::*model, int tool);
    void FootButtonsAway();
    std::vector<ObjectRef> footButtonsPutAway;   // shown as they went, back when they return
    bool footButtonsAway = false;
    bool toolMenuBeforeMap = true;             // the map's back button opens the tool menu only if it was open
};
