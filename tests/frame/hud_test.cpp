// The battle screen's HUD hub in GameMain: the health band and the status texts, the right stick's
// fire bookkeeping, the red damage overlay, the money text in the sandbox sector, the start-up's
// army-branch text and grenade buttons, and the tool, crouch, gun and horse buttons and the game
// menu's terrain detail tapped as a player taps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "frame/ranks.h"
#include "frame/squad_near.h"
#include "front/WarManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/PlayerTools.h"
#include "player/SkillManager.h"
#include "squad/FormationManager.h"
#include "squad/FormationStats.h"
#include "squad/SoldierManager.h"
#include "world/TerrainManager.h"

namespace {

// GameMain after the start-up's slow, weightless moment.
TestWorld SettledGameMain(const std::function<void(GameManager&)>& choose = {}) {
    TestWorld w = EnterGameMain(choose);
    w.Seconds(1);
    return w;
}

GameMainUI& Hud() { return *GameMainUI::Instance; }

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

TEST(Hud, HealthShowsItsBandInEnglishOrRussianAndOtherLanguagesKeepTheText) {
    struct Case {
        int Health;
        const char* English;
        const char* Russian;
    };
    const Case cases[] = {
        {76, "Healthy", "здоровый"},          {75, "Lightly Injured", "Слегка ранен"},
        {51, "Lightly Injured", "Слегка ранен"}, {50, "Wounded", "раненый"},
        {26, "Wounded", "раненый"},           {25, "Badly Wounded", "Тяжело ранен"},
        {11, "Badly Wounded", "Тяжело ранен"}, {10, "Critically Wounded", "Тяжело ранен"},
        {1, "Critically Wounded", "Тяжело ранен"}, {0, "Unconscious", "Без сознания"},
        {-5, "Unconscious", "Без сознания"},
    };
    TestWorld w = SettledGameMain();
    ASSERT_NE(GameMainUI::Instance, nullptr);
    ASSERT_NE(PlayerStats::Instance, nullptr);
    EXPECT_EQ(TextOf(w, "Health"), "Healthy") << "the band is shown when the scene starts";
    GameManager& gm = *GameManager::Instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Health);
        PlayerStats::Instance->Health = c.Health;
        for (int language : {1, 0}) {
            gm.Language = language;
            Hud().HealthUpdate();
            EXPECT_EQ(TextOf(w, "Health"), c.English) << "language " << language;
        }
        gm.Language = 2;
        Hud().HealthUpdate();
        EXPECT_EQ(TextOf(w, "Health"), c.Russian);
        for (int language : {3, 4, 5}) {
            gm.Language = language;
            Hud().Health->Value = "as before";
            Hud().HealthUpdate();
            EXPECT_EQ(TextOf(w, "Health"), "as before") << "language " << language;
        }
    }
    gm.Language = 1;
}

TEST(Hud, RankAndExperienceFollowTheSkillSheetEveryFrame) {
    TestWorld w = SettledGameMain();
    SkillManager& skills = *SkillManager::Instance;
    for (const auto& [xp, shown] : {std::pair{12.4f, "Xp: 12"}, std::pair{0.f, "Xp: 0"}, std::pair{12.5f, "Xp: 13"}}) {
        skills.Xp = xp;
        w.Frames(1);
        EXPECT_EQ(TextOf(w, "Xp"), shown);
    }
    skills.RankName = "Sergeant";
    w.Frames(1);
    EXPECT_EQ(TextOf(w, "Rank"), "Sergeant");
}

