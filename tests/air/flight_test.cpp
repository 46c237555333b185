// The player and a parked fighter of his side, by taps, sticks and keys: the offer within 8 m, the
// seat, the chase view and the terrain boxes on boarding, the throttle from the left stick, the
// cockpit's texts in English and Russian, a burst from "space", a landing against a crash, and the
// way out 5 m to the right on his feet with his own eyes, the boxes back at their ground size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "air/AirplaneUI.h"
#include "../frame/game_main.h"
#include "../frame/right_stick.h"
#include "airfield.h"
#include "frame/CameraManager.h"
#include "frame/GameManager.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerStats.h"
#include "world/TerrainColManager.h"

namespace {

// He stands 6 m beside the fighter and waits for its 2 s check to offer it.
Aircraft WalkUpToTheFighter(TestWorld& w) {
    Aircraft a = Plane(w.Find("ParkedFokker1"));
    const Transform& at = a.Body.GetTransform();
    // A negative Right offset puts him to the aircraft's left, 2 m inside the 8 m limit. The half
    // metre of height keeps him from starting inside the ground, and the 2.1 s below just outlasts
    // the check's 2 s period.
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at.Position() - 6.f * at.Right() + Vector3(0.f, 0.5f, 0.f), at.Rotation());
    w.Seconds(2.1);
    return a;
}

// The checks in here are EXPECT because ASSERT returns without a value, which a function returning
// an Aircraft can't do. A failed boarding is therefore recorded and the calling test runs on, so
// the first failure reported is the one to read.
Aircraft Board(TestWorld& w) {
    Aircraft a = WalkUpToTheFighter(w);
    EXPECT_TRUE(w.Find("AirplaneNearUI").ActiveSelf());
    ui::Click(w.Find("BoardAirplaneButton"));
    EXPECT_TRUE(PlayerMotor::Instance->Flying);
    return a;
}

// The capsule tells sitting from standing: the tests expect 0.8 in the seat and 1.8 on his feet.
float CapsuleHeight() { return PlayerMotor::Instance->GetComponent<CapsuleCollider>()->Height; }

// Only the x size is read. Callers compare it with the manager's in-flight and on-ground sizes, or
// with a value read earlier.
float BoxEdge(TestWorld& w) { return w.Find("TerrainColBox").GetComponent<BoxCollider>()->Size.x; }

// Returns a copy, so a text kept by a test does not change when the UI writes the next one.
std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

TEST(Flight, WithinEightMetresTheNearPanelOffersTheFighterAndBoardingSeatsHimInTheChaseView) {
    TestWorld w = Airfield();
    Aircraft a = WalkUpToTheFighter(w);
    ASSERT_TRUE(w.Find("AirplaneNearUI").ActiveSelf());
    // The near check has already made this the active aircraft, before any tap. The addresses are
    // compared, so another aircraft of the same type would fail.
    EXPECT_EQ(AirplaneManager::Instance->ActiveAirplane.Get(), &a.Body);

    ui::Click(w.Find("BoardAirplaneButton"));
    PlayerMotor& player = *PlayerMotor::Instance;
    ASSERT_TRUE(player.Flying);
    EXPECT_EQ(player.GetTransform().Parent(), &a.Body);
    // Being a child of the aircraft only makes him move with it; this checks that he was also put
    // at the pilot's position, within 5 cm.
    EXPECT_NEAR(glm::distance(player.GetTransform().Position(), a.Control.PilotPosition->GetTransform().Position()), 0.f, 0.05f);
    EXPECT_FLOAT_EQ(CapsuleHeight(), 0.8f);
    EXPECT_TRUE(player.PlayerRigidbody->IsKinematic);
    EXPECT_TRUE(a.Control.PlayerInPlane);
    EXPECT_TRUE(a.Control.EngineOn);
    EXPECT_FALSE(a.Control.PilotAI) << "the AI pilot gave up the controls";
    EXPECT_EQ(a.Control.Crew, 0);
    EXPECT_FALSE(w.Find("AirplaneNearUI").ActiveSelf());
    EXPECT_TRUE(w.Find("AirplaneOperateUI").ActiveSelf());
    EXPECT_EQ(TextOf(w, "AirplaneNameText"), "BF-109");
    EXPECT_EQ(TextOf(w, "AirplaneTypeText"), "Light Attack");

    Camera* chase = a.Control.CameraRear->GetComponent<Camera>();
    EXPECT_TRUE(a.Control.CameraRear->ActiveSelf());
    // The chase camera has to be both switched on and registered as the active one, with the main
    // camera disabled, or two views would be live at once.
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), chase);
    EXPECT_FALSE(CameraManager::Instance->CameraMain->Enabled());
    EXPECT_FLOAT_EQ(BoxEdge(w), TerrainColManager::Instance->InFlightSize);

    // The AI pilot never takes the aircraft back: its start call finds the player at the controls.
    w.Seconds(20);
    EXPECT_FALSE(a.Control.PilotAI);
    EXPECT_EQ(a.AI.Opmode, 0);
}

