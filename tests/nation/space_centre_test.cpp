// The space centre (tests/scenes/nation/space_centre.json holds the nation layer's own
// space_centre.json and space_panel.json): the panel its control room opens, tapped as a player
// taps it; the payloads, their prices and the payment; the countdown, the pad's arms, the lift-off
// and the altitude shown; the satellite recorded once the paid rocket is gone, the next rocket's
// import and launch; and the staff who follow the player's comings and goings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "air/GuidedMissileControl.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/front_road.h"
#include "frame/nation_layer.h"
#include "frame/rebel_sentry.h"
#include "frame/site_staff.h"
#include "frame/walk_to.h"
#include "government/CivilianManager.h"
#include "government/NationalBankManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/SpaceCenterControlRoom.h"
#include "nation/SpaceCenterUI.h"
#include "nation/SpaceLaunchPadControl.h"
#include "nation/SpaceManager.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "rivals/RebelStrategyManager.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Fixture = "tests/scenes/nation/space_centre.json";

SpaceManager& Space() { return *SpaceManager::Instance; }
SpaceCenterControlRoom& Room() { return *Space().RefSpaceCenterControlRoom.Get(); }
SpaceLaunchPadControl& Pad() { return *Space().RefSpaceLaunchPadControl.Get(); }
NationalBankManager& Bank() { return *NationalBankManager::Instance; }
Animator& Arms() { return *Pad().LaunchPadAnimator.Get(); }

Vector3 RoomAt() { return Room().GetTransform().Position(); }

void StepTo(const Vector3& at) { PlayerMotor::Instance->PlayerRigidbody->Teleport(at, PlayerMotor::Player->GetTransform().Rotation()); }

// He steps up to a spot and stays past the control room's next check.
void StandAt(TestWorld& w, const Vector3& at) {
    StepTo(at);
    w.Seconds(2.1);
}

// South of the room's middle by that many metres, at its floor's height.
Vector3 SouthOfRoom(float metres) { return RoomAt() + Vector3(0.f, 0.f, -metres); }

void InTheRoom(TestWorld& w) { StandAt(w, SouthOfRoom(7.f)); }

bool PanelShown() { return Shown(SpaceCenterUI::Instance->SpaceCenterControlRoomMainUI); }

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

std::string ColourLine() { return QuickTextUI::Instance->QuickTextColorDisplay->Value; }
std::string Headline() { return QuickTextUI::Instance->QuickHeadlineTextDisplay->Value; }

void TapTimes(TestWorld& w, const char* button, int times) {
    for (int i = 0; i < times; ++i) {
        ASSERT_TRUE(front_road::Tap(w, button));
        w.Frames(1);
    }
}

// A payload chosen from none by the up button, and the start pressed.
void Launch(TestWorld& w, int payload) {
    TapTimes(w, "PayloadDownButton", 3);
    TapTimes(w, "PayloadUpButton", payload);
    ASSERT_TRUE(front_road::Tap(w, "StartCountdownButton"));
    w.Frames(1);
}

std::vector<bool> Deployed() { return {Space().SatelliteTypesDeployed.begin(), Space().SatelliteTypesDeployed.end()}; }

TestWorld Load() {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    return w;
}

} // namespace

TEST(SpaceCentre, ThePanelOpensStrictlyWithinTenMetresOfTheRoomAndAgainAtEachReturn) {
    struct Case {
        float Metres;
        bool Opens;
    } const cases[] = {{9.9f, true}, {10.f, false}, {10.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Metres);
        TestWorld w = Load();
        StandAt(w, SouthOfRoom(c.Metres));
        EXPECT_EQ(PanelShown(), c.Opens);
        EXPECT_EQ(Room().PlayerNear, c.Opens);
    }
    TestWorld w = Load();
    InTheRoom(w);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(TextOf(w, "RocketConditionDisplay"), "100 %") << "refreshed as it opens, a rocket on the pad";
    EXPECT_EQ(TextOf(w, "CountdownTimerDisplay"), "70");
    StandAt(w, SouthOfRoom(15.f));
    EXPECT_FALSE(PanelShown()) << "out of the room, it closes";
    InTheRoom(w);
    ASSERT_TRUE(PanelShown()) << "back, it opens again";
    ASSERT_TRUE(front_road::Tap(w, "SpaceCenterBackButton"));
    w.Seconds(4.1);
    EXPECT_FALSE(PanelShown()) << "closed by Back while he stays";
    StandAt(w, SouthOfRoom(15.f));
    InTheRoom(w);
    EXPECT_TRUE(PanelShown()) << "open again as he comes back";
}