// The relay itself goes to the automatic weapon's panel, which comes later; here the HUD's own
// bookkeeping: one press and one release per hold of the right stick's fire, whatever is in hand,
// so that a hold that sent nothing still leaves the next one to start cleanly.
TEST(Hud, EachHoldOfTheRightSticksFireIsTrackedFromPressToRelease) {
    TestWorld w = SettledGameMain();
    const Vector2 stick = ui::Center(w.Find("RightStick"));
    PlayerTools& tools = *PlayerTools::Instance;
    PlayerMotor& motor = *PlayerMotor::Instance;
    struct Case {
        const char* Name;
        int ToolAtPress;
        bool ReloadingAtPress;
        int ToolDuringHold;
    };
    const Case cases[] = {
        {"the automatic weapon ready", 8, false, 8},
        {"the automatic weapon reloading", 8, true, 8},
        {"another tool, the automatic weapon taken during the hold", 4, false, 8},
        {"the automatic weapon ready again", 8, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        tools.ActiveTool = c.ToolAtPress;
        motor.ReloadingMusket = c.ReloadingAtPress;
        w.FingerDown(7, stick);                         // a first touch, then a quick second one: fire
        w.Frames(1);
        w.FingerUp(7, stick);
        w.Frames(1);
        EXPECT_FALSE(Hud().JoystickRFiring);
        w.FingerDown(7, stick);
        w.Frames(1);
        EXPECT_TRUE(Hud().JoystickRFiring);
        tools.ActiveTool = c.ToolDuringHold;
        motor.ReloadingMusket = false;
        w.Frames(3);
        EXPECT_TRUE(Hud().JoystickRFiring);
        w.FingerUp(7, stick);
        w.Frames(1);
        EXPECT_FALSE(Hud().JoystickRFiring);
        w.Seconds(0.5);                                 // the next hold is a new double tap
    }
}

TEST(Hud, TheRedOverlayGoesHalfASecondAfterTheFirstOfQuickHitsAndNoLaterCallIsCancelled) {
    TestWorld w = SettledGameMain();
    Object& red = w.Find("RedDmgSplatter");
    EXPECT_FALSE(red.ActiveSelf());
    auto hit = [&] {                                    // as the player sheet does on a wound
        red.SetActive(true);
        Hud().DelayRedDmgStop();
    };
    hit();
    w.Seconds(0.2);
    hit();
    w.Seconds(0.2);
    EXPECT_TRUE(red.ActiveSelf());
    w.Seconds(0.15);
    EXPECT_FALSE(red.ActiveSelf()) << "0.55 s after the first hit";
    red.SetActive(true);                                // shown again: the second hit's call still runs
    w.Seconds(0.2);
    EXPECT_FALSE(red.ActiveSelf()) << "0.75 s after the first hit";
}

TEST(Hud, TheMoneyTextGoesHalfASecondAfterTheStartInTheSandboxSectorOnly) {
    for (int sector : {10, 1, 11}) {
        SCOPED_TRACE(sector);
        TestWorld w = EnterGameMain();
        ASSERT_NE(WarManager::Instance, nullptr);
        // He walks into sector 1's zone at the first physics step; the sector is set after it.
        const double start = w->Now();
        while (WarManager::Instance->ActiveSector != 1 && w->Now() - start < 0.4) w.Frames(1);
        WarManager::Instance->ActiveSector = sector;
        w.Seconds(0.45 - (w->Now() - start));
        EXPECT_TRUE(w.Find("Dollars").ActiveSelf());
        w.Seconds(0.1);
        EXPECT_EQ(w.Find("Dollars").ActiveSelf(), sector != 10);
    }
}

TEST(Hud, TheStartShowsTheArmyBranchWithTheDifficultyAndTheSidesGrenades) {
    struct Case {
        bool Soviet;
        int Language, Branch, Mode;
        const char* ArmyBranch;
        std::vector<std::string> Grenades;              // the grenade buttons shown
    };
    const Case cases[] = {
        {false, 1, 2, 2, "Axis Engineer (Hard)",
         {"MolotovThrowButton", "GrenadeStickFINButton", "GrenadeATSatchelChargeFINButton", "GrenadeATSatchelChargeBlocksFINButton"}},
        {false, 2, 5, 1, "Финский снайпер", {"MolotovThrowButton", "GrenadeStickFINButton"}},
        {false, 3, 1, 3, " (Elite!)", {"MolotovThrowButton", "GrenadeStickFINButton", "GrenadeATSatchelChargeBlocksFINButton"}},
        {true, 1, 4, 0, "Time ", {"GrenadeThrowUnionButton"}},
        {true, 2, 1, 1, "Советская пехота", {"GrenadeThrowUnionButton", "GrenadeRPG40UnionButton", "MolotovThrowButton"}},
        {true, 1, 0, 1, "Time", {"GrenadeThrowUnionButton"}},
    };
    const char* grenades[] = {"MolotovThrowButton", "GrenadeStickFINButton", "GrenadeATSatchelChargeFINButton",
                              "GrenadeATSatchelChargeBlocksFINButton", "GrenadeThrowUnionButton", "GrenadeRPG40UnionButton"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Soviet ? "Soviet" : "Finnish") << ", language " << c.Language << ", branch "
                                        << c.Branch << ", difficulty " << c.Mode);
        TestWorld w = EnterGameMain([&](GameManager& gm) {
            gm.UnionFaction = c.Soviet;
            gm.Language = c.Language;
            gm.ArmyBranchType = c.Branch;
            gm.Mode = c.Mode;
        });
        w.Frames(1);
        EXPECT_EQ(TextOf(w, "ArmyBranch"), c.ArmyBranch);
        for (const char* button : grenades) {
            const bool shown = std::find(c.Grenades.begin(), c.Grenades.end(), button) != c.Grenades.end();
            EXPECT_EQ(w.Find(button).ActiveSelf(), shown) << button;
        }
        GameManager::Instance->Language = 1;
    }
}

