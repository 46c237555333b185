// Tourism as time passes. The ministry (tests/scenes/nation/tourism.json): the rating every 10 s,
// the spending a resumed game books again at its start, and the arrivals it books only from 1969
// and only while visas are issued. The tourist convoys from the capital's airport
// (tourist_convoys.json), and the hotels whose guests and staff come out as the player comes near
// (hotel_guests.json).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "government/CivilianManager.h"
#include "government/MinistryOfTourismManager.h"
#include "government/NationalBankManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/AirportControl.h"
#include "nation/HotelQuelmiraControl.h"
#include "nation/HotelResortControl.h"
#include "nation/TouristManager.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNavi.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Fixture = "tests/scenes/nation/tourism.json";

// Looked up at each call, because the tests load a new world for each case and a kept reference
// would still point into the previous one.
TouristManager& Tourism() { return *TouristManager::Instance; }
MinistryOfTourismManager& Ministry() { return *MinistryOfTourismManager::Instance; }

constexpr const char* Convoys = "tests/scenes/nation/tourist_convoys.json";
constexpr const char* Hotels = "tests/scenes/nation/hotel_guests.json";

// Guests and staff share this one count, so a hotel with 4 guests and 3 workers out moves it by 7.
int AtWork() { return CivilianManager::Instance->CiviliansDeployed; }

// Only the position changes; the player keeps the way he was facing.
void StepTo(const Vector3& at) { PlayerMotor::Instance->PlayerRigidbody->Teleport(at, PlayerMotor::Player->GetTransform().Rotation()); }

// He steps to the given distance south of a hotel and stays past its next check.
void StandSouthOf(TestWorld& w, const Object& hotel, float metres) {
    // South is -z, and the 0.05 m lifts him just clear of the hotel's ground height.
    StepTo(hotel.GetTransform().Position() + Vector3(0.f, 0.05f, -metres));
    w.Seconds(5.1);
}

// Sets the hour the clock starts from, not the night flag itself, so time has to run before Night
// can be relied on.
void SetHour(int hour) { TimeManager::Instance->StartHour = hour; }

// A reference whose soldier has been removed fails the check. An empty list passes it, so the size
// has to be checked as well wherever the number of people matters.
bool AllActive(const std::vector<Ref<SoldierMotor>>& people, bool active) {
    return std::all_of(people.begin(), people.end(), [&](const Ref<SoldierMotor>& p) { return p && p->GetObject().ActiveSelf() == active; });
}

} // namespace

// The values are set after the first frame, so that the start's own work can't overwrite them, and
// 10.5 s then takes in one rating step.
TEST(Tourism, EveryTenSecondsTheRatingFollowsVisitsDeathsGuardsGuidesAndLoyalty) {
    struct Case {
        const char* What;
        int Visited, Killed, Guards;
        bool Guides;
        float Rating;
    };
    // The first two cases give the same 9.5, so visitors beyond 30 add nothing more. The last two
    // push past both ends, to show that the rating is held between 1 and 10.
    for (const Case& c : {Case{"30 came, none died", 30, 0, 0, false, 9.5f}, Case{"31 came: capped", 31, 0, 0, false, 9.5f},
                          Case{"more died than came", 1, 5, 2, true, 1.3f}, Case{"never below 1", 0, 5, 0, true, 1.f},
                          Case{"never above 10", 300, 0, 3, false, 10.f}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = TestWorld::Load(Fixture);
        w.Frames(1);
        Ministry().TouristVisaDays = 0;        // no arrivals to move the totals
        Ministry().SecurityGuards = c.Guards;
        Ministry().TourGuidesNeeded = c.Guides;
        Tourism().TouristVisitedTotal = c.Visited;
        Tourism().TouristKilledTotal = c.Killed;
        w.Seconds(10.5);
        EXPECT_FLOAT_EQ(Tourism().TouristRating, c.Rating);
    }
}

TEST(Tourism, AResumedGameBooksEveryEarlierVisitorsSpendingAgainAtItsStart) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    // Each: 4 to 8 at the start's rating of 1, × 0.1, + 30 days ÷ 30 + 2 for hunting.
    EXPECT_GE(Tourism().TouristIncomeTotal, 30 * 3.4f - 0.01f);
    // At the top draw each visitor brings 0.8 + 1 + 2 = 3.8, or 114 for the 30; at the bottom 0.4
    // + 1 + 2 = 3.4, or 102. The 0.01 allows for rounding as the sums are added up.
    EXPECT_LE(Tourism().TouristIncomeTotal, 30 * 3.8f + 0.01f);
    // Every dinar in the treasury comes from this booking, so the same money is checked in both
    // places.
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, Tourism().TouristIncomeTotal);
}

