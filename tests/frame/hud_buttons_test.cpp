// Every button of the battle screen's HUD and its wiring: a button with no handler, and a wired
// handler that changes nothing where it should act, are named. Buttons whose handlers are not
// written yet are expected in the list; the rest must be wired and must act.
//
// The handlers are run through the button's own wiring (press, release, click, as a tap runs
// them), not by a finger: many buttons sit on panels that only later roads show. Whether a
// handler acted is read from the state dump of the whole scene, against a twin run that left the
// button alone.
//
// Each setting is walked as its own case, so they run side by side. In each, the buttons a player
// can tap there must lie apart on the screen and a tap on one's centre must press that one.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/GameManager.h"
#include "frame/flag_bearer.h"
#include "frame/game_main.h"
#include "frame/labour_camp.h"
#include "frame/ranks.h"
#include "frame/right_stick.h"
#include "frame/squad_near.h"
#include "front/hill203_taken.h"
#include "platform/Button.h"
#include "platform/CapsuleCollider.h"
#include "platform/Camera.h"
#include "platform/Joystick.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Slider.h"
#include "platform/StateDump.h"
#include "platform/UiSystem.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/PlayerTools.h"
#include "rivals/RoadNavi.h"
#include "vehicles/TankControl.h"
#include "vehicles/TankMotor.h"