TEST(Flight, TheLeftStickOpensTheThrottleAtThreeEighthsASecondAndNearTheMiddleLeavesIt) {
    TestWorld w = Airfield();
    Aircraft a = Board(w);
    a.Motor.PlaneRigidbody->IsKinematic = true;         // chocked: only the throttle is read here
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    // 200 is beyond the stick's rim, so this is full deflection: 2 s at 0.375 a second gives 0.75.
    // Staying short of the limit of 1 matters, since a clipped value would hide a wrong rate.
    w.HoldStick(stick, {0.f, 200.f}, 2.0);
    EXPECT_NEAR(a.Motor.EngineThrottle, 0.75f, 0.03f);
    const float held = a.Motor.EngineThrottle;
    w.Frames(1);                                         // the finger is lifted before it comes down again
    // 25 of the stick's 130 radius is about 0.19, inside the dead zone of a quarter. The throttle
    // must not move at all, hence the exact comparison with the held value.
    w.HoldStick(stick, {0.f, 25.f}, 1.0);               // a fifth of the way forward
    EXPECT_FLOAT_EQ(a.Motor.EngineThrottle, held);
    w.Frames(1);
    // One second back takes off 0.375, from about 0.75 to about 0.375. The result is still above
    // zero, so neither the idle position nor reverse thrust plays a part.
    w.HoldStick(stick, {0.f, -150.f}, 1.0);             // full back, still on the screen
    EXPECT_NEAR(a.Motor.EngineThrottle, held - 0.375f, 0.03f);
}

TEST(Flight, HeTakesOffAndTheCockpitShowsSpeedAndHeightInHisLanguage) {
    TestWorld w = Airfield();
    Aircraft a = Board(w);
    const Vector2 left = ui::Center(w.Find("LeftStick"));
    const Vector2 right = ui::Center(w.Find("RightStick"));
    // 3 s at 0.375 a second would be 1.125; the throttle stops at 1, which the cockpit shows below
    // as 100.
    w.HoldStick(left, {0.f, 200.f}, 3.0);               // throttle past full
    w.Seconds(6);                                        // the take-off run
    w.HoldStick(right, {0.f, -60.f}, 1.0, 2);            // a little back on the stick: nose up
    w.Seconds(6);
    EXPECT_GT(a.Body.GetTransform().Position().y, 20.f) << "he is in the air";
    EXPECT_FALSE(a.Control.Destroyed);

    const std::string speed = TextOf(w, "AirplaneAirspeedText");
    // rfind with position 0 matches only at the very start, so this is a prefix test. It is an
    // ASSERT because the next line cuts off the prefix's 7 characters and parses the rest as a
    // number, which would throw on a text of another form.
    ASSERT_EQ(speed.rfind("Speed: ", 0), 0u) << speed;
    // The text shows AirSpeed times 7.2. The margin of 30 in shown units is about 4 in AirSpeed.
    EXPECT_NEAR(std::stof(speed.substr(7)), a.Motor.AirSpeed * 7.2f, 30.f);
    EXPECT_EQ(TextOf(w, "AirplaneThrottleText"), "Throttle: 100");
    EXPECT_EQ(TextOf(w, "AirplaneHPText"), "HP: 100");

    GameManager::Instance->Language = 2;
    // The speed is set by hand and UpdateUI called directly, with no frame between in which the
    // flight model could overwrite it. 50 times 7.2 gives the 360 expected.
    a.Motor.AirSpeed = 50.f;
    AirplaneUI::Instance->UpdateUI();
    EXPECT_EQ(TextOf(w, "AirplaneAirspeedText"), "Скорость: 360");
    EXPECT_EQ(TextOf(w, "AirplaneThrottleText"), "Мотор: 100");

    // In Spanish the four flight texts keep what they showed last.
    GameManager::Instance->Language = 3;
    // A rewritten text would now read 72, so the old 360 shows that the update left it alone.
    a.Motor.AirSpeed = 10.f;
    AirplaneUI::Instance->UpdateUI();
    EXPECT_EQ(TextOf(w, "AirplaneAirspeedText"), "Скорость: 360");
}

