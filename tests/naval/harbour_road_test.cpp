// The nation's harbour as a new player reaches it: from the first scene by the menus' taps into the
// nation layer, then on foot, by the sticks alone, from the hospital east and then south to the sea
// wall, over it and down to the pier, where the first ship of his side offers boarding and he boards her by the
// button; off her deck onto the pier and away, he is ashore again. And the ships moored at either
// harbour lie where they lie, afloat, for two minutes while nobody sails them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "platform/UiSystem.h"
#include "platform/Camera.h"

#include "camp/ResManager.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "artillery/CannonControl.h"
#include "naval/IroncladMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

std::string SceneName(TestWorld& w) { return w->ActiveScene() ? w->ActiveScene()->Name : ""; }

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

Vector3 Where() { return PlayerMotor::Player->GetTransform().Position(); }

float Heading() { return Math::EulerAngles(PlayerMotor::Player->GetTransform().Rotation()).y; }

// A new Soviet infantry game from the first scene: the splash, the main menu, the branch, joining.
TestWorld NewGame() {
    TestWorld w = TestWorld::Load("Boot");
    w.Seconds(1);
    for (const char* button : {"NewGameButton", "InfantryButton", "ConfirmBranchButton", "JoinArmyButton"}) {
        ui::Click(w.Find(button));
        w.Seconds(0.3);
    }
    w.Seconds(1.5);
    return w;
}

// Turns him towards a point with the right stick and walks there with the left, a short push at a
// time, until he is within the distance given of it on the level.
bool WalkTo(TestWorld& w, Vector3 goal, float within) {
    const Vector2 left = ui::Center(w.Find("LeftStick")), right = ui::Center(w.Find("RightStick"));
    for (int step = 0; step < 1200; ++step) {
        Vector3 d = goal - Where();
        d.y = 0.f;
        if (glm::length(d) < within) return true;
        const float turn = std::remainder(glm::degrees(std::atan2(d.x, d.z)) - Heading(), 360.f);
        if (std::abs(turn) > 4.f) w.HoldStick(right, {std::copysign(std::abs(turn) > 20.f ? 40.f : 20.f, turn), 0.f}, 0.1, 2);
        else w.HoldStick(left, {0.f, 110.f}, 0.4);
    }
    return false;
}

// From the hospital east, past the officers' quarter behind it, then south between the refinery and
// the open desert, clear of the new quarter's plots (whose buildings are drawn at random), to the
// foot of the ramp; over the sea wall and down onto the pier, where the steamer Volkhov is offered;
// he boards her by the button.
void WalkToThePierAndBoard(TestWorld& w) {
    ASSERT_TRUE(WalkTo(w, {-35.f, 0.f, -60.f}, 1.5f)) << "stuck at " << Where().x << " " << Where().z;
    ASSERT_TRUE(WalkTo(w, {-30.f, 0.f, -209.f}, 1.5f)) << "stuck at " << Where().x << " " << Where().z;
    ASSERT_TRUE(WalkTo(w, {-30.f, 0.f, -269.f}, 1.f)) << "stuck at " << Where().x << " " << Where().z;
    EXPECT_NEAR(Where().y, 1.2f, 0.3f) << "on the pier";
    w.Seconds(1.2);
    ASSERT_TRUE(Shown(w, "NearShipUI")) << "she offers boarding";
    EXPECT_EQ(w.Find("ShipNearInfoName").GetComponent<Text>()->Value, "Volkhov");
    ui::Click(w.Find("BoardShipButton"));
    w.Frames(1);
}

// To the pier and aboard, along her deck to the helm, and the helm taken by the button.
void AboardToHerHelm(TestWorld& w, IroncladControl& volkhov) {
    ASSERT_NO_FATAL_FAILURE(WalkToThePierAndBoard(w));
    ASSERT_TRUE(WalkTo(w, volkhov.OperateShipPosition->GetTransform().Position(), 1.f)) << "along her deck to the helm";
    w.Seconds(1.2);
    ui::Click(w.Find("OperateShipButton"));
    w.Frames(1);
    ASSERT_TRUE(volkhov.PlayerSailing);
}

