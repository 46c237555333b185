// Police stations on the civil-order ground: the quota of cars and officers topped up half the
// shortfall at a time, the folders switched by the player's distance on the station's 10 s pass,
// strays called back and the lost replaced.
#include <gtest/gtest.h>

#include <algorithm>

#include "government/MinistryOfJusticeManager.h"
#include "government/PoliceManager.h"
#include "government/PoliceStationControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "support/TestWorld.h"
#include "vehicles/TankControl.h"
#include "government/civil_order.h"

namespace {

PoliceStationControl& StationAt(TestWorld& w, Vector3 at) {
    Object& station = w.Spawn("PoliceStation", at, Vector3(0.f));
    w.Frames(1);
    return *station.GetComponent<PoliceStationControl>();
}

int Cars(const PoliceStationControl& s) { return static_cast<int>(s.PoliceCars.size()); }
int Officers(const PoliceStationControl& s) { return static_cast<int>(s.PoliceOfficers.size()); }

float Off(const Object& a, const Object& b) { return glm::distance(a.GetTransform().Position(), b.GetTransform().Position()); }

} // namespace

// Half the shortfall, rounded up, at the start and on each pass; a quota of 0 places nothing, and a
// lowered quota removes nobody.
TEST(PoliceStation, TheQuotaFillsHalfTheShortfallAtStartAndAtEachPass) {
    struct Case {
        int CarQuota, OfficerQuota;
        int Cars[3], Officers[3];              // at the start, after 10 s, after 20 s
    };
    const Case cases[] = {
        {4, 0, {2, 3, 4}, {0, 0, 0}},
        {0, 4, {0, 0, 0}, {2, 3, 4}},
        {3, 1, {2, 3, 3}, {1, 1, 1}},
        {0, 0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.CarQuota << " cars, " << c.OfficerQuota << " officers");
        TestWorld w = EnterCivilOrder(c.CarQuota, c.OfficerQuota);
        PoliceStationControl& station = StationAt(w, {0.f, 0.5f, 100.f});
        for (int pass = 0; pass < 3; ++pass) {
            EXPECT_EQ(Cars(station), c.Cars[pass]) << "pass " << pass;
            EXPECT_EQ(Officers(station), c.Officers[pass]) << "pass " << pass;
            w.Seconds(pass == 0 ? 10.1 : 10.0);
        }
        MinistryOfJusticeManager::Instance->PoliceCarsDeployedPerStation = 0;
        MinistryOfJusticeManager::Instance->PoliceOfficersDeployedPerStation = 0;
        w.Seconds(10);
        EXPECT_EQ(Cars(station), c.Cars[2]) << "a lowered quota removes none";
        EXPECT_EQ(Officers(station), c.Officers[2]);
    }
}

// The folders are off until the first pass finds the player near; the officers placed under them
// put themselves on the nation's police roll as they start, when the folders come on.
TEST(PoliceStation, ItsOfficersJoinThePoliceRollWhenTheFoldersComeOn) {
    TestWorld w = EnterCivilOrder(0, 2);
    PoliceStationControl& station = StationAt(w, {0.f, 0.5f, 100.f});
    w.Frames(1);
    ASSERT_EQ(Officers(station), 1);
    EXPECT_FALSE(station.PoliceOfficerFolder->ActiveSelf());
    EXPECT_TRUE(PoliceManager::Instance->PoliceOfficers.empty());
    w.Seconds(10);
    ASSERT_TRUE(station.PoliceOfficerFolder->ActiveSelf());
    ASSERT_EQ(Officers(station), 2);
    ASSERT_EQ(PoliceManager::Instance->PoliceOfficers.size(), 2u);
    for (const auto& officer : station.PoliceOfficers)
        EXPECT_TRUE(std::any_of(PoliceManager::Instance->PoliceOfficers.begin(), PoliceManager::Instance->PoliceOfficers.end(),
                                [&](const ObjectRef& o) { return o.Get() == &officer->GetObject(); }));
}

// On each pass the folders go off while the player is 400 m away or more, and on once when he
// comes within it.
TEST(PoliceStation, TheFoldersFollowThePlayersDistanceOnEachPass) {
    TestWorld w = EnterCivilOrder(2, 2);
    PoliceStationControl& station = StationAt(w, {0.f, 0.5f, 500.f});
    Object& player = w.Find("Player");
    struct Step {
        float PlayerZ;
        bool On;
    };
    for (const Step& s : {Step{0.f, false}, Step{101.f, true}, Step{100.f, false}, Step{300.f, true}, Step{300.f, true}}) {
        SCOPED_TRACE(testing::Message() << "player " << 500.f - s.PlayerZ << " m off");
        player.GetTransform().SetPosition({0.f, 1.05f, s.PlayerZ});
        w.Seconds(10);
        EXPECT_EQ(station.PoliceCarFolder->ActiveSelf(), s.On);
        EXPECT_EQ(station.PoliceOfficerFolder->ActiveSelf(), s.On);
        EXPECT_EQ(station.PlayerInArea, s.On);
    }
    EXPECT_EQ(Cars(station), 2) << "the quota holds out of sight too";
}

// Beyond the patrol radius a car comes back to its spawn point only while no camera sees it; an
// officer comes back to the door even in sight.
TEST(PoliceStation, StraysComeBackUnlessACarIsInSight) {
    struct Case {
        const char* Name;
        bool Car;
        Vector3 StrayTo;
        bool Recalled;
    };
    const Case cases[] = {
        {"a car behind the player", true, {0.f, 1.f, -200.f}, true},
        {"a car in sight", true, {0.f, 1.f, 270.f}, false},
        {"an officer in sight", false, {0.f, 1.f, 270.f}, true},
        {"a car within the radius, behind", true, {0.f, 1.f, -40.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = EnterCivilOrder(1, 1);
        PoliceStationControl& station = StationAt(w, {0.f, 0.5f, 100.f});
        ASSERT_EQ(Cars(station), 1);
        ASSERT_EQ(Officers(station), 1);
        Object& stray = c.Car ? station.PoliceCars.front()->GetObject() : station.PoliceOfficers.front()->GetObject();
        const Object& home = c.Car ? *station.CarSpawnPos : *station.ExitPos;
        w.Seconds(19.5);                       // the first pass switched the folders on
        stray.GetTransform().SetPosition(c.StrayTo);
        w.Seconds(0.7);
        EXPECT_EQ(Off(stray, home) < 3.f, c.Recalled) << "at " << Off(stray, home) << " m from its place";
    }
}

// A car or officer gone from the scene leaves the lists on the next pass and is replaced.
TEST(PoliceStation, TheLostAreReplacedOnTheNextPass) {
    TestWorld w = EnterCivilOrder(2, 2);
    PoliceStationControl& station = StationAt(w, {0.f, 0.5f, 100.f});
    w.Seconds(10.1);
    ASSERT_EQ(Cars(station), 2);
    ASSERT_EQ(Officers(station), 2);
    w.Kill(station.PoliceCars.front()->GetObject());
    w.Kill(station.PoliceOfficers.back()->GetObject());
    w.Frames(1);
    EXPECT_EQ(Cars(station), 2) << "listed until the pass";
    w.Seconds(10);
    EXPECT_EQ(Cars(station), 2);
    EXPECT_EQ(Officers(station), 2);
    for (const auto& car : station.PoliceCars) EXPECT_TRUE(car);
    for (const auto& officer : station.PoliceOfficers) EXPECT_TRUE(officer);
}
