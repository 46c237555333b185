// The prison on the civil-order ground (420 m from the player): citizens into block 0 and rebels
// into block 2 by their places, release at the home's door, a prison short of its scene data, and
// the guards placed while the player is within 250 m.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "government/PoliceManager.h"
#include "government/PrisonCellBlockControl.h"
#include "government/PrisonControl.h"
#include "government/PrisonGateControl.h"
#include "government/PrisonGuardTowerControl.h"
#include "government/PrisonManager.h"
#include "government/PrisonWallControl.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "support/TestWorld.h"
#include "government/civil_order.h"

namespace {

PrisonManager& Books() { return *PrisonManager::Instance; }

PrisonControl& ThePrison(TestWorld& w) { return *w.Find("Prison").GetComponent<PrisonControl>(); }

PrisonCellBlockControl& BlockOf(TestWorld& w, int n) { return *ThePrison(w).PrisonCellBlocks[n]; }

// People held as numbers only: a body that stands for each place taken.
void Fill(PrisonCellBlockControl& block, SoldierMotor& standIn, int n) {
    block.PrisonersInCellBlock.assign(n, Ref<SoldierMotor>(&standIn));
}

float Off(const SoldierMotor& person, const Object& spot) {
    return glm::distance(person.GetTransform().Position(), spot.GetTransform().Position());
}

} // namespace

