// Infantry army groups of the rival powers, on open ground with the player at the origin: the march
// (a drift east and south north of z 0, steps towards the town chosen at the start south of it), the
// soldiers that come into the world round a group when the player walks within 400 m and go with it
// when he walks away, and the sieges of the barracks and towns on its way with their outcomes. On
// tests/scenes/armies/groups_march.json and groups_siege.json.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/walk_to.h"
#include "government/ArmyBarracksControl.h"
#include "government/IntelManager.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/NeighbourManagers.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"

namespace {

TestWorld March(uint32_t seed = 1) { return TestWorld::Load("tests/scenes/armies/groups_march.json", {.Seed = seed}); }
TestWorld Siege(uint32_t seed = 1) { return TestWorld::Load("tests/scenes/armies/groups_siege.json", {.Seed = seed}); }

// A group as its creators make it: a copy of the rebels' template where they put it; it joins its
// faction's list as it starts, the frame after.
ArmyNaviInf& Group(TestWorld& w, Vector3 at, int faction = 1, float attackRange = 150.f) {
    ArmyNaviInf& group = *w.Spawn("RebelInfantryArmy", at).GetComponent<ArmyNaviInf>();
    group.faction = faction;
    group.AttackRange = attackRange;
    return group;
}

Vector3 At(const Component& c) { return c.GetTransform().Position(); }

CityControl& City(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<CityControl>(); }

const std::vector<std::string>& Intel() { return IntelManager::Instance->IntelTexts; }

bool Reported(const std::string& text) { return std::find(Intel().begin(), Intel().end(), text) != Intel().end(); }

int Reports(const std::string& text) { return static_cast<int>(std::count(Intel().begin(), Intel().end(), text)); }

bool Listed(const std::vector<Ref<ArmyNaviInf>>& list, const ArmyNaviInf* group) {
    return std::find(list.begin(), list.end(), group) != list.end();
}

// Where the group stood each time it moved, with the time of the move, over the seconds given.
struct Move { double At; Vector3 From, To; };
std::vector<Move> Moves(TestWorld& w, const ArmyNaviInf& group, Vector3 start, double seconds) {
    std::vector<Move> moves;
    Vector3 last = start;
    const double end = Time::Now() + seconds;
    while (Time::Now() < end) {
        w.Frames(1);
        if (At(group) == last) continue;
        moves.push_back({Time::Now(), last, At(group)});
        last = At(group);
    }
    return moves;
}

// South of z 0 a group first stands until a draw gives it a heading, then walks on towards the
// town nearest it at its start, 25 to 50 m a step every 20 to 30 s, even after a nearer town has
// become the nation's. North of z 0 it drifts 25 m east and up to 25 m south each step.
TEST(InfantryGroups, DriftEastAndSouthNorthOfTheLineAndHeadForTheirTownSouthOfIt) {
    for (const Vector3 start : {Vector3(100.f, 0.f, -500.f), Vector3(-1000.f, 0.f, 60.f)}) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("from z " + std::to_string(start.z) + ", seed " + std::to_string(seed));
            TestWorld w = March(seed);
            ArmyNaviInf& group = Group(w, start, 1, 10.f);
            w.Frames(1);
            City(w, "Ghadames").CityConqueredFactionChange(2);
            ASSERT_EQ(group.CityNearest.Get(), &City(w, "Qasr"));
            const std::vector<Move> moves = Moves(w, group, start, 400.0);
            ASSERT_GE(moves.size(), 3u);
            bool headed = false;
            for (std::size_t i = 0; i < moves.size(); ++i) {
                const Move& m = moves[i];
                const Vector3 step = m.To - m.From;
                // Once it drifts, or once it has a heading, it moves at every step.
                if (i > 0 && (moves[i - 1].From.z >= 0.f) == (m.From.z >= 0.f)) {
                    EXPECT_GE(m.At - moves[i - 1].At, 19.99);
                    EXPECT_LE(m.At - moves[i - 1].At, 30.01);
                }
                if (m.From.z >= 0.f) {
                    EXPECT_FLOAT_EQ(step.x, 25.f);
                    EXPECT_LE(step.z, 0.f);
                    EXPECT_GE(step.z, -25.f);
                    continue;
                }
                const Vector3 towards = glm::normalize(At(City(w, "Qasr")) - m.From);
                EXPECT_GT(glm::dot(glm::normalize(step), towards), 0.9999f) << "towards Qasr";
                EXPECT_GE(glm::length(step), 24.99f);
                EXPECT_LE(glm::length(step), 50.01f);
                headed = true;
            }
            EXPECT_TRUE(headed);
        }
    }
}

