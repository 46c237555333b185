// A warship's end: which hits destroy it, what each side and kind counts and announces, the player
// aboard or at the helm, the wreck that sinks or floats in tow, the wreckage it leaves; and the
// player standing on a wreck, who must be let off it.
#include <gtest/gtest.h>

#include <string>

#include "frame/GameManager.h"
#include "frame/QuickTextUI.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "naval/NavyManager.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Harbour = "tests/scenes/naval/harbour.json";

// The reference points into the loaded world, so it is good only while the ship exists; after a
// sinking the tests ask TryFind by name instead.
IroncladControl& Ship(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<IroncladControl>(); }
NavyManager& Navy() { return *NavyManager::Instance; }

// A hidden display reads as an empty string, so a case that expects no headline is not misled by
// text left in the label.
std::string Headline() {
    QuickTextUI& q = *QuickTextUI::Instance;
    return q.QuickHeadlineTextDisplayUI->ActiveSelf() ? q.QuickHeadlineTextDisplay->Value : "";
}

// The number is the HP the ship is left with, not the damage dealt: 0.5 leaves her half a point.
// UpdateHP then judges whether that destroys her.
void Hit(IroncladControl& ship, float hp) {
    ship.HP = hp;
    ship.UpdateHP();
}

// Moves the player's body rather than his transform and levels him, then runs one frame so that
// the move is taken up before the caller goes on.
void Place(TestWorld& w, Vector3 at) {
    PlayerMotor::Player->GetComponent<Rigidbody>()->Teleport(at, Math::Euler({0.f, 0.f, 0.f}));
    w.Frames(1);
}

void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

// On the flatboat's deck, by its boarding panel.
void Aboard(TestWorld& w, bool soviet) {
    // The side is chosen before he boards, because the headline he reads when his ship is lost
    // depends on it.
    GameManager::Instance->UnionFaction = soviet;
    Place(w, {-30.f, 0.f, 6.f});
    w.Seconds(1.2);
    Tap(w, "BoardShipButton");
    // A failed ASSERT returns from this helper only, and the calling test runs on, so a failure
    // here explains the ones that follow it.
    ASSERT_TRUE(IroncladManager::Instance->PlayerOnShip);
}

// A Soviet player on the flatboat's deck when she is destroyed under him.
IroncladControl& WreckUnderfoot(TestWorld& w) {
    // The scene gets its half second here, so callers pass a freshly loaded world and do not wait
    // themselves.
    w.Seconds(0.5);
    Aboard(w, true);
    IroncladControl& boat = Ship(w, "FlatboatWest");
    Hit(boat, 0.f);
    return boat;
}