// In a machine, and on the map, the foot soldier's crouch and grenade buttons go (the machine's own
// take their place; the map would lie under them); as he leaves, the ones he had come back, and no
// others.
TEST(Hud, TheFootSoldiersButtonsGoInAMachineAndOnTheMapAndThoseHeHadComeBackAfter) {
    struct Case {
        const char* Machine;                            // none: he stays where he is
        float Beside;                                   // metres to its right he stands
        std::vector<const char*> Enter;
        const char* Leave;
    };
    const Case cases[] = {{"PassiveT26", 3.f, {"EnterTankButton"}, "ExitTankButton"},
                          {"ParkedI16", -6.f, {"BoardAirplaneButton"}, "LeaveAirplaneButton"},
                          {nullptr, 0.f, {"ToolButton", "MapButton"}, "MapBackButton"}};
    const auto shown = [&](TestWorld& w) {
        std::vector<std::string> out;
        for (const char* b : {"CrouchButton", "MolotovThrowButton", "GrenadeStickFINButton", "GrenadeATSatchelChargeFINButton",
                              "GrenadeATSatchelChargeBlocksFINButton", "GrenadeThrowUnionButton", "GrenadeRPG40UnionButton"})
            if (w.Find(b).ActiveInHierarchy()) out.push_back(b);
        return out;
    };
    const std::vector<std::string> had = {"CrouchButton", "MolotovThrowButton", "GrenadeThrowUnionButton", "GrenadeRPG40UnionButton"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Leave);
        TestWorld w = SettledGameMain([](GameManager& gm) {
            gm.UnionFaction = true;
            gm.ArmyBranchType = 1;
        });
        ASSERT_EQ(shown(w), had);
        if (c.Machine) {
            const Transform& at = w.Find(c.Machine).GetTransform();
            PlayerMotor::Instance->PlayerRigidbody->Teleport(at.Position() + c.Beside * at.Right() + Vector3(0.f, 0.25f, 0.f),
                                                             Math::Euler({0.f, 0.f, 0.f}));
            w.Seconds(2.1);                             // the machine's offer
        }
        for (const char* tap : c.Enter) ui::Click(w.Find(tap));
        w.Frames(1);
        EXPECT_TRUE(shown(w).empty());
        ui::Click(w.Find(c.Leave));
        w.Frames(2);
        EXPECT_EQ(shown(w), had);
    }
}

struct Stance {
    bool Crouching;
    float Height, CenterY, HeadY, WalkFactor;
};

void ExpectStance(const Stance& s) {
    const PlayerMotor& motor = *PlayerMotor::Instance;
    const CapsuleCollider& capsule = *PlayerMotor::Player->GetComponent<CapsuleCollider>();
    EXPECT_EQ(motor.Crouching, s.Crouching);
    EXPECT_FLOAT_EQ(capsule.Height, s.Height);
    EXPECT_EQ(capsule.Center, Vector3(0.f, s.CenterY, 0.f));
    EXPECT_EQ(motor.Head->GetTransform().LocalPosition(), Vector3(0.f, s.HeadY, 0.f));
    EXPECT_FLOAT_EQ(motor.CrouchSpeedWalkFactor, s.WalkFactor);
}

TEST(Hud, TheCrouchButtonLowersTheHeadAndShrinksTheCapsuleAndASecondTapStandsHimUp) {
    TestWorld w = SettledGameMain();
    ASSERT_NE(PlayerMotor::Instance, nullptr);
    Object& crouch = w.Find("CrouchButton");
    ui::Click(crouch);
    ExpectStance({true, 1.2f, 0.6f, -0.6f, 0.75f});
    w.Seconds(1);
    ExpectStance({true, 1.2f, 0.6f, -0.6f, 0.75f});
    ui::Click(crouch);
    ExpectStance({false, 1.8f, 0.9f, 0.f, 1.f});
}