TEST(SpaceCentre, ThePayloadButtonsStepThroughTheSatellitesAndStopAtEitherEnd) {
    struct Case {
        const char* What;
        int Ups, Downs;
        int Payload;
        const char* Name;
        const char* Price;
    } const cases[] = {
        {"up four times", 4, 0, 3, "QuelSAT-v3", "400 MÐ"},
        {"down from none", 0, 1, 0, "None", "0"},
        {"up once", 1, 0, 1, "QuelSAT-v1", "150 MÐ"},
        {"up twice", 2, 0, 2, "QuelSAT-v2", "250 MÐ"},
        {"up five, down one", 5, 1, 2, "QuelSAT-v2", "250 MÐ"},
        {"up three, down four", 3, 4, 0, "None", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestWorld w = Load();
        InTheRoom(w);
        ASSERT_TRUE(PanelShown());
        TapTimes(w, "PayloadUpButton", c.Ups);
        TapTimes(w, "PayloadDownButton", c.Downs);
        EXPECT_EQ(SpaceCenterUI::Instance->PayloadType, c.Payload);
        EXPECT_EQ(TextOf(w, "PayloadTypeDisplay"), c.Name);
        EXPECT_EQ(TextOf(w, "PayloadPriceDisplay"), c.Price);
    }
}

// The start takes the price at the rate only from a treasury strictly above it; a start that took
// nothing shows its button again for another try. The pad's arms move either way.
TEST(SpaceCentre, TheStartPaysThePriceAtTheRateOnlyFromMoreThanItAndShowsTheButtonAgainWhenItCannot) {
    struct Case {
        const char* What;
        float Rate, BasePrice, Dinars;
        int Payload;
        const char* PriceShown;
        bool Starts;
        float DinarsAfter;
    } const cases[] = {
        {"rate 2, 3000: 1500 from 2000", 2.f, 3000.f, 2000.f, 1, "1500 MÐ", true, 500.f},
        {"exactly the price", 2.f, 3000.f, 1500.f, 1, "1500 MÐ", false, 1500.f},
        {"too few", 1.f, 150.f, 100.f, 1, "150 MÐ", false, 100.f},
        {"no payload, an empty treasury", 1.f, 150.f, 0.f, 0, "0", true, 0.f},
        {"rate 0.5 doubles it", 0.5f, 150.f, 301.f, 1, "300 MÐ", true, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestWorld w = Load();
        Bank().CurrencyRate = c.Rate;
        Bank().Dinars = c.Dinars;
        Space().SatellitePrices[1] = c.BasePrice;
        InTheRoom(w);
        TapTimes(w, "PayloadUpButton", c.Payload);
        EXPECT_EQ(TextOf(w, "PayloadPriceDisplay"), c.PriceShown);
        ASSERT_TRUE(front_road::Tap(w, "StartCountdownButton"));
        w.Frames(1);
        EXPECT_FLOAT_EQ(Bank().Dinars, c.DinarsAfter);
        EXPECT_EQ(Shown(SpaceCenterUI::Instance->StartCountdownButton), !c.Starts);
        w.Seconds(1.5);
        EXPECT_EQ(Room().LaunchCountdown, c.Starts ? 69 : 70);
        EXPECT_EQ(ColourLine() == "Countdown: 69", c.Starts);
        if (c.Starts) continue;
        w.Seconds(8.7);
        EXPECT_TRUE(Arms().GetBool("Open")) << "the arms open 10 s after the press all the same";
        w.Seconds(50);
        EXPECT_TRUE(Arms().GetBool("Close"));
        EXPECT_EQ(Room().LaunchCountdown, 70) << "nothing counted";
    }
}

TEST(SpaceCentre, TheCountdownShowsEachSecondTheArmsSwingAtTenAndSixtySecondsAndTheRocketLiftsOffAtNought) {
    TestWorld w = Load();
    InTheRoom(w);
    Launch(w, 1);
    EXPECT_FLOAT_EQ(Bank().Dinars, 850.f);
    GuidedMissileControl& rocket = *Pad().RefGuidedMissileControl.Get();
    const float padHeight = rocket.GetTransform().Position().y;
    w.Seconds(0.5);
    for (int second = 1; second < 70; ++second) {
        w.Seconds(1);
        ASSERT_EQ(ColourLine(), "Countdown: " + std::to_string(70 - second)) << second << " s after the press";
        if (second == 9) EXPECT_FALSE(Arms().GetBool("Open"));
        if (second == 10) {
            EXPECT_TRUE(Arms().GetBool("Open"));
            EXPECT_FALSE(Arms().GetBool("Close"));
            EXPECT_FLOAT_EQ(Arms().GetFloat("Speed"), 1.f);
        }
        if (second == 59) EXPECT_FALSE(Arms().GetBool("Close"));
        if (second == 60) {
            EXPECT_TRUE(Arms().GetBool("Close"));
            EXPECT_FALSE(Arms().GetBool("Open"));
            EXPECT_FLOAT_EQ(Arms().GetFloat("Speed"), -1.f);
        }
        EXPECT_FALSE(rocket.Enabled());
    }
    w.Seconds(1);
    EXPECT_EQ(ColourLine(), "Liftoff!!");
    EXPECT_TRUE(Room().RocketLiftedOff);
    EXPECT_TRUE(rocket.Enabled());
    EXPECT_TRUE(rocket.MissileRigidbody->UseGravity);
    EXPECT_TRUE(rocket.RocketFireParticles->ActiveSelf());
    EXPECT_TRUE(rocket.RocketSmokeParticles->ActiveSelf());
    EXPECT_TRUE(rocket.RocketEngineSource->Enabled());
    w.Seconds(10);
    EXPECT_GT(rocket.GetTransform().Position().y, padHeight + 50.f) << "it climbs";
    EXPECT_EQ(TextOf(w, "CountdownTimerDisplay"), std::to_string(Room().LaunchCountdown)) << "below nought in flight";
    EXPECT_LT(Room().LaunchCountdown, 0);
}

TEST(SpaceCentre, TheAltitudeShownRisesTenfoldFromFiveHundredAndAHundredfoldFromAThousandMetres) {
    struct Case {
        float Height;
        const char* Shown;
    } const cases[] = {{499.f, "499"}, {500.f, "500"}, {999.f, "5490"}, {1000.f, "1000"}, {1010.f, "2000"}, {30.4f, "30"}};
    TestWorld w = Load();
    InTheRoom(w);
    Rigidbody& body = *Pad().RefGuidedMissileControl->MissileRigidbody.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Height);
        const Vector3 at = body.GetTransform().Position();
        body.Teleport(Vector3(at.x, c.Height, at.z), body.GetTransform().Rotation());
        w.Seconds(1.05);
        EXPECT_EQ(TextOf(w, "RocketAltitudeDisplay"), c.Shown);
    }
}

