// The airports and their flights panel (tests/scenes/nation/airport_flights.json holds the nation
// layer's own tourism.json): the panel an entrance opens, tapped as a player taps it; the fares by
// origin and currency rate, the arrival, the message and the 2 s without gravity; and the waiting
// passengers who come out as the player comes within 150 m and follow his comings and goings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "frame/front_road.h"
#include "frame/nation_layer.h"
#include "frame/rebel_sentry.h"
#include "frame/walk_to.h"
#include "government/CivilianManager.h"
#include "government/NationalBankManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/AirportControl.h"
#include "nation/AirportManager.h"
#include "nation/AirportUI.h"
#include "nation/HotelQuelmiraControl.h"
#include "nation/TouristManager.h"
#include "platform/Object.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

// Each test, and each row of a table, loads this scene anew, so balances, flags and counts that
// one case changes never reach the next.
constexpr const char* Fixture = "tests/scenes/nation/airport_flights.json";

// These three read Instance again at each call and use it unchecked, so a world must be loaded
// first; a reference kept from them should not outlive that world.
AirportManager& Airports() { return *AirportManager::Instance; }
NationalBankManager& Bank() { return *NationalBankManager::Instance; }
TouristManager& Tourism() { return *TouristManager::Instance; }

// The entrance is EntryPos, a different point from the airport's own transform: the panel and the
// landing are measured from here, the passengers' 150 m from the transform.
Vector3 Entrance(int destination) { return Airports().Destination(destination)->EntryPos->GetTransform().Position(); }

Vector3 PlayerAt() { return PlayerMotor::Player->GetTransform().Position(); }

// Height is left out, so the small lift in StandAt, or a flight without gravity, cannot spoil a
// distance.
float Level(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

void StepTo(const Vector3& at) { PlayerMotor::Instance->PlayerRigidbody->Teleport(at, PlayerMotor::Player->GetTransform().Rotation()); }

// He steps up to a spot and stays past the airports' next check.
void StandAt(TestWorld& w, const Vector3& at) {
    // The 5 cm lift sets him down just above the spot instead of exactly on it.
    StepTo(at + Vector3(0.f, 0.05f, 0.f));
    // The wait is part of the step, so a caller may assert what the airports did right after
    // StandAt returns.
    w.Seconds(2.1);
}

bool PanelShown() { return Shown(AirportUI::Instance->AirportMainUI); }

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

// What the message lines say now, either line.
bool Says(TestWorld& w, const std::string& message) {
    // A message may land on either line, and a hidden line may still hold old text, so a line
    // counts only while it is active.
    for (const char* line : {"QuickTextDisplay", "QuickTextLine2Display"})
        if (w.Find(line).ActiveInHierarchy() && TextOf(w, line) == message) return true;
    return false;
}

// The comparison is exact: gravity has to be set to zero, not merely made small.
bool Weightless() { return Physics::Gravity() == Vector3(0.f); }

} // namespace