namespace {

// Buttons whose handlers are not written yet.
const std::set<std::string> NotWrittenYet = {
    // the building plots
    "PlotButton",
};

// Buttons whose whole effect is a gesture of the animator, which the state dump does not hold;
// tests/player/saber_test.cpp checks them.
const std::set<std::string> GesturesOnly = {"SaberParryButton", "CommandChargeButton"};

// Buttons whose effect in their setting is a chance, pressed until they act (at most 30 times):
// with nothing chosen, the build button only may teach engineering (15 % a press).
const std::set<std::string> ActsByChance = {"BuildButton"};

// Where a button's handler has something to act on.
enum class Setting { Battle, RifleInHand, SabreInHand, NearAGun, TowingAGun, AtAGun, NearAMortar, AtAMortar,
                     NearARocketBattery, AtARocketBattery, NearAMachineGun, MovingAMachineGun, AtAMachineGun, AtAHorse, Riding, AtASled, OnASled, AtABalloon, InABalloon, SquadNear,
                     SquadAtAGun, SquadAtAMortar, SquadAtARocketBattery, SquadAtAMachineGun, FormationNear, TwoFormationsNear,
                     FirstOfTwoFormationsChosen, AtAStronghold, HoldingAStronghold, ByAFlagBearer,
                     AtTheTank, Driving, DrivingOnARoad, DrivingByAVehicle, DrivingWithFollowers, DrivingLoaded,
                     DrivingRocketTruck, DrivingWithRiders, AtAMineCrate, LauncherInHand, CarryingRockets, TorchInHand, CarryingARifle, ManningARifle,
                     MissileLocked, AutomaticWeaponEmpty, InABunker, StatsOpen, GameMenuOpen,
                     // only where buttons of several panels show at once
                     ToolsOpenByHisFormation,
                     // the nation layer: its labour camp, and its map, whose target its regime keeps
                     InTheLabourCamp, OnTheMap, InTheMissileLauncher, DistantStrikePrepared, OnTheOverseersPage,
                     OnTheCoercionPage, ByTheCapitalsRoad, LabourerPicked, LabourersFollowing };

const std::map<std::string, Setting> Settings = {
    {"StatsBackButton", Setting::StatsOpen},
    {"MusketFireButton", Setting::RifleInHand},   {"MusketReloadButton", Setting::RifleInHand},
    {"RifleAimButton", Setting::RifleInHand},     {"MusketMeleeButton", Setting::RifleInHand},
    {"BayonetButton", Setting::RifleInHand},      {"CannonExitButton", Setting::AtAGun},
    {"SaberStrikeButton", Setting::SabreInHand},  {"SaberParryButton", Setting::SabreInHand},
    {"CommandChargeButton", Setting::SabreInHand}, {"OfficerBarrageButton", Setting::SabreInHand},
    {"MarkTargetButton", Setting::SabreInHand},
    {"OperateCannonButton", Setting::NearAGun},   {"MoveCannonButton", Setting::NearAGun},
    {"PlaceCannonButton", Setting::TowingAGun},   {"FireCannonButton", Setting::AtAGun},
    {"ChangeCannonShellTypeButton", Setting::AtAGun}, {"CannonSightButton", Setting::AtAGun},
    {"OperateMortarButton", Setting::NearAMortar}, {"FireMortarButton", Setting::AtAMortar},
    {"MortarExitButton", Setting::AtAMortar},     {"OperateRocketButton", Setting::NearARocketBattery},
    {"FireRocketButton", Setting::AtARocketBattery}, {"RocketExitButton", Setting::AtARocketBattery},
    {"UseGatlingGunButton", Setting::NearAMachineGun}, {"GatlingFireButton", Setting::AtAMachineGun},
    {"GatlingGunExitButton", Setting::AtAMachineGun},
    {"DismountHorseButton", Setting::Riding},     {"FollowButton", Setting::SquadNear},
    {"MountHorseButton", Setting::AtAHorse},      {"CommandFormationButton", Setting::SquadNear},
    {"EnterSledButton", Setting::AtASled},        {"ExitSledButton", Setting::OnASled},
    {"FlyBalloonButton", Setting::AtABalloon},    {"DownBalloonButton", Setting::InABalloon},
    {"JumpBalloonButton", Setting::InABalloon},
    {"FormationButton", Setting::SquadNear},      {"FormationCreateButton", Setting::SquadNear},
    {"CutTreesButton", Setting::SquadNear},       {"CannonCrewButton", Setting::SquadAtAGun},
    {"MortarCrewButton", Setting::SquadAtAMortar},
    {"RocketCrewButton", Setting::SquadAtARocketBattery}, {"GatlingGunCrewButton", Setting::SquadAtAMachineGun},
    {"MoveGatlingGunButton", Setting::NearAMachineGun}, {"PlaceGatlingGunButton", Setting::MovingAMachineGun},
    {"BreakFormationButton", Setting::FormationNear},
    {"Formation1Button", Setting::TwoFormationsNear}, {"Formation2Button", Setting::FirstOfTwoFormationsChosen},
    {"SetArmyTargetButton", Setting::AtAStronghold}, {"CavalryCallButton", Setting::ByAFlagBearer},
    {"RequestReinforcementsButton", Setting::HoldingAStronghold}, {"ManDefensesButton", Setting::HoldingAStronghold},
    {"FortStandGroundButton", Setting::HoldingAStronghold},
    {"EnterTankButton", Setting::AtTheTank},      {"FireTankCannonButton", Setting::Driving},
    {"FireMachineGunButton", Setting::Driving},   {"TankSightButton", Setting::Driving},
    {"TankAimButton", Setting::Driving},          {"ExitTankButton", Setting::Driving},
    {"SoldiersEnterVehicleButton", Setting::Driving}, {"SoldiersEnterInsideTankButton", Setting::Driving},
    {"DriveTakeWheelButton", Setting::DrivingOnARoad}, {"TankFollowButton", Setting::DrivingByAVehicle},
    {"TankStayButton", Setting::DrivingWithFollowers}, {"TankStandGroundButton", Setting::DrivingWithFollowers},
    {"TankChargeButton", Setting::DrivingWithFollowers}, {"TankFormLineButton", Setting::DrivingWithFollowers},
    {"SoldiersExitFromInsideTankButton", Setting::DrivingLoaded}, {"FireBM13RocketButton", Setting::DrivingRocketTruck},
    {"SoldiersExitVehicleButton", Setting::DrivingWithRiders},
    {"TakeLandMineButton", Setting::AtAMineCrate},  {"PanzerfaustFireButton", Setting::LauncherInHand},
    {"PanzerschreckFireButton", Setting::CarryingRockets}, {"WeldToolPutAwayButton", Setting::TorchInHand},
    {"L39LahtiFireButton", Setting::ManningARifle}, {"DropL39LahtiButton", Setting::CarryingARifle},
    {"SA7FireButton", Setting::MissileLocked},      {"ReloadSMGButton", Setting::AutomaticWeaponEmpty},
    {"ReloadMGButton", Setting::AutomaticWeaponEmpty}, {"ReloadPPSH41Button", Setting::AutomaticWeaponEmpty},
    {"ReloadMG42Button", Setting::AutomaticWeaponEmpty},
    {"BunkerLeaveButton", Setting::InABunker},
    {"TerrainQuality1Button", Setting::GameMenuOpen}, {"TerrainQuality2Button", Setting::GameMenuOpen},
    {"TerrainQuality3Button", Setting::GameMenuOpen}, {"TerrainQuality4Button", Setting::GameMenuOpen},
    {"MapSoldierCommandButton", Setting::OnTheMap}, {"DistantScudStrikeButton", Setting::OnTheMap},
    {"DistantScudFireButton", Setting::DistantStrikePrepared},
    {"ScudTargetButton", Setting::InTheMissileLauncher}, {"ScudFireButton", Setting::InTheMissileLauncher},
    {"ScudRaiseButton", Setting::InTheMissileLauncher}, {"ScudLowerButton", Setting::InTheMissileLauncher},
    {"ScudWarheadButton", Setting::InTheMissileLauncher},
    {"OverseerButton", Setting::InTheLabourCamp},  {"BuildFieldButton1", Setting::OnTheOverseersPage},
    {"BuildFieldButton2", Setting::OnTheOverseersPage}, {"BuildFieldButton3", Setting::OnTheOverseersPage},
    {"BuildFieldButton4", Setting::OnTheOverseersPage}, {"OverseerCoercionButton", Setting::OnTheOverseersPage},
    {"OverseerBackButton", Setting::OnTheOverseersPage}, {"OverseerCoercion1Button", Setting::OnTheCoercionPage},
    {"OverseerCoercion2Button", Setting::OnTheCoercionPage}, {"OverseerCoercion3Button", Setting::OnTheCoercionPage},
    {"ArmyCheckPointButton", Setting::ByTheCapitalsRoad},
    {"SlaveFollowButton", Setting::LabourerPicked}, {"StayWorkButton", Setting::LabourersFollowing},
};

// He walks up to the vehicle (stood beside it) and waits for its 2 s offer.
void StandAt(TestWorld& w, Object& vehicle) {
    const Transform& at = vehicle.GetTransform();
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at.Position() + 3.f * at.Right() + Vector3(0.f, -0.25f, 0.f),
                                                     Math::Euler({0.f, 0.f, 0.f}));
    w.Seconds(2.1);
}

