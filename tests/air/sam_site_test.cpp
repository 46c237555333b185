// Surface-to-air missile sites (the SA2Site template) on the missile range: when a radar scans and
// fires, at whom, with which launcher; the radar warning in the player's cockpit; the blast's
// damage by distance; the installation panel at a launcher.
#include <gtest/gtest.h>

#include <vector>

#include "air/AirplaneUI.h"
#include "air/SA2LauncherControl.h"
#include "air/SA2RadarControl.h"
#include "flight_range.h"
#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "missile_range.h"
#include "nation/Infrastructure.h"
#include "nation/InfrastructureManager.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "rivals/MinistryOfForeignAffairsManager.h"

namespace {

const Vector3 SiteAt{0, 0, 100};

struct Site {
    SA2RadarControl& Radar;
    std::vector<SA2LauncherControl*> Launchers;
};

// A site of the owner given, started: its radar and launchers join the registry at their start.
Site BringSite(TestWorld& w, int faction, Vector3 at = SiteAt) {
    Object& o = w.Spawn("SA2Site", at);
    SA2RadarControl& radar = *o.GetComponent<SA2RadarControl>();
    radar.Faction = faction;
    w.Frames(1);
    return {radar, o.GetComponentsInChildren<SA2LauncherControl>()};
}

void War(int faction) {
    MinistryOfForeignAffairsManager& m = *MinistryOfForeignAffairsManager::Instance;
    switch (faction) {
    case 3: m.NW_NationWar = true; break;
    case 4: m.W_NationWar = true; break;
    case 5: m.SW_NationWar = true; break;
    case 8: m.NE_NationWar = true; break;
    case 10: m.BlueEmpireWar = true; break;
    case 11: m.RedEmpireWar = true; break;
    default: FAIL() << "no war flag for " << faction;
    }
}

int MissilesUp(TestWorld& w) { return w.Count("SA2Missile"); }

// A home radar watches for the neighbours of 3, 4 and 8 and the great powers 10 and 11 only.
TEST(SamSite, AHomeRadarScansOnlyWhileTheNationIsAtWarWithOneItWatches) {
    struct Case {
        std::vector<int> Wars;
        bool Fires;
    };
    const Case cases[] = {{{}, false}, {{5}, false}, {{3}, true}, {{4}, true}, {{8}, true}, {{10}, true}, {{11}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Wars.empty() ? 0 : c.Wars.front());
        TestWorld w = MissileRange();
        for (int f : c.Wars) War(f);
        Site site = BringSite(w, 2);
        HangingTarget(w, {300, 400, 600}, 3);
        w.Seconds(4.5);
        EXPECT_TRUE(site.Radar.PlayerInArea);
        EXPECT_EQ(MissilesUp(w) > 0, c.Fires);
        EXPECT_EQ(site.Radar.TargetsAir.size(), c.Fires ? 1u : 0u);
    }
}

// Faction 3 and 8 radars check at the sensor's contact; faction 4's wait for the next scan.
TEST(SamSite, ANeighboursRadarAtWarFiresAtOnceExceptFactionFoursWhichWaitsForTheNextScan) {
    struct Case {
        int Faction;
        int UpAt4Point5, UpAt8Point5;
    };
    for (const Case c : {Case{3, 1, 2}, Case{8, 1, 2}, Case{4, 0, 1}}) {
        SCOPED_TRACE(c.Faction);
        TestWorld w = MissileRange();
        War(c.Faction);
        BringSite(w, c.Faction);
        HangingTarget(w, {300, 400, 600}, 2).Control.HP = 1e6f;   // lives through the hits
        HangingTarget(w, {-300, 400, 600}, c.Faction);          // its own side's aircraft is never a target
        w.Seconds(4.5);
        EXPECT_EQ(MissilesUp(w), c.UpAt4Point5);
        w.Seconds(4);
        EXPECT_EQ(MissilesUp(w), c.UpAt8Point5);
    }
}

TEST(SamSite, AnAircraftAtTwentyFiveMetresIsTrackedButNotFiredAtUntilItClimbsAboveThirty) {
    TestWorld w = MissileRange();
    War(3);
    Site site = BringSite(w, 2);
    Aircraft low = HangingTarget(w, {200, 25, 600}, 3);
    low.Control.HP = 1e6f;
    w.Seconds(4.5);
    EXPECT_EQ(site.Radar.TargetMainAirplaneControl.Get(), &low.Control);
    EXPECT_EQ(MissilesUp(w), 0);
    EXPECT_TRUE(site.Radar.LockedTargets.empty());
    MoveTarget(w, low, {200, 31, 600});
    w.Seconds(4);
    EXPECT_EQ(MissilesUp(w), 1);
    ASSERT_EQ(site.Radar.LockedTargets.size(), 1u);
    EXPECT_EQ(site.Radar.LockedTargets.front().Get(), &low.Control);
}

// With no linked launcher the radar locks but fires nothing; a damaged launcher never links.
TEST(SamSite, ARadarWithoutALinkedLauncherFiresNothingAndADamagedLauncherNeverLinks) {
    TestWorld w = MissileRange();
    War(3);
    Site site = BringSite(w, 2);
    for (SA2LauncherControl* launcher : site.Launchers) launcher->Damaged = true;
    HangingTarget(w, {300, 400, 600}, 3);
    w.Seconds(8.5);
    EXPECT_FALSE(site.Radar.ConnectedToNetwork);
    EXPECT_TRUE(site.Radar.LaunchersConnected.empty());
    for (SA2LauncherControl* launcher : site.Launchers) EXPECT_FALSE(launcher->ConnectedToNetwork);
    EXPECT_EQ(site.Radar.LockedTargets.size(), 2u) << "one lock a scan";
    EXPECT_EQ(MissilesUp(w), 0);
}

// He flies a Soviet aircraft that a neighbour's radar fires at: the warning shows, another radar that finds no
// target leaves it, and the radar that gave it hides it once he is out of its reach.
TEST(SamSite, ThePlayersAircraftGetsTheRadarWarningWhichOnlyThatRadarHides) {
    TestWorld w = MissileRange();
    War(3);
    Site giving = BringSite(w, 3);
    Site other = BringSite(w, 3, {-600, 0, 0});
    other.Radar.TargetingRangeMax = 300.f;
    Aircraft his = HangingTarget(w, {0, 1.5f, 40}, 2, "PolikarpovI16");
    his.Control.HP = 1e6f;
    Board(w, his);
    ASSERT_TRUE(his.Control.PlayerInPlane);
    MoveTarget(w, his, {0, 300, 700});
    w.Seconds(5);
    const AirplaneUI& cockpit = *AirplaneUI::Instance;
    ASSERT_TRUE(cockpit.RadarLockWaningText->ActiveSelf());
    EXPECT_EQ(cockpit.SA2RadarGivingWarning.Get(), &giving.Radar.GetObject());
    w.Seconds(4);
    EXPECT_TRUE(cockpit.RadarLockWaningText->ActiveSelf()) << "the other radar, finding nothing in reach, leaves it";
    MoveTarget(w, his, {0, 300, 3000});
    w.Seconds(4);
    EXPECT_FALSE(cockpit.RadarLockWaningText->ActiveSelf());
}

// D / clamp(d, 1, BlastRadius): the template's 3000 within 1 m, 3000 / d out to 60 m, 50 beyond.
TEST(SamSite, TheBlastTakesHitPointsByDistanceFromItsCentre) {
    struct Case {
        float Distance, Loss;
    };
    for (const Case c : {Case{0.5f, 3000.f}, Case{1.f, 3000.f}, Case{30.f, 100.f}, Case{60.f, 50.f}, Case{66.f, 50.f}}) {
        SCOPED_TRACE(c.Distance);
        TestWorld w = MissileRange();
        Aircraft plane = HangingTarget(w, {0, 200, 0}, 3);
        plane.Control.HP = 10000.f;
        w.Spawn("SA2Blast", {c.Distance, 200, 0});
        w.Frames(2);
        EXPECT_NEAR(plane.Control.HP, 10000.f - c.Loss, 0.01f);
    }
}

// Only the player's blasts report a hit, in English or Russian and in no other language.
TEST(SamSite, APlayersBlastReportsTheHitInEnglishOrRussian) {
    struct Case {
        const char* Blast;
        int Language;
        const char* Shown;
    };
    const Case cases[] = {{"SA7Blast", 1, "Airplane Hit!"}, {"SA7Blast", 2, "Целевой удар"}, {"SA7Blast", 4, ""}, {"SA2Blast", 1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        TestWorld w = MissileRange();
        GameManager::Instance->Language = c.Language;
        Aircraft plane = HangingTarget(w, {0, 200, 0}, 3);
        QuickTextUI::Instance->QuickTextDisplay->Value = "";
        w.Spawn(c.Blast, {3, 200, 0});
        w.Frames(2);
        EXPECT_LT(plane.Control.HP, 100.f);
        EXPECT_EQ(QuickTextUI::Instance->QuickTextDisplay->Value, c.Shown);
    }
}

// Standing by a launcher opens its installation panel, which says whether it is linked; walking
// off shuts it.
TEST(SamSite, NearALauncherItsPanelShowsWhetherItIsConnected) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "sound");
        TestWorld w = MissileRange();
        Site site = BringSite(w, 2, {0, 0, 300});
        site.Launchers.front()->Damaged = damaged;
        w.Seconds(2.5);                             // the links are made
        PutPlayerAt(w, site.Launchers.front()->GetTransform().Position() + Vector3(0, 0.1f, -8));
        w.Seconds(2.1);
        EXPECT_TRUE(w.Find("InfrastructurePanelUI").ActiveSelf());
        EXPECT_EQ(w.Find("InfrastructureName").GetComponent<Text>()->Value, "SAM Launcher 1");
        EXPECT_EQ(w.Find("ConnectedTextDisplay").ActiveSelf(), !damaged);
        EXPECT_EQ(w.Find("UnconnectedTextDisplay").ActiveSelf(), damaged);
        if (!damaged) EXPECT_EQ(w.Find("ConnectedTextDisplay").GetComponent<Text>()->Value, "Linked to the radar");
        PutPlayerAt(w, {0, 0.1f, -200});
        w.Seconds(2.1);
        EXPECT_FALSE(w.Find("InfrastructurePanelUI").ActiveSelf());
    }
}

