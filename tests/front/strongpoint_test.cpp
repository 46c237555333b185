// Strongpoint capture: the owner rule of the recount, the sensor's tallies by tag, and what a change
// of hands sets off for the player and the two planners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/ConfederacyStrategyManager.h"
#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "front/enter_front.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/CapsuleCollider.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "player/PlayerStats.h"
#include "player/SkillManager.h"
#include "support/TestWorld.h"

namespace {

// These tests drive one fort in three ways: the recount tests fill its two tallies by hand and
// call UpdateStrongpoint, the sensor tests move people between Inside and Outside and let frames
// pass, and most capture tests call UnionControl or ConfederateControl directly. Each case enters
// a fresh world, so no owner, tally, reward or objective carries over from one case to the next.
const Vector3 Inside{0.f, 0.f, 5.f}, Outside{0.f, 0.f, 60.f};

// The fort entered as the menus enter a battle: the kept game state first, then the field.
TestWorld EnterFort(bool playerSoviet = true) { return EnterFrontFixture("strongpoint.json", playerSoviet); }

// The component is dereferenced unchecked, so the scene must hold an object named Fort that has
// it.
StrongpointControl& Fort(TestWorld& w) { return *w.Find("Fort").GetComponent<StrongpointControl>(); }

// Moves the body and keeps its rotation. The sensor learns of the move as frames pass, so each
// caller runs two frames before it checks a tally.
void MoveTo(Object& o, Vector3 at) { o.GetComponent<Rigidbody>()->Teleport(at, o.GetTransform().Rotation()); }

// The flags and map icons as they stand: "1" or "2" for the owner's pair shown, "" for none.
std::string FlagsShown(TestWorld& w) {
    // A side counts as shown only when its flag and its map icon are both on. One of the two
    // alone, or both sides at once, reads as "".
    const bool fin = w.Find("ConfederateFlag").ActiveSelf() && w.Find("ConfederateMapIconFlag").ActiveSelf();
    const bool sov = w.Find("UnionFlag").ActiveSelf() && w.Find("UnionMapIconFlag").ActiveSelf();
    return fin && !sov ? "1" : sov && !fin ? "2" : "";
}

// Called just before the step under test: a flag seen afterwards was switched on by that step, and
// flags still hidden show that the capture effects did not run.
void HideFlags(TestWorld& w) {
    for (const char* name : {"ConfederateFlag", "UnionFlag", "NeutralFlag", "ConfederateMapIconFlag", "UnionMapIconFlag"})
        w.Find(name).SetActive(false);
}

// The text is read only while its panel is on, so words left in a hidden display do not pass for a
// headline.
std::string Headline(TestWorld& w) {
    if (!w.Find("QuickHeadlineTextDisplayUI").ActiveSelf()) return "";
    return w.Find("QuickHeadlineTextDisplay").GetComponent<Text>()->Value;
}

TEST(StrongpointRecount, TheOwnerFollowsThePeoplePresentAndOnlyAChangeRunsTheCaptureEffects) {
    struct Case {
        int Owner, Side1, Side2, Expected;
        bool Captured;
    };
    // Side 2 needs strictly more people than side 1: 1 against 2 gives side 2, 3 against 2 gives
    // side 1. In the last two rows the rule names the side that already owns the point, so the
    // flags must stay hidden.
    for (const Case& c : {Case{2, 1, 1, 1, true},  // a tie goes to side 1
                          Case{1, 1, 2, 2, true}, Case{2, 3, 2, 1, true}, Case{2, 1, 0, 1, true},
                          Case{1, 0, 1, 2, true},
                          Case{1, 0, 0, 1, false}, Case{2, 0, 0, 2, false},   // nobody there: the owner stays
                          Case{1, 2, 2, 1, false}, Case{2, 1, 3, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.Side1) + " of side 1, " + std::to_string(c.Side2) + " of side 2 at a point of side " +
                     std::to_string(c.Owner));
        TestWorld w = EnterFort();
        StrongpointControl& fort = Fort(w);
        fort.Faction = c.Owner;
        // The people are plain named objects put straight on the tallies, so this case rests on
        // the recount alone and not on the sensor.
        for (int i = 0; i < c.Side1; ++i) fort.ConfederateSoldiersNear.emplace_back(&w->CreateObject("Finn"));
        for (int i = 0; i < c.Side2; ++i) fort.UnionSoldiersNear.emplace_back(&w->CreateObject("Russian"));
        HideFlags(w);

        fort.UpdateStrongpoint();
        EXPECT_EQ(fort.Faction, c.Expected);
        EXPECT_EQ(FlagsShown(w), c.Captured ? std::to_string(c.Expected) : "");
    }
}

TEST(StrongpointRecount, TheDestroyedAndTheDeadCountNoMore) {
    TestWorld w = EnterFort();
    StrongpointControl& fort = Fort(w);
    fort.Faction = 1;
    Object& destroyed = w->CreateObject("Fallen");
    fort.ConfederateSoldiersNear.emplace_back(&destroyed);
    // He is killed after going on the tally, so that the recount has to cope with an entry whose
    // object is gone.
    w.Kill(destroyed);
    w.Frames(2);
    // Dead without the death step having taken him off the tally.
    Object& dead = w.Spawn("SoldierS", Outside);
    // The flag is set by hand in place of SoldierDeath, which would run a recount of its own. He
    // stands outside, so the sensor has no part in his entry.
    dead.GetComponent<SoldierMotor>()->Dead = true;
    fort.ConfederateSoldiersNear.emplace_back(&dead);
    Object& russian = w.Spawn("SoldierN", Outside);
    fort.UnionSoldiersNear.emplace_back(&russian);

    fort.UpdateStrongpoint();
    // The two must leave the list, not just be passed over. They also must not count: a single one
    // of them would make it 1 against 1, a tie that keeps the point with side 1.
    EXPECT_TRUE(fort.ConfederateSoldiersNear.empty());
    EXPECT_EQ(fort.UnionSoldiersNear, std::vector<ObjectRef>{&russian});
    EXPECT_EQ(fort.Faction, 2) << "one living Russian against nobody";
}

TEST(StrongpointSensor, SoldiersAreCountedByTheirTagOnceWhileTheyStandInItAndTheirBrainsKnowThePoint) {
    TestWorld w = EnterFort();
    StrongpointControl& fort = Fort(w);
    Object& fortObject = w.Find("Fort");
    Object& finn = w.Spawn("SoldierS", Inside);
    Object& russian = w.Spawn("SoldierN", Inside + Vector3(4.f, 0.f, 0.f));
    Object& civilian = w.Spawn("SoldierN", Inside + Vector3(-4.f, 0.f, 0.f));
    // Set before the first frame, because the sensor meets him as soon as frames run.
    civilian.GetComponent<SoldierMotor>()->Civilian = true;
    w.Frames(2);
    EXPECT_EQ(fort.ConfederateSoldiersNear, std::vector<ObjectRef>{&finn});
    EXPECT_EQ(fort.UnionSoldiersNear, std::vector<ObjectRef>{&russian}) << "a civilian is never counted";
    // The fort began as side 2's. Had the civilian counted, it would be 1 against 2 and side 2
    // would have kept it.
    EXPECT_EQ(fort.Faction, 1) << "one against one: side 1 takes it";
    const SoldierAI& brain = *finn.GetComponent<SoldierAI>();
    EXPECT_TRUE(brain.StrongholdNear);
    EXPECT_EQ(brain.Stronghold.Get(), &fortObject);

    // A collider switched off and on inside enters again, without having left.
    finn.GetComponent<CapsuleCollider>()->SetEnabled(false);
    // The frame between off and on lets the sensor see the collider gone before it returns. A
    // second entry for the same man would give side 1 two votes.
    w.Frames(1);
    finn.GetComponent<CapsuleCollider>()->SetEnabled(true);
    w.Frames(1);
    EXPECT_EQ(fort.ConfederateSoldiersNear.size(), 1u);

    // Leaving takes him off the tally, clears both fields of his brain and recounts: 0 against 1
    // gives the fort to side 2.
    MoveTo(finn, Outside);
    w.Frames(2);
    EXPECT_TRUE(fort.ConfederateSoldiersNear.empty());
    EXPECT_FALSE(brain.StrongholdNear);
    EXPECT_EQ(brain.Stronghold.Get(), nullptr);
    EXPECT_EQ(fort.Faction, 2) << "the Russian alone holds it";

    MoveTo(russian, Outside + Vector3(4.f, 0.f, 0.f));
    w.Frames(2);
    EXPECT_TRUE(fort.UnionSoldiersNear.empty());
    EXPECT_EQ(fort.Faction, 2) << "the last one to leave takes nothing with him";
}

TEST(StrongpointSensor, ThePlayerCountsOnceForHisSideAndOpensTheFortPanelWhileHeStandsInIt) {
    struct Case {
        bool Soviet;
        int OwnerAfter;
        bool ArmyTargetButton;
    };
    // The fort is side 2's: the Soviet player finds it his own, the Finnish player takes it alone.
    for (const Case& c : {Case{true, 2, false}, Case{false, 1, true}}) {
        SCOPED_TRACE(c.Soviet ? "Soviet player" : "Finnish player");
        TestWorld w = EnterFort(c.Soviet);
        StrongpointControl& fort = Fort(w);
        Object& player = w.Find("Player");
        // References, not copies, so the checks after he walks out read the tallies as they are
        // then.
        std::vector<ObjectRef>& own = c.Soviet ? fort.UnionSoldiersNear : fort.ConfederateSoldiersNear;
        std::vector<ObjectRef>& other = c.Soviet ? fort.ConfederateSoldiersNear : fort.UnionSoldiersNear;

        MoveTo(player, Inside + Vector3(0.f, 1.f, 0.f));
        w.Frames(2);
        player.GetComponent<CapsuleCollider>()->SetEnabled(false);
        w.Frames(1);
        player.GetComponent<CapsuleCollider>()->SetEnabled(true);
        w.Frames(1);
        EXPECT_EQ(own, std::vector<ObjectRef>{&player});
        EXPECT_TRUE(other.empty());
        EXPECT_TRUE(fort.PlayerNear);
        EXPECT_EQ(StrongholdManager::Instance->ActiveStronghold.Get(), &w.Find("Fort"));
        EXPECT_TRUE(w.Find("FortUI").ActiveSelf()) << "the panel opens at a side-2 point that is no city";
        // For the Finnish player the fort is already side 1's when this is checked, yet the panel
        // and the button are still up.
        EXPECT_EQ(w.Find("SetArmyTargetButton").ActiveSelf(), c.ArmyTargetButton);
        EXPECT_EQ(fort.Faction, c.OwnerAfter);

        MoveTo(player, Outside + Vector3(0.f, 1.f, 0.f));
        w.Frames(2);
        EXPECT_TRUE(own.empty());
        EXPECT_FALSE(fort.PlayerNear);
        EXPECT_FALSE(w.Find("FortUI").ActiveSelf());
        EXPECT_EQ(StrongholdManager::Instance->ActiveStronghold.Get(), &w.Find("Fort")) << "kept after he leaves";
        EXPECT_EQ(fort.Faction, c.OwnerAfter);
    }
}

TEST(StrongpointCapture, TheLastDefenderDyingHandsThePointOverOnceAtTheDeathsRecount) {
    TestWorld w = EnterFort();
    StrongpointControl& fort = Fort(w);
    fort.Faction = 1;
    // The starting side picks the headline: side 2 taking a point that began as side 1's has
    // "taken" it, not "liberated" it.
    fort.FactionStart = 1;
    Object& finn = w.Spawn("SoldierS", Inside);
    w.Frames(2);
    MoveTo(w.Find("Player"), Inside + Vector3(3.f, 1.f, 0.f));
    w.Frames(2);
    ASSERT_EQ(fort.Faction, 1) << "the defender against the player: a tie";
    ASSERT_EQ(SkillManager::Instance->Xp, 0.f);

    // No frame runs between the death and the checks, so the recount has to happen inside this
    // call.
    finn.GetComponent<SoldierMotor>()->SoldierDeath();
    EXPECT_EQ(fort.Faction, 2);
    EXPECT_EQ(FlagsShown(w), "2");
    EXPECT_EQ(Headline(w), "Hill 203 taken by Quelmira!");
    // A second capture set off during the fall would show here as 200 points and two conquests.
    w.Seconds(5);                                      // the corpse falls and loses its collider
    EXPECT_EQ(SkillManager::Instance->Xp, 100.f) << "the capture rewarded once";
    EXPECT_EQ(PlayerStats::Instance->StrongholdsConquered, 1);
    EXPECT_EQ(fort.Faction, 2);
}

TEST(StrongpointCapture, ThePlayerInThePointIsRewardedWhenHisSideTakesIt) {
    struct Case {
        bool Soviet;
        int Taker, FactionStart;
        bool Objective;
        float Xp;
        const char* Headline;
    };
    // A FactionStart equal to the taker gives "liberated" or "retaken", a different one "taken".
    // When the point is the taker's objective, the assault headline replaces either.
    for (const Case& c : {Case{true, 2, 1, false, 100, "Hill 203 taken by Quelmira!"},
                          Case{true, 2, 2, false, 100, "Hill 203 liberated by Quelmira!"},
                          Case{true, 2, 1, true, 100, "Soviet assault successful \nHill 203 taken!"},
                          Case{false, 1, 2, false, 100, "Hill 203 taken by the Enemy!"},
                          Case{false, 1, 1, false, 100, "Hill 203 retaken by the Enemy!"},
                          Case{false, 1, 2, true, 100, "Axis assault successful \nHill 203 taken!"},
                          Case{true, 1, 2, true, 0, ""},          // his side loses it: no reward
                          Case{false, 2, 1, false, 0, ""}}) {
        SCOPED_TRACE(std::string(c.Soviet ? "Soviet" : "Finnish") + " player, side " + std::to_string(c.Taker) +
                     " takes it" + (c.Objective ? ", its planner's objective" : ""));
        TestWorld w = EnterFort(c.Soviet);
        StrongpointControl& fort = Fort(w);
        Object& self = w.Find("Fort");
        // The other side: 3 - 2 = 1 and 3 - 1 = 2.
        fort.Faction = 3 - c.Taker;
        fort.FactionStart = c.FactionStart;
        // Set by hand; he is on neither tally, as the capture is called directly and no recount is
        // needed.
        fort.PlayerNear = true;
        ObjectRef& objective = c.Taker == 2 ? UnionStrategyManager::Instance->ObjectivePrimary
                                            : ConfederacyStrategyManager::Instance->ObjectivePrimary;
        if (c.Objective) objective = &self;

        if (c.Taker == 2) fort.UnionControl();
        else fort.ConfederateControl();
        EXPECT_EQ(fort.Faction, c.Taker);
        EXPECT_EQ(SkillManager::Instance->Xp, c.Xp);
        EXPECT_EQ(PlayerStats::Instance->StrongholdsConquered, c.Xp > 0 ? 1 : 0);
        EXPECT_EQ(Headline(w), c.Headline);
        // When his own side loses the point to an objective attack, the objective stays set; it is
        // cleared only in the rows where he is rewarded.
        EXPECT_EQ(objective.Get(), c.Objective && c.Xp == 0 ? &self : nullptr) << "a reached objective ends the attack";
    }
}

TEST(StrongpointCapture, WithoutThePlayerTheTakersObjectiveEndsItsAttackAndTheLoserMayCounterAttack) {
    struct Case {
        int Taker, Sector;
        float CounterAttackShare;
    };
    // Only side 1 taking the point in sector 8 raises the loser's chance to 0.85; side 2 taking it
    // there leaves the chance at one half.
    for (const Case& c : {Case{2, 1, 0.5f}, Case{1, 1, 0.5f}, Case{1, 8, 0.85f}, Case{2, 8, 0.5f}}) {
        SCOPED_TRACE("side " + std::to_string(c.Taker) + " takes it in sector " + std::to_string(c.Sector));
        TestWorld w = EnterFort();
        StrongpointControl& fort = Fort(w);
        Object& self = w.Find("Fort");
        WarManager::Instance->ActiveSector = c.Sector;
        ObjectRef& objective = c.Taker == 2 ? UnionStrategyManager::Instance->ObjectivePrimary
                                            : ConfederacyStrategyManager::Instance->ObjectivePrimary;
        ObjectRef& lost = c.Taker == 2 ? ConfederacyStrategyManager::Instance->StrongholdLost
                                       : UnionStrategyManager::Instance->StrongholdLost;
        constexpr int Trials = 400;
        int counterAttacks = 0;
        for (int i = 0; i < Trials; ++i) {
            // Owner, objective and lost point are all reset each round. The capture clears the
            // objective, and a lost point left from an earlier round would be counted again.
            fort.Faction = 3 - c.Taker;
            objective = &self;
            lost = nullptr;
            if (c.Taker == 2) fort.UnionControl();
            else fort.ConfederateControl();
            ASSERT_EQ(objective.Get(), nullptr);
            counterAttacks += lost.Get() == &self;
        }
        // For a share of one half the margin allows 176 to 224 counter-attacks in 400. The
        // standard deviation is about 0.025, so fewer trials would need a wider margin.
        EXPECT_NEAR(static_cast<float>(counterAttacks) / Trials, c.CounterAttackShare, 0.06f);

        // Not the objective: the planners hear nothing.
        Object& elsewhere = w->CreateObject("OtherFort");
        fort.Faction = 3 - c.Taker;
        objective = &elsewhere;
        lost = nullptr;
        if (c.Taker == 2) fort.UnionControl();
        else fort.ConfederateControl();
        EXPECT_EQ(objective.Get(), &elsewhere);
        EXPECT_EQ(lost.Get(), nullptr);
        // This also covers the 400 captures above, made in the same world: none of them rewards a
        // player who is not in the point.
        EXPECT_EQ(SkillManager::Instance->Xp, 0.f);
    }
}

TEST(StrongpointCapture, ASimulatedChangeHandsThePointToTheOtherSideOnly) {
    // Owners 0 and 3 belong to neither side and must stay as they are, with no flag switched on.
    for (const auto& [before, after] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {0, 0}, {3, 3}}) {
        SCOPED_TRACE(before);
        TestWorld w = EnterFort();
        StrongpointControl& fort = Fort(w);
        fort.Faction = before;
        HideFlags(w);
        fort.SimulatedFactionChange();
        EXPECT_EQ(fort.Faction, after);
        EXPECT_EQ(FlagsShown(w), after == before ? "" : std::to_string(after));
    }
}

} // namespace
