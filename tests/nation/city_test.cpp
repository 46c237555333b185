// Cities changing hands through their capture points, the garrison that rises as the player walks
// up, and the registry's nearest city, on a small map of four towns (tests/scenes/nation/cities.json).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "front/StrongpointControl.h"
#include "government/IntelManager.h"
#include "government/NationManager.h"
#include "government/NationUI.h"
#include "government/NationalBankManager.h"
#include "government/PrisonCellBlockControl.h"
#include "government/PrisonManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "player/PlayerMotor.h"
#include "rivals/BlueEmpireManager.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"

namespace {

// Each test builds its own small world and drives cities through the game's managers. EnterCities
// loads Boot first so that GameManager exists, sets the start year before the map loads, and runs
// one frame so that the towns are ready; a DataError becomes a test failure instead of ending the
// run. Captures go through a town's strongpoint or straight to CityConqueredFactionChange, and the
// tests then read the owner's code, the faction lists and the nation's totals. Faction 2 is the
// player's nation here. The helpers return references to the live managers and lists, so clearing
// a list in a test changes the game's own state.
TestWorld EnterCities(int startYear = 1969, const char* fixture = "tests/scenes/nation/cities.json") {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        GameManager::Instance->StartYear = startYear;
        w->LoadSceneNow(TestWorld::SourcePath(fixture));
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering the map failed: " << e.what();
    }
    w.Frames(1);
    return w;
}

CityControl& City(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<CityControl>(); }
StrongpointControl& Point(CityControl& city) { return *city.RefStrongpointControl; }

// Compares addresses, so a town counts as listed only when this very object is on the list, not
// another with the same name.
bool On(const std::vector<Ref<CityControl>>& list, const CityControl& city) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<CityControl>& c) { return c.Get() == &city; });
}

// A hidden panel reads as an empty headline, whatever text its component still holds.
std::string Headline(TestWorld& w) {
    if (!w.Find("QuickHeadlineTextDisplayUI").ActiveSelf()) return "";
    return w.Find("QuickHeadlineTextDisplay").GetComponent<Text>()->Value;
}

// Unlike Headline, this reads the text without asking whether its display is showing.
std::string MessageLine(TestWorld& w) { return w.Find("QuickTextDisplay").GetComponent<Text>()->Value; }

CityManager& Registry() { return *CityManager::Instance; }
NationManager& Nation() { return *NationManager::Instance; }
std::vector<Ref<CityControl>>& Tunisia() { return TunisiaManager::Instance->Cities; }
std::vector<Ref<CityControl>>& Rebels() { return RebelStrategyManager::Instance->RebelCities; }