// Two radars 25 m apart, their 20 m reaches overlapping: the panel belongs to the one that opened
// it, so stepping out of the other's reach leaves it open, and stepping out of the holder's into the
// other's alone hands it over on the next pass.
TEST(SamSite, ThePanelStaysWithTheSiteWhoseRecordItShowsWhereTwoReachesOverlap) {
    TestWorld w = MissileRange();
    SA2RadarControl& south = BringSite(w, 2, {0, 0, 300}).Radar;
    SA2RadarControl& north = BringSite(w, 2, {0, 0, 325}).Radar;
    const Ref<Infrastructure>& slot = InfrastructureManager::Instance->ActiveInfrastructure;
    auto standAt = [&](float z) {
        PutPlayerAt(w, {0, 0.1f, z});
        w.Seconds(2.1);
    };
    auto panelShown = [&] { return w.Find("InfrastructurePanelUI").ActiveSelf(); };
    standAt(290);                                   // the south one's reach alone
    ASSERT_TRUE(panelShown());
    ASSERT_EQ(slot.Get(), south.RefInfrastructure.Get());
    standAt(312);                                   // both reaches
    standAt(290);                                   // out of the north one's again
    EXPECT_TRUE(panelShown()) << "the south radar still holds the panel";
    EXPECT_EQ(slot.Get(), south.RefInfrastructure.Get());
    standAt(312);
    standAt(335);                                   // out of the south one's, into the north one's alone
    w.Seconds(2.1);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(slot.Get(), north.RefInfrastructure.Get());
    standAt(400);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(slot.Get(), nullptr);
}

} // namespace
