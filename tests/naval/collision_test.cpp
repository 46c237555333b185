// What a hull running into something does: a ram of kind 3 hurts an enemy by the closing speed, a
// torpedo boat's spar torpedo blows 100 hit points out of an enemy and is spent on a friend too, a
// mine goes off once on whatever hull touches it, and a Soviet ship with marines that runs aground
// near the first Finnish stronghold of sector 6 lands them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "naval/IroncladAI.h"
#include "naval/IroncladCol.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "naval/TorpedoMineControl.h"
#include "naval/at_the_helm.h"
#include "platform/CapsuleCollider.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

// Loaded afresh inside each case's loop, so hit points, factions and spent charges changed by one
// case don't reach the next.
constexpr const char* Collisions = "tests/scenes/naval/collisions.json";

IroncladControl& Ship(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<IroncladControl>(); }

// Sets the body's velocity once. The run-ins below need only a short way, so no test here steers
// or keeps up the speed.
void Under(IroncladControl& ship, Vector3 velocity) { ship.BoatRigidbody->SetVelocity(velocity); }

// Moves her body without turning her, so whichever end faced the target before the move still
// does.
void Put(IroncladControl& ship, Vector3 at) { ship.BoatRigidbody->Teleport(at, ship.GetTransform().Rotation()); }

// The rows fix three limits. 12 m/s into 11 closes at 1 m/s and costs 5 x 1 = 5; 30 m/s would cost
// 150 and stops at 100. The 10 m/s row closes faster than the first yet costs nothing, so what
// lets a ram count can't be the closing speed alone: the rammer's own speed differs, 12 against
// 10.
TEST(Ramming, TheDamageIsFiveTimesTheClosingSpeedUpTo100AndNeverAFriends) {
    struct Case {
        const char* Name;
        float RamSpeed, VictimSpeed;
        bool Friend;
        float Damage;
    };
    const Case cases[] = {
        {"12 m/s into a ship going away at 11", 12.f, 11.f, false, 5.f},
        {"30 m/s into a ship lying still", 30.f, 0.f, false, 100.f},
        {"at 10 m/s", 10.f, 0.f, false, 0.f},
        {"into a friend", 15.f, 0.f, true, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Collisions);
        w.Frames(2);
        IroncladControl& ram = Ship(w, "Ram");
        IroncladControl& victim = Ship(w, "Victim");
        // Sides are compared by Faction, so copying the rammer's makes the same hull a friend and
        // leaves the rest of the case alike.
        if (c.Friend) victim.Faction = ram.Faction;
        const float hp = victim.HP;
        Under(ram, {0.f, 0.f, c.RamSpeed});
        Under(victim, {0.f, 0.f, c.VictimSpeed});
        int frames = 0;
        // Stops on the frame the hit points change, so that the cooldown below is timed from the
        // ram itself. Where no damage is due, all 90 frames run, which gives a wrong hit time to
        // show.
        for (; frames < 90 && victim.HP == hp; ++frames) w.Frames(1);
        EXPECT_NEAR(hp - victim.HP, c.Damage, 0.05f);
        const IroncladCol& col = *ram.GetComponent<IroncladCol>();
        EXPECT_EQ(col.RamCoolingDown, c.Damage >= 5.f);
        if (c.Damage < 5.f) continue;
        // 4.9 s and then 0.2 s more put the two checks at 4.9 and 5.1 s, on either side of the 5 s
        // cooldown.
        w.Seconds(4.9);
        EXPECT_TRUE(col.RamCoolingDown);
        w.Seconds(0.2);
        EXPECT_FALSE(col.RamCoolingDown) << "ready again 5 s after the ram";
    }
}