// The town goes from its neighbour to the nation and back in one world, so the second half checks
// that the first is fully undone: the people return to the starting figure and both home lists
// drop the town. The one lasting mark is loyalty, whose cost depends on the town's rank.
TEST(CityHandOver, ANeighboursTownTakenPaysAllTributeAtOnceAndRetakenGoesBackToItsOwnerAtALoyaltyCost) {
    struct Case {
        int StartYear;
        bool Capital, RegionalCapital;
        float LoyaltyCost;
    };
    // An ordinary town costs 0.1 of loyalty, a regional capital 0.2 and a capital 0.3. From the
    // starting 0.5 that leaves 0.4, 0.3 and 0.2.
    for (const Case& c : {Case{1969, false, false, 0.1f}, Case{1969, false, true, 0.2f}, Case{1966, true, false, 0.3f}}) {
        SCOPED_TRACE("start " + std::to_string(c.StartYear) + ", loyalty cost " + std::to_string(c.LoyaltyCost));
        TestWorld w = EnterCities(c.StartYear);
        CityControl& tozeur = City(w, "Tozeur");
        // The rank is set after the map has started but before the first capture, so the hand-over
        // has to read it at the moment of the change.
        tozeur.Capital = c.Capital;
        tozeur.RegionalCapital = c.RegionalCapital;
        // Both figures are taken before the capture because the later checks are differences
        // against them.
        const float people = Nation().PopulationTotal, dinars = NationalBankManager::Instance->Dinars;

        Point(tozeur).UnionControl();
        EXPECT_EQ(tozeur.Faction, 2);
        EXPECT_FALSE(On(Tunisia(), tozeur));
        EXPECT_TRUE(On(Registry().Cities, tozeur));
        EXPECT_TRUE(On(Registry().CitiesOccupiedByQuelmira, tozeur));
        EXPECT_EQ(Nation().PopulationTotal, people + 5000.f);
        EXPECT_EQ(NationalBankManager::Instance->Dinars, dinars + 500.f) << "a tenth of its people, paid at once";
        EXPECT_EQ(MessageLine(w), "Tribute (Ð): +500M");

        // The strongpoint call names no neighbour, yet the town ends with faction 3 and not with
        // the rebels' 1: a foreign town goes back to whoever owned it at the start.
        Point(tozeur).ConfederateControl();
        EXPECT_EQ(tozeur.Faction, 3) << "back to its start owner";
        EXPECT_TRUE(On(Tunisia(), tozeur)) << "and on that owner's list";
        EXPECT_FALSE(On(Rebels(), tozeur));
        EXPECT_FALSE(On(BlueEmpireManager::Instance->Cities, tozeur));
        EXPECT_FALSE(On(Registry().Cities, tozeur));
        EXPECT_FALSE(On(Registry().CitiesOccupiedByQuelmira, tozeur));
        EXPECT_EQ(Nation().PopulationTotal, people);
        // Only the loss costs loyalty. Had the capture moved it too, the result would not be the
        // starting 0.5 less a single cost.
        EXPECT_FLOAT_EQ(Nation().NationalRegimeLoyalty, 0.5f - c.LoyaltyCost);
        EXPECT_EQ(Headline(w), "Tozeur has been retaken by the Enemy!");
        EXPECT_GE(tozeur.SimulatedGarrison, 4);
    }
}

// The same call gives a home town to different owners by start year: 10 in 1966 and 1 in 1969.
// Each year checks both owners' lists, so a town put on the wrong list, or on both, fails.
TEST(CityHandOver, AHomeTownLostGoesToTheUSABefore1969AndToTheRebelsFrom1969) {
    for (const int year : {1966, 1969}) {
        SCOPED_TRACE(year);
        TestWorld w = EnterCities(year);
        CityControl& sabha = City(w, "Sabha");
        const float people = Nation().PopulationTotal;
        Point(sabha).ConfederateControl();
        EXPECT_EQ(sabha.Faction, year == 1966 ? 10 : 1);
        // Comparing the membership with the year test covers both directions: the town must be on
        // this list in 1966 and must be off it in 1969.
        EXPECT_EQ(On(BlueEmpireManager::Instance->Cities, sabha), year == 1966);
        EXPECT_EQ(On(Rebels(), sabha), year == 1969);
        EXPECT_FALSE(On(Registry().Cities, sabha));
        EXPECT_EQ(Nation().PopulationTotal, people - 3000.f);
        EXPECT_FLOAT_EQ(Nation().NationalRegimeLoyalty, 0.4f);
        EXPECT_EQ(Headline(w), "Sabha has fallen!");
        EXPECT_EQ(Point(sabha).FactionNation, year == 1969 ? 1 : 2) << "the taker's code only from 1969";
    }
}