void Operate(TestWorld& w, const char* piece, const char* button) {
    StandBehind(w, piece);
    ui::Click(w.Find(button));
}

void Drive(TestWorld& w, Object& vehicle) {
    StandAt(w, vehicle);
    ui::Click(w.Find("EnterTankButton"));
}

// Two men of his side come up while he stands behind a piece of the gun line.
void SquadAt(TestWorld& w, const char* piece) {
    StandBehind(w, piece);
    ManWalksUp(w, {-4.f, 0.f, -2.f});
    ManWalksUp(w, {-4.f, 0.f, 2.f});
}

void Prepare(TestWorld& w, Setting setting) {
    w.Seconds(1);                                       // the start-up's slow, weightless moment
    switch (setting) {
    case Setting::Battle: break;
    case Setting::StatsOpen: ui::Click(w.Find("StatsButton")); w.Frames(1); break;
    case Setting::GameMenuOpen: ui::Click(w.Find("MenuButton")); break;
    case Setting::RifleInHand:
        ui::Click(w.Find("ToolButton"));
        ui::Click(w.Find("MusketRifleMenuButton"));
        break;
    case Setting::SabreInHand:
        Promote(2);                                     // the sabre comes with rank 2
        ui::Click(w.Find("ToolButton"));
        ui::Click(w.Find("OfficerWeaponsButton"));
        break;
    case Setting::NearAGun: StandBehind(w, "FinnishFieldGun"); break;
    case Setting::TowingAGun: Operate(w, "FinnishFieldGun", "MoveCannonButton"); break;
    case Setting::AtAGun: Operate(w, "FinnishFieldGun", "OperateCannonButton"); break;
    case Setting::NearAMortar: StandBehind(w, "FinnishMortar"); break;
    case Setting::AtAMortar: Operate(w, "FinnishMortar", "OperateMortarButton"); break;
    case Setting::NearARocketBattery: StandBehind(w, "FinnishRocketBattery"); break;
    case Setting::AtARocketBattery: Operate(w, "FinnishRocketBattery", "OperateRocketButton"); break;
    case Setting::NearAMachineGun: StandBehind(w, "FinnishMachineGun"); break;
    case Setting::MovingAMachineGun: Operate(w, "FinnishMachineGun", "MoveGatlingGunButton"); break;
    case Setting::AtAMachineGun: Operate(w, "FinnishMachineGun", "UseGatlingGunButton"); break;
    case Setting::SquadNear: {
        // A man of his side walks up to him (his squad is a walk away).
        const Transform& at = PlayerMotor::Player->GetTransform();
        w.Spawn(GameManager::Instance->UnionFaction ? "SoldierN" : "SoldierS", at.Position() + 5.f * at.Forward());
        w.Frames(2);
        break;
    }
    case Setting::SquadAtAGun: SquadAt(w, "FinnishFieldGun"); break;
    case Setting::SquadAtAMortar: SquadAt(w, "FinnishMortar"); break;
    case Setting::SquadAtARocketBattery: SquadAt(w, "FinnishRocketBattery"); break;
    case Setting::SquadAtAMachineGun: SquadAt(w, "FinnishMachineGun"); break;
    case Setting::FormationNear: FirstFormationOfOne(w); break;
    case Setting::TwoFormationsNear:
    case Setting::FirstOfTwoFormationsChosen:
        FirstFormationOfOne(w);
        SecondFormationOfOne(w);
        if (setting == Setting::FirstOfTwoFormationsChosen) ui::Click(w.Find("Formation1Button"));
        break;
    case Setting::HoldingAStronghold:
        // Hill 203 is his side's: he walks in, its panel comes up and he opens the fort's orders.
        Hill203TakenBySovietMen(w);
        [[fallthrough]];
    case Setting::AtAStronghold:
        PlayerMotor::Instance->PlayerRigidbody->Teleport(w.Find("Hill203").GetTransform().Position() + Vector3(0.f, 0.05f, 0.f),
                                                         Math::Euler({0.f, 0.f, 0.f}));
        w.Frames(2);
        if (setting == Setting::HoldingAStronghold) ui::Click(w.Find("FortButton"));
        break;
    case Setting::ByAFlagBearer: {
        // 20 m south of the Soviet squad's bearer, he walks up into his aura.
        const Vector3 bearer = w.Find("SovietFlagBearer").GetTransform().Position();
        PlayerMotor::Instance->PlayerRigidbody->Teleport(bearer + Vector3(0.f, 0.05f, -20.f), Math::Euler({0.f, 0.f, 0.f}));
        w.Frames(2);
        WalkIntoTheBearersAura(w);
        break;
    }
    case Setting::AtTheTank: StandAt(w, w.Find("PassiveT26")); break;
    case Setting::Driving: Drive(w, w.Find("PassiveT26")); break;
    case Setting::DrivingOnARoad:
        // No road driver drives in GameMain yet (the road traffic is not written): his tank is given one.
        Drive(w, w.Find("PassiveT26"));
        if (auto* motor = w.Find("PassiveT26").GetComponent<TankMotor>()) {
            motor->RefRoadNavi = Ref<RoadNavi>(w.Find("PassiveT26").AddComponent<RoadNavi>());
            motor->UsingRoadNavi = true;
        }
        break;
    case Setting::DrivingByAVehicle:
    case Setting::DrivingWithFollowers: {
        Drive(w, w.Find("PassiveT26"));
        // A vehicle of his side comes up beside him into his command sensor.
        const Transform& at = w.Find("PassiveT26").GetTransform();
        w.Spawn(GameManager::Instance->UnionFaction ? "T26RUS" : "PanzerIII", at.Position() + 12.f * at.Right());
        w.Frames(3);
        if (setting == Setting::DrivingWithFollowers) ui::Click(w.Find("TankFollowButton"));
        break;
    }
    case Setting::DrivingLoaded:
        // Carriers come loaded from the nation's barracks, which do not place them here yet.
        w.Find("PassiveT26").GetComponent<TankControl>()->SoldiersSimulated = 1;
        Drive(w, w.Find("PassiveT26"));
        break;
    case Setting::DrivingWithRiders: {
        // A car of his side; a man of his side walks up while he sits in it and climbs aboard.
        const Transform& at = PlayerMotor::Player->GetTransform();
        Object& car = w.Spawn("PoliceCar", at.Position() + 8.f * at.Forward() + Vector3(0.f, 0.25f, 0.f));
        car.GetComponent<TankControl>()->Passive = true;
        w.Frames(1);
        Drive(w, car);
        w.Spawn(GameManager::Instance->UnionFaction ? "SoldierN" : "SoldierS", car.GetTransform().Position() + 6.f * car.GetTransform().Forward());
        w.Frames(3);
        ui::Click(w.Find("SoldiersEnterVehicleButton"));
        break;
    }
    case Setting::DrivingRocketTruck: {
        const Transform& at = PlayerMotor::Player->GetTransform();
        Object& truck = w.Spawn("BM13RocketArtillery", at.Position() + 8.f * at.Forward() + Vector3(0.f, 0.25f, 0.f));
        truck.GetComponent<TankControl>()->Passive = true;
        w.Frames(1);
        Drive(w, truck);
        break;
    }
    case Setting::InABunker: {
        // A bunker ahead of him with three men of its side inside; he stands in it after them.
        const Transform& at = PlayerMotor::Player->GetTransform();
        Object& bunker = w.Spawn("Bunker", at.Position() + 30.f * at.Forward(), at.EulerAngles());
        const Transform& inside = bunker.GetTransform();
        for (float side : {-1.5f, 0.f, 1.5f}) {
            w.Spawn("SoldierS", inside.Position() + side * inside.Right() + inside.Forward());
            w.Frames(2);
        }
        PlayerMotor::Instance->PlayerRigidbody->Teleport(inside.Position() + Vector3(0.f, 0.05f, 0.f), inside.Rotation());
        w.Frames(3);
        break;
    }
    case Setting::AtAMineCrate: {
        // A crate of mines just ahead of him.
        const Transform& at = PlayerMotor::Player->GetTransform();
        w.Spawn("LandMineSupplyCrate", at.Position() + 1.2f * at.Forward());
        w.Frames(3);
        break;
    }
    case Setting::LauncherInHand:
        ui::Click(w.Find("ToolButton"));
        ui::Click(w.Find("PanzerfaustButton"));
        break;
    case Setting::CarryingARifle:
    case Setting::ManningARifle: {
        // He steps up to the anti-tank rifle by the start place and takes it up, and to man it
        // sets it up.
        const Vector3 rifle = w.Find("StartPzB39").GetTransform().Position();
        PlayerMotor::Instance->PlayerRigidbody->Teleport(rifle + Vector3(1.f, 0.25f, 0.f), Math::Euler({0.f, 0.f, 0.f}));
        w.Seconds(1.1);
        ui::Click(w.Find("TakeL39LahtiButton"));
        if (setting == Setting::ManningARifle) ui::Click(w.Find("PlaceL39LahtiButton"));
        break;
    }
    case Setting::TorchInHand:
        // The hammer first, then the welding-tool button: the torch stays in hand.
        ui::Click(w.Find("ToolButton"));
        ui::Click(w.Find("HammerButton"));
        if (!w.Find("ToolMenuUI").ActiveInHierarchy()) ui::Click(w.Find("ToolButton"));
        ui::Click(w.Find("WeldingToolButton"));
        break;
    case Setting::CarryingRockets: {
        // He stands at a crate of rockets just ahead of him until it supplies him, and takes the
        // reloadable launcher its button brings.
        const Transform& at = PlayerMotor::Player->GetTransform();
        w.Spawn("PanzerschreckSupply", at.Position() + 1.5f * at.Forward());
        w.Seconds(1.1);
        ui::Click(w.Find("ToolButton"));
        ui::Click(w.Find("PanzerschreckRPzB54Button"));
        break;
    }
    case Setting::MissileLocked: {
        // He takes the missile launcher and an aircraft hangs where he points it: the seeker locks.
        ui::Click(w.Find("ToolButton"));
        ui::Click(w.Find("SA7Button"));
        w.Frames(1);
        const Transform& launcher = PlayerTools::Instance->SA7->GetTransform();
        Object& plane = w.Spawn("FokkerXXI", launcher.Position() + 300.f * launcher.Forward());
        plane.GetComponent<Rigidbody>()->IsKinematic = true;
        w.Seconds(0.5);
        break;
    }
    case Setting::AutomaticWeaponEmpty: {
        // The Soviet light machine gun starts empty: held fire on the right stick finds it so.
        Promote(4);
        ui::Click(w.Find("ToolButton"));
        ui::Click(w.Find("RepeaterButton"));
        RightStickFireDown(w);
        w.Seconds(0.3);
        RightStickFireUp(w);
        break;
    }
    case Setting::ToolsOpenByHisFormation:
        // His formation is near and a man of his side stands by him when he opens the tool menu.
        FirstFormationOfOne(w);
        ManWalksUp(w, {-4.f, 0.f, 2.f});
        ui::Click(w.Find("ToolButton"));
        break;
    case Setting::InTheLabourCamp: break;
    case Setting::OnTheMap:
    case Setting::DistantStrikePrepared:
        ui::Click(w.Find("ToolButton"));
        ui::Click(w.Find("MapButton"));
        if (setting == Setting::DistantStrikePrepared) ui::Click(w.Find("DistantScudStrikeButton"));
        break;
    case Setting::InTheMissileLauncher: {
        // He has stepped up to the launcher by the hospital and got in.
        const Vector3 at = w.Find("ScudLauncher").GetTransform().Position();
        PlayerMotor::Instance->PlayerRigidbody->Teleport(at + Vector3(0.f, -0.1f, 4.f), Math::Euler({0.f, 180.f, 0.f}));
        w.Seconds(2.1);
        ui::Click(w.Find("EnterTankButton"));
        break;
    }
    case Setting::OnTheOverseersPage: ui::Click(w.Find("OverseerButton")); break;
    case Setting::OnTheCoercionPage:
        ui::Click(w.Find("OverseerButton"));
        ui::Click(w.Find("OverseerCoercionButton"));
        break;
    case Setting::ByTheCapitalsRoad:
        // He stands by a straight stretch of the capital's road and waits for the registry's check.
        PlayerMotor::Instance->PlayerRigidbody->Teleport(w.Find("RoadNode02").GetTransform().Position() + Vector3(5.f, 0.05f, 0.f),
                                                         Math::Euler({0.f, 0.f, 0.f}));
        w.Seconds(2.1);
        break;
    case Setting::LabourerPicked:
    case Setting::LabourersFollowing:
        StandBeforeTheLabourers(w);
        TapOnLabourer(w, "LabourerIdris");
        ui::Click(w.Find("OverseerButton"));
        if (setting == Setting::LabourersFollowing) ui::Click(w.Find("SlaveFollowButton"));
        break;
    case Setting::AtAHorse:
    case Setting::Riding: {
        // A riderless horse stands within his reach; riding, he has mounted it by its panel.
        const Transform& at = PlayerMotor::Player->GetTransform();
        w.Spawn("HorseT1", at.Position() + 2.f * at.Forward());
        w.Frames(2);
        if (setting == Setting::Riding) ui::Click(w.Find("MountHorseButton"));
        break;
    }
    case Setting::AtASled:
    case Setting::OnASled: {
        // Behind the sled by the start, within its square; on it, he has boarded it by its panel.
        PlayerMotor::Instance->PlayerRigidbody->Teleport(w.Find("Sled1").GetTransform().Position() + Vector3(0.f, 0.5f, -2.f),
                                                         Math::Euler({0.f, 0.f, 0.f}));
        w.Seconds(2.1);
        if (setting == Setting::OnASled) ui::Click(w.Find("EnterSledButton"));
        break;
    }
    case Setting::AtABalloon:
    case Setting::InABalloon: {
        // Beside the balloon by the start; in it, he has boarded it and it has begun to rise.
        PlayerMotor::Instance->PlayerRigidbody->Teleport(w.Find("Balloon1").GetTransform().Position() + Vector3(2.f, 0.5f, 0.f),
                                                         Math::Euler({0.f, 0.f, 0.f}));
        w.Seconds(2.1);
        if (setting == Setting::InABalloon) {
            ui::Click(w.Find("FlyBalloonButton"));
            w.Seconds(3);
        }
        break;
    }
    }
}