// The payload recorded is the one paid for at the start, once that rocket has flown and is gone,
// whatever the panel shows then; the next rocket imported has a countdown, a lift-off and a record
// of its own, and is launched in full.
TEST(SpaceCentre, ThePaidSatelliteIsDeployedOnceItsRocketIsGoneAndTheNextRocketLaunchesInFull) {
    TestWorld w = Load();
    InTheRoom(w);
    Launch(w, 1);
    w.Seconds(70.5);
    ASSERT_TRUE(Room().RocketLiftedOff);
    TapTimes(w, "PayloadUpButton", 2);         // changed in flight: not what was paid for
    EXPECT_EQ(TextOf(w, "PayloadTypeDisplay"), "QuelSAT-v3");
    w.Seconds(79);
    ASSERT_TRUE(Pad().HoldsRocket()) << "80 s of flight";
    EXPECT_NE(Headline(), "Satellite Deployed!");
    w.Seconds(2);
    ASSERT_FALSE(Pad().HoldsRocket());
    EXPECT_EQ(Headline(), "Satellite Deployed!");
    EXPECT_EQ(Deployed(), (std::vector<bool>{false, true, false, false}));
    const int stoppedAt = Room().LaunchCountdown;
    w.Seconds(3);
    EXPECT_EQ(Room().LaunchCountdown, stoppedAt) << "the countdown stops at the deployment";

    // A rocket comes with a 1 in 100 chance at each 2 s check while the pad is empty.
    for (int check = 0; check < 1500 && !Pad().HoldsRocket(); ++check) w.Seconds(2);
    ASSERT_TRUE(Pad().HoldsRocket()) << "a rocket is imported";
    EXPECT_EQ(ColourLine(), "Space Rocket Imported");
    EXPECT_TRUE(Shown(SpaceCenterUI::Instance->StartCountdownButton));
    EXPECT_EQ(Room().LaunchCountdown, 70);
    EXPECT_FALSE(Room().RocketLiftedOff);
    GuidedMissileControl& next = *Pad().RefGuidedMissileControl.Get();
    EXPECT_FALSE(next.Enabled());
    EXPECT_LT(walk_to::Level(next.GetTransform().Position(), Pad().GetTransform().Position()), 0.01f) << "on the pad";
    w.Seconds(1.1);
    EXPECT_EQ(TextOf(w, "CountdownTimerDisplay"), "70");

    Launch(w, 2);
    w.Seconds(1.5);
    EXPECT_EQ(ColourLine(), "Countdown: 69");
    w.Seconds(69);
    EXPECT_EQ(ColourLine(), "Liftoff!!");
    EXPECT_TRUE(next.Enabled());
    w.Seconds(81);
    ASSERT_FALSE(Pad().HoldsRocket());
    EXPECT_EQ(Deployed(), (std::vector<bool>{false, true, true, false}));
}