// The same ship, Svir, is dressed up as each kind in a fresh world, so no count or headline
// carries over from one case to the next.
TEST(ShipDestruction, WhatEachSideAndKindCountsAndAnnounces) {
    struct Case {
        const char* Name;
        // Only side 1 counts as CSN here: the steamer of side 0 is counted and announced just like
        // one of side 2.
        int Faction, Type;
        bool Torpedo, Gunboat, Sloop;
        float HP;
        // These two also say whether she is destroyed at all: both 0 means that she survives the
        // hit, as at 0.5 HP.
        int LostCSN, LostUnion;
        const char* Headline;
        // A pointer to member lets each row name a different NavyManager count. With null the test
        // skips the check; it does not assert that every count stood still.
        int NavyManager::*Counter;          // lowered by one; null for none
    };
    const Case cases[] = {
        {"a steamer at 0 HP", 2, 2, false, false, false, 0.f, 0, 1, "Soviet Steamer destroyed!", &NavyManager::SteamerGunboatsUnion},
        {"a steamer at 0.5 HP", 2, 2, false, false, false, 0.5f, 0, 0, "", nullptr},
        {"a steamer of no side", 0, 2, false, false, false, -4.f, 0, 1, "Soviet Steamer destroyed!", &NavyManager::SteamerGunboatsUnion},
        {"a side-1 type 1", 1, 1, false, false, false, 0.f, 1, 0, "", nullptr},
        {"a side-1 schooner", 1, 5, false, false, false, 0.f, 1, 0, "", nullptr},
        {"a side-2 schooner", 2, 5, false, false, false, 0.f, 0, 1, "", nullptr},
        {"a side-2 type 3 without flags", 2, 3, false, false, false, 0.f, 0, 1, "", nullptr},
        {"a Finnish ironclad", 1, 3, false, false, false, 0.f, 1, 0, "CSN Ironclad destroyed!", &NavyManager::IroncladsCSN},
        {"a Finnish torpedo boat", 1, 3, true, false, false, 0.f, 1, 0, "CSN Torpedoboat destroyed!", &NavyManager::TorpedoBoatsCSN},
        {"a Soviet gunboat", 2, 3, false, true, false, 0.f, 0, 1, "Soviet Gunboat destroyed!", &NavyManager::GunboatsUnion},
        {"the Soviet flagship", 2, 1, false, false, true, 0.f, 0, 1, "Soviet Flagship Destroyed!", &NavyManager::SloopOfWarsUnion},
        {"a Finnish mortar barge", 1, 4, false, false, false, 0.f, 1, 0, "CSN Mortar Barge destroyed!", &NavyManager::MortarBargesCSN},
        {"a Soviet transport", 2, 6, false, false, false, 0.f, 0, 1, "Soviet Transport destroyed!", &NavyManager::TransportsUnion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Harbour);
        w.Seconds(0.5);
        IroncladControl& ship = Ship(w, "Svir");
        ship.Faction = c.Faction;
        ship.ShipType = c.Type;
        ship.TorpedoBoat = c.Torpedo;
        ship.GunBoatSmall = c.Gunboat;
        ship.SloopOfWar = c.Sloop;
        // She is entered in both lists whatever her kind, so that each case shows which list drops
        // her: Flagships only for the sloop of war, ListIroncladsCSN only for the side-1 ironclad.
        Navy().Flagships = {&ship.GetObject()};
        Navy().ListIroncladsCSN = {&ship.GetObject()};
        Hit(ship, c.HP);
        const bool destroyed = c.LostCSN + c.LostUnion > 0;
        EXPECT_EQ(ship.Destroyed, destroyed);
        EXPECT_EQ(Navy().ShipsLostTotalCSN, c.LostCSN);
        EXPECT_EQ(Navy().ShipsLostTotalUnion, c.LostUnion);
        // The ships-left counts start from 0 in this scene, so one loss reads as -1.
        EXPECT_EQ(Navy().ConfederateShipsLeft, -c.LostCSN);
        EXPECT_EQ(Navy().UnionShipsLeft, -c.LostUnion);
        EXPECT_EQ(Headline(), c.Headline);
        if (c.Counter) { EXPECT_EQ(Navy().*c.Counter, -1); }
        EXPECT_EQ(Navy().Flagships.empty(), c.Sloop);
        EXPECT_EQ(Navy().ListIroncladsCSN.empty(), c.Counter == &NavyManager::IroncladsCSN);
        if (!destroyed) continue;
        // The steamer hit down to -4 shows that a destroyed ship's HP is brought back to exactly
        // 0.
        EXPECT_FLOAT_EQ(ship.HP, 0.f);
        // A second lethal hit changes nothing.
        Hit(ship, -50.f);
        EXPECT_FLOAT_EQ(ship.HP, 0.f);
        EXPECT_EQ(Navy().ShipsLostTotalCSN + Navy().ShipsLostTotalUnion, 1);
        // She must still exist after 21 s, since her Sinking flag is read through the reference;
        // 30 s later, 51 s after the hit, she is looked up by name only.
        w.Seconds(21);
        EXPECT_TRUE(ship.Sinking);
        w.Seconds(30);
        EXPECT_EQ(w.TryFind("Svir"), nullptr) << "sunk within 50 s";
    }
}

TEST(ShipDestruction, AboardHeReadsOfHisShipAtTheHelmHeIsKnockedOut) {
    for (bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet" : "Finnish");
        TestWorld w = TestWorld::Load(Harbour);
        w.Seconds(0.5);
        Aboard(w, soviet);
        IroncladControl& boat = Ship(w, "FlatboatWest");
        Hit(boat, 0.f);
        EXPECT_EQ(Headline(), soviet ? "Your vessel is destroyed!" : "Your Ironclad is destroyed!");
        EXPECT_FALSE(PlayerStats::Instance->PlayerIsDead) << "on deck he is not hurt";
    }
    TestWorld w = TestWorld::Load(Harbour);
    w.Seconds(0.5);
    Aboard(w, true);
    IroncladControl& boat = Ship(w, "FlatboatWest");
    // The helm is offered to a man already aboard, so he boards first and is then moved to the
    // operating position, with another 1.2 s before that button is tapped.
    Place(w, boat.OperateShipPosition->GetTransform().Position());
    w.Seconds(1.2);
    Tap(w, "OperateShipButton");
    ASSERT_TRUE(boat.PlayerSailing);
    Hit(boat, 0.f);
    EXPECT_TRUE(PlayerStats::Instance->PlayerIsDead);
    EXPECT_LE(PlayerStats::Instance->Health, 0);
    // Carried to hospital, he is taken off her and the ship lists are cleared.
    w.Seconds(6);
    EXPECT_FALSE(PlayerMotor::Instance->Sailing);
    EXPECT_FALSE(boat.PlayerSailing);
    EXPECT_FALSE(IroncladManager::Instance->PlayerOnShip);
    EXPECT_FALSE(IroncladManager::Instance->ActiveIronclad);
    // With no parent he no longer hangs on the ship's transform and will not be carried along with
    // the wreck.
    EXPECT_EQ(PlayerMotor::Player->GetTransform().Parent(), nullptr);
}