// Friend and enemy differ only in the hit points lost. The spent charge, the hidden ropes and both
// cooldown flags are expected alike, so those checks don't branch on the case.
TEST(Ramming, TheSparTorpedoHurtsAnEnemyBy100AndIsSpentOnAFriendTooForAMinute) {
    for (const bool onAFriend : {false, true}) {
        SCOPED_TRACE(onAFriend ? "a friend" : "an enemy");
        TestWorld w = TestWorld::Load(Collisions);
        w.Frames(2);
        IroncladControl& isku = Ship(w, "Isku");
        IroncladControl& target = Ship(w, onAFriend ? "Friend" : "Victim");
        const IroncladCol& spar = *isku.GetComponent<IroncladCol>();
        ASSERT_TRUE(spar.TorpedoBoatCharge->ActiveSelf());
        const float hp = target.HP;
        // Stern on to the target's bow, backing onto it.
        Put(isku, target.GetTransform().Position() + Vector3(0.f, 0.f, 24.5f));
        w.Frames(1);
        // Negative z takes her back towards the target. At 2 m/s she makes about a metre in the
        // half second that follows, so the 24.5 m between the two centres has to leave the hulls
        // less than that apart.
        Under(isku, {0.f, 0.f, -2.f});
        w.Seconds(0.5);
        EXPECT_FLOAT_EQ(hp - target.HP, onAFriend ? 0.f : 100.f);
        EXPECT_TRUE(spar.RamCoolingDown);
        EXPECT_TRUE(isku.TorpedoBoatChargeCoolingDown);
        EXPECT_FALSE(spar.TorpedoBoatCharge->ActiveSelf());
        EXPECT_FALSE(spar.TorpedoBoatRopes->ActiveSelf());
        // Contact falls somewhere in the first 0.5 s. After 59 s more the charge has been gone for
        // 59 to 59.5 s, and after one further second for 60 to 60.5 s, so the two checks enclose
        // the minute wherever in that half second she touched.
        w.Seconds(59);
        EXPECT_FALSE(spar.TorpedoBoatCharge->ActiveSelf());
        w.Seconds(1);
        EXPECT_TRUE(spar.TorpedoBoatCharge->ActiveSelf()) << "armed again after 60 s";
        EXPECT_TRUE(spar.TorpedoBoatRopes->ActiveSelf());
        EXPECT_FALSE(isku.TorpedoBoatChargeCoolingDown);
    }
}

// A ship of one side nudging a mortar barge of her own side offers the player the tow only when
// the barge is of his side: that barge becomes the one the tow button tows, for 4 s.
TEST(Ramming, NudgingABargeOfHisSideOffersItForTheTowAndOnlyThen) {
    // Both pairs are ships of one side. In the second, that side is not the player's, so being
    // friends is not enough for the offer.
    for (const auto& [ship, barge, offered] : {std::tuple{"Escort", "SovietBarge", true}, std::tuple{"Friend", "FinnishBarge", false}}) {
        SCOPED_TRACE(ship);
        TestWorld w = TestWorld::Load(Collisions);
        w.Frames(2);
        IroncladControl& nudger = Ship(w, ship);
        const float hp = Ship(w, barge).HP;
        Under(nudger, {0.f, 0.f, 2.f});
        w.Seconds(1);
        // Compares identity with the barge nudged. When no offer is due, an empty ActiveBarge
        // passes as well as one holding some other barge.
        EXPECT_EQ(IroncladManager::Instance->ActiveBarge.Get() == &w.Find(barge), offered);
        EXPECT_FLOAT_EQ(Ship(w, barge).HP, hp) << "a friend's barge is never rammed";
        // The pending call that ends the offer shows that its 4 s are running; only 1 s has
        // passed, so it can't have fired yet.
        EXPECT_EQ(nudger.GetComponent<IroncladCol>()->IsInvoking("TowButtonDisable"), offered);
    }
}