TEST(Airports, AnEntranceOpensThePanelWithItsTitleAndWhichHomeRegionsAreOffered) {
    // Offered and Shows are indexed by home region. A flag of 0 reads "Unavailable" even for the
    // region he is in, as the Garamantes row shows; with a flag of 1 his own region reads "n/a"
    // and the others "Available". Abroad no region is his own, so three flags of 1 give
    // "Available" three times.
    struct Case {
        const char* What;
        int At;
        int Offered[3];
        const char* Title;
        const char* Shows[3];
    } const cases[] = {
        {"the capital, all offered", 0, {1, 1, 1}, "Quelmira City International Airport", {"n/a", "Available", "Available"}},
        {"Garamantes, not offered to", 1, {1, 0, 1}, "Garamantes Airport", {"Available", "Unavailable", "Available"}},
        {"the port, the capital not offered", 2, {0, 1, 1}, "Porto Azurri Airport", {"Unavailable", "Available", "n/a"}},
        {"abroad, in no home region", 3, {1, 1, 1}, "Cartanis-Carthage Airport", {"Available", "Available", "Available"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestWorld w = TestWorld::Load(Fixture);
        w.Frames(1);
        // The flags go in before he arrives, so that the panel has them when it opens and fills
        // its texts.
        Airports().DestinationStatusReg0 = c.Offered[0];
        Airports().DestinationStatusReg1 = c.Offered[1];
        Airports().DestinationStatusReg2 = c.Offered[2];
        // 19 m is just inside the reach; the steps to 25 m and 30 m in a later test cover the
        // outside.
        StandAt(w, Entrance(c.At) + Vector3(0.f, 0.f, 19.f));
        ASSERT_TRUE(PanelShown()) << "within 20 m of the entrance";
        EXPECT_EQ(Airports().ActiveAirport.Get(), Airports().Destination(c.At));
        EXPECT_EQ(TextOf(w, "AirportName"), c.Title);
        EXPECT_EQ(TextOf(w, "DestinationStatusReg0"), c.Shows[0]);
        EXPECT_EQ(TextOf(w, "DestinationStatusReg1"), c.Shows[1]);
        EXPECT_EQ(TextOf(w, "DestinationStatusReg2"), c.Shows[2]);
    }
}

// From the capital (the fare's origin region is 0): Garamantes is the long haul.
TEST(Airports, EachDestinationButtonFliesHimToItsEntranceForItsFareAtTheRate) {
    // The first row flies him to the airport he already stands at: it is charged 15 like the rest,
    // not refused.
    struct Case {
        const char* Button;
        int Destination;
        float Rate;
        int Fare;
        const char* Headline;
    } const cases[] = {
        {"DestinationQuelmiraCityButton", 0, 1.f, 15, "Quelmira City"},   // the airport he stands at
        {"DestinationGaramantesButton", 1, 1.f, 25, "Garamantes"},
        {"DestinationPortoAzurriButton", 2, 1.f, 15, "Port Azurri"},
        {"DestinationCartanisButton", 3, 1.f, 15, "Cartanis"},
        {"DestinationTarmanrasaButton", 4, 1.f, 15, "Tarmanrasa"},
        {"DestinationAgadizButton", 5, 1.f, 15, "Agadiz"},
        {"DestinationNdjamaButton", 6, 1.f, 15, "N'Djama"},
        {"DestinationKhartuumiButton", 7, 1.f, 15, "Khartuumi"},
        {"DestinationKairuButton", 8, 1.f, 15, "Kairu"},
        {"DestinationGaramantesButton", 1, 2.f, 12, "Garamantes"},       // 12.5, to the even
        {"DestinationPortoAzurriButton", 2, 2.f, 8, "Port Azurri"},      // 7.5, to the even
        {"DestinationKairuButton", 8, 2.f, 8, "Kairu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " at rate " + std::to_string(c.Rate));
        TestWorld w = TestWorld::Load(Fixture);
        w.Frames(1);
        // The rate divides the fare, and the result is rounded half to even. At rate 2, 25 gives
        // 12.5 and then 12, while 15 gives 7.5 and then 8. Both are needed: rounding halves up
        // would give 13 for the first, and cutting off the fraction would give 7 for the second.
        Bank().CurrencyRate = c.Rate;
        StandAt(w, Entrance(0));
        ASSERT_TRUE(PanelShown());
        // Destinations from 3 up have their buttons on the international page, which must be
        // opened before they can be tapped.
        if (c.Destination >= 3) ASSERT_TRUE(front_road::Tap(w, "InternationalFlightsButton"));
        w.Frames(1);
        // The balance is read only now because passengers who come out at his arrival pay into the
        // treasury; read before StandAt, the difference would mix their income with the fare.
        const float dinars = Bank().Dinars;
        ASSERT_TRUE(front_road::Tap(w, c.Button));
        w.Frames(2);
        EXPECT_EQ(AirportUI::Instance->price, c.Fare);
        EXPECT_FLOAT_EQ(Bank().Dinars, dinars - static_cast<float>(c.Fare));
        EXPECT_TRUE(Says(w, "Ð -" + std::to_string(c.Fare) + "M"));
        EXPECT_EQ(TextOf(w, "QuickHeadlineTextDisplay"), c.Headline);
        EXPECT_LT(Level(PlayerAt(), Entrance(c.Destination)), 0.5f) << "at the destination's entrance";
        EXPECT_FALSE(PanelShown());
        // Two frames after the tap the 2 s have barely begun, so gravity must still be off.
        EXPECT_TRUE(Weightless());
    }
}

TEST(Airports, AFlightIsWeightlessForTwoSecondsAndIsChargedFromAnEmptyTreasury) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    StandAt(w, Entrance(0));
    // Set after the arrival, since the passengers' payments would otherwise be added to it. The
    // fare of 25 then takes 10 to -15.
    Bank().Dinars = 10.f;                      // what is left once the passengers here have paid
    ASSERT_TRUE(front_road::Tap(w, "DestinationGaramantesButton"));
    w.Frames(1);
    EXPECT_FLOAT_EQ(Bank().Dinars, -15.f) << "the treasury may go below 0";
    // The two waits bracket the 2 s: about 1.8 s after the flight gravity is still off, and at
    // about 2.1 s it must be back.
    w.Seconds(1.8);
    EXPECT_TRUE(Weightless());
    w.Seconds(0.3);
    EXPECT_EQ(Physics::Gravity(), Vector3(0.f, -9.81f, 0.f));
}

TEST(Airports, ThePanelStaysOpenAsHeWalksAwayAndBackOpensItAgainOnlyOnHisNextArrival) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    StandAt(w, Entrance(0));
    ASSERT_TRUE(PanelShown());
    // 30 m is beyond the entrance's reach, so the airport stops being the active one while the
    // panel, which is separate state, stays up.
    StandAt(w, Entrance(0) + Vector3(0.f, 0.f, 30.f));
    EXPECT_TRUE(PanelShown()) << "leaving the entrance leaves it open";
    EXPECT_FALSE(Airports().ActiveAirport);
    const float dinars = Bank().Dinars;
    ASSERT_TRUE(front_road::Tap(w, "DestinationPortoAzurriButton"));
    w.Frames(1);
    EXPECT_FLOAT_EQ(Bank().Dinars, dinars - 15.f) << "a flight chosen away from the entrance still goes";
    EXPECT_LT(Level(PlayerAt(), Entrance(2)), 0.5f);

    // He is not moved here: landing at the port's entrance counts as an arrival, and the wait only
    // lets the next check see it.
    w.Seconds(2.1);
    ASSERT_TRUE(PanelShown()) << "the port's entrance opens it";
    ASSERT_TRUE(front_road::Tap(w, "AirportBackButton"));
    // Long enough for more than one check, so a panel that reopened merely because he is near
    // would be caught.
    w.Seconds(4.1);
    EXPECT_FALSE(PanelShown()) << "closed while he stays";
    // He has to be seen outside the reach first; only then does the step back count as a new
    // arrival.
    StandAt(w, Entrance(2) + Vector3(0.f, 0.f, 25.f));
    StandAt(w, Entrance(2));
    EXPECT_TRUE(PanelShown()) << "open again as he comes back";
}

// A panel left on its international page opens on the national one at the next entrance, or the
// home flights could not be reached again.
TEST(Airports, ThePanelOpensOnItsNationalPageAfterALookAbroad) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    StandAt(w, Entrance(0));
    ASSERT_TRUE(front_road::Tap(w, "InternationalFlightsButton"));
    w.Frames(1);
    // The pages exclude each other: with the international one open, the home buttons are inactive
    // and cannot be tapped.
    EXPECT_FALSE(w.Find("DestinationGaramantesButton").ActiveInHierarchy());
    ASSERT_TRUE(front_road::Tap(w, "DestinationCartanisButton"));
    w.Seconds(2.1);
    ASSERT_TRUE(PanelShown()) << "Cartanis' entrance opens it";
    EXPECT_TRUE(w.Find("DestinationGaramantesButton").ActiveInHierarchy());
    EXPECT_FALSE(w.Find("DestinationCartanisButton").ActiveInHierarchy());
}

