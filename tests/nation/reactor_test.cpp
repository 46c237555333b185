// The nuclear reactor (tests/scenes/nation/reactor_site.json holds the nation layer's own
// reactor.json, rods fully out): the completion report, the control room's panel that opens within
// 10 m and its rod buttons tapped as a player taps them, the core's output and warheads, the
// overheating alarm and the meltdown that follows, the same meltdown set off by a shell on the
// intact building, the two clouds and their pulses, and the staff who follow the player's comings
// and goings. Last, the road from a new game to the control room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "artillery/CannonProjectile.h"
#include "artillery/DestructionControl.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "frame/front_road.h"
#include "frame/nation_layer.h"
#include "frame/rebel_sentry.h"
#include "frame/site_staff.h"
#include "frame/walk_to.h"
#include "government/CivilianManager.h"
#include "government/IntelManager.h"
#include "government/NationManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/NuclearManager.h"
#include "nation/NuclearMeltdownCloud.h"
#include "nation/NuclearReactor.h"
#include "nation/NuclearReactorControlRoom.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Site = "tests/scenes/nation/reactor_site.json";
constexpr const char* ReportText = "The construction of 'The Great Nuclear Reactor X-69r' north of Garamantes is completed and "
                                   "ready for you to inspect it and start it up.";

NuclearManager& Programme() { return *NuclearManager::Instance; }
NuclearReactorControlRoom& Room() { return *NuclearManager::Instance->RefReactorControlRoom; }
DestructionControl& Building() { return *Room().RefNuclearReactor->RefDestructionControl; }
float Loyalty() { return NationManager::Instance->NationalRegimeLoyalty; }

Vector3 RoomAt() { return Room().GetTransform().Position(); }

// He steps to a spot on the ground and stays past the control room's next check.
void StandAt(TestWorld& w, const Vector3& at) {
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at + Vector3(0.f, 0.05f, 0.f), PlayerMotor::Player->GetTransform().Rotation());
    w.Seconds(2.1);
}

// West of the room, out of the standing cloud's reach.
void StandInTheRoom(TestWorld& w) { StandAt(w, RoomAt() + Vector3(-9.9f, 0.f, 0.f)); }

bool PanelShown(TestWorld& w) { return w.Find("NuclearReactorControlRoomMainUI").ActiveInHierarchy(); }

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

std::string Colour() { return QuickTextUI::Instance->QuickTextColorDisplay->Value; }
std::string Headline() { return QuickTextUI::Instance->QuickHeadlineTextDisplay->Value; }

bool Reported() {
    const std::vector<std::string>& texts = IntelManager::Instance->IntelTexts;
    return std::find(texts.begin(), texts.end(), ReportText) != texts.end();
}

// A field gun's shell flying level into the reactor's walls from the south; he stands more than
// 400 m off, so no staff are about whose cheers and deaths would move the loyalty.
void Shell(TestWorld& w) {
    const Vector3 building = Building().GetTransform().Position();
    Object& shot = w.Spawn("FieldGunShell", building + Vector3(0.f, 5.f, -25.f));
    shot.GetComponent<CannonProjectile>()->ProjectileType = 2;
    shot.GetComponent<Rigidbody>()->SetVelocity({0.f, 0.f, 120.f});
    w.Seconds(0.5);
}

void StandFarOff(TestWorld& w) { StandAt(w, RoomAt() + Vector3(0.f, 0.f, 470.f)); }

std::vector<NuclearMeltdownCloud*> Clouds(TestWorld& w) {
    std::vector<NuclearMeltdownCloud*> clouds;
    for (Object* o : w->Objects())
        if (NuclearMeltdownCloud* cloud = o->GetComponent<NuclearMeltdownCloud>()) clouds.push_back(cloud);
    return clouds;
}

int Drifting(TestWorld& w) {
    const std::vector<NuclearMeltdownCloud*> clouds = Clouds(w);
    return static_cast<int>(std::count_if(clouds.begin(), clouds.end(), [](const NuclearMeltdownCloud* c) { return c->MovingCloud; }));
}

