// The dock panel's handlers on the player's ship and his side's build menu, and the two navies:
// the nearest of a side's first three docks, the room the player's ship leaves, the minute's
// replacement of one missing kind per side, and side 1's paid rebuilding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "front/WarManager.h"
#include "naval/ConfederacyNavyManager.h"
#include "naval/DockControl.h"
#include "naval/DockUI.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "naval/NavyManager.h"
#include "naval/UnionNavyManager.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Dock = "tests/scenes/naval/dock.json";

IroncladControl& Ship(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<IroncladControl>(); }

ResManager& Stocks() { return *ResManager::Instance; }

bool Usable(TestWorld& w, const char* button) { return w.Find(button).GetComponent<Button>()->Interactable; }

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveSelf(); }

// Where the dock puts a new ship; the tests measure launches and clearances from this point.
Vector3 Marker(TestWorld& w, const char* dock) {
    return w.Find(dock).GetComponent<DockControl>()->ShipSpawnPos->GetTransform().Position();
}

// The player's own ship, boarded last.
IroncladControl& HisShip(TestWorld& w) {
    IroncladControl& tug = Ship(w, "Tug");
    // The dock handlers act on PlayersIronclad, so a test that wants them to do anything must call
    // this first.
    IroncladManager::Instance->PlayersIronclad = &tug.GetObject();
    return tug;
}

} // namespace

// Coal is filled to 100 at one stone a unit, with the difference taken as it comes: from 30 coal,
// 50 - 70 = -20 stone; from 120 coal the difference is -20, so 100 stone becomes 120.
TEST(Docks, CoalIsPaidInStoneUncheckedAndRepairAndShellsAreFree) {
    struct Case {
        float Coal, Stone, StoneAfter;
    };
    for (const Case c : {Case{30.f, 50.f, -20.f}, Case{120.f, 100.f, 120.f}}) {
        SCOPED_TRACE(c.Coal);
        TestWorld w = TestWorld::Load(Dock);
        w.Frames(2);
        IroncladControl& ship = HisShip(w);
        ship.Coal = c.Coal;
        ship.HP = 40.f;
        ship.CannonShells = 0;
        Stocks().Stone = c.Stone;
        DockUI& dock = *DockUI::Instance;
        dock.ResupplyCoal();
        dock.RepairShip();
        dock.ResupplyCannonShells();
        EXPECT_FLOAT_EQ(ship.Coal, 100.f);
        // Read after all three handlers have run, so a match with the coal price alone also shows
        // that repair and shells cost no stone.
        EXPECT_FLOAT_EQ(Stocks().Stone, c.StoneAfter);
        EXPECT_FLOAT_EQ(ship.HP, 100.f);
        EXPECT_EQ(ship.CannonShells, ship.MaxCannonShells);
    }
}

// Before he first boards he has no ship of his own, and the handlers used to reach for it.
TEST(Docks, WithoutAShipOfHisOwnTheHandlersDoNothing) {
    TestWorld w = TestWorld::Load(Dock);
    w.Frames(2);
    // Guards the premise: if the scene gave him a ship, the test would no longer cover the empty
    // reference.
    ASSERT_FALSE(IroncladManager::Instance->PlayersIronclad);
    Stocks().Stone = 50.f;
    DockUI& dock = *DockUI::Instance;
    dock.RepairShip();
    dock.ResupplyCoal();
    dock.ResupplyCannonShells();
    EXPECT_FLOAT_EQ(Stocks().Stone, 50.f);
}