TEST(Airports, PassengersComeOutOnceWithin150MetresAndFollowThePlayerByDay) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    const AirportControl& airport = *Airports().Destination(0);
    const Vector3 terminal = airport.GetTransform().Position();
    // 150.1 m and 149 m bracket the limit. The 2 m drop does not matter: even measured with
    // height, 149 m along the ground comes to about 149.01 m.
    StandAt(w, terminal + Vector3(0.f, -2.f, 150.1f));
    EXPECT_TRUE(airport.TouristsSpawned.empty());
    StandAt(w, terminal + Vector3(0.f, -2.f, 149.f));
    ASSERT_EQ(airport.TouristsSpawned.size(), 6u);
    // The simulated passengers have become the six live ones, so none may remain in the count.
    EXPECT_EQ(airport.TouristsSimulated, 0);
    EXPECT_EQ(Tourism().TouristVisitedTotal, 6);
    EXPECT_GT(Tourism().TouristIncomeTotal, 0.f);
    // Taken while the six are out, as the baseline for the later counts: 6 lower when they go in,
    // and the same again when they return.
    const int atWork = CivilianManager::Instance->CiviliansDeployed;

    StandAt(w, terminal + Vector3(0.f, -2.f, 160.f));
    EXPECT_TRUE(airport.TouristsSpawned.empty());
    ASSERT_EQ(airport.TouristsSpawnedDisabled.size(), 6u);
    // They are switched off and moved to the other list, not destroyed, which is why the same six
    // can return without a new visit being counted.
    for (const Ref<SoldierMotor>& p : airport.TouristsSpawnedDisabled) EXPECT_FALSE(p->GetObject().ActiveSelf());
    EXPECT_EQ(CivilianManager::Instance->CiviliansDeployed, atWork - 6);

    TimeManager::Instance->StartHour = 23;
    StandAt(w, terminal + Vector3(0.f, -2.f, 100.f));
    EXPECT_EQ(airport.TouristsSpawnedDisabled.size(), 6u) << "back by night, they stay off";
    // He leaves again before the hour is set to noon, so that the daytime return is a fresh
    // arrival; what happens if day breaks while he is near is not tested.
    StandAt(w, terminal + Vector3(0.f, -2.f, 160.f));
    TimeManager::Instance->StartHour = 12;
    StandAt(w, terminal + Vector3(0.f, -2.f, 100.f));
    ASSERT_EQ(airport.TouristsSpawned.size(), 6u);
    for (const Ref<SoldierMotor>& p : airport.TouristsSpawned) EXPECT_TRUE(p->GetObject().ActiveSelf());
    EXPECT_EQ(CivilianManager::Instance->CiviliansDeployed, atWork);
    EXPECT_EQ(Tourism().TouristVisitedTotal, 6) << "coming back is no new visit";
}