// A mine just ahead of the steamer's bow; she runs onto it at 2 m/s.
TEST(Mines, AMineTakes50HitPointsOnceAndIsGoneAfter9s) {
    // 51 is just enough to survive a mine with 1 point left. 40 less 50 would be -10, but the hit
    // points are expected to stop at 0 and the ship to count as destroyed.
    for (const auto& [hp, left, sunk] : {std::tuple{150.f, 100.f, false}, std::tuple{51.f, 1.f, false}, std::tuple{40.f, 0.f, true}}) {
        SCOPED_TRACE(hp);
        TestWorld w = TestWorld::Load(Collisions);
        w.Frames(2);
        IroncladControl& victim = Ship(w, "Victim");
        victim.HP = hp;
        Object& mine = w.Spawn("TorpedoMineCSA", victim.GetTransform().Position() + Vector3(0.f, 0.f, 13.f));
        const TorpedoMineControl& control = *mine.GetComponent<TorpedoMineControl>();
        Under(victim, {0.f, 0.f, 2.f});
        // Leaves the loop on the frame of the explosion, which is the zero for the 8 s and 9 s
        // checks. The 120 frames bound the wait if she never touches.
        for (int i = 0; i < 120 && !control.Exploded; ++i) w.Frames(1);
        ASSERT_TRUE(control.Exploded);
        EXPECT_FLOAT_EQ(victim.HP, left);
        EXPECT_EQ(victim.Destroyed, sunk);
        // The mine is out of sight and its collider off at once, though the object stays on until
        // 9 s, so a hull still lying over it meets no second blast.
        EXPECT_FALSE(control.MineMeshes->ActiveSelf());
        EXPECT_FALSE(control.CapsuleCol->Enabled());
        EXPECT_TRUE(control.MineExplosionSmoke);
        w.Seconds(7.9);
        EXPECT_TRUE(control.MineExplosionSmoke);
        w.Seconds(0.2);
        EXPECT_FALSE(control.MineExplosionSmoke) << "the effects go at 8 s";
        EXPECT_NE(w.TryFind("TorpedoMineCSA"), nullptr);
        // Brings the time to 9 s from the explosion. From here the mine is looked up by name and
        // the control reference is left alone, since its object is expected to be gone.
        w.Seconds(0.9);
        EXPECT_EQ(w.TryFind("TorpedoMineCSA"), nullptr) << "the mine at 9 s";
    }
}

// Faction 2 is labelled for a Soviet player and 1 for a Finnish one. A mine with 0 is treated as
// the Soviet side's: labelled for him, not for the Finn.
TEST(Mines, TheLabelShowsOnAMineOfThePlayersSide) {
    struct Case {
        bool Soviet;
        int Faction;
        bool Labelled;
    };
    for (const Case& c : {Case{true, 0, true}, Case{true, 2, true}, Case{true, 1, false}, Case{false, 0, false}, Case{false, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.Soviet) + " " + std::to_string(c.Faction));
        TestWorld w = TestWorld::Load(Collisions);
        GameManager::Instance->UnionFaction = c.Soviet;
        Object& mine = w.Spawn("TorpedoMineUnion", {0.f, 0.f, 500.f});
        TorpedoMineControl& control = *mine.GetComponent<TorpedoMineControl>();
        // Set after the spawn but before the next frame, so the label has to be decided on a frame
        // and not during the spawn.
        control.Faction = c.Faction;
        w.Frames(2);
        EXPECT_EQ(control.TextDisplay->ActiveSelf(), c.Labelled);
    }
}

// While he sails within 150 m of a torpedo boat that sees an enemy, she drops a mine astern about
// once in 100 s; not beyond 150 m, not without mines, and never while he is at no helm.
TEST(Mines, ATorpedoBoatNearTheShipHeSailsDropsAMineAboutOnceIn100s) {
    TestWorld w = TestWorld::Load("tests/scenes/naval/minefield.json");
    IroncladControl &isku = Ship(w, "Isku"), &aalto = Ship(w, "Aalto"), &kaski = Ship(w, "Kaski");
    w.Seconds(40);
    EXPECT_EQ(isku.Mines, 1000) << "he is at no helm";
    ASSERT_NO_FATAL_FAILURE(TakeVolkhovsHelm(w));
    // Without an enemy in her list she would drop nothing, and the counts below would say nothing
    // about distance or the helm.
    ASSERT_FALSE(isku.RefIroncladAI->EnemyShipsNear.empty());
    w.Seconds(300);
    // One drop in 100 s gives 3 in 300 s; the limits of 1 and 9 are wide because the rate is only
    // approximate. Her stock of 1000 can't run out within the test.
    EXPECT_GE(1000 - isku.Mines, 1);
    EXPECT_LE(1000 - isku.Mines, 9) << "about 3 in 300 s";
    EXPECT_EQ(aalto.Mines, 1000) << "beyond 150 m";
    // An exact 0 also catches a count that goes below zero.
    EXPECT_EQ(kaski.Mines, 0);
    EXPECT_TRUE(isku.TorpedoMine);
}