int LogCount(TestWorld& w, const std::string& fragment) {
    const std::vector<std::string>& lines = w.LogLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

// What one meltdown leaves, however it came; `lost` is the loyalty it cost.
void ExpectOneMeltdown(TestWorld& w, float lost) {
    EXPECT_TRUE(Room().CoreMeltedDown);
    EXPECT_EQ(Headline(), "Major Malfunction at X-69r Reactor!");
    EXPECT_NEAR(lost, 0.2f, 1e-5f) << "0.2 lost, once";
    EXPECT_EQ(Clouds(w).size(), 2u);
    EXPECT_EQ(Drifting(w), 1);
    EXPECT_EQ(Building().State, 2) << "wrecked";
    EXPECT_TRUE(Shown(Room().RefNuclearReactor->MeltdownLineLight));
}

} // namespace

TEST(Reactor, TheCompletionReportComes200SecondsIntoASceneWhoseProgrammeHasNotStarted) {
    struct Case {
        const char* Fixture;
        bool Reports;
    } const cases[] = {{Site, true}, {"tests/scenes/nation/reactor_started.json", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fixture);
        TestWorld w = TestWorld::Load(c.Fixture);
        w.Seconds(199.5);
        EXPECT_FALSE(Reported());
        w.Seconds(1);
        EXPECT_EQ(Reported(), c.Reports);
        EXPECT_EQ(Programme().NuclearProgramMsgDisplayed, c.Reports);
    }
}

TEST(Reactor, ThePanelOpensWithin10MetresAndTheFirstVisitStartsTheProgrammeAndTowerOnesSteam) {
    struct Case {
        float Metres;
        bool Opens;
    } const cases[] = {{9.9f, true}, {10.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Metres);
        TestWorld w = TestWorld::Load(Site);
        w.Frames(1);
        StandAt(w, RoomAt() + Vector3(-c.Metres, 0.f, 0.f));
        EXPECT_EQ(PanelShown(w), c.Opens);
        EXPECT_EQ(Programme().NuclearSiteInspected, c.Opens);
        EXPECT_EQ(Programme().NuclearProgramStarted, c.Opens);
        EXPECT_EQ(Shown(Room().CoolingTowerSteamParticles1), c.Opens);
        EXPECT_FALSE(Shown(Room().CoolingTowerSteamParticles2));
        if (!c.Opens) continue;
        EXPECT_EQ(TextOf(w, "ControlRodsDisplay"), "0.00%");
        StandAt(w, RoomAt() + Vector3(-30.f, 0.f, 0.f));
        EXPECT_FALSE(PanelShown(w)) << "it closes as he walks off";
        StandInTheRoom(w);
        EXPECT_TRUE(PanelShown(w)) << "and opens as he comes back";
        ASSERT_TRUE(front_road::Tap(w, "NuclearBackButton"));
        w.Frames(1);
        EXPECT_FALSE(PanelShown(w));
    }
}

// From 0 nine steps in leave the rods at 0.90000010, above 0.9: the core runs cold and no tenth
// step is taken. Steps out stop at 0.
TEST(Reactor, NineRodTapsShowNinetyPerCentAndACoreColdAtNinetyAndATenthDoesNothing) {
    TestWorld w = TestWorld::Load(Site);
    w.Frames(1);
    StandInTheRoom(w);
    ASSERT_TRUE(PanelShown(w));
    ASSERT_TRUE(front_road::Tap(w, "ControlRodsDecreaseButton"));
    w.Frames(1);
    EXPECT_EQ(TextOf(w, "ControlRodsDisplay"), "0.00%") << "no step below 0";
    for (int tap = 1; tap <= 9; ++tap) {
        ASSERT_TRUE(front_road::Tap(w, "ControlRodsIncreaseButton"));
        w.Frames(1);
    }
    EXPECT_EQ(TextOf(w, "ControlRodsDisplay"), "90.00%");
    EXPECT_FLOAT_EQ(Room().ControlRods, 0.90000010f);
    ASSERT_TRUE(front_road::Tap(w, "ControlRodsIncreaseButton"));
    w.Frames(1);
    EXPECT_EQ(TextOf(w, "ControlRodsDisplay"), "90.00%");
    EXPECT_FLOAT_EQ(Room().ControlRods, 0.90000010f) << "a tenth tap does nothing";
    w.Seconds(2);                              // the panel's refresh may come before the core's cycle
    for (int cycle = 0; cycle < 10; ++cycle) {
        w.Seconds(2);
        EXPECT_NEAR(Room().CoreTemperature, 90.f, 2.f);
        const int shown = std::stoi(TextOf(w, "CoreTemperatureDisplay"));
        EXPECT_GE(shown, 88);
        EXPECT_LE(shown, 92);
        EXPECT_NEAR(std::stof(TextOf(w, "PowerOutputDisplay")), 20.f, 2.5f) << "2 - 1.8 of the full power";
    }
    EXPECT_FALSE(Room().CoreMeltedDown);
}