TEST(Hud, TheToolButtonOpensTheToolMenuOverTheTopBarAndASecondTapShutsIt) {
    TestWorld w = SettledGameMain();
    Object& menu = w.Find("ToolMenuUI");
    Object& topBar = w.Find("TopMenuMnistriesUI");
    Object& stats = w.Find("StatsButton");
    ASSERT_FALSE(menu.ActiveSelf()) << "the battle starts with the tool menu shut";
    ui::Click(w.Find("ToolButton"));
    EXPECT_TRUE(menu.ActiveSelf());
    EXPECT_FALSE(topBar.ActiveSelf());
    EXPECT_FALSE(stats.ActiveSelf());
    ui::Click(w.Find("ToolButton"));
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_TRUE(topBar.ActiveSelf());
    EXPECT_TRUE(stats.ActiveSelf());
}

// The game menu's terrain detail buttons give the ground of the field each its drawing set, the
// lightest first; each tap replaces what the one before set.
TEST(Hud, TheGameMenusTerrainButtonsGiveTheGroundTheirDrawingSet) {
    struct Case {
        const char* Button;
        float PixelError, DetailDistance, DetailDensity, BillboardStart, TreeDistance, BaseMapDistance;
    };
    const Case cases[] = {
        {"TerrainQuality4Button", 5, 80, 1, 100, 600, 1000},
        {"TerrainQuality1Button", 50, 20, 0.2f, 20, 150, 200},
        {"TerrainQuality3Button", 8, 60, 0.7f, 60, 400, 700},
        {"TerrainQuality2Button", 20, 40, 0.4f, 40, 250, 400},
    };
    TestWorld w = SettledGameMain();
    ASSERT_NE(TerrainManager::Instance, nullptr);
    ASSERT_EQ(TerrainManager::Instance->Terrains.size(), 1u);
    const Terrain& ground = *TerrainManager::Instance->Terrains[0];
    ui::Click(w.Find("MenuButton"));
    ASSERT_TRUE(w.Find("MenuUI").ActiveSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        ui::Click(w.Find(c.Button));
        EXPECT_FLOAT_EQ(ground.HeightmapPixelError, c.PixelError);
        EXPECT_FLOAT_EQ(ground.DetailObjectDistance, c.DetailDistance);
        EXPECT_FLOAT_EQ(ground.DetailObjectDensity, c.DetailDensity);
        EXPECT_FLOAT_EQ(ground.TreeBillboardDistance, c.BillboardStart);
        EXPECT_FLOAT_EQ(ground.TreeDistance, c.TreeDistance);
        EXPECT_FLOAT_EQ(ground.BasemapDistance, c.BaseMapDistance);
    }
    EXPECT_TRUE(w.Find("MenuUI").ActiveSelf()) << "the menu stays open for the next choice";
}

// The map opens from the tool menu and hides it; the guide, which calls the tool menu's handler
// directly, leaves the menu and the top bar as they are while the map is open.
TEST(Hud, TheToolMenuStaysShutWhileTheMapIsOpen) {
    TestWorld w = SettledGameMain();
    ui::Click(w.Find("ToolButton"));
    ui::Click(w.Find("MapButton"));
    ASSERT_TRUE(w.Find("MapUI").ActiveSelf());
    ASSERT_FALSE(w.Find("ToolMenuUI").ActiveSelf());
    const bool topBar = w.Find("TopMenuMnistriesUI").ActiveSelf();
    Hud().ToolsButtonClick();
    EXPECT_FALSE(w.Find("ToolMenuUI").ActiveSelf());
    EXPECT_EQ(w.Find("TopMenuMnistriesUI").ActiveSelf(), topBar);
}