TEST(HarbourRoad, FromTheMenusOnFootToThePierBoardingByTheButtonAndAshoreAgain) {
    TestWorld w = NewGame();
    ASSERT_EQ(SceneName(w), "GameMainNew") << "a new game lands in the nation layer";
    IroncladControl& volkhov = *w.Find("Volkhov").GetComponent<IroncladControl>();
    ASSERT_NO_FATAL_FAILURE(WalkToThePierAndBoard(w));
    ASSERT_TRUE(volkhov.PlayerOnShip);
    EXPECT_TRUE(IroncladManager::Instance->PlayerOnShip);
    EXPECT_EQ(IroncladManager::Instance->PlayersIronclad.Get(), &volkhov.GetObject());
    EXPECT_TRUE(volkhov.BoatRigidbody->IsKinematic);
    EXPECT_LT(glm::length(Where() - volkhov.BoardShipPosition->GetTransform().Position()), 0.5f);
    w.Seconds(1);
    EXPECT_NEAR(Where().y, 1.2f, 0.3f) << "standing on her deck";

    // Across onto the pier (level with the deck) and back up the ramp: 26 m off he is ashore.
    ASSERT_TRUE(WalkTo(w, {-30.f, 0.f, -272.f}, 1.5f)) << "stuck at " << Where().x << " " << Where().z;
    ASSERT_TRUE(WalkTo(w, {-30.f, 0.f, -245.f}, 1.5f)) << "stuck at " << Where().x << " " << Where().z;
    w.Seconds(1.2);
    EXPECT_FALSE(volkhov.PlayerOnShip);
    EXPECT_FALSE(IroncladManager::Instance->PlayerOnShip);
    EXPECT_FALSE(IroncladManager::Instance->ActiveIronclad);
}

// From the first scene to the pier, aboard and at her helm, he works her batteries by the sailing
// panel: the fire button fires the bow battery, the port button looks along the port guns, the
// slider pitches the barrels and the mine button drops a mine of his side astern.
TEST(HarbourRoad, FromTheMenusToHerHelmAndHerBatteriesByTheSailingPanel) {
    TestWorld w = NewGame();
    IroncladControl& volkhov = *w.Find("Volkhov").GetComponent<IroncladControl>();
    ASSERT_NO_FATAL_FAILURE(AboardToHerHelm(w, volkhov));
    ASSERT_TRUE(Shown(w, "CannonFireButton"));

    ui::Click(w.Find("CannonFireButton"));
    w.Frames(1);
    ASSERT_FALSE(volkhov.CannonsFront.empty());
    EXPECT_TRUE(volkhov.CannonsFront[0]->Projectile) << "the bow gun fired";
    EXPECT_FALSE(volkhov.CannonsFrontReady);
    EXPECT_FALSE(Shown(w, "CannonFireButton"));

    ui::Click(w.Find("CannonsLeftButton"));
    w.Frames(1);
    EXPECT_EQ(volkhov.ActiveCannonSide, 1);
    EXPECT_TRUE(volkhov.CannonLeftCamera->GetObject().ActiveSelf());
    EXPECT_TRUE(Shown(w, "CannonFireButton")) << "the port battery is loaded";

    const ScreenRect track = w->GetSystem<UiSystem>()->RectOf(w.Find("CannonElevationSlider"));
    ui::Tap({track.Min.x, track.Center().y});
    const float pitch = volkhov.CannonsLeft[0]->BarrelObject->GetTransform().LocalEulerAngles().x;
    EXPECT_NEAR(std::remainder(pitch + 6.f, 360.f), 0.f, 0.1f) << "the slider's low end lowers the barrels 6 degrees";

    const int mines = volkhov.Mines;
    ASSERT_GT(mines, 0);
    ui::Click(w.Find("MineButton"));
    w.Frames(1);
    EXPECT_EQ(volkhov.Mines, mines - 1);
    ASSERT_TRUE(IroncladManager::Instance->MineUnion) << "a mine of his side";
    const Vector3 astern = volkhov.GetTransform().InverseTransformPoint(IroncladManager::Instance->MineUnion->GetTransform().Position());
    EXPECT_LT(astern.z, -12.f) << "astern of her";
}