TestWorld Battle() {
    return EnterGameMain([](GameManager& gm) { gm.ArmyBranchType = 1; });
}

// The labour camp, the map whose target the regime keeps, the missile launcher and the roads are the nation
// layer's: their buttons are walked there.
bool AtTheLabourCamp(Setting setting) {
    return setting == Setting::InTheLabourCamp || setting == Setting::OnTheMap ||
           setting == Setting::InTheMissileLauncher || setting == Setting::DistantStrikePrepared ||
           setting == Setting::OnTheOverseersPage || setting == Setting::OnTheCoercionPage ||
           setting == Setting::ByTheCapitalsRoad || setting == Setting::LabourerPicked || setting == Setting::LabourersFollowing;
}

TestWorld SceneOf(Setting setting) { return AtTheLabourCamp(setting) ? EnterLabourCamp() : Battle(); }

bool UnderHud(const Object& o) {
    for (const Object* at = &o; at; at = at->GetTransform().Parent())
        if (at->Name == "GameMainCanvas") return true;
    return false;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

bool Wired(const Button& b) { return b.OnPress || b.OnRelease || b.OnClick; }

struct HudButtonList {
    std::vector<std::string> Names;               // GameMain's first, then those only the labour camp adds
    std::set<std::string> CampOnly, Unwired;
};

HudButtonList HudButtons() {
    HudButtonList list;
    for (const bool camp : {false, true}) {
        TestWorld w = camp ? EnterLabourCamp() : Battle();
        for (const Object* o : w->Objects()) {
            const Button* b = o->GetComponent<Button>();
            if (!b || !UnderHud(*o) || std::find(list.Names.begin(), list.Names.end(), o->Name) != list.Names.end()) continue;
            list.Names.push_back(o->Name);
            if (camp) list.CampOnly.insert(o->Name);
            if (!Wired(*b)) list.Unwired.insert(o->Name);
        }
    }
    return list;
}

// Where a button is walked: its own setting, else the scene it comes with.
Setting SettingOf(const std::string& name, const HudButtonList& list) {
    const auto found = Settings.find(name);
    return found != Settings.end() ? found->second : list.CampOnly.count(name) ? Setting::InTheLabourCamp : Setting::Battle;
}

// The scene now and two seconds on, long enough for the handlers' delayed steps.
std::vector<nlohmann::ordered_json> Course(TestWorld& w) {
    std::vector<nlohmann::ordered_json> dumps;
    w.Frames(1);
    dumps.push_back(StateDump::Snapshot(w.GetWorld()));
    w.Seconds(2);
    dumps.push_back(StateDump::Snapshot(w.GetWorld()));
    return dumps;
}

struct Tappable {
    const Object* Element;
    ScreenRect Rect;
};

// The buttons a finger can press now, on every shown canvas.
std::vector<Tappable> TappableButtons(const UiSystem& ui) {
    std::vector<Tappable> out;
    ui.ForEachShown([&](const UiSystem::Shown& s) {
        const Button* b = s.Element->GetComponent<Button>();
        if (b && b->Enabled() && b->Interactable) out.push_back({s.Element, s.Layout.Rect});
    });
    return out;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    constexpr float Slack = 0.5f;                 // rounding: buttons that only touch are apart
    return a.Min.x + Slack < b.Max.x && b.Min.x + Slack < a.Max.x && a.Min.y + Slack < b.Max.y && b.Min.y + Slack < a.Max.y;
}

// What a tap at a point presses: the element hit or the nearest of its parents that acts on touches.
const Object* PressedAt(const UiSystem& ui, Vector2 at) {
    for (const Object* o = ui.ElementAt(at); o; o = o->GetTransform().Parent()) {
        const Button* b = o->GetComponent<Button>();
        const Slider* s = o->GetComponent<Slider>();
        const Joystick* j = o->GetComponent<Joystick>();
        if ((b && b->Enabled()) || (s && s->Enabled()) || (j && j->Enabled())) return o;
    }
    return nullptr;
}

// No two buttons a player can see lie over one another, and a tap on a button's centre presses
// that button. A button under a page that catches touches (the statistics, the overseer's pages)
// is out of sight and out of reach, as the page means it to be.
void ExpectButtonsApart(TestWorld& w, const std::string& where) {
    const UiSystem& ui = *w->GetSystem<UiSystem>();
    std::vector<Tappable> seen;
    for (const Tappable& b : TappableButtons(ui)) {
        const Object* pressed = PressedAt(ui, b.Rect.Center());
        if (!pressed) continue;
        EXPECT_EQ(pressed, b.Element) << "a tap on " << b.Element->Name << " " << where << " presses " << pressed->Name;
        seen.push_back(b);
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            EXPECT_FALSE(Overlap(seen[i].Rect, seen[j].Rect))
                << seen[i].Element->Name << " and " << seen[j].Element->Name << " overlap " << where;
}

// A setting with many buttons is walked in parts, each taking every Parts-th of its buttons.
struct SettingCase {
    Setting Of;
    const char* Name;
    int Part = 0, Parts = 1;
};

const SettingCase SettingCases[] = {
    {Setting::Battle, "Battle", 0, 4}, {Setting::Battle, "BattlePart2", 1, 4}, {Setting::Battle, "BattlePart3", 2, 4},
    {Setting::Battle, "BattlePart4", 3, 4}, {Setting::RifleInHand, "RifleInHand"}, {Setting::SabreInHand, "SabreInHand"},
    {Setting::NearAGun, "NearAGun"}, {Setting::TowingAGun, "TowingAGun"}, {Setting::AtAGun, "AtAGun"},
    {Setting::NearAMortar, "NearAMortar"}, {Setting::AtAMortar, "AtAMortar"},
    {Setting::NearARocketBattery, "NearARocketBattery"}, {Setting::AtARocketBattery, "AtARocketBattery"},
    {Setting::NearAMachineGun, "NearAMachineGun"}, {Setting::MovingAMachineGun, "MovingAMachineGun"},
    {Setting::AtAMachineGun, "AtAMachineGun"},
    {Setting::AtAHorse, "AtAHorse"}, {Setting::Riding, "Riding"}, {Setting::AtASled, "AtASled"},
    {Setting::OnASled, "OnASled"}, {Setting::AtABalloon, "AtABalloon"}, {Setting::InABalloon, "InABalloon"},
    {Setting::SquadNear, "SquadNear"},
    {Setting::SquadAtAGun, "SquadAtAGun"}, {Setting::SquadAtAMortar, "SquadAtAMortar"},
    {Setting::SquadAtARocketBattery, "SquadAtARocketBattery"},
    {Setting::SquadAtAMachineGun, "SquadAtAMachineGun"}, {Setting::FormationNear, "FormationNear"},
    {Setting::TwoFormationsNear, "TwoFormationsNear"}, {Setting::FirstOfTwoFormationsChosen, "FirstOfTwoFormationsChosen"},
    {Setting::AtAStronghold, "AtAStronghold"}, {Setting::HoldingAStronghold, "HoldingAStronghold"},
    {Setting::ByAFlagBearer, "ByAFlagBearer"}, {Setting::AtTheTank, "AtTheTank"}, {Setting::Driving, "Driving"},
    {Setting::DrivingOnARoad, "DrivingOnARoad"}, {Setting::DrivingByAVehicle, "DrivingByAVehicle"},
    {Setting::DrivingWithFollowers, "DrivingWithFollowers"}, {Setting::DrivingLoaded, "DrivingLoaded"},
    {Setting::DrivingRocketTruck, "DrivingRocketTruck"}, {Setting::DrivingWithRiders, "DrivingWithRiders"},
    {Setting::AtAMineCrate, "AtAMineCrate"}, {Setting::LauncherInHand, "LauncherInHand"}, {Setting::TorchInHand, "TorchInHand"},
    {Setting::CarryingARifle, "CarryingARifle"}, {Setting::ManningARifle, "ManningARifle"},
    {Setting::CarryingRockets, "CarryingRockets"},
    {Setting::MissileLocked, "MissileLocked"}, {Setting::AutomaticWeaponEmpty, "AutomaticWeaponEmpty"},
    {Setting::InABunker, "InABunker"}, {Setting::StatsOpen, "StatsOpen"}, {Setting::GameMenuOpen, "GameMenuOpen"},
    {Setting::ToolsOpenByHisFormation, "ToolsOpenByHisFormation"},
    {Setting::InTheLabourCamp, "InTheLabourCamp"}, {Setting::OnTheMap, "OnTheMap"},
    {Setting::InTheMissileLauncher, "InTheMissileLauncher"}, {Setting::DistantStrikePrepared, "DistantStrikePrepared"},
    {Setting::OnTheOverseersPage, "OnTheOverseersPage"},
    {Setting::OnTheCoercionPage, "OnTheCoercionPage"}, {Setting::ByTheCapitalsRoad, "ByTheCapitalsRoad"},
    {Setting::LabourerPicked, "LabourerPicked"},
    {Setting::LabourersFollowing, "LabourersFollowing"},
};

// A button without a handler is on the list and the list names only HUD buttons; whether a wired
// one acts is the walk of its setting's.
TEST(HudButtons, ThoseWithoutHandlersAreListedAndTheListNamesOnlyHudButtons) {
    const HudButtonList list = HudButtons();
    ASSERT_FALSE(list.Names.empty());
    std::vector<std::string> unlisted, strangers;
    std::set_difference(list.Unwired.begin(), list.Unwired.end(), NotWrittenYet.begin(), NotWrittenYet.end(),
                        std::back_inserter(unlisted));
    for (const std::string& name : NotWrittenYet)
        if (std::find(list.Names.begin(), list.Names.end(), name) == list.Names.end()) strangers.push_back(name);
    EXPECT_TRUE(unlisted.empty()) << "without a handler: " << Join(unlisted);
    EXPECT_TRUE(strangers.empty()) << "listed but no button of the HUD: " << Join(strangers);
    for (const auto& [name, setting] : Settings)
        EXPECT_NE(std::find(list.Names.begin(), list.Names.end(), name), list.Names.end()) << name << " has a setting but no button";
    std::map<Setting, std::set<int>> walked;        // the parts each setting is walked in
    for (const SettingCase& c : SettingCases) walked[c.Of].insert(c.Part);
    EXPECT_EQ(walked.size(), static_cast<std::size_t>(Setting::LabourersFollowing) + 1) << "a setting is not walked";
    for (const SettingCase& c : SettingCases)
        EXPECT_TRUE(walked[c.Of].size() == static_cast<std::size_t>(c.Parts) && *walked[c.Of].rbegin() == c.Parts - 1)
            << c.Name << ": a part of its setting is not walked";
}

void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.Name; }

class HudWalk : public ::testing::TestWithParam<SettingCase> {};

// In its setting, as a player brings the game there, no two buttons he can tap overlap, and each
// wired button acts, unless its handler is on the list of those not written yet.
TEST_P(HudWalk, ButtonsLieApartAndEachWiredButtonActs) {
    const Setting setting = GetParam().Of;
    const int part = GetParam().Part, parts = GetParam().Parts;
    const std::string where = std::string("in setting ") + GetParam().Name;
    std::vector<nlohmann::ordered_json> untouched;
    {
        TestWorld w = SceneOf(setting);
        Prepare(w, setting);
        if (part == 0) ExpectButtonsApart(w, where);
        untouched = Course(w);
        if (part == 0) ExpectButtonsApart(w, where + ", 2 s on");
    }
    if (setting == Setting::Battle && part == 0) {
        TestWorld w = SceneOf(setting);
        Prepare(w, setting);
        ASSERT_TRUE(Course(w) == untouched) << "two runs of the same taps differ";
    }

    std::vector<std::string> names;
    if (setting == Setting::Battle || setting == Setting::InTheLabourCamp) {
        const HudButtonList list = HudButtons();
        for (const std::string& name : list.Names)
            if (SettingOf(name, list) == setting) names.push_back(name);
    } else {
        for (const auto& [name, its] : Settings)
            if (its == setting) names.push_back(name);
    }

    std::vector<std::string> idle, acting;
    for (std::size_t i = part; i < names.size(); i += parts) {
        const std::string& name = names[i];
        SCOPED_TRACE(name);
        TestWorld w = SceneOf(setting);
        Prepare(w, setting);
        const Button* b = w.Find(name).GetComponent<Button>();
        if (!b || !Wired(*b)) continue;             // the list's test names these
        const int presses = ActsByChance.count(name) ? 30 : 1;
        for (int p = 0; p < presses; ++p)
            for (const MethodCall* call : {&b->OnPress, &b->OnRelease, &b->OnClick})
                if (*call) call->Call();
        const bool acted = Course(w) != untouched || GesturesOnly.count(name);
        if (!acted && !NotWrittenYet.count(name)) idle.push_back(name);
        if (acted && NotWrittenYet.count(name)) acting.push_back(name);
    }
    EXPECT_TRUE(idle.empty()) << "acting on nothing " << where << ": " << Join(idle);
    EXPECT_TRUE(acting.empty()) << "wired and acting now; take them off the list: " << Join(acting);
}

INSTANTIATE_TEST_SUITE_P(EverySetting, HudWalk, ::testing::ValuesIn(SettingCases),
                         [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.Name); });

} // namespace