TEST(Flight, SpaceFiresSevenShotsOverThreeQuartersOfASecond) {
    TestWorld w = Airfield();
    Aircraft a = Board(w);
    // Shots are counted by their prefab's name, and the count before the tap is subtracted so that
    // objects already there don't matter.
    const std::string shot = a.Control.MachineGunProjectilePrefab.Name;
    const int before = w.Count(shot);
    w.TapKey("space");
    EXPECT_EQ(w.Count(shot) - before, 1);
    // Seven shots spread evenly over 0.75 s are 0.125 s apart, the first at the tap itself. The
    // sixth falls at 0.625 s and the seventh at 0.75 s, so the counts at 0.7 s and 0.8 s lie on
    // either side of the last one.
    w.Seconds(0.7);
    EXPECT_EQ(w.Count(shot) - before, 6);
    w.Seconds(0.1);
    EXPECT_EQ(w.Count(shot) - before, 7);
}

TEST(Flight, AnUprightTouchdownAt30IsALandingAndUpsideDownACrashThatHurtsHim) {
    for (bool upsideDown : {false, true}) {
        SCOPED_TRACE(upsideDown ? "upside down" : "upright");
        // Each pass loads its own world, so the wreck and the lost health of one can't reach the
        // other. The roll of 180 degrees is the only difference between them.
        TestWorld w = Airfield();
        Aircraft a = Board(w);
        const int health = PlayerStats::Instance->Health;
        a.Motor.PlaneRigidbody->Teleport({0.f, 4.f, -100.f}, Math::Euler({0.f, 0.f, upsideDown ? 180.f : 0.f}));
        a.Motor.PlaneRigidbody->SetVelocity({0.f, -3.f, 30.f});
        // Even at an unchanging 3 m/s the 4 m down take about 1.3 s, so 2 s leave time for the
        // contact and what follows from it.
        w.Seconds(2);
        EXPECT_EQ(a.Control.Destroyed, upsideDown);
        // A crash also puts him out of the aircraft, so Flying must be the opposite of Destroyed
        // here.
        EXPECT_EQ(PlayerMotor::Instance->Flying, !upsideDown);
        if (upsideDown) {
            const int lost = health - PlayerStats::Instance->Health;
            EXPECT_GE(lost, 25);
            EXPECT_LE(lost, 124);
        } else {
            EXPECT_EQ(PlayerStats::Instance->Health, health);
        }
    }
}

TEST(Flight, LeavingFromTheChaseViewPutsHimFiveMetresRightOnHisFeetWithHisOwnEyes) {
    TestWorld w = Airfield();
    Aircraft a = Board(w);
    ASSERT_TRUE(a.Control.CameraRear->ActiveSelf());
    // This is a reference to the live transform, so the expected place below is worked out from
    // where the aircraft stands after the tap.
    const Transform& at = a.Body.GetTransform();
    ui::Click(w.Find("LeaveAirplaneButton"));
    PlayerMotor& player = *PlayerMotor::Instance;
    EXPECT_FALSE(player.Flying);
    // With the aircraft still as his parent he would be carried along by it after leaving.
    EXPECT_EQ(player.GetTransform().Parent(), nullptr);
    const Vector3 expected = at.Position() + 5.f * at.Right();
    EXPECT_LT(glm::distance(player.GetTransform().Position(), expected), 0.3f);
    // The difference of two yaws can come out near 360 when the headings nearly agree: 359.8 less
    // 0.1 is 359.7. SignedAngle brings that to -0.3, which the tolerance accepts.
    EXPECT_NEAR(Math::SignedAngle(player.GetTransform().EulerAngles().y - at.EulerAngles().y), 0.f, 0.5f);
    EXPECT_FLOAT_EQ(CapsuleHeight(), 1.8f);
    EXPECT_FALSE(player.PlayerRigidbody->IsKinematic);
    EXPECT_FALSE(a.Control.EngineOn);
    EXPECT_TRUE(a.Control.PlayerLeftPlane);
    EXPECT_TRUE(w.Find("AirplaneNearUI").ActiveSelf());
    EXPECT_FALSE(w.Find("AirplaneOperateUI").ActiveSelf());
    // Not the chase camera beside his own eyes: his eyes alone.
    EXPECT_FALSE(a.Control.CameraRear->ActiveSelf());
    EXPECT_TRUE(CameraManager::Instance->CameraMain->Enabled());
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), CameraManager::Instance->CameraMain.Get());
    EXPECT_TRUE(player.CloudCam->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(player.CloudCam->FieldOfView, 60.f);
    EXPECT_FLOAT_EQ(BoxEdge(w), TerrainColManager::Instance->OnGroundSizeQ1);
    EXPECT_EQ(AirplaneManager::Instance->ActiveAirplane.Get(), &a.Body) << "the active aircraft stays";

    // Boarding again gives the chase view again.
    w.Seconds(2.1);
    ui::Click(w.Find("BoardAirplaneButton"));
    EXPECT_TRUE(a.Control.CameraRear->ActiveSelf());
}