// From the first scene to the pier and her helm: the pier's western berth is his side's dock, whose
// panel opens as he takes the helm; its repair menu and build menu open and close by their buttons,
// and the mortar barge he pays for is launched at the dock's marker.
TEST(HarbourRoad, FromTheMenusToHerHelmAtTheDockAndItsPanelsButtons) {
    TestWorld w = NewGame();
    IroncladControl& volkhov = *w.Find("Volkhov").GetComponent<IroncladControl>();
    ASSERT_NO_FATAL_FAILURE(AboardToHerHelm(w, volkhov));
    w.Seconds(0.2);
    ASSERT_TRUE(Shown(w, "DockMainUI")) << "her berth is his dock";
    ASSERT_TRUE(Shown(w, "DockMainMenuUI"));
    volkhov.HP = 40.f;
    for (const char* button : {"ResupplyAndRepairButton", "RepairShipButton", "RepairResupplyBackButton", "BuildShipsButton"}) {
        ui::Click(w.Find(button));
        w.Frames(1);
    }
    EXPECT_FLOAT_EQ(volkhov.HP, 100.f);
    EXPECT_FALSE(Shown(w, "RepairResupplyMenuUI"));
    ASSERT_TRUE(Shown(w, "BuildShipButtonsUnion"));
    EXPECT_FALSE(Shown(w, "BuildShipButtonsCSA"));
    const int barges = w.Count("MortarBargeRUS");
    ResManager::Instance->Iron = 60.f;
    ResManager::Instance->Wood = 80.f;
    for (const char* button : {"BuildBackButtonUnion", "BuildShipsButton", "BuildMortarBargeButtonUnion", "BuildBackButtonUnion"}) {
        ui::Click(w.Find(button));
        w.Frames(1);
    }
    EXPECT_FLOAT_EQ(ResManager::Instance->Iron, 0.f);
    EXPECT_EQ(w.Count("MortarBargeRUS"), barges + 1);
    EXPECT_TRUE(Shown(w, "DockMainButtons"));
    ui::Click(w.Find("AnkerDownButton"));
    w.Frames(1);
    EXPECT_FALSE(Shown(w, "DockMainUI")) << "anchoring shuts the dock panel";
}

// Moored still at the pier, she casts off under his helm: the pier neither holds nor shoves her.
TEST(HarbourRoad, FromThePierSheSailsOffUnderHisHelm) {
    TestWorld w = NewGame();
    IroncladControl& volkhov = *w.Find("Volkhov").GetComponent<IroncladControl>();
    ASSERT_NO_FATAL_FAILURE(WalkToThePierAndBoard(w));
    ASSERT_TRUE(volkhov.PlayerOnShip);

    ASSERT_TRUE(WalkTo(w, volkhov.OperateShipPosition->GetTransform().Position(), 1.f)) << "along her deck to the helm";
    w.Seconds(1.2);
    ASSERT_TRUE(Shown(w, "NearBridgeUI"));
    ui::Click(w.Find("OperateShipButton"));
    w.Frames(1);
    ASSERT_TRUE(volkhov.PlayerSailing);
    EXPECT_FALSE(volkhov.BoatRigidbody->IsKinematic);

    const Vector3 before = volkhov.GetTransform().Position();
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 110.f}, 4.0);
    const Vector3 after = volkhov.GetTransform().Position();
    EXPECT_GT(glm::dot(after - before, volkhov.GetTransform().Forward()), 1.f) << "full ahead moves her";
    EXPECT_NEAR(after.x, before.x, 0.3f) << "along the pier, neither held nor shoved off";
}

// The harbour scene (entered as --scene enters it; the menus do not lead there yet), where the sea
// floor lies 8 m below the quay's edge: walked off the quay into deep water he is back on the quay
// as soon as he is half a metre under the sea's level, again and again while he keeps walking, and
// never reaches the floor.
TEST(HarbourRoad, WalkedOffTheQuayIntoDeepWaterHeIsBackOnIt) {
    TestWorld w = TestWorld::Load("Harbour");
    w.Seconds(0.5);
    ASSERT_NEAR(Where().y, 0.f, 0.2f) << "on the quay, level with the sea";
    float lowest = Where().y, furthest = Where().z;
    for (int i = 0; i < 60; ++i) {
        w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 110.f}, 0.1);
        lowest = std::min(lowest, Where().y);
        furthest = std::max(furthest, Where().z);
    }
    EXPECT_GT(furthest, 10.2f) << "he walked off the quay's edge";
    EXPECT_LT(lowest, -0.3f) << "into the water";
    EXPECT_GT(lowest, -1.5f) << "never down to the sea floor";
    w.Seconds(2);
    EXPECT_NEAR(Where().y, 0.f, 0.2f) << "on the quay again";
    EXPECT_LT(Where().z, 10.f);
}