TEST(Airports, ARemovedPassengerIsDroppedAndThoseAtWorkNeverCountBelowNone) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    const AirportControl& airport = *Airports().Destination(0);
    const Vector3 terminal = airport.GetTransform().Position();   // near it from the north, beyond the hotels' reach
    StandAt(w, terminal + Vector3(0.f, -2.f, 120.f));
    ASSERT_EQ(airport.TouristsSpawned.size(), 6u);
    // One passenger is destroyed and another only marked as a prisoner, two different reasons to
    // be left out: 6 - 2 = 4 go in.
    w.Kill(airport.TouristsSpawned[2]->GetObject());
    airport.TouristsSpawned[4]->InPrison = true;
    w.Frames(2);
    // Set lower than the number about to go in: 1 - 4 would be -3, so the count must stop at 0.
    // When the four come out again it rises from 0 to 4.
    CivilianManager::Instance->CiviliansDeployed = 1;
    StandAt(w, terminal + Vector3(0.f, -2.f, 160.f));
    EXPECT_EQ(airport.TouristsSpawnedDisabled.size(), 4u) << "neither the removed passenger nor the prisoner";
    EXPECT_EQ(CivilianManager::Instance->CiviliansDeployed, 0);
    StandAt(w, terminal + Vector3(0.f, -2.f, 120.f));
    EXPECT_EQ(airport.TouristsSpawned.size(), 4u);
    EXPECT_EQ(CivilianManager::Instance->CiviliansDeployed, 4);
}