// A pad with no rocket that has lifted off records nothing, however long he stands in the room: a
// rocket destroyed on the pad before its launch puts no satellite up.
TEST(SpaceCentre, AnEmptyPadWhoseRocketNeverFlewRecordsNoSatellite) {
    TestWorld w = Load();
    w.Kill(*Pad().RocketSpawned);
    w.Frames(2);
    ASSERT_FALSE(Pad().HoldsRocket());
    InTheRoom(w);
    ASSERT_TRUE(PanelShown());
    w.Seconds(5);
    EXPECT_NE(Headline(), "Satellite Deployed!");
    EXPECT_EQ(Deployed(), (std::vector<bool>{false, false, false, false}));
}

TEST(SpaceCentre, TheStaffComeOutOnceWithin250MetresAndFollowThePlayerAndThoseAtWorkNeverCountBelowNone) {
    TestWorld w = Load();
    StandAt(w, RoomAt() + Vector3(0.f, 0.f, -251.f));
    EXPECT_FALSE(Room().PlayerInArea);
    EXPECT_TRUE(Room().WorkersSpawned.empty());
    EXPECT_EQ(Room().WorkersSimulated, 5);
    StandAt(w, RoomAt() + Vector3(0.f, 0.f, -240.f));
    EXPECT_TRUE(Room().PlayerInArea);
    ASSERT_EQ(Room().WorkersSpawned.size(), 5u);
    EXPECT_EQ(Room().WorkersSimulated, 0);
    int scientists = 0;
    for (const Ref<SoldierMotor>& p : Room().WorkersSpawned) {
        EXPECT_TRUE(p->GetObject().ActiveSelf());
        if (p->GetObject().Name == "CivilianScientistT1") ++scientists;
        else EXPECT_EQ(p->GetObject().Name, "PoliceMGRegimeMPT1");
    }
    EXPECT_GT(scientists, 0);

    Room().WorkersSpawned[1]->InPrison = true;
    CivilianManager::Instance->CiviliansDeployed = 2;
    StandAt(w, RoomAt() + Vector3(0.f, 0.f, -260.f));
    EXPECT_TRUE(Room().WorkersSpawned.empty());
    ASSERT_EQ(Room().WorkersSpawnedDisabled.size(), 4u) << "the prisoner is no longer tracked";
    for (const Ref<SoldierMotor>& p : Room().WorkersSpawnedDisabled) EXPECT_FALSE(p->GetObject().ActiveSelf());
    EXPECT_EQ(CivilianManager::Instance->CiviliansDeployed, 0) << "four off from two stops at none";
    StandAt(w, RoomAt() + Vector3(0.f, 0.f, -200.f));
    ASSERT_EQ(Room().WorkersSpawned.size(), 4u);
    for (const Ref<SoldierMotor>& p : Room().WorkersSpawned) EXPECT_TRUE(p->GetObject().ActiveSelf());
    EXPECT_EQ(CivilianManager::Instance->CiviliansDeployed, 4);
    EXPECT_EQ(Room().WorkersSpawned.size() + Room().WorkersSpawnedDisabled.size(), 4u) << "no one made twice";
}