// Rods out on fresh fuel: about 200 of power and 600 degrees, a warhead about every 31 cycles, and
// a 1.9 % risk each cycle of the alarm; the meltdown 30 to 90 s after it, once, though the building
// was still intact; a shell on the wreck adds nothing.
TEST(Reactor, AFullCoreYieldsWarheadsUntilItsAlarmAndTheMeltdownThatFollowsItOnce) {
    TestWorld w = TestWorld::Load(Site, {.Seed = 8});   // a run whose first warhead comes before the alarm
    w.Frames(1);
    StandInTheRoom(w);
    ASSERT_TRUE(PanelShown(w));
    int cycles = 0, firstWarheadCycle = 0;
    std::string firstWarheadMessage;
    for (; cycles < 900 && !Room().CoreMeltedDown; ++cycles) {
        w.Seconds(2);
        if (Room().CoreMeltedDown) break;
        const int power = std::stoi(TextOf(w, "PowerOutputDisplay"));
        EXPECT_GE(power, 198);
        EXPECT_LE(power, 202);
        EXPECT_NEAR(Room().CoreTemperature, 3.f * Room().PowerOutput, 10.f);
        if (Programme().NuclearWarheadsReady == 1 && !firstWarheadCycle) {
            firstWarheadCycle = cycles + 1;
            firstWarheadMessage = Colour();
        }
    }
    ASSERT_TRUE(Room().CoreMeltedDown) << "the alarm within " << cycles << " cycles";
    ASSERT_GT(firstWarheadCycle, 0) << "a warhead before the alarm";
    EXPECT_GE(firstWarheadCycle, 15);
    EXPECT_LE(firstWarheadCycle, 60);
    EXPECT_EQ(firstWarheadMessage, "X-69 Warheads: 1");
    EXPECT_EQ(Colour(), "Reactor X-69r is overheating!");
    EXPECT_EQ(LogCount(w, "Core Meltdown!!!!!!!!!!!!!!!!Core Meltdown!!!"), 1);
    const int warheads = Programme().NuclearWarheadsReady;

    EXPECT_EQ(Building().State, 0);
    // Frame by frame, so that the loyalty the meltdown costs is told apart from the staff's cheers.
    double waited = 0.0;
    float before = Loyalty();
    while (waited < 95.0 && !Room().MeltdownDone) {
        before = Loyalty();
        w.Frames(1);
        waited += w->DeltaTime();
    }
    EXPECT_GE(waited, 29.5);
    EXPECT_LE(waited, 90.5);
    ExpectOneMeltdown(w, before - Loyalty());
    w.Seconds(2);
    EXPECT_EQ(TextOf(w, "PowerOutputDisplay"), "0");
    EXPECT_EQ(TextOf(w, "PU239Display"), "0.00");
    EXPECT_EQ(TextOf(w, "DU238Display"), "0.00");
    EXPECT_EQ(Programme().NuclearWarheadsReady, warheads) << "the warheads made stay";

    before = Loyalty();
    Shell(w);
    EXPECT_GT(Loyalty() - before, -0.1f) << "a shell on the wreck melts nothing down";
    EXPECT_EQ(Clouds(w).size(), 2u);
}

TEST(Reactor, AShellOnTheIntactBuildingMeltsItDownAtOnceAndOnlyOnce) {
    for (const int shells : {1, 2}) {
        SCOPED_TRACE(shells);
        TestWorld w = TestWorld::Load(Site);
        w.Frames(1);
        StandFarOff(w);
        for (int shot = 0; shot < shells; ++shot) Shell(w);
        EXPECT_TRUE(Room().MeltdownDone);
        ExpectOneMeltdown(w, 0.5f - Loyalty());
        EXPECT_FALSE(Programme().NuclearSiteInspected) << "the core never ran";
    }
}