// The two views exclude each other: CloudCam goes with his own eyes at a field of view of 60 and
// is off in the chase view, where CameraRear is on.
TEST(Flight, TheViewButtonSwitchesBetweenTheChaseViewAndHisOwnEyes) {
    TestWorld w = Airfield();
    Aircraft a = Board(w);
    ui::Click(w.Find("AirplaneViewButton"));
    EXPECT_FALSE(a.Control.CameraRear->ActiveSelf());
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), CameraManager::Instance->CameraMain.Get());
    EXPECT_FLOAT_EQ(PlayerMotor::Instance->CloudCam->FieldOfView, 60.f);
    ui::Click(w.Find("AirplaneViewButton"));
    EXPECT_TRUE(a.Control.CameraRear->ActiveSelf());
    EXPECT_FALSE(PlayerMotor::Instance->CloudCam->GetObject().ActiveSelf());
}

TEST(Flight, TheSeekerSwitchTradesTheRocketButtonForTheMissileButtonAndBack) {
    TestWorld w = Airfield();
    Aircraft a = Board(w);
    ui::Click(w.Find("AirplaneSeekerButton"));
    EXPECT_TRUE(a.Control.IRSeekerOn);
    EXPECT_TRUE(w.Find("AirplaneMissileButton").ActiveSelf());
    EXPECT_FALSE(w.Find("AirplaneRocketButton").ActiveSelf());
    // The lock is reported to the UI directly, so no target has to be brought before the seeker.
    // Switching the seeker off must then clear the text along with the aircraft's own lock flag.
    AirplaneUI::Instance->MissileLocked();
    EXPECT_TRUE(w.Find("MissileIsLockedText").ActiveSelf());
    ui::Click(w.Find("AirplaneSeekerButton"));
    EXPECT_FALSE(a.Control.IRSeekerOn);
    EXPECT_FALSE(a.Control.IRLockedOnATarget);
    EXPECT_FALSE(w.Find("MissileIsLockedText").ActiveSelf());
    EXPECT_TRUE(w.Find("AirplaneRocketButton").ActiveSelf());
    // Leaving with the seeker on switches it off.
    ui::Click(w.Find("AirplaneSeekerButton"));
    ui::Click(w.Find("LeaveAirplaneButton"));
    // The UI and the aircraft each keep a seeker flag, and leaving has to clear both. If one
    // stayed set, the buttons and the aircraft would disagree at the next boarding.
    EXPECT_FALSE(AirplaneUI::Instance->IRSeekerOn);
    EXPECT_FALSE(a.Control.IRSeekerOn);
}

TEST(Flight, TheBoardButtonDoesNothingOnceTheOfferedAircraftIsGone) {
    TestWorld w = Airfield();
    Aircraft a = WalkUpToTheFighter(w);
    ASSERT_TRUE(w.Find("AirplaneNearUI").ActiveSelf());
    // The aircraft goes while the panel still offers it, and two frames pass before the tap. A
    // boarding that went halfway would show as a kinematic body, leaving him unable to walk, or as
    // the operating panel over no aircraft.
    w.Kill(a.Body);
    w.Frames(2);
    ui::Click(w.Find("BoardAirplaneButton"));
    EXPECT_FALSE(PlayerMotor::Instance->Flying);
    EXPECT_FALSE(PlayerMotor::Instance->PlayerRigidbody->IsKinematic);
    EXPECT_FALSE(w.Find("AirplaneOperateUI").ActiveSelf());
}

TEST(Flight, WithNoTerrainBoxManagerBoardingAndLeavingLeaveTheBoxesAlone) {
    TestWorld w = Airfield();
    // The size is read before the manager is removed, because afterwards there are no manager
    // sizes to compare with. The box is an object of its own and outlives the manager, so it can
    // still be found and measured.
    const float edge = BoxEdge(w);
    w.Kill(w.Find("TerrainColManager"));
    w.Frames(2);
    Board(w);
    EXPECT_FLOAT_EQ(BoxEdge(w), edge);
    ui::Click(w.Find("LeaveAirplaneButton"));
    EXPECT_FALSE(PlayerMotor::Instance->Flying);
    EXPECT_FLOAT_EQ(BoxEdge(w), edge);
}

