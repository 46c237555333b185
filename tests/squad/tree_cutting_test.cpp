// The tree-cutting detail, sent by the squad panel's button: which trees a soldier takes, two men
// never sharing one, the wood a felled tree brings, who is sent, and a man with no tree free who
// waits while the game goes on; then the road from the first scene to GameMain's stand of trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "frame/flag_bearer.h"
#include "frame/game_main.h"
#include "frame/squad_near.h"
#include "frame/walk_to.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Terrain.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "squad/FormationManager.h"
#include "squad/SoldierCutTrees.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"
#include "world/TreeManager.h"

namespace {

// The fixture's flat 64 m square, its corner at (-32, 0, -32), with four tree kinds to plant; he
// stands in the middle, where his ground ray makes it the battlefield's terrain.
struct Grove {
    TestWorld W = TestWorld::Load("tests/scenes/squad/trees_detail.json");
    Terrain& Ground = *W.Find("Ground").GetComponent<Terrain>();

    Grove() {
        Ground.Data().SetTreePrototypes({TreePrototype{}, TreePrototype{}, TreePrototype{}, TreePrototype{}});
        PlayerMotor::Instance->PlayerRigidbody->Teleport({0.f, 0.05f, 0.f}, Math::Euler({0.f, 0.f, 0.f}));
        W.Seconds(1);
        WoodAtStart = ResManager::Instance->Wood;
    }
    float WoodAtStart = 0.f;
    float Wood() const { return ResManager::Instance->Wood - WoodAtStart; }   // brought in since
    void Plant(Vector3 at, int prototype = 0, float heightScale = 1.f) {
        TreeInstance tree;
        tree.Position = Vector3((at.x + 32.f) / 64.f, 0.f, (at.z + 32.f) / 64.f);
        tree.HeightScale = heightScale;
        tree.PrototypeIndex = prototype;
        ASSERT_TRUE(Ground.Data().AddTreeInstance(tree));
    }
    // A man of his side walks up into his command sphere.
    Object& Man(Vector3 at) {
        Object& man = W.Spawn("SoldierS", at);
        W.Frames(2);
        return man;
    }
    void CutTrees() {
        ASSERT_TRUE(W.Find("CutTreesButton").ActiveInHierarchy()) << "the squad panel is up";
        ui::Click(W.Find("CutTreesButton"));
    }
};

SoldierMotor& Body(Object& man) { return *man.GetComponent<SoldierMotor>(); }
SoldierCutTrees& Detail(Object& man) { return *man.GetComponent<SoldierCutTrees>(); }
float Level(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool InBand(const SoldierMotor& body) {
    return body.RelativePosMagnitudeSqr >= 0.36f && body.RelativePosMagnitudeSqr <= 2.56f;
}

TEST(TreeCutting, HeTakesAStandingTreeOfTheFirstThreeKindsWithinThirtyMetresOrWaits) {
    struct Tree {
        float East, North;                         // metres from where he stands
        int Prototype;
        float HeightScale;
        bool Gathered;
    };
    struct Case {
        const char* Name;
        std::vector<Tree> Trees;
    };
    const Case cases[] = {
        {"three of kinds 0 to 2 within 30 m, one at 31 m",
         {{0.f, -5.f, 0, 1.f, true}, {-2.f, 20.f, 1, 1.f, true}, {29.f, 0.f, 2, 1.f, true}, {31.f, 0.f, 0, 1.f, false}}},
        {"a fourth kind and a felled tree, near him", {{3.f, 3.f, 3, 1.f, false}, {-4.f, 2.f, 1, 0.f, false}}},
        {"none within 30 m", {{31.f, 0.f, 1, 1.f, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grove g;
        const Vector3 stand(-10.f, 0.f, 0.f);
        for (const Tree& t : c.Trees) ASSERT_NO_FATAL_FAILURE(g.Plant(stand + Vector3(t.East, 0.f, t.North), t.Prototype, t.HeightScale));
        Object& man = g.Man(stand);
        ASSERT_NO_FATAL_FAILURE(g.CutTrees());
        g.W.Seconds(1);
        EXPECT_EQ(Body(man).Opmode, 6);
        EXPECT_TRUE(Detail(man).CuttingTrees);
        g.W.Seconds(6);
        EXPECT_FALSE(Detail(man).TreeSelected) << "his timer first looks 8 s after he came into play";
        g.W.Seconds(1.2);

        std::vector<Vector3> expected;
        for (const Tree& t : c.Trees)
            if (t.Gathered) expected.push_back(stand + Vector3(t.East, 0.f, t.North));
        const SoldierCutTrees& detail = Detail(man);
        ASSERT_EQ(detail.TreePositions.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_LT(Level(detail.TreePositions[i], expected[i]), 0.01f) << "tree " << i;
        EXPECT_EQ(detail.TreeSelected, !expected.empty());
        if (expected.empty()) {
            // He waits where he stood, looking again every 8 s, and the game goes on.
            g.W.Seconds(40);
            EXPECT_FALSE(detail.TreeSelected);
            EXPECT_EQ(detail.AxeTime, 0.f) << "swinging at no tree counts nothing";
            EXPECT_EQ(g.Wood(), 0.f);
            EXPECT_LT(Level(man.GetTransform().Position(), stand), 2.f);
            EXPECT_TRUE(TreeManager::Instance->TreesBeeingCut.empty());
            // A tree planted by him is his at the next look.
            ASSERT_NO_FATAL_FAILURE(g.Plant(stand + Vector3(0.f, 0.f, 6.f), 2));
            g.W.Seconds(8.1);
            EXPECT_TRUE(detail.TreeSelected) << "he looked again";
            continue;
        }
        const Vector3 goal = man.GetComponent<SoldierAI>()->Waypoint;
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](Vector3 p) { return Level(p, goal) < 0.01f; }))
            << "he is sent to one of them";
        ASSERT_EQ(TreeManager::Instance->TreesBeeingCut.size(), 1u);
        EXPECT_LT(Level(g.Ground.TreeWorldPosition(TreeManager::Instance->TreesBeeingCut[0]), goal), 0.01f);
    }
}

// Two men on the detail with three trees between them: each tree is taken once, felled once and
// never taken again though it still stands; then both wait, and the game goes on.
TEST(TreeCutting, TwoMenNeverShareATreeAndATreeTakenOnceIsNeverTakenAgain) {
    Grove g;
    for (Vector3 at : {Vector3(-6.f, 0.f, 8.f), Vector3(4.f, 0.f, 10.f), Vector3(8.f, 0.f, -6.f)}) ASSERT_NO_FATAL_FAILURE(g.Plant(at, 1));
    Object* men[] = {&g.Man({-3.f, 0.f, 3.f}), &g.Man({3.f, 0.f, 3.f})};
    ASSERT_NO_FATAL_FAILURE(g.CutTrees());

    std::vector<Vector3> taken;
    bool had[2] = {false, false};
    for (int frame = 0; frame < 150 * 30; ++frame) {
        g.W.Frames(1);
        for (int i = 0; i < 2; ++i) {
            const SoldierCutTrees& detail = Detail(*men[i]);
            if (detail.TreeSelected && !had[i]) {
                const Vector3 tree = men[i]->GetComponent<SoldierAI>()->Waypoint;
                for (Vector3 before : taken) EXPECT_GT(Level(before, tree), 0.01f) << "man " << i << " took a taken tree";
                taken.push_back(tree);
            }
            had[i] = detail.TreeSelected;
        }
    }
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(TreeManager::Instance->TreesBeeingCut.size(), 3u);
    EXPECT_EQ(g.Wood(), 6.f) << "three trees felled, two each";
    EXPECT_FALSE(had[0] || had[1]) << "no tree is left to take";
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(g.Ground.Data().GetTreeInstance(i).HeightScale, 1.f) << "the tree stands";
}

// Only time spent in the chopping band with a tree chosen counts: waiting for his timer, walking
// up to the tree and backing off one he stands on add nothing, and the tree falls, for exactly 2
// wood, once 20 s have been chopped.
TEST(TreeCutting, TwentySecondsOfChoppingFellATreeForTwoWoodAndWalkingOrBackingOffAddNothing) {
    struct Case {
        const char* Name;
        Vector3 Tree;                              // from where he stands
    };
    for (const Case& c : {Case{"walking up to it", {0.f, 0.f, 12.f}}, Case{"standing on it", {0.2f, 0.f, 0.1f}}}) {
        SCOPED_TRACE(c.Name);
        Grove g;
        const Vector3 stand(-5.f, 0.f, -5.f);
        ASSERT_NO_FATAL_FAILURE(g.Plant(stand + c.Tree, 2));
        Object& man = g.Man(stand);
        ASSERT_NO_FATAL_FAILURE(g.CutTrees());
        const SoldierMotor& body = Body(man);
        const SoldierCutTrees& detail = Detail(man);

        float chopped = 0.f;
        bool outOfBand = false;
        int felled = 0;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            const float before = detail.AxeTime;
            const bool bandBefore = InBand(body);
            g.W.Frames(1);
            if (!bandBefore && !InBand(body)) {
                EXPECT_EQ(detail.AxeTime, before) << "frame " << frame;
                if (detail.TreeSelected) outOfBand = true;
            }
            if (detail.AxeTime >= before) {
                chopped += detail.AxeTime - before;
            } else {                               // the tree fell this frame
                ++felled;
                EXPECT_NEAR(chopped + detail.AxeTime, SoldierCutTrees::ChopSeconds, 0.05f);
                EXPECT_EQ(g.Wood(), 2.f);
                EXPECT_TRUE(g.W.Logged("Tree FALL"));
            }
            if (!detail.TreeSelected) {
                EXPECT_EQ(detail.AxeTime, 0.f) << "frame " << frame << ": time with no tree chosen";
            }
            if (felled == 0) {
                EXPECT_EQ(g.Wood(), 0.f) << "frame " << frame;
            }
        }
        EXPECT_TRUE(outOfBand) << "he walked or backed off with a tree chosen";
        EXPECT_EQ(felled, 1) << "one tree, felled once";
        EXPECT_EQ(g.Wood(), 2.f);
    }
}

// The order breaks his formation first, so its men go; the men following him do not.
TEST(TreeCutting, TheOrderSendsTheMenOfHisBrokenFormationButNotHisFollowers) {
    Grove g;
    ASSERT_NO_FATAL_FAILURE(g.Plant({10.f, 0.f, 10.f}));
    Object& formed = FirstFormationOfOne(g.W);
    ASSERT_TRUE(Body(formed).InFormation);
    Object& follower = ManWalksUp(g.W, {-5.f, 0.f, 0.f});
    ui::Click(g.W.Find("FollowButton"));
    Object& idler = ManWalksUp(g.W, {0.f, 0.f, 6.f});
    ASSERT_EQ(Body(follower).Opmode, 1);

    ASSERT_NO_FATAL_FAILURE(g.CutTrees());
    EXPECT_TRUE(FormationManager::Instance->Formations.empty()) << "the formation is broken at once";
    g.W.Seconds(0.6);
    struct Expect {
        Object* Man;
        const char* Who;
        bool Sent;
    };
    for (const Expect& e : {Expect{&formed, "the formation's man", true}, Expect{&idler, "a man standing by", true},
                            Expect{&follower, "a follower", false}}) {
        SCOPED_TRACE(e.Who);
        EXPECT_EQ(Body(*e.Man).Opmode == 6, e.Sent);
        EXPECT_EQ(Detail(*e.Man).CuttingTrees, e.Sent);
    }
    EXPECT_EQ(Body(follower).Opmode, 1) << "he keeps following";
}

// --- from the first scene -----------------------------------------------------------------------

// A Soviet player walks from the start place to his squad, whose line stands by a stand of trees,
// and sends the men near him to fell them by the squad panel's button: a tree falls and the camp
// has 2 wood more.
TEST(TreeCuttingRoad, InGameMainHisSquadFellsTheTreesByItsLineForTheCampsWood) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.UnionFaction = true; });
    w.Seconds(1);
    ASSERT_NO_FATAL_FAILURE(WalkTowardsTheSovietSquad(w));
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheBearersAura(w));
    ASSERT_FALSE(SoldierManager::Instance->SoldiersNear.empty()) << "his squad is round him";
    const float wood = ResManager::Instance->Wood;

    ASSERT_TRUE(w.Find("CutTreesButton").ActiveInHierarchy());
    ui::Click(w.Find("CutTreesButton"));
    auto felled = [&] {
        const auto& lines = w.LogLines();
        return static_cast<float>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Tree FALL") != std::string::npos;
        }));
    };
    for (int i = 0; i < 60 && felled() == 0.f; ++i) w.Seconds(1);
    ASSERT_GE(felled(), 1.f) << "a tree falls within a minute";
    EXPECT_EQ(ResManager::Instance->Wood, wood + 2.f * felled()) << "2 wood a tree";
}

} // namespace