// Ghat begins as a rebel town, so the first call hands it to the side that already holds it and
// must leave people, list and cells untouched. The second call is the real capture.
TEST(CityHandOver, ARebelTownTakenSendsOneToThreeRebelsToPrisonAndRebelsTakingItAgainChangeNothing) {
    TestWorld w = EnterCities();
    CityControl& ghat = City(w, "Ghat");
    const float people = Nation().PopulationTotal;
    Point(ghat).ConfederateControl();
    EXPECT_EQ(ghat.Faction, 1);
    EXPECT_TRUE(On(Rebels(), ghat));
    EXPECT_EQ(Nation().PopulationTotal, people);
    // This is a reference to the cell block's own list, so the later size includes prisoners added
    // after this line.
    const auto& rebelBlock = w.Find("CellBlock2").GetComponent<PrisonCellBlockControl>()->PrisonersInCellBlock;
    EXPECT_TRUE(rebelBlock.empty());

    Point(ghat).UnionControl();
    EXPECT_EQ(ghat.Faction, 2);
    EXPECT_FALSE(On(Rebels(), ghat));
    EXPECT_TRUE(On(Registry().Cities, ghat));
    EXPECT_EQ(Nation().PopulationTotal, people + 2000.f);
    // The number of prisoners varies from run to run, so it is read once and then used to build
    // the expected report and the expected total.
    const std::size_t prisoners = rebelBlock.size();
    EXPECT_GE(prisoners, 1u);
    EXPECT_LE(prisoners, 3u);
    // A fatal check, because calling back() on an empty list would be undefined.
    ASSERT_FALSE(IntelManager::Instance->IntelTexts.empty());
    EXPECT_EQ(IntelManager::Instance->IntelTexts.back(),
              std::to_string(prisoners) + " Rebels surrendered and sent to Quelmira Correctional Facility!");
    EXPECT_EQ(PrisonManager::Instance->PrisonerCountTotal, static_cast<int>(prisoners));
    for (const Ref<SoldierMotor>& rebel : rebelBlock) EXPECT_TRUE(rebel->InPrison);
}