TEST(Flight, AnAircraftHeLeftIsDestroyedOnceHeIs2000MetresAwayAndItsWreckGoes) {
    TestWorld w = Airfield();
    Aircraft a = Board(w);
    ui::Click(w.Find("LeaveAirplaneButton"));
    // A copy of the position, so both distances are measured from the same point. 1990 m and 2010
    // m lie 10 m either side of the limit, and the half metre of height adds next to nothing to
    // them.
    const Vector3 at = a.Body.GetTransform().Position();
    Rigidbody& body = *PlayerMotor::Instance->PlayerRigidbody;
    body.IsKinematic = true;                             // off the airfield's ground: held where he is
    body.Teleport(at + Vector3(1990.f, 0.5f, 0.f), Math::Euler({0, 0, 0}));
    w.Seconds(4.1);
    EXPECT_FALSE(a.Control.Destroyed) << "1990 m";
    body.Teleport(at + Vector3(2010.f, 0.5f, 0.f), Math::Euler({0, 0, 0}));
    w.Seconds(4.1);
    EXPECT_TRUE(a.Control.Destroyed) << "2010 m";
    w.Seconds(30);
    // TryFind is used since the object is expected to be gone, and null is the passing answer. The
    // list must also have dropped the aircraft, leaving the other two.
    EXPECT_EQ(w.TryFind("ParkedFokker1"), nullptr);
    EXPECT_EQ(AirplaneManager::Instance->AirplanesFIN.size(), 2u);
}

} // namespace

// The battle scene itself: the Soviet player walks up to the fighter parked beside his start,
// boards it, takes off from the field and leaves it again once down.
TEST(FlightInBattle, TheSovietPlayerBoardsTheFighterBesideHisStartFliesAndLeavesIt) {
    TestWorld w = TestWorld::Empty();
    // The function passed in sets the year and the side on the GameManager; UnionFaction makes him
    // the Soviet player, whose start has the I-16 beside it.
    EnterGameMain(w, [](GameManager& gm) {
        gm.StartYear = 1969;
        gm.UnionFaction = true;
    });
    w.Seconds(1);                                        // the start-up's slow, weightless moment
    Aircraft a = Plane(w.Find("ParkedI16"));
    const Transform& at = a.Body.GetTransform();
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at.Position() - 6.f * at.Right() + Vector3(0.f, 0.2f, 0.f), at.Rotation());
    w.Seconds(2.1);
    ASSERT_TRUE(w.Find("AirplaneNearUI").ActiveSelf());
    ui::Click(w.Find("BoardAirplaneButton"));
    ASSERT_TRUE(PlayerMotor::Instance->Flying);
    EXPECT_EQ(TextOf(w, "AirplaneNameText"), "Polikarpov I-16");
    EXPECT_FLOAT_EQ(CapsuleHeight(), 0.8f);
    EXPECT_TRUE(a.Control.CameraRear->ActiveSelf());

    // The height is copied before the throttle opens, because the transform reference moves with
    // the aircraft. The climb is measured from it, so the field need not lie at height zero.
    const float ground = at.Position().y;
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 200.f}, 3.0);
    w.Seconds(3);
    EXPECT_GT(at.Position().y, ground + 5.f) << "off the ground";
    EXPECT_FALSE(a.Control.Destroyed);

    ui::Click(w.Find("LeaveAirplaneButton"));
    EXPECT_FALSE(PlayerMotor::Instance->Flying);
    EXPECT_FLOAT_EQ(CapsuleHeight(), 1.8f);
    EXPECT_FALSE(a.Control.CameraRear->ActiveSelf());
    EXPECT_EQ(CameraManager::Instance->CameraActive.Get(), CameraManager::Instance->CameraMain.Get());
}

// The stick must give the same burst as the space key. The finger is already up before the 0.8 s
// wait, so all seven shots arriving shows that the burst runs to its end without being held.
TEST(Flight, TheRightSticksDoubleTapFiresABurstWhileHeFlies) {
    TestWorld w = Airfield();
    Aircraft a = Board(w);
    const std::string shot = a.Control.MachineGunProjectilePrefab.Name;
    const int before = w.Count(shot);
    RightStickFireDown(w);
    RightStickFireUp(w);
    w.Seconds(0.8);
    EXPECT_EQ(w.Count(shot) - before, 7);
}