// Three things are kept apart here: which side's menu is shown, whether the button is usable, and
// whether the handler really launches and charges.
TEST(Docks, TheBuildMenuOfHisSideChargesAndLaunchesOnlyWhatTheStocksAndDocksAllow) {
    struct Case {
        const char* Name;
        bool Union;
        // The barge costs 60 iron and 80 wood, so the rows sit exactly at the price and one iron
        // below it.
        float Iron, Wood;
        bool NoDock;
        bool Built;
    };
    const Case cases[] = {
        {"a Soviet barge at exactly its price", true, 60.f, 80.f, false, true},
        {"a Soviet barge one iron short", true, 59.f, 80.f, false, false},
        {"a Finnish barge at exactly its price", false, 60.f, 80.f, false, true},
        {"a Soviet barge with no dock listed", true, 60.f, 80.f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Dock);
        w.Frames(2);
        GameManager::Instance->UnionFaction = c.Union;
        UnionNavyManager& union_ = *UnionNavyManager::Instance;
        ConfederacyNavyManager& csn = *ConfederacyNavyManager::Instance;
        if (c.NoDock) union_.DocksInSector.clear();
        // A reference to the chosen side's own list, so the size taken before and after follows
        // the real fleet.
        std::vector<ObjectRef>& barges = c.Union ? union_.MortarBarges : csn.MortarBarges;
        const std::size_t before = barges.size();
        const char* own = c.Union ? "BuildMortarBargeButtonUnion" : "BuildMortarBargeButtonCSA";
        const char* other = c.Union ? "BuildMortarBargeButtonCSA" : "BuildMortarBargeButtonUnion";
        w.Find(other).GetComponent<Button>()->Interactable = false;   // the other side's stays as it was
        Stocks().Iron = c.Iron;
        Stocks().Wood = c.Wood;
        DockUI& dock = *DockUI::Instance;
        dock.BuildShips();
        EXPECT_FALSE(Shown(w, "DockMainButtons"));
        EXPECT_EQ(Shown(w, "BuildShipButtonsUnion"), c.Union);
        EXPECT_EQ(Shown(w, "BuildShipButtonsCSA"), !c.Union);
        // The button goes by the stocks and not by the docks: in the row without a dock it is
        // usable, yet the build below launches nothing.
        EXPECT_EQ(Usable(w, own), c.Iron >= 60.f);
        EXPECT_FALSE(Usable(w, other));
        // The stocks of these rows are not enough for an ironclad, so that button stays off in all
        // of them.
        EXPECT_FALSE(Usable(w, c.Union ? "BuildIroncladButtonUnion" : "BuildIroncladButtonCSA"));
        // Called directly even when the button is off, so the 59-iron row shows that the handler
        // checks the price for itself.
        dock.BuildMortarBarge();
        // An ASSERT, because barges.back() below needs the new ship to be there.
        ASSERT_EQ(barges.size(), before + (c.Built ? 1 : 0));
        EXPECT_FLOAT_EQ(Stocks().Iron, c.Built ? 0.f : c.Iron) << "paid only for a ship launched";
        EXPECT_FLOAT_EQ(Stocks().Wood, c.Built ? 0.f : c.Wood);
        if (c.Built)
            EXPECT_LT(glm::length(barges.back()->GetTransform().Position() - Marker(w, c.Union ? "DockA" : "DockB")), 0.5f);
        dock.BuildBackButton();
        EXPECT_TRUE(Shown(w, "DockMainButtons"));
        EXPECT_FALSE(Shown(w, "BuildShipButtonsUnion"));
        EXPECT_FALSE(Shown(w, "BuildShipButtonsCSA"));
    }
}

TEST(Docks, TheWaterOpensThePanelForTheShipHeSailsAndLeavingItShutsBoth) {
    TestWorld w = TestWorld::Load(Dock);
    w.Frames(2);
    IroncladControl& tug = Ship(w, "Tug");
    tug.NearDockTrue();
    EXPECT_FALSE(Shown(w, "DockMainUI")) << "nobody at her helm";
    // The only thing changed between the two calls, so the helm alone decides whether the panel
    // opens.
    tug.PlayerSailing = true;
    tug.NearDockTrue();
    EXPECT_TRUE(Shown(w, "DockMainUI"));
    EXPECT_TRUE(Shown(w, "DockMainMenuUI"));
    tug.NearDockFalse();
    EXPECT_FALSE(Shown(w, "DockMainUI"));
    EXPECT_FALSE(Shown(w, "DockMainMenuUI"));
}

TEST(Docks, AnInverseDockTurnsItsMarkerAQuarterRoundOnce) {
    TestWorld w = TestWorld::Load(Dock);
    // A whole second of frames: if the turn were repeated, the angle would have gone past 90 by
    // now. DockA, which is not inverse, stays at 0.
    w.Seconds(1);
    EXPECT_NEAR(w.Find("DockC").GetComponent<DockControl>()->ShipSpawnPos->GetTransform().LocalEulerAngles().y, 90.f, 1e-3f);
    EXPECT_NEAR(w.Find("DockA").GetComponent<DockControl>()->ShipSpawnPos->GetTransform().LocalEulerAngles().y, 0.f, 1e-3f);
}

TEST(Navies, TheNearestDockIsTheFirstOfTheNearestAmongTheFirstThree) {
    TestWorld w = TestWorld::Load(Dock);
    w.Frames(2);
    NavyManager& navy = *NavyManager::Instance;
    navy.SetDockNearestUnion();
    EXPECT_EQ(navy.DockNearestUnion.Get(), &w.Find("DockA")) << "D and E lie nearer but fourth and fifth";
    // With two docks listed the third distance has nothing to measure and takes the filler
    // 100000000, which keeps the empty place from winning.
    navy.DocksUnion = {&w.Find("DockB"), &w.Find("DockC")};
    navy.SetDockNearestUnion();
    EXPECT_EQ(navy.DockNearestUnion.Get(), &w.Find("DockB")) << "a tie goes to the earlier";
    EXPECT_EQ(navy.DockDistSqr1, navy.DockDistSqr2);
    EXPECT_EQ(navy.DockDistSqr3, 100000000);
    // DockB was the nearest a moment ago; an empty list must clear that result, or the spawn below
    // would still have a dock to use.
    navy.DocksUnion.clear();
    navy.SetDockNearestUnion();
    navy.SpawnIroncladAtDockUnion();
    EXPECT_FALSE(navy.DockNearestUnion);
    EXPECT_EQ(navy.IroncladsUnion, 0) << "no dock, no ship and no count";
}