// The helm's torque is the stick times the authority of her speed times the steam, which her hull
// turns into 6 degrees a second at full authority and steam, reached with the lag of her angular
// drag. In the harbour scene (entered as --scene enters it) he boards the steamer off the quay, takes
// her helm and puts her hard to starboard at full ahead for 10 s (keys W and D, both full); her
// heading follows what the helm gave her frame by frame.
TEST(HarbourRoad, HardOverAtFullAheadSheTurnsAsTheHelmGives) {
    TestWorld w = TestWorld::Load("Harbour");
    w.Seconds(0.5);
    IroncladControl& volkhov = *w.Find("Volkhov").GetComponent<IroncladControl>();
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 110.f}, 2.0);
    w.Seconds(1.2);
    ASSERT_TRUE(Shown(w, "NearShipUI"));
    ui::Click(w.Find("BoardShipButton"));
    w.Frames(1);
    ASSERT_TRUE(volkhov.PlayerOnShip);
    ASSERT_TRUE(WalkTo(w, volkhov.OperateShipPosition->GetTransform().Position(), 1.f)) << "along her deck to the helm";
    w.Seconds(1.2);
    ui::Click(w.Find("OperateShipButton"));
    w.Frames(1);
    ASSERT_TRUE(volkhov.PlayerSailing);

    const IroncladMotor& motor = *volkhov.FromIroncladMotor;
    const float angularDrag = volkhov.BoatRigidbody->AngularDrag;
    const float startHeading = Math::EulerAngles(volkhov.GetTransform().Rotation()).y;
    w.PressKey("w");
    w.PressKey("d");
    float rate = 0.f, expected = 0.f;     // degrees a second and degrees
    for (double t = 0.; t < 10.; t += Time::DeltaTime()) {
        w.Frames(1);
        const float dt = Time::DeltaTime();
        const float given = 6.f * motor.Torque.y / (dt * 200000.f);
        rate += (given - rate) * (1.f - std::exp(-angularDrag * dt));
        expected += rate * dt;
    }
    w.ReleaseKey("d");
    w.ReleaseKey("w");
    const float turned = std::remainder(Math::EulerAngles(volkhov.GetTransform().Rotation()).y - startHeading, 360.f);
    EXPECT_GT(expected, 5.f) << "getting under way she gains the authority of her speed";
    EXPECT_NEAR(turned, expected, 0.1f * expected) << "to starboard";
}

// Nobody sails a ship that has no brain: each lies at her moorings, at the water line, heading
// kept, and her motor never takes over.
TEST(HarbourRoad, EveryShipLiesAtHerMooringsForTwoMinutesWhileNobodySailsHer) {
    struct Road {
        const char* Scene;
        bool ByTheMenus;                 // else entered as --scene enters it
        std::vector<const char*> Ships;
    };
    const Road roads[] = {
        {"GameMainNew", true, {"Volkhov", "Svir", "KrasnoyeZnamya", "Barge4", "Flatboat", "Vetehinen"}},
        {"Harbour", false, {"Volkhov", "Svir", "KrasnoyeZnamya", "Barge4", "FlatboatWest", "Vetehinen"}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Scene);
        TestWorld w = road.ByTheMenus ? NewGame() : TestWorld::Load(road.Scene);
        ASSERT_EQ(SceneName(w), road.Scene);
        w.Seconds(0.5);
        struct Moored {
            IroncladControl* Ship;
            Vector3 At;
            float Heading;
        };
        std::vector<Moored> moored;
        for (const char* name : road.Ships) {
            IroncladControl* ship = w.Find(name).GetComponent<IroncladControl>();
            moored.push_back({ship, ship->GetTransform().Position(), Math::EulerAngles(ship->GetTransform().Rotation()).y});
        }
        w.Seconds(120);
        for (const Moored& m : moored) {
            SCOPED_TRACE(m.Ship->GetObject().Name);
            const Vector3 now = m.Ship->GetTransform().Position();
            EXPECT_LT(glm::length(Vector2(now.x - m.At.x, now.z - m.At.z)), 0.1f) << "drifted to " << now.x << " " << now.z;
            EXPECT_NEAR(now.y, 0.f, 1e-3f) << "afloat at the water line";
            const float turned = std::remainder(Math::EulerAngles(m.Ship->GetTransform().Rotation()).y - m.Heading, 360.f);
            EXPECT_LT(std::abs(turned), 0.5f);
            EXPECT_FALSE(m.Ship->FromIroncladMotor->NavColSailing);
        }
    }
}

} // namespace