// A citizen goes to the spot of block 0 that follows those held, a rebel to block 2's; a full
// block, or one lacking its spot or the block itself, takes nobody in: he stays and is not counted.
TEST(Prison, PrisonersTakeTheNextSpotOfTheirBlockAndNobodyIsTakenPastTheData) {
    struct Case {
        const char* Name;
        bool Rebel;
        int Citizens, Rebels;                  // held before him
        int SpotsInBlock;                      // -1: as the scene gives them
        int Blocks;                            // the prison's blocks, -1: all three
        bool TakenIn;
    };
    const Case cases[] = {
        {"the 24th citizen", false, 23, 0, -1, -1, true},
        {"the 25th citizen", false, 24, 0, -1, -1, false},
        {"a rebel with 10 citizens and 3 rebels held", true, 10, 3, -1, -1, true},
        {"the 25th rebel", true, 0, 24, -1, -1, false},
        {"a citizen past the block's spots", false, 5, 0, 5, -1, false},
        {"a rebel into a prison of two blocks", true, 0, 0, -1, 2, false},
        {"a citizen into a prison of no blocks", false, 0, 0, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = EnterCivilOrder();
        SoldierMotor& standIn = PersonAt(w, "Civilian", {-20, 1, 60});
        PrisonControl& prison = ThePrison(w);
        Fill(BlockOf(w, 0), standIn, c.Citizens);
        Fill(BlockOf(w, 2), standIn, c.Rebels);
        PrisonCellBlockControl& block = BlockOf(w, c.Rebel ? 2 : 0);
        const int k = c.Rebel ? c.Rebels : c.Citizens;
        const Object* spot = k < static_cast<int>(block.CellPositions.size()) ? block.CellPositions[k].Get() : nullptr;
        if (c.SpotsInBlock >= 0) block.CellPositions.resize(c.SpotsInBlock);
        if (c.Blocks >= 0) prison.PrisonCellBlocks.resize(c.Blocks);

        SoldierMotor& prisoner = PersonAt(w, c.Rebel ? "RebelT1" : "Civilian", {10, 1, 60});
        const Vector3 stood = prisoner.GetTransform().Position();
        if (c.Rebel) Books().SendArrestedRebelToPrison(&prisoner);
        else Books().SendArrestedCivilianToPrison(&prisoner);
        EXPECT_EQ(prisoner.InPrison, c.TakenIn);
        EXPECT_EQ(Books().PrisonerCountTotal, c.TakenIn ? 1 : 0);
        EXPECT_EQ(static_cast<int>(block.PrisonersInCellBlock.size()), k + (c.TakenIn ? 1 : 0));
        if (c.TakenIn) EXPECT_LT(Off(prisoner, *spot), 0.1f) << "spot " << k;
        else EXPECT_LT(glm::distance(prisoner.GetTransform().Position(), stood), 0.1f) << "he stays where he was";
    }
}

// Arrested, let go at his home's door 600 s later and arrested again, the count goes 1, 0, 1; one
// without a home stays in his cell and counted.
TEST(Prison, ACitizenIsReleasedAtHisHomesDoorAndOneWithoutAHomeStays) {
    for (const bool homed : {true, false}) {
        SCOPED_TRACE(homed ? "with a home" : "without a home");
        TestWorld w = EnterCivilOrder();
        SoldierMotor& citizen = PersonAt(w, "Civilian", {-10, 1, 30});
        if (homed) citizen.HomeBuilding = w.Find("Home").GetComponent<BuildingControl>();
        citizen.SentToPrison();
        ASSERT_TRUE(citizen.InPrison);
        EXPECT_EQ(Books().PrisonerCountTotal, 1);
        w.Seconds(601);
        EXPECT_EQ(citizen.InPrison, !homed);
        EXPECT_EQ(Books().PrisonerCountTotal, homed ? 0 : 1);
        if (!homed) continue;
        EXPECT_LT(Off(citizen, w.Find("HomeDoor")), 2.f);
        EXPECT_TRUE(BlockOf(w, 0).PrisonersInCellBlock.empty());
        citizen.SentToPrison();
        EXPECT_TRUE(citizen.InPrison);
        EXPECT_EQ(Books().PrisonerCountTotal, 1);
        EXPECT_LT(Off(citizen, *BlockOf(w, 0).CellPositions[0]), 0.5f);
    }
}

// A taken rebel town's prisoners are made at the manager and go into block 2; one the block
// cannot take stays free there.
TEST(Prison, ATakenTownsRebelsGoIntoTheRebelBlock) {
    struct Case {
        int Handed, HeldBefore, Counted;
    };
    for (const Case& c : {Case{3, 0, 3}, Case{1, 5, 1}, Case{3, 22, 2}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Handed << " handed with " << c.HeldBefore << " held");
        TestWorld w = EnterCivilOrder();
        SoldierMotor& standIn = PersonAt(w, "Civilian", {-20, 1, 60});
        Fill(BlockOf(w, 2), standIn, c.HeldBefore);
        Books().SpawnRebelsDirectlyToPrison(c.Handed);
        EXPECT_EQ(Books().PrisonerCountTotal, c.Counted);
        EXPECT_EQ(static_cast<int>(BlockOf(w, 2).PrisonersInCellBlock.size()), c.HeldBefore + c.Counted);
        if (c.Handed == 0) continue;
        const SoldierMotor& last = *Books().RebelSentToPrison->GetComponent<SoldierMotor>();
        EXPECT_EQ(last.InPrison, c.Counted == c.Handed);
        if (!last.InPrison) EXPECT_LT(glm::distance(last.GetTransform().Position(), Books().GetTransform().Position()), 0.5f);
    }
}

// With the player near, one pass mans half the towers (a half to the even count), two wall
// sections 6 m up, the yard and the gate 2 m along +z; it calls for more only while fewer than the
// towers + 2 are listed.
TEST(Prison, ThePlayerNearBringsTheGuardsToTowersWallsYardAndGate) {
    for (const int towers : {4, 3}) {
        SCOPED_TRACE(testing::Message() << towers << " towers");
        TestWorld w = EnterCivilOrder();
        PrisonControl& prison = ThePrison(w);
        prison.PrisonGuardTowers.resize(towers);
        w.Find("Player").GetTransform().SetPosition({300, 1.05f, 80});   // 220 m off
        w.Seconds(2.1);
        ASSERT_TRUE(prison.PlayerInArea);
        ASSERT_EQ(prison.PrisonGuardsAll.size(), 6u) << "2 + 2 + 1 + 1";
        const std::vector<Ref<SoldierMotor>> guards = prison.PrisonGuardsAll;
        for (int t = 0; t < towers; ++t) {
            const PrisonGuardTowerControl& tower = *prison.PrisonGuardTowers[t];
            ASSERT_EQ(tower.PrisonGuardsInTower.size(), t < 2 ? 1u : 0u) << "tower " << t;
            if (t < 2) EXPECT_LT(Off(*tower.PrisonGuardsInTower[0], *tower.PrisonGuardSpawnPos), 0.5f);
        }
        EXPECT_EQ(guards[0].Get(), prison.PrisonGuardTowers[1]->PrisonGuardsInTower[0].Get()) << "the towers from h - 1 down";
        for (int g : {2, 3}) {
            bool onAWall = false;
            for (const auto& wall : prison.Walls) {
                const Vector3 up = guards[g]->GetTransform().Position() - wall->GetTransform().Position();
                onAWall |= std::hypot(up.x, up.z) < 0.3f && up.y > 5.5f;
            }
            EXPECT_TRUE(onAWall) << "guard " << g;
        }
        const Vector3 yard = guards[4]->GetTransform().Position() - prison.GetTransform().Position();
        EXPECT_LE(std::abs(yard.x), 2.01f);
        EXPECT_LT(std::abs(yard.z), 0.3f);
        EXPECT_LT(Off(*guards[5], prison.RefPrisonGateControl->GetObject()), 2.3f);
        EXPECT_GT(guards[5]->GetTransform().Position().z, prison.RefPrisonGateControl->GetTransform().Position().z + 1.5f);
        w.Seconds(2);
        EXPECT_EQ(prison.PrisonGuardsAll.size(), 6u) << "towers + 2 or more call for nobody";
        for (const auto& guard : guards) EXPECT_TRUE(guard->GetObject().ActiveSelf());
    }
}

// A tower guard lost is replaced from the yard and the gate; his tower keeps him listed and is
// never manned again. With three towers fewer than 5 guards call for more.
TEST(Prison, ALostTowerGuardIsReplacedOffTheTower) {
    TestWorld w = EnterCivilOrder();
    PrisonControl& prison = ThePrison(w);
    w.Find("Player").GetTransform().SetPosition({300, 1.05f, 80});
    w.Seconds(2.1);
    ASSERT_EQ(prison.PrisonGuardsAll.size(), 6u);
    PrisonGuardTowerControl& tower = *prison.PrisonGuardTowers[0];
    w.Kill(tower.PrisonGuardsInTower[0]->GetObject());
    w.Seconds(2);
    EXPECT_EQ(prison.PrisonGuardsAll.size(), 7u) << "a yard guard and a gate guard for him";
    EXPECT_EQ(tower.PrisonGuardsInTower.size(), 1u);
    EXPECT_FALSE(tower.PrisonGuardsInTower[0]);
    for (int t = 0; t < 4; ++t) EXPECT_LE(prison.PrisonGuardTowers[t]->PrisonGuardsInTower.size(), 1u);

    prison.PrisonGuardTowers.resize(3);        // now towers + 2 is 5
    for (int lost = 0; lost < 3; ++lost) w.Kill(prison.PrisonGuardsAll.back()->GetObject());
    w.Seconds(2);
    EXPECT_EQ(prison.PrisonGuardsAll.size(), 6u) << "4 listed call for a yard and a gate guard";
}

// The guards are switched off with the player 250 m away or more and on again within it.
TEST(Prison, TheGuardsAreOffWithThePlayerAt250mOrMore) {
    TestWorld w = EnterCivilOrder();
    PrisonControl& prison = ThePrison(w);
    Object& player = w.Find("Player");
    const Vector3 at = prison.GetTransform().Position();
    struct Step {
        float Off;
        bool On;
    };
    player.GetTransform().SetPosition({at.x, 1.05f, at.z - 200.f});
    w.Seconds(2.1);
    ASSERT_EQ(prison.PrisonGuardsAll.size(), 6u);
    for (const Step& s : {Step{250.f, false}, Step{249.f, true}, Step{400.f, false}}) {
        SCOPED_TRACE(testing::Message() << s.Off << " m off");
        // Level with the prison, so the distance is the one along the ground.
        player.GetTransform().SetPosition({at.x, at.y, at.z - s.Off});
        w.Seconds(2);
        EXPECT_EQ(prison.GuardsDisabled, !s.On);
        EXPECT_EQ(prison.PlayerInArea, s.On);
        for (const auto& guard : prison.PrisonGuardsAll) EXPECT_EQ(guard->GetObject().ActiveSelf(), s.On);
    }
}

// Switching the prison on again restarts its 2 s check from then.
TEST(Prison, SwitchedOnAgainTheCheckRestartsFromThen) {
    TestWorld w = EnterCivilOrder();
    PrisonControl& prison = ThePrison(w);
    w.Seconds(2.1);                            // the first check, the player 420 m off
    ASSERT_FALSE(prison.PlayerInArea);
    w.Find("Player").GetTransform().SetPosition({300, 1.05f, 80});
    w.Seconds(0.4);
    // No play switches the prison off and on yet (nothing streams the nation layer's buildings):
    // the switch is made here to see its check restart.
    prison.GetObject().SetActive(false);
    w.Seconds(1);
    prison.GetObject().SetActive(true);        // the round it ran would have checked by now
    w.Seconds(1.8);
    EXPECT_FALSE(prison.PlayerInArea);
    w.Seconds(0.4);
    EXPECT_TRUE(prison.PlayerInArea) << "2 s after it came on";
}