TEST(ShipDestruction, AWreckInTowStaysAndOneSunkLeavesWoodOrWoodAndIronNeverIronAlone) {
    TestWorld w = TestWorld::Load(Harbour);
    w.Seconds(0.5);
    IroncladControl& towed = Ship(w, "Svir");
    // The tow is set up before the hit, so she is already in tow when she is destroyed.
    towed.Towed = true;
    towed.IroncladTowing = &w.Find("Volkhov");
    Hit(towed, 0.f);
    // An untowed wreck is gone after 51 s in the first test, so one still there after 60 s is held
    // up by the tow.
    w.Seconds(60);
    EXPECT_NE(w.TryFind("Svir"), nullptr);
    EXPECT_FALSE(towed.Sinking);
    EXPECT_EQ(w.Count("RubbleWood") + w.Count("RubbleIron"), 0);

    int nothing = 0, wood = 0, both = 0;
    for (int i = 0; i < 200; ++i) {
        // Wreckage of earlier rounds may still be in the world, so each round goes by the
        // increase, not by the total.
        const int woodBefore = w.Count("RubbleWood"), ironBefore = w.Count("RubbleIron");
        // Called directly on the wreck that stays afloat, which gives 200 draws without sinking
        // 200 ships.
        towed.SpawnRubble();
        w.Frames(1);
        const int newWood = w.Count("RubbleWood") - woodBefore, newIron = w.Count("RubbleIron") - ironBefore;
        // This also makes the sorting below sound: no new wood then means no new iron either, so
        // the first branch really is nothing at all.
        ASSERT_LE(newIron, newWood) << "iron only with wood";
        if (newWood == 0) ++nothing;
        else if (newIron == 0) ++wood;
        else ++both;
    }
    // The outcome is random, so these are loose lower bounds out of 200 draws: more than 35%
    // nothing, and more than 12.5% for each of the other two.
    EXPECT_GT(nothing, 70);
    EXPECT_GT(wood, 25);
    EXPECT_GT(both, 25);
    EXPECT_NEAR(w.Find("RubbleWood").GetTransform().Position().y, 0.f, 1e-4f) << "afloat at the water line";
}

// The wreck's timer used to idle, so a player on its deck was never let off it and no ship offered
// boarding again.
TEST(ShipDestruction, APlayerOnAWrecksDeckIsLetOffItAndOffersComeAgain) {
    TestWorld w = TestWorld::Load(Harbour);
    IroncladControl& boat = WreckUnderfoot(w);
    // The whole first half takes only a few seconds, well short of the sinking, so the boat
    // reference can still be read below.
    w.Seconds(2);
    Place(w, {0.f, 0.f, 0.f});                      // 26 m or more from the wreck, 30 m from the Volkhov
    w.Seconds(1.2);
    EXPECT_FALSE(boat.PlayerOnShip);
    EXPECT_FALSE(IroncladManager::Instance->PlayerOnShip);
    Place(w, {0.f, 0.f, 8.f});
    w.Seconds(1.2);
    EXPECT_TRUE(w.Find("NearShipUI").ActiveSelf()) << "the Volkhov offers boarding";

    // One who stays aboard till she goes down is let off before she does.
    TestWorld v = TestWorld::Load(Harbour);
    WreckUnderfoot(v);
    // One second more than the 51 s after which the first test finds a wreck gone.
    v.Seconds(52);
    EXPECT_EQ(v.TryFind("FlatboatWest"), nullptr);
    // Had he still been attached to the wreck he could have vanished with it, so his own object is
    // checked before his parent.
    ASSERT_NE(v.TryFind("Player"), nullptr);
    EXPECT_EQ(PlayerMotor::Player->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(IroncladManager::Instance->PlayerOnShip);
    EXPECT_FALSE(IroncladManager::Instance->ActiveIronclad);
}

} // namespace