// A group that finds no town of the nation keeps its last step, none at first: it drifts while
// north of z 0 and stands once south of it.
TEST(InfantryGroups, WithNoTownOfTheNationAGroupDriftsSouthOfTheLineAndStandsThere) {
    TestWorld w = March();
    w.Frames(1);
    CityManager::Instance->Cities.clear();         // a nation that holds no town
    ArmyNaviInf& group = Group(w, {-1000.f, 0.f, 60.f}, 1, 10.f);
    w.Seconds(300);
    const Vector3 stood = At(group);
    EXPECT_LT(stood.z, 0.f);
    EXPECT_GT(stood.x, -1000.f);
    w.Seconds(120);
    EXPECT_EQ(At(group), stood);
    EXPECT_EQ(group.MoveVector, Vector3(0.f));
}

// The player walks up to a group 410 m south of him until its soldiers are in the world: 4 to 8
// (the template leaves the bounds 0) of its faction's templates, each within 50 m of it along both
// axes, spawned once; he walks back north until it is gone, and they go with it and it leaves its
// faction's list. A faction without a soldier's template, or of code 0, spawns nobody.
TEST(InfantryGroups, SoldiersComeRoundAGroupAsThePlayerWalksWithin400MetresAndGoWithItWhenHeLeaves) {
    struct Case { int Faction; std::vector<std::string> Templates; };
    for (const Case& c : {Case{1, {"RebelT1", "RebelSoldierRPG7"}}, Case{3, {"SoldierTUN"}}, Case{5, {}}, Case{0, {}}}) {
        SCOPED_TRACE("faction " + std::to_string(c.Faction));
        TestWorld w = March();
        ArmyNaviInf& group = Group(w, {0.f, 0.f, -410.f}, c.Faction, 10.f);
        const ObjectRef marker(&group.GetObject());
        w.Frames(1);
        if (c.Faction == 1) EXPECT_TRUE(Listed(RebelStrategyManager::Instance->RebelInfantryArmies, &group));
        if (c.Faction == 3) EXPECT_TRUE(Listed(TunisiaManager::Instance->InfantryArmies, &group));
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, At(group), [&] { return group.ForcesSpawned; }));
        EXPECT_LT(group.PlayerDistSqr, 400.f * 400.f);
        const std::size_t spawned = group.SoldiersSpawned.size();
        if (c.Templates.empty()) {
            EXPECT_EQ(spawned, 0u);
        } else {
            EXPECT_GE(spawned, 4u);
            EXPECT_LE(spawned, 8u);
        }
        std::vector<ObjectRef> men;
        for (const Ref<SoldierMotor>& man : group.SoldiersSpawned) {
            ASSERT_TRUE(man);
            const Vector3 d = At(*man) - At(group);
            EXPECT_LE(std::max(std::abs(d.x), std::abs(d.z)), 50.5f);
            EXPECT_NE(std::find(c.Templates.begin(), c.Templates.end(), man->GetObject().Name), c.Templates.end());
            men.emplace_back(&man->GetObject());
        }
        const Vector3 stood = At(group);
        w.Seconds(30);
        EXPECT_EQ(group.SoldiersSpawned.size(), spawned) << "once";
        EXPECT_EQ(At(group), stood) << "no steps while its soldiers are out";
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, {0.f, 0.f, 300.f}, [&] { return !marker; }));
        for (const ObjectRef& man : men) EXPECT_FALSE(man);
        EXPECT_TRUE(RebelStrategyManager::Instance->RebelInfantryArmies.empty());
        EXPECT_TRUE(TunisiaManager::Instance->InfantryArmies.empty());
    }
}

// Its first step brings a group 530 m south of the player within range of the barracks and the
// town: it besieges both and halts. Its first step alone takes the town's buildings within range
// as the rebels' bases.
TEST(InfantryGroups, AGroupWithinRangeOfABarracksAndATownBesiegesBothAndHalts) {
    TestWorld w = Siege();
    ArmyNaviInf& group = Group(w, {0.f, 0.f, -530.f}, 1, 320.f);
    w.Frames(1);
    CityControl& zawiya = City(w, "Zawiya");
    EXPECT_TRUE(group.StoppedToAttack);
    EXPECT_EQ(group.ArmyBarracksTarget.Get(), w.Find("Bir").GetComponent<ArmyBarracksControl>());
    EXPECT_EQ(group.CityTarget.Get(), &zawiya);
    EXPECT_TRUE(zawiya.UnderSiege);
    EXPECT_TRUE(Reported("An Army Barracks is under siege by Rebels"));
    EXPECT_TRUE(Reported("Zawiya is under siege!"));
    const auto& seized = RebelStrategyManager::Instance->BuildingsSeized;
    ASSERT_EQ(seized.size(), 1u);
    EXPECT_EQ(seized[0].Get(), w.Find("NorthHouse").GetComponent<BuildingControl>());
    const Vector3 stood = At(group);
    w.Seconds(110);
    EXPECT_EQ(At(group), stood);
    EXPECT_EQ(group.BuildingsTaken, 1);
}