// A new game's own road: he takes out the sentry, walks east out of the capital to the space
// centre's control room, whose panel opens, with the site's scientists and military police out
// about it, and starts the countdown of the rocket on the pad for a test flight with no payload.
TEST(SpaceCentreRoad, FromANewGameHeWalksToTheControlRoomAndStartsTheCountdown) {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.ArmyBranchType = 1; });   // an infantryman
    w.Seconds(1);
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));   // he fires on every walk from the start place
    const Vector3 door = SouthOfRoom(6.f);
    // East past the Ministry of Science's south side and the pivot farm's north, then north-east
    // round the Ministry of Justice.
    for (const Vector3 spot : {Vector3(-128.f, 2.f, -28.f), Vector3(-90.f, 2.f, -25.f), Vector3(-50.f, 2.f, -22.f),
                               Vector3(-12.f, 2.f, -5.f), Vector3(5.f, 2.f, 15.f)})
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, spot, [&] { return walk_to::Level(walk_to::PlayerAt(), spot) < 2.f; }));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, door, [&] { return PanelShown(); }));
    EXPECT_LT(walk_to::Level(walk_to::PlayerAt(), RoomAt()), 10.f);
    ExpectStaffOut(Room().WorkersSpawned, 5);
    EXPECT_EQ(TextOf(w, "RocketConditionDisplay"), "100 %");
    EXPECT_EQ(TextOf(w, "PayloadTypeDisplay"), "None");
    const float dinars = Bank().Dinars;
    ASSERT_TRUE(front_road::Tap(w, "StartCountdownButton"));
    w.Frames(1);
    EXPECT_FLOAT_EQ(Bank().Dinars, dinars) << "a flight with no payload is free";
    EXPECT_FALSE(Shown(SpaceCenterUI::Instance->StartCountdownButton));
    // The colour line is shared with the treasury's notices: the count shows on it each second.
    std::vector<std::string> lines;
    w.Seconds(0.5);
    for (int second = 0; second < 3; ++second) {
        w.Seconds(1);
        lines.push_back(ColourLine());
    }
    EXPECT_TRUE(lines[0] == "Countdown: 69" || lines[1] == "Countdown: 68" || lines[2] == "Countdown: 67");
    EXPECT_EQ(Room().LaunchCountdown, 67);
    EXPECT_FALSE(Shown(SpaceCenterUI::Instance->StartCountdownButton));
}

// The rebels' road convoy is reported only once the first payload kind (none: a rocket sent up
// empty) has reached orbit; a satellite of another kind does not count.
TEST(SpaceCentre, TheRebelsRoadConvoyIsSpottedOnlyOnceTheFirstPayloadKindIsInOrbit) {
    struct Case {
        const char* What;
        int Payload;                           // -1: no launch
        bool Spotted;
    } const cases[] = {{"no launch", -1, false}, {"an empty rocket flown", 0, true}, {"the first satellite flown", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestWorld w = TestWorld::Load("tests/scenes/nation/space_rebels.json");
        w.Frames(1);
        InTheRoom(w);
        if (c.Payload >= 0) {
            Launch(w, c.Payload);
            w.Seconds(152);
            ASSERT_EQ(Headline(), "Satellite Deployed!");
        }
        RebelStrategyManager& rebels = *RebelStrategyManager::Instance;
        rebels.FormArmyConvoy();
        w.Frames(1);
        ASSERT_TRUE(rebels.RebelArmy) << "the convoy forms";
        EXPECT_EQ(QuickTextUI::Instance->QuickTextDisplay->Value == "Rebel Army Spotted", c.Spotted);
    }
}