// He mans the Finnish field gun from its near panel and raises its sight; leaving it swaps the
// panels back, closes the sight and frees him, unless the gun stands on a train, whose seat keeps
// him.
TEST(Hud, LeavingAGunSwapsThePanelsAndFreesThePlayerUnlessTheGunIsOnATrain) {
    for (bool onTrain : {false, true}) {
        SCOPED_TRACE(onTrain ? "a train's gun" : "a gun on the ground");
        TestWorld w = SettledGameMain();
        PlayerMotor& motor = *PlayerMotor::Instance;
        Object& player = *PlayerMotor::Player;
        StandBehind(w, "FinnishFieldGun");
        ui::Click(w.Find("OperateCannonButton"));
        ASSERT_TRUE(motor.UsingCannon);
        ASSERT_TRUE(w.Find("CannonOperateUI").ActiveInHierarchy());
        ui::Click(w.Find("CannonSightButton"));
        ASSERT_TRUE(w.Find("ArtillerySightTex").ActiveSelf());
        const Object* seat = player.GetTransform().Parent();
        ASSERT_NE(seat, nullptr) << "seated at the gun";
        motor.OnTrain = onTrain;                       // as riding a train leaves him

        ui::Click(w.Find("CannonExitButton"));
        EXPECT_FALSE(w.Find("CannonOperateUI").ActiveSelf());
        EXPECT_TRUE(w.Find("CannonNearUI").ActiveSelf());
        EXPECT_FALSE(w.Find("ArtillerySightTex").ActiveSelf());
        EXPECT_TRUE(w.Find("ToolButton").ActiveSelf());
        EXPECT_FALSE(motor.UsingCannon);
        EXPECT_FALSE(motor.PlayerRigidbody->IsKinematic);
        EXPECT_EQ(player.GetTransform().Parent(), onTrain ? seat : nullptr);
        EXPECT_TRUE(player.GetComponent<CapsuleCollider>()->Enabled());
        EXPECT_TRUE(motor.CloudCam->GetObject().ActiveSelf());
    }
}

// An engineer's horse waits a few steps ahead of him at the start: he mounts it from its panel, the sabre's blade
// reaching down from the saddle, and dismounts with the riding panel's button.
TEST(Hud, MountingAndDismountingSwapTheHorsePanelsAndResizeTheSabresBlade) {
    TestWorld w = SettledGameMain([](GameManager& gm) { gm.ArmyBranchType = 2; });
    w.PressKey("w");                                     // a step or two up to it
    for (int frame = 0; frame < 90 && !w.Find("HorseUI").ActiveSelf(); ++frame) w.Frames(1);
    w.ReleaseKey("w");
    w.Frames(1);
    ASSERT_TRUE(w.Find("HorseUI").ActiveSelf()) << "his horse stands a few steps ahead";
    const CapsuleCollider& blade = *w.Find("SaberDmgCol").GetComponent<CapsuleCollider>();

    ui::Click(w.Find("MountHorseButton"));
    EXPECT_TRUE(PlayerMotor::Instance->Mounted);
    EXPECT_TRUE(w.Find("HorseMountedUI").ActiveSelf());
    EXPECT_FALSE(w.Find("MountHorseButton").ActiveSelf());
    EXPECT_FLOAT_EQ(blade.Height, 1.5f);
    EXPECT_FLOAT_EQ(blade.Radius, 0.2f);

    ui::Click(w.Find("DismountHorseButton"));
    EXPECT_FALSE(PlayerMotor::Instance->Mounted);
    EXPECT_FALSE(w.Find("HorseMountedUI").ActiveSelf());
    EXPECT_TRUE(w.Find("MountHorseButton").ActiveSelf());
    EXPECT_FLOAT_EQ(blade.Height, 0.9f);
    EXPECT_FLOAT_EQ(blade.Radius, 0.1f);
}

// A man of his side walks up; an officer (rank 2) tells him to follow, and the soldier panel's
// formation order forms him up in a new formation of the player's, emptying the squad's lists.
TEST(Hud, TheFormationOrderFormsTheFollowersUpInANewFormation) {
    TestWorld w = SettledGameMain([](GameManager& gm) { gm.UnionFaction = true; });
    Promote(2);
    const Transform& at = PlayerMotor::Player->GetTransform();
    Object& man = w.Spawn("SoldierN", at.Position() + 5.f * at.Forward());
    w.Frames(2);
    ASSERT_TRUE(w.Find("SoldierUI").ActiveSelf()) << "he came within command range";
    ui::Click(w.Find("FollowButton"));
    ASSERT_TRUE(w.Find("CommandFormationButton").GetComponent<Button>()->Interactable);
    ui::Click(w.Find("CommandFormationButton"));
    const FormationManager& formations = *FormationManager::Instance;
    ASSERT_EQ(formations.Formations.size(), 1u);
    const FormationStats& members = *formations.Formations[0]->GetComponent<FormationStats>();
    ASSERT_EQ(members.Soldiers.size(), 1u);
    EXPECT_EQ(members.Soldiers[0].Get(), &man);
    EXPECT_TRUE(man.GetComponent<SoldierMotor>()->InFormation);
    EXPECT_TRUE(SoldierManager::Instance->SoldiersFollowing.empty());
    EXPECT_TRUE(SoldierManager::Instance->SoldiersNear.empty());
}

} // namespace