// Two to four minutes on, the undefended town with its garrison of 2 to 4 falls to the rebels (its
// garrison becomes 8), holds with the rebels repelled and the group marching on, or holds with the
// group destroyed. After either outcome the town may be besieged again, and a repelled group does
// so at its next step.
TEST(InfantryGroups, ATownAttackFallsIsRepelledOrDestroysTheGroupAndTheTownCanBeBesiegedAgain) {
    bool fell = false, repelled = false, destroyed = false;
    for (uint32_t seed = 1; seed <= 24 && !(fell && repelled && destroyed); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TestWorld w = Siege(seed);
        ArmyNaviInf& group = Group(w, {0.f, 0.f, -530.f}, 1, 320.f);
        const ObjectRef marker(&group.GetObject());
        w.Frames(1);
        CityControl& zawiya = City(w, "Zawiya");
        ASSERT_TRUE(zawiya.UnderSiege);
        w.Seconds(119);
        ASSERT_TRUE(marker);
        ASSERT_TRUE(group.CityTarget);
        const std::string held = "The Rebels tried to storm Zawiya, but our brave defenders repelled them.";
        const std::string beaten = "The Rebel attack on Zawiya failed and their forces were destroyed.";
        for (int s = 0; s < 122 && marker && !Reported(held); ++s) w.Seconds(1);
        ASSERT_TRUE(!marker || Reported(held)) << "settled within four minutes";
        if (!marker && zawiya.Faction == 1) {
            fell = true;
            EXPECT_TRUE(Reported("Zawiya has fallen to the Rebels. We should counterattack to retake it before they fortify their positions.") ||
                        Reported("Zawiya was overrun by Rebel forces. They will recruit more forces there and use it to mount further attacks."));
            EXPECT_EQ(zawiya.SimulatedGarrison, 8);
            EXPECT_NE(std::find(RebelStrategyManager::Instance->RebelCities.begin(), RebelStrategyManager::Instance->RebelCities.end(), &zawiya),
                      RebelStrategyManager::Instance->RebelCities.end());
            EXPECT_TRUE(CityManager::Instance->Cities.empty());
        } else if (!marker) {
            destroyed = true;
            EXPECT_TRUE(Reported(beaten));
            EXPECT_EQ(zawiya.Faction, 2);
        } else {
            repelled = true;
            EXPECT_FALSE(group.CityTarget);
            EXPECT_FALSE(zawiya.UnderSiege);
            w.Seconds(31);
            EXPECT_EQ(Reports("Zawiya is under siege!"), 2) << "besieged again at its next step";
            continue;
        }
        EXPECT_FALSE(zawiya.UnderSiege);
        EXPECT_TRUE(RebelStrategyManager::Instance->RebelInfantryArmies.empty());
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(repelled);
    EXPECT_TRUE(destroyed);
}

// The player walks up while a group besieges the town. If he stays, the attack falling due ends the
// group a minute later; if he walks away, the group ends then. Either way the town is free of the
// siege.
TEST(InfantryGroups, ASiegeCutShortByThePlayersComingFreesTheTown) {
    for (const bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "he stays" : "he walks away");
        TestWorld w = Siege();
        ArmyNaviInf& group = Group(w, {0.f, 0.f, -530.f}, 1, 320.f);
        const ObjectRef marker(&group.GetObject());
        w.Frames(1);
        CityControl& zawiya = City(w, "Zawiya");
        ASSERT_TRUE(zawiya.UnderSiege);
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, {0.f, 0.f, -90.f}, [&] { return walk_to::PlayerAt().z < -90.f; }));
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, At(group), [&] { return group.ForcesSpawned; }));
        if (stays) {
            w.Seconds(60);
            ASSERT_TRUE(marker);
            EXPECT_TRUE(zawiya.UnderSiege) << "until the attack falls due and the minute after it runs";
            w.Seconds(250);
        } else {
            ASSERT_NO_FATAL_FAILURE(WalkTo(w, {0.f, 0.f, 300.f}, [&] { return !marker; }));
        }
        EXPECT_FALSE(marker);
        EXPECT_FALSE(zawiya.UnderSiege);
        EXPECT_EQ(zawiya.Faction, 2);
    }
}

} // namespace
