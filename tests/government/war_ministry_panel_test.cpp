// The war ministry by its panel's taps and the passing of time (tests/scenes/government/war_*.json):
// the draft and militia levels, the weapon orders paid and refunded at the day's rate, sent by
// leaving the panel and delivered 30 s later to the bases, the recruitment every 240 s, and the
// soldiers moved between the regions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/HelpManager.h"
#include "frame/front_road.h"
#include "government/ArmyAirforceBarracksControl.h"
#include "government/ArmyArtilleryBarracksControl.h"
#include "government/ArmyBarracksControl.h"
#include "government/MinistryOfWarManager.h"
#include "government/MinistryOfWarUI.h"
#include "government/NationalBankManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNaviInf.h"
#include "persistence/campaign.h"
#include "platform/Prefs.h"
#include "support/TestWorld.h"

namespace {

using front_road::Tap;

// Taps through the war ministry's panel and lets time pass, then checks the shared state of the
// regime, the bank and the ministry against the texts and the objects in the world. Most panel
// tests enter through OpenWar, which loads a fixture and opens the panel from the menu. An order
// is paid for on tapping, sent by leaving the main panel and handed to the bases by the clock. The
// deployment tests move soldiers between the regions' lists, and the last test resumes a saved
// campaign.
std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

// The Instance is tested first, so a world without the panel counts as not shown and no null is
// followed.
bool MainShown() { return MinistryOfWarUI::Instance && Shown(MinistryOfWarUI::Instance->MinistryOfWarMainUI); }

// These three read Instance at each call. A test that loads a new world for every row therefore
// reaches that world's managers, where a reference kept from the row before would not.
RegimeStrategyManager& Regime() { return *RegimeStrategyManager::Instance; }
NationalBankManager& Bank() { return *NationalBankManager::Instance; }
MinistryOfWarManager& War() { return *MinistryOfWarManager::Instance; }

// The fixture entered, and the war panel opened from the ministry menu.
TestWorld OpenWar(const char* fixture) {
    TestWorld w = TestWorld::Load(std::string("tests/scenes/government/") + fixture);
    w.Frames(2);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so
    // cannot stand in a function that returns a TestWorld. A failed opening is reported and the
    // test runs on.
    EXPECT_TRUE(Tap(w, "WarMinistryButton"));
    w.Frames(1);
    EXPECT_TRUE(MainShown());
    return w;
}

// Ignores whether a tap took effect, so callers may tap past a limit or beyond the money and check
// where the count stops.
void TapTimes(TestWorld& w, const char* button, int times) {
    for (int i = 0; i < times; ++i) Tap(w, button);
}

// Gathers the components in the order the world lists its objects. The pointers belong to the
// world and must not outlive it. Callers that take front() need at least one match, since front()
// of an empty vector is undefined.
template <typename T> std::vector<T*> All(TestWorld& w) {
    std::vector<T*> found;
    for (Object* o : w->Objects())
        if (T* c = o->GetComponent<T>()) found.push_back(c);
    return found;
}

TEST(WarPanel, TheMenuOpensThePanelRefreshedAndCountsThePress) {
    TestWorld w = OpenWar("war_ground.json");
    EXPECT_EQ(HelpManager::Instance->MinistryButtonsClicked, 1);
    EXPECT_EQ(TextOf(w, "WarDinars"), "Ð 0M");
    EXPECT_EQ(TextOf(w, "ArmyDraftText"), "10 %");
    EXPECT_EQ(TextOf(w, "NationalMilitiaText"), "10 %");
    EXPECT_EQ(TextOf(w, "SoldiersDraftedText"), "24") << "980 people at one level draft 24.5, to even 24";
    EXPECT_EQ(Regime().NationalMilitia, 24) << "the militia is counted at the forces' start";
    // Reservists are the drafted less those deployed; nobody is in the field yet, so the two
    // figures agree.
    EXPECT_EQ(TextOf(w, "ReservistsText"), "24");
}

TEST(WarPanel, TheLevelsKeepToZeroToTenAndTheDraftUpdatesTheDraftedButNotTheReservists) {
    TestWorld w = OpenWar("war_ground.json");
    struct Case {
        const char* Button;
        int Taps;
        int Draft, Militia;
        const char* DraftText;
        const char* Drafted;
    } const cases[] = {
        {"ArmyDraftUpButton", 8, 9, 1, "90 %", "220"},     // 980 × 9 × 0.025 = 220.5, to even
        {"ArmyDraftUpButton", 1, 10, 1, "100 %", "245"},
        {"ArmyDraftUpButton", 1, 10, 1, "100 %", "245"},   // at 10 nothing
        {"ArmyDraftDownButton", 10, 0, 1, "0 %", "0"},
        {"ArmyDraftDownButton", 1, 0, 1, "0 %", "0"},      // at 0 nothing
        {"NationalMilitiaUpButton", 12, 0, 10, "0 %", "0"},
        {"NationalMilitiaDownButton", 3, 0, 7, "0 %", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " x" + std::to_string(c.Taps));
        TapTimes(w, c.Button, c.Taps);
        EXPECT_EQ(War().ArmyDraft, c.Draft);
        EXPECT_EQ(War().NationalMilitia, c.Militia);
        EXPECT_EQ(TextOf(w, "ArmyDraftText"), c.DraftText);
        EXPECT_EQ(TextOf(w, "SoldiersDraftedText"), c.Drafted);
        EXPECT_EQ(TextOf(w, "NationalMilitiaText"), std::to_string(c.Militia * 10) + " %");
    }
    EXPECT_EQ(Regime().NationalMilitia, 172) << "980 × 7 × 0.025 = 171.5, to even";
    EXPECT_EQ(TextOf(w, "ReservistsText"), "24") << "the reservists wait for the next opening";
    // The draft is at 0 by now, so the reopened panel shows 0 - 30. The figure is not held at 0.
    Regime().SoldiersDeployedTotal = 30;       // more in the field than drafted
    Tap(w, "WarBackButton");
    Tap(w, "WarMinistryButton");
    EXPECT_EQ(TextOf(w, "ReservistsText"), "-30");
}

TEST(WarPanel, OrdersArePaidAtOnceRefusedWithoutMoneyAndRefundedAtTodaysRate) {
    TestWorld w = OpenWar("war_ground.json");
    struct Case {
        const char* Button;
        float Dinars, Rate;
        float DinarsAfter;
        const char* Count;
        const char* Shown;
    } const cases[] = {
        {"TanksUpButton", 100.f, 1.f, 96.5f, "TanksOrderedText", "1"},
        {"TanksUpButton", 10.f, 0.5f, 3.f, "TanksOrderedText", "2"},       // 3.5 ÷ 0.5
        {"TanksUpButton", 6.9f, 0.5f, 6.9f, "TanksOrderedText", "2"},      // short of 7: nothing
        {"TanksDownButton", 0.f, 2.f, 1.75f, "TanksOrderedText", "1"},     // today's rate refunds 1.75
        {"AircraftsUpButton", 6.f, 1.f, 0.f, "AircraftsOrderedText", "1"},
        {"LightVehiclesUpButton", 1.f, 1.f, 0.f, "LightVehiclesOrderedText", "1"},
        {"ArtilleryUpButton", 2.5f, 1.f, 0.f, "ArtilleryOrderedText", "1"},
        {"MercenariesUpButton", 0.4f, 1.f, 0.4f, "MercenariesOrderedText", "0"},
        {"MercenariesDownButton", 0.4f, 1.f, 0.4f, "MercenariesOrderedText", "0"},   // none to take out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        Bank().Dinars = c.Dinars;
        Bank().CurrencyRate = c.Rate;
        // The money was set behind the panel's back, so the text still shows the row before. In
        // the third row it reads 3 while the bank holds 6.9, and a refused tap must leave it so.
        const std::string before = TextOf(w, "WarDinars");
        Tap(w, c.Button);
        EXPECT_FLOAT_EQ(Bank().Dinars, c.DinarsAfter);
        EXPECT_EQ(TextOf(w, c.Count), c.Shown);
        // A tap that changes the money rewrites the text, rounded with halves to even as nearbyint
        // does by default: 96.5 reads as 96 and 1.75 as 2.
        if (c.DinarsAfter == c.Dinars) EXPECT_EQ(TextOf(w, "WarDinars"), before) << "nothing changes on screen";
        else EXPECT_EQ(TextOf(w, "WarDinars"), "Ð " + std::to_string(static_cast<int>(std::nearbyint(c.DinarsAfter))) + "M");
    }
}

TEST(WarPanel, LeavingSendsTheOrderWhichArrivesThirtySecondsLaterAndAnEmptyOneSendsNothing) {
    TestWorld w = OpenWar("war_bases.json");
    Bank().Dinars = 100.f;
    Tap(w, "WarBackButton");
    EXPECT_FALSE(MainShown());
    EXPECT_FALSE(w.Find("QuickTextColorDisplayUI").ActiveSelf()) << "an empty order sends nothing";

    Tap(w, "WarMinistryButton");
    Tap(w, "AircraftsUpButton");
    Tap(w, "WarBackButton");
    EXPECT_EQ(TextOf(w, "QuickTextColorDisplay"), "Order Sent");
    // Sending moves the count from ordered to inbound, which leaves the panel ready for a new
    // order.
    EXPECT_EQ(War().AircraftsOrdered, 0);
    EXPECT_EQ(War().AircraftsInbound, 1);
    ArmyAirforceBarracksControl& air = *All<ArmyAirforceBarracksControl>(w).front();
    // Read after the sending, so the unchanged count 29.9 s later shows that nothing arrives
    // early. The next 0.2 s cross the thirty seconds.
    const int parked = air.AircraftsSimulated;
    w.Seconds(29.9);
    EXPECT_EQ(air.AircraftsSimulated, parked);
    w.Seconds(0.2);
    EXPECT_EQ(TextOf(w, "QuickTextColorDisplay"), "Weapons Received");
    EXPECT_EQ(air.AircraftsSimulated, parked + 1);

    // He stood by the ministry's building all along. From the deployment view, once walking off
    // has closed the main panel under it, Back sends nothing.
    Tap(w, "WarMinistryButton");
    // This order is paid for and then left in the panel, to see whether closing the deployment
    // view sends it.
    Tap(w, "AircraftsUpButton");
    Tap(w, "DeploymentButton");
    EXPECT_EQ(HelpManager::Instance->TopLeftIconsClicked, 1);
    PlayerMotor::Instance->PlayerRigidbody->Teleport({0.f, 1.05f, -40.f}, Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Seconds(3.1);
    // The rest means nothing unless the main panel is closed and the deployment view still open,
    // so these two stop the test.
    ASSERT_FALSE(MainShown());
    ASSERT_TRUE(w.Find("MinistryOfWarDeploymentUI").ActiveSelf());
    Tap(w, "DeploymentBackButton");
    EXPECT_FALSE(w.Find("MinistryOfWarDeploymentUI").ActiveSelf());
    EXPECT_EQ(War().AircraftsOrdered, 1) << "paid and waiting";
    // Longer than a delivery takes, so an order sent by mistake would have arrived by now.
    w.Seconds(31);
    EXPECT_EQ(air.AircraftsSimulated, parked + 1);
}

TEST(WarPanel, TwoSendsWithinThirtySecondsDeliverEachOrderOnce) {
    TestWorld w = OpenWar("war_bases.json");
    ArmyAirforceBarracksControl& air = *All<ArmyAirforceBarracksControl>(w).front();
    // Taken before either order, as the base line for both deliveries.
    const int parked = air.AircraftsSimulated;
    Bank().Dinars = 100.f;
    Tap(w, "AircraftsUpButton");
    Tap(w, "WarBackButton");
    // The second order goes out 10 s into the first one's thirty, so both are under way at once.
    w.Seconds(10);
    Tap(w, "WarMinistryButton");
    TapTimes(w, "AircraftsUpButton", 2);
    Tap(w, "WarBackButton");
    // Inbound holds the latest order, 2, and not the sum of 3. The first delivery must therefore
    // carry its own number: read from this field, it would bring 2 aircraft.
    EXPECT_EQ(War().AircraftsInbound, 2);
    // With the 10 s before, 30.1 s since the first sending and 20.1 s since the second.
    w.Seconds(20.1);
    EXPECT_EQ(air.AircraftsSimulated, parked + 1) << "the first order, as it was sent";
    w.Seconds(10);
    EXPECT_EQ(air.AircraftsSimulated, parked + 3) << "then the second";
    // Two more full delivery times, in which neither order may come again.
    w.Seconds(60);
    EXPECT_EQ(air.AircraftsSimulated, parked + 3);
}

TEST(WarPanel, DeliveriesGoToTheBasesOneConvoyForEveryFour) {
    struct Case {
        const char* What;
        const char* Button;
        int Units;
        std::size_t LightConvoys, TankConvoys;
        int GunsA, GunsB, Launchers;
        int Aircraft;
    } const cases[] = {
        {"2 light vehicles: half a convoy rounds to none", "LightVehiclesUpButton", 2, 0, 0, 0, 0, 0, 0},
        {"6 light vehicles, one barracks: 1.5 rounds to 2", "LightVehiclesUpButton", 6, 2, 0, 0, 0, 0, 0},
        {"10 tanks: 2.5 rounds to 2", "TanksUpButton", 10, 0, 2, 0, 0, 0, 0},
        {"5 artillery on two bases: 2 each, one launcher at the first", "ArtilleryUpButton", 5, 0, 0, 2, 2, 1, 0},
        {"3 aircraft on one base", "AircraftsUpButton", 3, 0, 0, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestWorld w = OpenWar("war_bases.json");
        // Plenty for each row, so the money never limits the taps: ten tanks at rate 1 cost 35.
        Bank().Dinars = 1000.f;
        TapTimes(w, c.Button, c.Units);
        Tap(w, "WarBackButton");
        // The fixture may hold launchers and aircraft of its own, so both are counted before the
        // delivery and only the difference is compared. The convoys are compared as they stand,
        // which needs a fixture that starts with none.
        const int launchers = w.Count("BM13RocketArtillery");
        const int parked = All<ArmyAirforceBarracksControl>(w).front()->AircraftsSimulated;
        w.Seconds(30.05);
        EXPECT_EQ(Regime().LightVehicleArmyConvoys.size(), c.LightConvoys);
        EXPECT_EQ(Regime().T55ArmyConvoys.size(), c.TankConvoys);
        const std::vector<ArmyArtilleryBarracksControl*> guns = All<ArmyArtilleryBarracksControl>(w);
        // Both gun bases must be there, or the even split of the artillery would have nothing to
        // show.
        ASSERT_EQ(guns.size(), 2u);
        EXPECT_EQ(w.Find("GunBaseA").GetComponent<ArmyArtilleryBarracksControl>()->ArtillerySimulated, c.GunsA);
        EXPECT_EQ(w.Find("GunBaseB").GetComponent<ArmyArtilleryBarracksControl>()->ArtillerySimulated, c.GunsB);
        EXPECT_EQ(w.Count("BM13RocketArtillery") - launchers, c.Launchers);
        EXPECT_EQ(All<ArmyAirforceBarracksControl>(w).front()->AircraftsSimulated - parked, c.Aircraft);
    }
}

TEST(WarPanel, EveryFourMinutesTheReservistsGoToTheBarracksAndArePaidFor) {
    TestWorld w = TestWorld::Load("tests/scenes/government/war_recruits.json");
    ASSERT_EQ(Regime().SoldiersDrafted, 2);
    const auto soldiers = [&](const char* barracks) { return w.Find(barracks).GetComponent<ArmyBarracksControl>()->SoldierStationed.size(); };
    // Just short of the 240 s; the 0.15 s below carries the clock past them.
    w.Seconds(239.9);
    EXPECT_EQ(w.Count("SoldierN"), 0);
    // Changed only now, so the pay of 4 shows that the rate at the time of recruitment counts.
    Bank().CurrencyRate = 0.5f;
    w.Seconds(0.15);
    EXPECT_EQ(TextOf(w, "QuickTextColorDisplay"), "Recruits: 2");
    EXPECT_FLOAT_EQ(Bank().Dinars, -4.f) << "2 ÷ 0.5, paid from an empty treasury";
    EXPECT_EQ(w.Count("SoldierN"), 2);
    // Two men among three barracks make a whole share of 0 with 2 left over. Which of the first
    // two barracks takes them is left open, so only their sum is checked.
    EXPECT_EQ(soldiers("Barracks0") + soldiers("Barracks1"), 2u) << "the remainder never goes to the last barracks";
    EXPECT_EQ(soldiers("Barracks2"), 0u);
    // An entry in the list of groups may be null, so each is tested before its soldiers are looked
    // at.
    EXPECT_TRUE(std::none_of(Regime().InfantryArmyGroups.begin(), Regime().InfantryArmyGroups.end(),
                             [](const auto& g) { return g && !g->SoldiersInArmyGroup.empty(); }))
        << "a share of 0 leaves every barracks' group empty";
}

TEST(WarPanel, WithNoBarracksTheRecruitmentRunsOnPlacesNobodyAndStillPays) {
    TestWorld w = TestWorld::Load("tests/scenes/government/war_ground.json");
    // The people grow, and the draft with them.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const float before = Bank().Dinars;
        // Exactly one recruitment falls within each round.
        w.Seconds(240);
        // Read anew in each round, as the growing population raises the draft; 24 is the figure at
        // the start and the least it can be.
        const int reservists = Regime().SoldiersDrafted;
        EXPECT_GE(reservists, 24);
        EXPECT_EQ(TextOf(w, "QuickTextColorDisplay"), "Recruits: " + std::to_string(reservists));
        // With nobody placed the pay still goes out, one for each reservist, and the money may
        // fall below 0.
        EXPECT_FLOAT_EQ(Bank().Dinars, before - static_cast<float>(reservists)) << "paid as for full barracks";
        EXPECT_EQ(w.Count("SoldierN"), 0);
    }
    // And an order for every kind reaches no base and hands out nothing.
    Bank().Dinars = 100.f;
    Tap(w, "WarMinistryButton");
    for (const char* b : {"LightVehiclesUpButton", "TanksUpButton", "ArtilleryUpButton", "AircraftsUpButton"}) TapTimes(w, b, 4);
    Tap(w, "WarBackButton");
    w.Seconds(30.1);
    EXPECT_EQ(TextOf(w, "QuickTextColorDisplay"), "Weapons Received");
    EXPECT_TRUE(Regime().LightVehicleArmyConvoys.empty());
    EXPECT_TRUE(Regime().T55ArmyConvoys.empty());
}

// --- deployment ----------------------------------------------------------------------------------

Vector3 At(TestWorld& w, const char* name) { return w.Find(name).GetTransform().Position(); }

TEST(WarDeployment, OneSoldierMovesFromTheRegionTheRuleGivesOntoABarracksOfTheTarget) {
    struct Case {
        const char* Fixture;
        const char* Button;
        int From;
        const char* OntoBarracks;
        bool Spread;                               // within 6 m on x and z, not on the spot
    } const cases[] = {
        {"war_regions_north.json", "SoldiersUpReg0Button", 2, nullptr, true},   // regions 1 and 2 even: from 2
        {"war_regions.json", "SoldiersUpReg1Button", 0, "BarracksRegion1", false},   // regions 2 and 0 even: from 0
        {"war_regions.json", "SoldiersUpReg2Button", 0, "BarracksRegion2", false},   // region 1 empty: from 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Fixture) + " " + c.Button);
        TestWorld w = OpenWar(c.Fixture);
        w.Seconds(1);
        // The region's digit stands at index 13 of "SoldiersUpReg0Button", and taking '0' from it
        // gives the number. This holds for the Up buttons only, as the longer "Down" shifts the
        // digit.
        const int target = c.Button[13] - '0';
        std::vector<ObjectRef>* lists[3] = {&Regime().SoldiersDeployedReg0, &Regime().SoldiersDeployedReg1,
                                            &Regime().SoldiersDeployedReg2};
        const std::size_t fromBefore = lists[c.From]->size(), targetBefore = lists[target]->size();
        // A copy, so that the counts from before the tap stay at hand for the comparison.
        const RegionCounts counts = Regime().SoldiersDeployedInRegions;
        // The man at the front of the source's list is the one to go, and he joins the target's
        // list at the back.
        Object* moved = lists[c.From]->front().Get();
        ASSERT_NE(moved, nullptr);
        Tap(w, "DeploymentButton");
        Tap(w, c.Button);
        w.Frames(2);
        EXPECT_EQ(lists[c.From]->size(), fromBefore - 1);
        EXPECT_EQ(lists[target]->size(), targetBefore + 1);
        EXPECT_EQ(lists[target]->back().Get(), moved);
        // A move has to keep four things in step: both lists, the regions' counts, the region the
        // soldier himself holds and the text on the panel.
        EXPECT_EQ(moved->GetComponent<SoldierMotor>()->Region, target);
        EXPECT_EQ(Regime().SoldiersDeployedInRegions[target], counts[target] + 1);
        EXPECT_EQ(Regime().SoldiersDeployedInRegions[c.From], counts[c.From] - 1);
        EXPECT_EQ(TextOf(w, (std::string("SoldiersReg") + char('0' + target) + "Text").c_str()),
                  std::to_string(counts[target] + 1));
        const Vector3 at = moved->GetTransform().Position();
        if (c.Spread) {
            const Vector3 a = At(w, "BarracksRegion0A"), b = At(w, "BarracksRegion0B");
            // The spread is a square and not a circle: up to 6 m on each axis, so a corner lies
            // about 8.5 m away. The extra 0.01 takes up rounding.
            const auto near = [&](const Vector3& p) { return std::abs(at.x - p.x) <= 6.01f && std::abs(at.z - p.z) <= 6.01f; };
            EXPECT_TRUE(near(a) || near(b)) << "within 6 m of a region-0 barracks";
            // He belongs to region 1's barracks, which lets him go; both of region 0's have room.
            EXPECT_EQ(w.Find("BarracksRegion0A").GetComponent<ArmyBarracksControl>()->SoldierStationed.back().Get(), moved);
            EXPECT_EQ(w.Find("BarracksRegion0B").GetComponent<ArmyBarracksControl>()->SoldierStationed.back().Get(), moved);
        } else {
            const Vector3 onto = At(w, c.OntoBarracks);
            // Measured on the ground alone, so a difference in height does not matter.
            EXPECT_LT(std::hypot(at.x - onto.x, at.z - onto.z), 0.5f) << "on the barracks' spot";
        }
    }
}

TEST(WarDeployment, WithoutABarracksInTheTargetOrSoldiersInTheSourceNothingMoves) {
    TestWorld w = OpenWar("war_ground.json");
    Tap(w, "DeploymentButton");
    // The scene has no barracks and nobody deployed, so a step either way must leave the counts at
    // 0 and never take one below it.
    for (const char* b : {"SoldiersUpReg0Button", "SoldiersUpReg1Button", "SoldiersUpReg2Button", "SoldiersDownReg0Button"})
        Tap(w, b);
    EXPECT_EQ(Regime().SoldiersDeployedInRegions, RegionCounts({0, 0, 0}));
    // The advisor takes the place of the deployment view, and its Back button closes it without
    // bringing the main panel up again.
    Tap(w, "MilitaryAdvisorButton");
    EXPECT_TRUE(w.Find("MilitaryAdvisorUI").ActiveSelf());
    EXPECT_FALSE(w.Find("MinistryOfWarDeploymentUI").ActiveSelf());
    Tap(w, "MilitaryAdvisorBackButton");
    EXPECT_FALSE(w.Find("MilitaryAdvisorUI").ActiveSelf());
    EXPECT_FALSE(MainShown());
}

} // namespace

namespace {

// The save holds the region's count and one place; the regime's own count decides how many.
TEST(WarResume, AResumedCampaignPutsTheRegionsTwoTanksAsKV1sAtItsSavedPlace) {
    TestWorld w = TestWorld::Empty();
    const std::string fixture = TestWorld::SourcePath("tests/scenes/government/war_resume.json");
    // The campaign is entered first, the save's values are written next, and Resume comes last
    // because it has to find them.
    EnterCampaign(w, fixture.c_str(), true);
    Prefs::SetInt("GameSavedUSA", 1);          // the save as the writer leaves it
    // The save says 5, yet 2 tanks are expected below: this number must not decide how many
    // appear.
    Prefs::SetInt("UTanksDeployedReg1", 5);
    Prefs::SetFloat("UTankReg1PosX", 40.f);
    Prefs::SetFloat("UTankReg1PosY", 1.f);
    Prefs::SetFloat("UTankReg1PosZ", -30.f);
    // Counted before resuming, since the scene may hold tanks of this kind already.
    const int before = w.Count("KV1");
    Resume(w, fixture.c_str());
    int atThePlace = 0;
    for (Object* o : w->Objects())
        if (o->Name == "KV1" && glm::length(o->GetTransform().Position() - Vector3(40.f, 1.f, -30.f)) < 0.5f) ++atThePlace;
    EXPECT_EQ(w.Count("KV1"), before + 2);
    // Both new tanks share the single saved place, and half a metre of slack allows for a small
    // shift.
    EXPECT_EQ(atThePlace, 2);
    EXPECT_NE(MinistryOfWarManager::Instance->Tank, nullptr);
}

} // namespace