TEST(Airports, AMilitaryAirbaseOpensThePanelButNeverMakesPassengers) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    // Found by its object's name, not by a destination number as the other airports are.
    const AirportControl& airbase = *w.Find("MilitaryAirbase").GetComponent<AirportControl>();
    StandAt(w, airbase.GetTransform().Position() + Vector3(0.f, 0.f, -10.f));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(TextOf(w, "AirportName"), "Air Base Okba");
    EXPECT_TRUE(airbase.PlayerInArea);
    EXPECT_TRUE(airbase.TouristsSpawned.empty());
    // The total covers the whole scene, so 0 also rules out passengers who came out and were put
    // away again.
    EXPECT_EQ(Tourism().TouristVisitedTotal, 0);
    StandAt(w, airbase.GetTransform().Position() + Vector3(0.f, 0.f, -200.f));
    EXPECT_FALSE(airbase.PlayerInArea);
}

// A new game's own road: from the start place round the capital and south to its airport, whose
// entrance opens the flights panel; the grand hotel beside it brings its guests out as he waits
// there, and a flight to Garamantes, far from it, sends them in.
TEST(AirportRoad, FromANewGameHeWalksToTheAirportAndFliesToGaramantesAndTheHotelsGuestsFollowHim) {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.ArmyBranchType = 1; });   // an infantryman
    w.Seconds(1);
    // A fatal failure inside a helper returns only from that helper; the macro ends the test here
    // as well, instead of letting him walk on in a broken state.
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));   // he fires on every walk from the start place
    const Vector3 entrance = Entrance(0);
    // Round the officers' quarter behind him, south down the camp's road, then east south of the plots' houses.
    for (const Vector3 spot : {Vector3(-142.f, 2.f, -40.f), Vector3(-142.f, 2.f, -55.f), Vector3(-150.f, 2.f, -110.f),
                               Vector3(-156.f, 2.f, -140.f), Vector3(-156.f, 2.f, -170.f), Vector3(-156.f, 2.f, -186.f),
                               Vector3(-115.f, 2.f, -186.f), Vector3(-80.f, 2.f, -188.f)})
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, spot, [&] { return walk_to::Level(walk_to::PlayerAt(), spot) < 2.f; }));
    // This walk ends when the panel opens, not at the entrance itself, so the next line checks
    // that he was within reach when it did.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, entrance, [&] { return PanelShown(); }));
    EXPECT_LT(Level(PlayerAt(), entrance), 20.f);
    EXPECT_EQ(TextOf(w, "AirportName"), "Quelmira City International Airport");
    EXPECT_EQ(TextOf(w, "DestinationStatusReg0"), "n/a");
    EXPECT_EQ(TextOf(w, "DestinationStatusReg1"), "Available");

    w.Seconds(5.1);                            // the hotel's next check
    const HotelQuelmiraControl& hotel = *w.Find("HotelQuelmiraPalace").GetComponent<HotelQuelmiraControl>();
    ASSERT_FALSE(hotel.TouristsSpawned.empty()) << "the hotel 55 m off brings its guests out";
    for (const Ref<SoldierMotor>& guest : hotel.TouristsSpawned) EXPECT_TRUE(guest->GetObject().ActiveSelf());
    // Kept for after the flight, when the same number must be found in the disabled list: none
    // lost and none added.
    const int guests = static_cast<int>(hotel.TouristsSpawned.size());

    // Read after the guests have come out and just before the tap, so that only the fare lies
    // between the two balances.
    const float dinars = Bank().Dinars;
    ASSERT_TRUE(front_road::Tap(w, "DestinationGaramantesButton"));
    w.Frames(1);
    EXPECT_EQ(TextOf(w, "QuickHeadlineTextDisplay"), "Garamantes");
    EXPECT_TRUE(Says(w, "Ð -25M"));
    EXPECT_LT(Level(PlayerAt(), Entrance(1)), 1.f);
    EXPECT_FLOAT_EQ(Bank().Dinars, dinars - 25.f);
    // One wait serves both checks: the hotel's, which sends the guests in, and the shorter one of
    // the airports, which opens the panel at Garamantes.
    w.Seconds(5.1);
    EXPECT_TRUE(hotel.TouristsSpawned.empty()) << "far away, they go in";
    EXPECT_EQ(static_cast<int>(hotel.TouristsSpawnedDisabled.size()), guests);
    EXPECT_TRUE(PanelShown()) << "Garamantes' entrance opens it for the way back";
    EXPECT_EQ(TextOf(w, "AirportName"), "Garamantes Airport");
}