// The drifting cloud makes for the second city of the game's list at 30 times its drawn factor of
// 0.3 to 0.5; with one city it keeps the heading it was made with (north). The other stands.
TEST(MeltdownCloud, TheDriftingCloudMakesForTheSecondCityOrKeepsItsHeadingAndTheOtherStands) {
    struct Case {
        const char* Fixture;
        Vector3 Heading;
    } const cases[] = {{Site, {1.f, 0.f, 0.f}}, {"tests/scenes/nation/reactor_one_city.json", {0.f, 0.f, 1.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fixture);
        TestWorld w = TestWorld::Load(c.Fixture);
        w.Frames(1);
        StandFarOff(w);
        Shell(w);
        const std::vector<NuclearMeltdownCloud*> clouds = Clouds(w);
        ASSERT_EQ(clouds.size(), 2u);
        std::vector<Vector3> before;
        for (const NuclearMeltdownCloud* cloud : clouds) before.push_back(cloud->GetTransform().Position());
        w.Seconds(10);
        for (std::size_t i = 0; i < clouds.size(); ++i) {
            const Vector3 moved = clouds[i]->GetTransform().Position() - before[i];
            if (!clouds[i]->MovingCloud) {
                EXPECT_LT(glm::length(moved), 1e-4f) << "the standing cloud";
                continue;
            }
            const float speed = glm::length(moved) / 10.f;
            EXPECT_GE(speed, 9.f);
            EXPECT_LE(speed, 15.f);
            EXPECT_NEAR(speed, clouds[i]->SpeedOfCloud * 30.f, 0.05f);
            EXPECT_GT(glm::dot(glm::normalize(moved), c.Heading), 0.9999f);
        }
    }
}

// Each pulse's trigger goes 0.2 s after it came, so at most one stands per cloud; both clouds end
// once their count passes 600 s and leave nothing behind. The warning light goes out at 600 s.
TEST(MeltdownCloud, TheCloudsPulseUntilTheirCountPassesSixHundredSecondsAndLeaveNoTrigger) {
    TestWorld w = TestWorld::Load(Site);
    w.Frames(1);
    StandFarOff(w);
    Shell(w);
    std::vector<Ref<NuclearMeltdownCloud>> clouds;
    for (NuclearMeltdownCloud* cloud : Clouds(w)) clouds.emplace_back(cloud);
    ASSERT_EQ(clouds.size(), 2u);
    const bool firstDrifts = clouds[0]->MovingCloud;
    std::vector<ObjectRef> last(2);
    int pulses[2] = {0, 0};
    int mostTriggers = 0;
    const ObjectRef light = Room().RefNuclearReactor->MeltdownLineLight;
    double t = 0.0;
    for (; t < 660.0 && (clouds[0] || clouds[1]); t += 0.1) {
        w.Seconds(0.1);
        mostTriggers = std::max(mostTriggers, w.Count("NuclearCloudDmgCol"));
        for (int i = 0; i < 2; ++i) {
            if (!clouds[i] || !clouds[i]->DmgCol || clouds[i]->DmgCol == last[i]) continue;
            last[i] = clouds[i]->DmgCol;
            ++pulses[i];
        }
        if (t > 598.0 && t < 598.15) EXPECT_TRUE(Shown(light));
    }
    EXPECT_LT(t, 660.0) << "both ended";
    EXPECT_GT(t, 560.0);
    const int drifting = firstDrifts ? pulses[0] : pulses[1], standing = firstDrifts ? pulses[1] : pulses[0];
    EXPECT_GE(drifting, 200);
    EXPECT_LE(drifting, 300);
    EXPECT_GE(standing, 20);
    EXPECT_LE(standing, 60);
    EXPECT_LE(mostTriggers, 2) << "one trigger a cloud at most";
    w.Seconds(std::max(0.5, 600.5 - t));
    EXPECT_EQ(w.Count("NuclearCloudDmgCol"), 0) << "no trigger left behind";
    EXPECT_EQ(w.Count("NuclearMeltdownCloud"), 0);
    EXPECT_FALSE(Shown(light));
}

// Staff come out at his first approach within 400 m, uncounted, and follow his comings and goings;
// the count of civilians at work never goes below 0.
TEST(Reactor, TheStaffComeOutWithinFourHundredMetresAndFollowHisComingsAndGoings) {
    TestWorld w = TestWorld::Load(Site);
    w.Frames(1);
    StandAt(w, RoomAt() + Vector3(0.f, 0.f, 470.f));
    w.Seconds(2);
    EXPECT_TRUE(Room().WorkersSpawned.empty());
    EXPECT_EQ(Room().WorkersSimulated, 5);
    CivilianManager& civilians = *CivilianManager::Instance;

    StandAt(w, RoomAt() + Vector3(0.f, 0.f, 390.f));
    EXPECT_EQ(Room().WorkersSimulated, 0);
    ASSERT_EQ(Room().WorkersSpawned.size(), 5u);
    EXPECT_EQ(w.Count("CivilianScientistT1") + w.Count("PoliceMGRegimeMPT1"), 5);
    EXPECT_GT(w.Count("CivilianScientistT1"), 0);
    EXPECT_GT(w.Count("PoliceMGRegimeMPT1"), 0);
    EXPECT_EQ(civilians.CiviliansDeployed, 0) << "made, not counted";

    struct Step {
        float North;
        bool On;
        int Counted;
    } const steps[] = {{470.f, false, 0}, {390.f, true, 5}, {470.f, false, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.North);
        StandAt(w, RoomAt() + Vector3(0.f, 0.f, s.North));
        const std::vector<Ref<SoldierMotor>>& present = s.On ? Room().WorkersSpawned : Room().WorkersSpawnedDisabled;
        EXPECT_EQ(present.size(), 5u);
        for (const Ref<SoldierMotor>& person : present) EXPECT_EQ(person->GetObject().ActiveSelf(), s.On);
        EXPECT_EQ(civilians.CiviliansDeployed, s.Counted);
    }
}

// A new game's road: past the rebel sentry and east of the start place to the control room, whose
// panel opens as he comes, with the site's scientists and military police out about it; a tap
// on the rods' button moves them in.
TEST(ReactorRoad, FromANewGameHeWalksToTheControlRoomAndTapsTheRodsIn) {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.ArmyBranchType = 1; });   // an infantryman
    w.Seconds(1);
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));   // he fires on every walk from the start place
    EXPECT_FALSE(PanelShown(w));
    // East between the science ministry and the parked car, along the pivot farm's northern edge,
    // then south-east past the tourism ministry and north of the eastern police station, south of
    // the air-defence site's launchers.
    for (const Vector3 spot : {Vector3(-140.f, 2.f, -30.f), Vector3(-100.f, 2.f, -30.f), Vector3(-60.f, 2.f, -30.f),
                               Vector3(-40.f, 2.f, -75.f), Vector3(0.f, 2.f, -80.f), Vector3(40.f, 2.f, -82.f),
                               Vector3(80.f, 2.f, -95.f)})
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, spot, [&] { return walk_to::Level(walk_to::PlayerAt(), spot) < 2.f; }));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, RoomAt(), [&] { return PanelShown(w); }));
    ExpectStaffOut(Room().WorkersSpawned, 5);
    EXPECT_TRUE(Programme().NuclearSiteInspected);
    EXPECT_TRUE(Shown(Room().CoolingTowerSteamParticles1));
    EXPECT_EQ(TextOf(w, "ControlRodsDisplay"), "50.00%");
    ASSERT_TRUE(front_road::Tap(w, "ControlRodsIncreaseButton"));
    w.Frames(1);
    EXPECT_EQ(TextOf(w, "ControlRodsDisplay"), "60.00%");
    w.Seconds(4.1);                            // the core's next cycle, and the panel's refresh after it
    const int power = std::stoi(TextOf(w, "PowerOutputDisplay"));
    EXPECT_GE(power, 78) << "0.8 of the full power";
    EXPECT_LE(power, 82);
}