// What a hand-over does to the nation's people: a town that joins it brings its people, a home town
// lost takes them away, and nothing changes when the town was not on the list it leaves.
TEST(CityHandOver, TheNationGainsOrLosesTheTownsPeopleOnlyWhenTheTownChangesItsList) {
    // Before is an optional hook that spoils a list ahead of the hand-over; an empty function
    // means the map is used as loaded. Change is the expected difference in the nation's people.
    struct Case {
        const char* Name;
        const char* Town;
        int Taker;
        std::function<void(TestWorld&)> Before;
        float Change;
    } const cases[] = {
        {"a home town lost", "Sabha", 1, {}, -3000.f},
        {"a home town lost that the home list had already dropped", "Sabha", 1,
         [](TestWorld&) { Registry().Cities.clear(); }, 0.f},
        {"a neighbour's town taken", "Tozeur", 2, {}, 5000.f},
        {"a rebel town taken", "Ghat", 2, {}, 2000.f},
        {"a rebel town taken that the rebels' list had dropped", "Ghat", 2, [](TestWorld&) { Rebels().clear(); }, 0.f},
        {"a neighbour's town named for side 1", "Tozeur", 1, {}, 0.f},
        {"a rebel town named for side 1", "Ghat", 1, {}, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = EnterCities();
        if (c.Before) c.Before(w);
        // Read after the hook has run, so that nothing the hook does can be counted as an effect
        // of the hand-over.
        const float people = Nation().PopulationTotal;
        // Calls the city directly instead of going through its strongpoint, which lets a case name
        // the taker's side itself.
        City(w, c.Town).CityConqueredFactionChange(c.Taker);
        EXPECT_FLOAT_EQ(Nation().PopulationTotal, people + c.Change);
    }
}

// A home town that holds all the nation's housing holds all its people (before 1969, all of the
// kingdom's 1400 counted for it). Lost, it takes them away and keeps them (give or take the drift of
// a foreign town's people) while it is not the nation's; retaken, it brings them back.
TEST(CityHandOver, AHomeTownLostKeepsItsPeopleAndBringsThemBackWhenRetaken) {
    for (const int year : {1966, 1969}) {
        SCOPED_TRACE(year);
        TestWorld w = EnterCities(year);
        CityControl& sabha = City(w, "Sabha");
        sabha.HousingCap = 1000;                   // the whole of the nation's 1000
        // The town recounts its people every 8 s, so 8.5 s lets one recount use the new housing
        // figure.
        w.Seconds(8.5);
        const float people = Nation().PopulationTotal;
        // From 1969 the town's share is 1000 of 1000 places, so it holds the nation's whole total,
        // rounded to an integer. In 1966 the figure is the fixed 1400.
        ASSERT_EQ(sabha.Population, year > 1968 ? static_cast<int>(std::nearbyint(people)) : 1400);

        Point(sabha).ConfederateControl();
        EXPECT_FLOAT_EQ(Nation().PopulationTotal, people - static_cast<float>(sabha.Population));
        const int held = sabha.Population;
        w.Seconds(16);                             // two of the town's population checks
        // The margin of 2.1 percent has room for two compounded steps of 1 percent, since 1.01
        // times 1.01 is 1.0201.
        EXPECT_NEAR(sabha.Population, held, held * 0.021f) << "it keeps its people";

        // Both figures are read again here, because the nation's total and the town's own count
        // may have moved during the 16 s. The town must bring back what it holds now, not what it
        // held when it fell.
        const float before = Nation().PopulationTotal;
        const int back = sabha.Population;
        Point(sabha).UnionControl();
        EXPECT_EQ(sabha.Faction, 2);
        EXPECT_FLOAT_EQ(Nation().PopulationTotal, before + static_cast<float>(back));
        EXPECT_GT(Nation().PopulationTotal, people * 0.97f) << "the nation has its people back";
    }
}

// Sabha lies 830 m ahead. The player walks up by the stick, then creeps on in short pushes, waiting
// out a presence check after each: the garrison stays a number while he is 800 m or more away and
// rises at the first check inside.
TEST(CityGarrison, ThePlayerWalkedUpByTheStickRaisesTheGarrisonInside800MetresNotAt800) {
    TestWorld w = EnterCities();
    CityControl& sabha = City(w, "Sabha");
    const int garrison = sabha.SimulatedGarrison;
    // The garrison must not start at zero, or its fall to zero at the end would prove nothing.
    ASSERT_GE(garrison, 2);
    const Vector2 stick{150, 150};
    // Measured afresh at every call from the live positions, so the loops see each push at once.
    auto distance = [&] { return glm::length(sabha.GetTransform().Position() - PlayerMotor::Instance->GetTransform().Position()); };
    auto push = [&](float seconds) {
        w.HoldStick(stick, {0, 100}, seconds);
        w.Seconds(4.5);                        // he comes to rest and a presence check passes
    };
    w.Seconds(0.5);
    while (distance() > 802.f) {
        EXPECT_EQ(sabha.SimulatedGarrison, garrison);
        push(1);
    }
    // If a long push had carried him past the line, the next loop would never run and the outside
    // checks would be skipped without notice.
    ASSERT_GT(distance(), 800.f);
    float lastOutside = distance();
    // A distance of exactly 800 m still counts as outside, which is why the loop goes on at
    // equality.
    while (distance() >= 800.f) {
        EXPECT_EQ(sabha.SimulatedGarrison, garrison) << "at " << distance() << " m";
        EXPECT_TRUE(sabha.SoldierStationed.empty());
        EXPECT_FALSE(sabha.PlayerInArea);
        // Recorded before the push, so after the loop it holds the last distance at which the
        // garrison was seen not to rise.
        lastOutside = distance();
        push(0.1f);
    }
    EXPECT_GT(distance(), 799.f) << "the last push took him well inside";
    EXPECT_LT(lastOutside, 801.f) << "he was checked just outside";
    // The simulated number turns into real soldiers one for one: the count drops to 0 and the
    // stationed list grows to the old number.
    EXPECT_EQ(sabha.SimulatedGarrison, 0);
    EXPECT_EQ(static_cast<int>(sabha.SoldierStationed.size()), garrison);
    EXPECT_TRUE(sabha.PlayerInArea);
}

// Three searches in one world: an exact tie, a foreign town 10 m nearer, and no town at all. The
// neighbour's PlayerNearCity flag must follow the result of the search, not the mere presence of a
// town.
TEST(CityRegistry, ATieKeepsTheHomeTownAndWhiteAndWithNoCityTheLastOneStays) {
    TestWorld w = EnterCities();
    CityControl& sabha = City(w, "Sabha");
    CityControl& tozeur = City(w, "Tozeur");
    Text& region = *w.Find("RegionNameDisplay").GetComponent<Text>();
    tozeur.GetTransform().SetPosition({0, 0, -830});         // as far from him as Sabha, to the south
    w.Frames(1);
    EXPECT_EQ(Registry().FindCityNearestPlayer(), &sabha);
    EXPECT_EQ(region.Color, NationUI::Instance->WhiteColor);
    EXPECT_FALSE(TunisiaManager::Instance->PlayerNearCity);

    // No frame runs between this move and the search, so the search has to read the positions as
    // they stand when it is called.
    tozeur.GetTransform().SetPosition({0, 0, -820});
    EXPECT_EQ(Registry().FindCityNearestPlayer(), &tozeur);
    EXPECT_TRUE(TunisiaManager::Instance->PlayerNearCity);

    // Every list emptied: the search keeps its last city at the largest distance.
    for (auto* list : {&Registry().Cities, &Tunisia(), &Rebels()}) list->clear();
    EXPECT_EQ(Registry().FindCityNearestPlayer(), &tozeur);
    EXPECT_EQ(Registry().CityNear.Get(), &tozeur);
    // The starting value of the search, which no candidate has lowered.
    EXPECT_EQ(Registry().DistanceToNearestCity, 1e8f);
}

// Destroyed towns stay on the lists until someone prunes them; every search steps over them.
TEST(CityRegistry, DestroyedTownsOfEveryListAreSkipped) {
    TestWorld w = EnterCities();
    CityControl& gharyan = City(w, "Gharyan");
    City(w, "Tozeur").GetTransform().SetPosition({0, 0, 10});
    City(w, "Ghat").GetTransform().SetPosition({0, 0, 20});
    w.Frames(1);
    // A check before the kills: Tozeur really is the nearest while it stands.
    EXPECT_EQ(Registry().FindCityNearestPlayer(), &City(w, "Tozeur"));
    w.Kill(w.Find("Tozeur"));
    w.Kill(w.Find("Ghat"));
    w.Kill(w.Find("Sabha"));
    w.Frames(2);
    // The dead entry must still be listed, otherwise the search below would have nothing to step
    // over.
    ASSERT_EQ(Tunisia().size(), 1u) << "still listed";
    EXPECT_EQ(Registry().FindCityNearestPlayer(), &gharyan);
    EXPECT_FALSE(TunisiaManager::Instance->PlayerNearCity);
    EXPECT_EQ(Registry().FindQuelmiranCityNearest(0, 0, 800), &gharyan);
}

// Before any house has started the nation houses nobody: its towns hold nobody, and no infinite
// share is rounded.
TEST(CityPopulation, AHomeTownHoldsNobodyWhileTheNationHousesNobody) {
    TestWorld w = EnterCities();
    CityControl& sabha = City(w, "Sabha");
    sabha.HousingCap = 200;
    // With no capacity the town's share would be 200 divided by 0, which is infinite and cannot be
    // rounded to a head count.
    Nation().HousingCapacity = 0.f;
    w.Seconds(8.5);
    EXPECT_EQ(sabha.Population, 0);
    Nation().HousingCapacity = 1000.f;
    // This brings the clock to about 16.5 s, past the nation's tick at 10 s and the town's second
    // recount at 16 s.
    w.Seconds(8);
    EXPECT_GT(Nation().PopulationTotal, 100000.f) << "the nation's tick 10 s in has grown it";
    // The share is 200 of 1000 places. The comparison is exact, so it relies on the nation's total
    // not changing between the town's recount and this read.
    EXPECT_EQ(sabha.Population, static_cast<int>(std::nearbyint(Nation().PopulationTotal / 5.f)))
        << "a fifth of the housing, a fifth of the people";
}

} // namespace