// The first case is the control for the other two, which each change one condition, the year or
// the visas.
TEST(Tourism, TouristsArriveByTheMinistryOnlyFrom1969AndOnlyWhileVisasAreIssued) {
    struct Case {
        const char* What;
        int Year, Visa;
        bool Arrive;
    };
    for (const Case& c : {Case{"1969 with visas", 1969, 30, true}, Case{"the 1966 start", 1966, 30, false},
                          Case{"no visas", 1969, 0, false}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = TestWorld::Load(Fixture);
        w.Frames(1);
        GameManager::Instance->StartYear = c.Year;
        Ministry().TouristVisaDays = c.Visa;
        // Read after the first frame, since the start already books the earlier visitors' spending
        // and that must not pass for an arrival.
        const float income = Tourism().TouristIncomeTotal;
        w.Seconds(200);
        // The fixture begins with 30 visitors, so only a total above that means someone has come.
        EXPECT_EQ(Tourism().TouristVisitedTotal > 30, c.Arrive);
        EXPECT_EQ(Tourism().TouristIncomeTotal > income, c.Arrive) << "each arrival spends";
    }
}

// Two and three convoys bracket the limit: with two out another may still start, with three none
// does. The other refusals each take away a single condition.
TEST(TouristConvoys, AConvoyStartsOnlyWithVisasARoadNodeAndAtMostTwoOnTheRoad) {
    struct Case {
        const char* What;
        int Visa;
        bool RoadNode;
        int OnTheRoad;
        bool Starts;
    };
    for (const Case& c : {Case{"visas, a node, none on the road", 30, true, 0, true}, Case{"two on the road", 30, true, 2, true},
                          Case{"no visas", 0, true, 0, false}, Case{"no road node", 30, false, 0, false},
                          Case{"three on the road", 30, true, 3, false}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = TestWorld::Load(Convoys);
        w.Frames(1);
        Ministry().TouristVisaDays = c.Visa;
        // Only the airport's reference is cleared; the node itself stays in the scene.
        if (!c.RoadNode) w.Find("CapitalAirport").GetComponent<AirportControl>()->RoadWaypointAtAirport = nullptr;
        // The convoys are put into the list by hand, 5000 m apart and far from the airport. No
        // visitors are booked for them, so the totals still start at 0.
        for (int i = 0; i < c.OnTheRoad; ++i)
            Tourism().TouristConvoysSpawned.emplace_back(w.Spawn("TouristConvoy", {-5000.f, 0.f, 5000.f * i}).GetComponent<ArmyNavi>());
        // Taken after the hand-placed convoys, so any growth is a start by the airport.
        const std::size_t before = Tourism().TouristConvoysSpawned.size();
        // A start is one chance in ten a tick: a hundred ticks leave none untried.
        for (int tick = 0; tick < 100 && Tourism().TouristConvoysSpawned.size() == before; ++tick) {
            // Read again before each tick, so the differences below belong to the one tick in
            // which the convoy started. With one chance in ten, all hundred ticks fail only about
            // once in 38,000 runs.
            const int visited = Tourism().TouristVisitedTotal;
            const float income = Tourism().TouristIncomeTotal;
            w.Seconds(30);
            if (Tourism().TouristConvoysSpawned.size() == before) continue;
            const int aboard = Tourism().TouristVisitedTotal - visited;
            EXPECT_GE(aboard, 4) << "all aboard are booked at once";
            EXPECT_LE(aboard, 8);
            EXPECT_GT(Tourism().TouristIncomeTotal, income) << "and paid for";
            // Compared exactly: when the tick ends, the convoy still stands on the node where it
            // was made.
            EXPECT_EQ(Tourism().TouristConvoysSpawned.back()->GetTransform().Position(), w.Find("AirportRoadNode").GetTransform().Position());
        }
        EXPECT_EQ(Tourism().TouristConvoysSpawned.size() > before, c.Starts);
        // A refused start must not book its tourists either.
        if (!c.Starts) EXPECT_EQ(Tourism().TouristVisitedTotal, 0);
    }
}

// Both kinds of hotel, each with its own lists, walked up to and left as a player does.
template <typename Hotel> void GuestsAndStaffComeOutOnceAndFollowThePlayer(const char* name) {
    // The hotel types need no common base for this, only members of the same names. The walk goes
    // from just outside 125 m to just inside, then out and in again, and each step relies on the
    // lists left by the one before.
    SCOPED_TRACE(name);
    TestWorld w = TestWorld::Load(Hotels);
    w.Frames(1);
    const Object& building = w.Find(name);
    Hotel& hotel = *building.GetComponent<Hotel>();
    StandSouthOf(w, building, 125.1f);
    EXPECT_EQ(hotel.TouristsSpawned.size(), 0u) << "nobody out beyond 125 m";
    EXPECT_FALSE(hotel.PlayerInArea);

    const int atWork = AtWork();
    StandSouthOf(w, building, 124.9f);
    ASSERT_EQ(hotel.TouristsSpawned.size(), 4u);
    // The simulated count drops to 0 once the guests stand there as people.
    EXPECT_EQ(hotel.TouristsSimulated, 0);
    EXPECT_EQ(Tourism().TouristVisitedTotal, 4) << "one visit each";
    EXPECT_GT(Tourism().TouristIncomeTotal, 0.f) << "and their spending";
    EXPECT_EQ(hotel.WorkersSpawned.size(), 3u) << "every draw finds its place";
    EXPECT_EQ(hotel.WorkersSimulated, 0);
    // The staff are drawn at random, so each name is checked against those allowed and not against
    // a fixed order.
    const std::set<std::string> staff = {"CivilianTuxedoT1", "CivilianFemaleTuxedoSkirtT1", "CivilianFemaleBellyDancerT1",
                                         "CivilianFemaleBellyDancerT2", "CivilianFemaleBellyDancerT3", "CivilianFemaleBellyDancerT4"};
    for (const Ref<SoldierMotor>& worker : hotel.WorkersSpawned) EXPECT_TRUE(staff.count(worker->GetObject().Name)) << worker->GetObject().Name;
    for (const Ref<SoldierMotor>& guest : hotel.TouristsSpawned) EXPECT_TRUE(guest->Tourist);
    EXPECT_EQ(AtWork(), atWork + 7) << "each counts himself as he starts";

    const float income = Tourism().TouristIncomeTotal;
    // Leaving moves the people from the spawned lists to the disabled ones and switches them off,
    // but does not remove them, which is why all 7 can come back as they were.
    StandSouthOf(w, building, 130.f);
    EXPECT_TRUE(hotel.TouristsSpawned.empty());
    EXPECT_TRUE(AllActive(hotel.TouristsSpawnedDisabled, false));
    EXPECT_TRUE(AllActive(hotel.WorkersSpawnedDisabled, false));
    EXPECT_EQ(hotel.TouristsSpawnedDisabled.size() + hotel.WorkersSpawnedDisabled.size(), 7u);
    EXPECT_EQ(AtWork(), atWork);

    StandSouthOf(w, building, 100.f);
    EXPECT_TRUE(AllActive(hotel.TouristsSpawned, true));
    EXPECT_TRUE(AllActive(hotel.WorkersSpawned, true));
    EXPECT_EQ(hotel.TouristsSpawned.size() + hotel.WorkersSpawned.size(), 7u);
    EXPECT_EQ(AtWork(), atWork + 7);
    EXPECT_EQ(Tourism().TouristVisitedTotal, 4) << "coming back is no new visit";
    // The spending is tied to the visit, so switching the guests on again must not pay a second
    // time.
    EXPECT_FLOAT_EQ(Tourism().TouristIncomeTotal, income);
}

// Runs the same walk for both hotel classes, each in a world of its own.
TEST(Hotels, GuestsAndStaffComeOutOnceWithin125MetresAndAreSwitchedOffAndOnAsHeLeavesAndReturns) {
    GuestsAndStaffComeOutOnceAndFollowThePlayer<HotelQuelmiraControl>("PalaceHotel");
    GuestsAndStaffComeOutOnceAndFollowThePlayer<HotelResortControl>("ResortHotel");
}

TEST(Hotels, AHotelWithoutPlacesMakesNobodyAndBooksNoVisitButForgetsItsCounts) {
    TestWorld w = TestWorld::Load(Hotels);
    w.Frames(1);
    const Object& building = w.Find("BareResort");
    // Well inside the 125 m, so the empty lists come from the missing places and not from the
    // distance.
    StandSouthOf(w, building, 20.f);
    const HotelResortControl& hotel = *building.GetComponent<HotelResortControl>();
    EXPECT_TRUE(hotel.PlayerInArea);
    EXPECT_TRUE(hotel.TouristsSpawned.empty());
    EXPECT_TRUE(hotel.WorkersSpawned.empty());
    // Here 0 does not mean that guests have come out: the counts are cleared although nobody was
    // made, and no visit makes up for them.
    EXPECT_EQ(hotel.TouristsSimulated, 0);
    EXPECT_EQ(hotel.WorkersSimulated, 0);
    EXPECT_EQ(Tourism().TouristVisitedTotal, 0);
}

// Night does not stop a hotel from making its people the first time, only from switching on those
// it has already sent in. The order matters: they must come out once and be left before the night
// rule can show.
TEST(Hotels, ByNightTheNewComeOutButThoseSentInStayInUntilHeReturnsByDay) {
    TestWorld w = TestWorld::Load(Hotels);
    w.Frames(1);
    const Object& building = w.Find("PalaceHotel");
    const HotelQuelmiraControl& hotel = *building.GetComponent<HotelQuelmiraControl>();
    // Set before he comes near, so that the hotel's first check with him in the area already falls
    // at night.
    SetHour(23);
    StandSouthOf(w, building, 50.f);
    ASSERT_TRUE(TimeManager::Instance->Night);
    ASSERT_EQ(hotel.TouristsSpawned.size(), 4u) << "made by night too";
    EXPECT_TRUE(AllActive(hotel.TouristsSpawned, true));
    EXPECT_TRUE(AllActive(hotel.WorkersSpawned, true));

    StandSouthOf(w, building, 200.f);
    StandSouthOf(w, building, 50.f);
    EXPECT_TRUE(hotel.TouristsSpawned.empty()) << "back by night, they stay in";
    EXPECT_TRUE(AllActive(hotel.TouristsSpawnedDisabled, false));
    EXPECT_TRUE(AllActive(hotel.WorkersSpawnedDisabled, false));

    // He goes away before the hour changes, so that the day is met by a fresh return.
    StandSouthOf(w, building, 200.f);
    SetHour(12);
    StandSouthOf(w, building, 50.f);
    EXPECT_EQ(hotel.TouristsSpawned.size(), 4u);
    EXPECT_TRUE(AllActive(hotel.TouristsSpawned, true));
    // Two returns later there are still only the first four visits, so these are the same guests
    // and not new ones.
    EXPECT_EQ(Tourism().TouristVisitedTotal, 4);
}

// A guest taken to prison is his own: the hotel leaves him out and forgets him. One removed from the
// scene is forgotten too, and the civilians at work never count below none.
TEST(Hotels, AnArrestedGuestStaysOutAndLeavesTheListsAndARemovedOneIsDropped) {
    TestWorld w = TestWorld::Load(Hotels);
    w.Frames(1);
    const Object& building = w.Find("PalaceHotel");
    const HotelQuelmiraControl& hotel = *building.GetComponent<HotelQuelmiraControl>();
    StandSouthOf(w, building, 50.f);
    ASSERT_EQ(hotel.TouristsSpawned.size(), 4u);
    // Refers to the soldier himself, not to his place in the list, so it stays good after the
    // hotel has emptied the list.
    SoldierMotor& arrested = *hotel.TouristsSpawned[0];
    arrested.InPrison = true;
    w.Kill(hotel.TouristsSpawned[1]->GetObject());
    w.Kill(hotel.WorkersSpawned[0]->GetObject());
    // Lets the removals go through before the count is set by hand, so nothing they do to it can
    // disturb the 2.
    w.Frames(2);
    CivilianManager::Instance->CiviliansDeployed = 2;   // fewer than are out, as after a miscount

    StandSouthOf(w, building, 200.f);
    EXPECT_TRUE(arrested.GetObject().ActiveSelf()) << "the prisoner stays where he is";
    // Of the four guests one is in prison and one removed, which leaves 2; of the three workers
    // one was removed, which also leaves 2.
    EXPECT_EQ(hotel.TouristsSpawnedDisabled.size(), 2u) << "neither the prisoner nor the removed guest";
    EXPECT_EQ(hotel.WorkersSpawnedDisabled.size(), 2u);
    // Four people are switched off with a count of only 2, which would give -2 if it were not held
    // at 0.
    EXPECT_EQ(AtWork(), 0);

    StandSouthOf(w, building, 50.f);
    EXPECT_EQ(hotel.TouristsSpawned.size(), 2u);
    // The prisoner is sought by address, as the size alone would not show which two guests came
    // back.
    EXPECT_EQ(std::count_if(hotel.TouristsSpawned.begin(), hotel.TouristsSpawned.end(),
                            [&](const Ref<SoldierMotor>& p) { return p.Get() == &arrested; }),
              0);
    // The count climbs from the held 0 by the 2 guests and 2 workers who come out.
    EXPECT_EQ(AtWork(), 4);
}