// The riflemen around a point, and how many of them are the Soviet side's.
std::pair<int, int> MenAround(TestWorld& w, Vector3 at, float within) {
    // Counts by straight distance, height included. Men already standing there are counted too, so
    // callers compare a count before with one after.
    int men = 0, soviet = 0;
    for (Object* o : w->Objects())
        if (o->GetComponent<SoldierMotor>() && glm::length(o->GetTransform().Position() - at) < within) {
            ++men;
            soviet += o->Tag == "SoldierN";
        }
    return {men, soviet};
}

TEST(Marines, AShipAgroundNearTheStrongholdLandsThemAndItsBowGunsWaitAMinute) {
    struct Case {
        const char* Name;
        bool Soviet;
        int Marines;
        float FortDistance;
        int Landed;
    };
    // With a Soviet player the rows fit the marines less 3, but at least 2: 5 land 2, 7 land 4,
    // and 3 land 2 instead of none. With a Finnish player all 5 land.
    const Case cases[] = {
        {"5, Soviet player", true, 5, 316.f, 2},
        {"7, Soviet player", true, 7, 316.f, 4},
        {"3, Soviet player", true, 3, 316.f, 2},
        {"5, Finnish player", false, 5, 316.f, 5},
        {"beyond 400 m from the stronghold", true, 5, 402.f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Collisions);
        GameManager::Instance->UnionFaction = c.Soviet;
        IroncladControl& lander = Ship(w, "Lander");
        lander.Marines = c.Marines;
        Object& fort = w.Find("Sector6Stronghold");
        const Vector3 toFort = glm::normalize(fort.GetTransform().Position() - lander.GetTransform().Position());
        // Slides the stronghold along its own bearing from the ship, so only the distance changes
        // between cases: 316 m is inside the 400 m limit and 402 m just outside.
        fort.GetTransform().SetPosition(lander.GetTransform().Position() + toFort * c.FortDistance);
        w.Frames(2);
        // Taken before she moves, so both counts look at the same spot on the shore.
        const Vector3 ahead = lander.GetTransform().Position() + lander.GetTransform().Forward() * 34.f;
        const auto [before, sovietBefore] = MenAround(w, ahead, 12.f);
        Under(lander, {0.f, 0.f, 3.f});
        w.Seconds(1.5);
        const auto [after, sovietAfter] = MenAround(w, ahead, 12.f);
        EXPECT_EQ(after - before, c.Landed);
        EXPECT_EQ(sovietAfter - sovietBefore, c.Landed) << "the Soviet ship's own marines, whichever side he is on";
        // A landing uses up the whole complement even when fewer men appear: 5 aboard put 2 ashore
        // and leave 0.
        EXPECT_EQ(lander.Marines, c.Landed > 0 ? 0 : c.Marines);
        EXPECT_EQ(lander.CannonsFrontReady, c.Landed == 0);
        if (c.Landed == 0) continue;
        // She grounds within the first 1.5 s, so here the guns have been waiting 58 to 59.5 s,
        // still under the minute.
        w.Seconds(58);
        EXPECT_FALSE(lander.CannonsFrontReady);
        w.Seconds(1.5);
        EXPECT_TRUE(lander.CannonsFrontReady) << "the bow guns loaded again a minute after the landing";
    }
}

} // namespace