TEST(Navies, EachMinuteASideShortOfAKindGainsOneAtItsNearestDockWhereHisShipLeavesRoom) {
    struct Case {
        const char* Name;
        int Sector;
        float HisShipFromTheMarker;     // 0: he has no ship of his own
        // One pass makes good one kind only: with an ironclad and a gunboat both missing, the
        // ironclad comes first and gunboats stay at 0.
        int Ironclads, Gunboats;        // afloat after the pass, of 3 and 1
    };
    // The rows at 15 m and 25 m bracket the room a launch needs. With the marker blocked no
    // gunboat is built in the ironclad's place either.
    const Case cases[] = {
        {"2 of 3 ironclads and no gunboat", 2, 0.f, 3, 0},
        {"his ship 15 m from the marker", 2, 15.f, 2, 0},
        {"his ship 25 m from the marker", 2, 25.f, 3, 0},
        {"in sector 6", 6, 0.f, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Dock);
        w.Frames(2);
        WarManager::Instance->ActiveSector = c.Sector;
        NavyManager& navy = *NavyManager::Instance;
        navy.StartCountIroncladsCSN = 3;
        navy.IroncladsCSN = 2;
        navy.StartCountGunboatsCSN = 1;
        if (c.HisShipFromTheMarker > 0.f) {
            IroncladControl& ship = HisShip(w);
            // Kinematic, so that physics does not drift her off the chosen distance during the
            // minute of waiting.
            ship.BoatRigidbody->IsKinematic = true;
            ship.BoatRigidbody->Teleport(Marker(w, "DockB") + Vector3(0.f, 0.f, -c.HisShipFromTheMarker), ship.GetTransform().Rotation());
        }
        // The two waits straddle the minute, at 59.5 s and 60.5 s, so exactly one pass falls
        // between the checks.
        w.Seconds(59.5);
        EXPECT_EQ(navy.IroncladsCSN, 2) << "not before the minute";
        w.Seconds(1);
        EXPECT_EQ(navy.IroncladsCSN, c.Ironclads);
        EXPECT_EQ(navy.GunboatsCSN, c.Gunboats);
    }
}

TEST(Navies, SideOnesPaidTimerBuildsOneIroncladAndTwoSteamerGunboatsAtTheSteamersPrice) {
    TestWorld w = TestWorld::Load(Dock);
    ConfederacyNavyManager& csn = *ConfederacyNavyManager::Instance;
    Stocks().Iron = 500.f;
    Stocks().Wood = 500.f;
    // Just past the first 8 s pass, which launches one ship of each kind and spends 450 iron and
    // 350 wood together.
    w.Seconds(8.1);
    EXPECT_EQ(csn.Ironclads.size(), 1u);
    EXPECT_EQ(csn.SteamerGunboats.size(), 1u);
    EXPECT_FLOAT_EQ(Stocks().Iron, 50.f);
    EXPECT_FLOAT_EQ(Stocks().Wood, 150.f);
    w.Seconds(8);
    EXPECT_EQ(csn.SteamerGunboats.size(), 2u);
    // The second pass buys one steamer for 50 iron and 50 wood, which uses up the last of the
    // iron.
    EXPECT_FLOAT_EQ(Stocks().Iron, 0.f);
    EXPECT_FLOAT_EQ(Stocks().Wood, 100.f);
    // With 1000 iron and 100 wood a third steamer at 50 and 50 could be paid for, so it is the
    // limit of two that stops the timer, not the stocks.
    Stocks().Iron = 1000.f;
    w.Seconds(30);
    EXPECT_EQ(csn.Ironclads.size(), 1u);
    EXPECT_EQ(csn.SteamerGunboats.size(), 2u);
    EXPECT_FLOAT_EQ(Stocks().Iron, 1000.f);
}

// The timer used to pay first and launch at a dock drawn from an empty list.
TEST(Navies, ThePaidTimerChargesNothingWithNoDockToLaunchAt) {
    TestWorld w = TestWorld::Load(Dock);
    // Cleared before any time runs, so not even the first pass finds a dock.
    ConfederacyNavyManager::Instance->DocksInSector.clear();
    Stocks().Iron = 500.f;
    Stocks().Wood = 500.f;
    // Long enough for two of the 8 s passes, with stocks that paid for two ships in the test
    // above.
    w.Seconds(20);
    EXPECT_TRUE(ConfederacyNavyManager::Instance->Ironclads.empty());
    EXPECT_FLOAT_EQ(Stocks().Iron, 500.f);
    EXPECT_FLOAT_EQ(Stocks().Wood, 500.f);
}
