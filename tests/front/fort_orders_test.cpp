// The fort panel's orders as the player gives them at a stronghold of side 2: reinforcements from
// the home nation's reserve (a group of four, the last few one by one, else the notice for 1.5 s),
// his side's men present sent to posts drawn among the point's posts or told to stand, and nothing
// at all before he has entered a point. In the battle scene at Hill 203, and on
// tests/scenes/front/fort.json where the home nation has drafted men; the group the reinforcements
// come in keeps their books.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "front/StrongpointControl.h"
#include "front/enter_front.h"
#include "front/hill203_taken.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/RandomStreams.h"
#include "platform/Rigidbody.h"
#include "platform/StateDump.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "rivals/ArmyNaviInf.h"
#include "support/TestWorld.h"

namespace {

TestWorld EnterForts(bool playerSoviet = true, uint32_t seed = 1) {
    TestWorld w = EnterFrontFixture("fort.json", playerSoviet, seed);
    w.Frames(1);
    return w;
}

void StepInto(TestWorld& w, std::string_view point) {
    PlayerMotor::Player->GetComponent<Rigidbody>()->Teleport(w.Find(point).GetTransform().Position() + Vector3(0.f, 1.f, 0.f),
                                                             PlayerMotor::Player->GetTransform().Rotation());
    w.Frames(2);
}

// He walks into the point, its panel comes up, and he opens its orders.
void OpenOrders(TestWorld& w, std::string_view point) {
    StepInto(w, point);
    ASSERT_TRUE(w.Find("FortUI").ActiveSelf()) << point;
    ui::Click(w.Find("FortButton"));
    ASSERT_TRUE(w.Find("FortManageUI").ActiveSelf());
}

std::vector<SoldierMotor*> Men(TestWorld& w, const std::string& prefix) {
    std::vector<SoldierMotor*> men;
    for (int i = 1; i <= 3; ++i) men.push_back(w.Find(prefix + std::to_string(i)).GetComponent<SoldierMotor>());
    return men;
}

std::vector<Vector3> Posts(TestWorld& w, std::string_view point) {
    std::vector<Vector3> posts;
    for (const ObjectRef& p : w.Find(point).GetComponent<StrongpointControl>()->DefensePositions)
        posts.push_back(p->GetTransform().Position());
    return posts;
}

// The post a man was sent to, by its place in the point's list; -1 for none of them.
int PostOf(const SoldierMotor& man, const std::vector<Vector3>& posts) {
    for (std::size_t i = 0; i < posts.size(); ++i)
        if (glm::distance(man.DefendPosition, posts[i]) < 1e-3f) return static_cast<int>(i);
    return -1;
}

// The first seed whose next three draws send three men to three different posts of three.
uint32_t SeedForThreePostsApart() {
    for (uint32_t seed = 1;; ++seed) {
        Random::Seed(seed);
        const int a = Random::Range(0, 3), b = Random::Range(0, 3), c = Random::Range(0, 3);
        if (a != b && b != c && a != c) return seed;
    }
}

float FlatDistance(Vector3 a, Vector3 b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }

RegimeStrategyManager& Regime() { return *RegimeStrategyManager::Instance; }

// --- the battle scene ------------------------------------------------------------------------------

TEST(FortOrders, AtHill203HisMenManThePostsAndStandAndTheReinforcementFindsNoReserves) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.UnionFaction = true; gm.ArmyBranchType = 1; });
    w.Seconds(1);
    const std::vector<SoldierMotor*> men = Hill203TakenBySovietMen(w);
    StrongpointControl& hill = *w.Find("Hill203").GetComponent<StrongpointControl>();
    ASSERT_EQ(hill.Faction, 2);
    OpenOrders(w, "Hill203");
    EXPECT_EQ(hill.UnionSoldiersNear.size(), 4u) << "he is counted with his three men";

    const std::vector<Vector3> posts = Posts(w, "Hill203");
    ASSERT_EQ(posts.size(), 3u);
    // Each man draws his post; two drawn to one post would crowd each other off it, so the draws
    // are scripted for the case this test means: three men, three posts.
    RandomStreams::ShareOneStream(true);
    Random::Seed(SeedForThreePostsApart());
    ui::Click(w.Find("ManDefensesButton"));
    std::set<int> manned;
    for (const SoldierMotor* man : men) {
        EXPECT_TRUE(man->Defending);
        EXPECT_EQ(man->Opmode, 1);
        EXPECT_NE(PostOf(*man, posts), -1) << "sent to one of the hill's posts";
        manned.insert(PostOf(*man, posts));
    }
    ASSERT_EQ(manned.size(), 3u) << "the scripted draws";
    // He steps aside from the middle of the point, where he would stand in the way of a man sent
    // to a post beyond him; they walk to their posts and hold them.
    PlayerMotor::Player->GetComponent<Rigidbody>()->Teleport(w.Find("Hill203").GetTransform().Position() + Vector3(6.f, 1.f, 0.f),
                                                             PlayerMotor::Player->GetTransform().Rotation());
    const auto away = [](const SoldierMotor* m) { return FlatDistance(m->GetTransform().Position(), m->DefendPosition); };
    for (double t = 0; t < 20 && std::any_of(men.begin(), men.end(), [](auto* m) { return m->Opmode != 5; }); t += 0.25)
        w.Seconds(0.25);
    w.Seconds(2);
    for (const SoldierMotor* man : men) {
        EXPECT_EQ(man->Opmode, 5) << "holding his post";
        EXPECT_LE(away(man), 2.f);
    }

    ui::Click(w.Find("FortStandGroundButton"));
    for (const SoldierMotor* man : men) {
        EXPECT_TRUE(man->Defending);
        EXPECT_EQ(man->Opmode, 0);
    }

    // This war drafts no reserves.
    const int soviets = w.Count("SoldierN");
    ui::Click(w.Find("RequestReinforcementsButton"));
    EXPECT_TRUE(w.Find("NoReservesText").ActiveSelf());
    w.Seconds(1.3);
    EXPECT_TRUE(w.Find("NoReservesText").ActiveSelf());
    w.Seconds(0.3);
    EXPECT_FALSE(w.Find("NoReservesText").ActiveSelf()) << "the notice goes 1.5 s after the request";
    EXPECT_EQ(w.Count("SoldierN"), soviets);
}

// No tap reaches the fort's orders before he has stood in a point (its panel opens only there);
// the handlers are run as their buttons run them.
TEST(FortOrders, BeforeAnyStrongholdWasEnteredTheOrdersChangeNothing) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.ArmyBranchType = 1; });
    w.Seconds(1);
    const auto before = StateDump::Snapshot(w.GetWorld());
    GameMainUI& hud = *GameMainUI::Instance;
    hud.RequestReinforcementsToStronghold();
    hud.ManDefenses();
    hud.FortStandGround();
    hud.SoldiersRetreat();
    EXPECT_TRUE(StateDump::Snapshot(w.GetWorld()) == before);
}

// --- the home nation's reserves ----------------------------------------------------------------------

TEST(FortOrders, TheReserveComesAsAGroupOfFourThenTheLastFewOneByOneThenTheNoticeForOneAndAHalfSeconds) {
    TestWorld w = EnterForts();
    ASSERT_EQ(Regime().SoldiersDeployedTotal, 6) << "the six men of the two forts count as deployed";
    OpenOrders(w, "Outpost");
    const Vector3 outpost = w.Find("Outpost").GetTransform().Position();

    ui::Click(w.Find("RequestReinforcementsButton"));
    ASSERT_EQ(w.Count("SoldierN"), 4);
    ASSERT_EQ(Regime().InfantryArmyGroups.size(), 1u);
    const ArmyNaviInf& group = *Regime().InfantryArmyGroups[0];
    ASSERT_EQ(group.SoldiersInArmyGroup.size(), 4u);
    EXPECT_EQ(group.SoldiersInArmyGroupSpawned, group.SoldiersInArmyGroup);
    EXPECT_LT(FlatDistance(group.GetTransform().Position(), PlayerMotor::Player->GetTransform().Position()), 1e-3f)
        << "the group stands where he does";
    for (int nr = 0; nr < 4; ++nr) {
        const SoldierMotor& man = *group.SoldiersInArmyGroup[static_cast<std::size_t>(nr)];
        EXPECT_EQ(man.Sector, 2);
        EXPECT_LT(glm::distance(man.GetTransform().Position(), outpost + Vector3(nr, 1.f, 0.f)), 1.f) << nr;
    }
    EXPECT_EQ(Regime().SoldiersDeployedTotal, 10);

    ui::Click(w.Find("RequestReinforcementsButton"));
    EXPECT_EQ(w.Count("SoldierN"), 7) << "the last three of the thirteen drafted";
    EXPECT_EQ(Regime().InfantryArmyGroups.size(), 1u) << "too few for a group";
    EXPECT_EQ(Regime().SoldiersDeployedTotal, 13);
    EXPECT_FALSE(w.Find("NoReservesText").ActiveSelf());

    ui::Click(w.Find("RequestReinforcementsButton"));
    EXPECT_EQ(w.Count("SoldierN"), 7);
    EXPECT_TRUE(w.Find("NoReservesText").ActiveSelf());
    w.Seconds(1.0);
    ui::Click(w.Find("RequestReinforcementsButton"));
    w.Seconds(0.55);
    EXPECT_FALSE(w.Find("NoReservesText").ActiveSelf()) << "the first refusal's hide comes on time";
    w.Seconds(1.0);
    EXPECT_FALSE(w.Find("NoReservesText").ActiveSelf());
    EXPECT_EQ(w.Count("SoldierN"), 7);
}

TEST(FortOrders, TheReinforcementsGroupFollowsItsFirstManAndEndsOnceItsMenAreGone) {
    TestWorld w = EnterForts();
    OpenOrders(w, "Outpost");
    ui::Click(w.Find("RequestReinforcementsButton"));
    ASSERT_EQ(Regime().InfantryArmyGroups.size(), 1u);
    const ArmyNaviInf& group = *Regime().InfantryArmyGroups[0];
    const std::vector<Ref<SoldierMotor>> men = group.SoldiersInArmyGroup;
    ASSERT_EQ(men.size(), 4u);
    Object& first = men[0]->GetObject();
    first.GetComponent<Rigidbody>()->Teleport(first.GetTransform().Position() + Vector3(20.f, 0.f, 0.f), first.GetTransform().Rotation());
    w.Seconds(1.1);
    EXPECT_LT(FlatDistance(group.GetTransform().Position(), first.GetTransform().Position()), 0.5f);

    for (std::size_t i = 1; i < men.size(); ++i) w.Kill(men[i]->GetObject());
    w.Seconds(1.1);
    ASSERT_EQ(Regime().InfantryArmyGroups.size(), 1u) << "one man is left";
    EXPECT_EQ(Regime().InfantryArmyGroups[0]->SoldiersInArmyGroup.size(), 1u);
    w.Kill(first);
    w.Seconds(1.1);
    EXPECT_TRUE(Regime().InfantryArmyGroups.empty());
    EXPECT_EQ(w.TryFind("InfantryArmyGroup"), nullptr) << "the group has ended";
}

// --- the defence orders --------------------------------------------------------------------------

TEST(FortOrders, EachManOfHisSideDrawsHisOwnPostAmongThePointsPosts) {
    std::set<int> drawn;
    bool differ = false;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        TestWorld w = EnterForts(true, seed);
        OpenOrders(w, "Outpost");
        ui::Click(w.Find("ManDefensesButton"));
        const std::vector<Vector3> posts = Posts(w, "Outpost");
        std::set<int> here;
        for (const SoldierMotor* man : Men(w, "OutpostMan")) {
            EXPECT_TRUE(man->Defending);
            EXPECT_EQ(man->Opmode, 1);
            const int post = PostOf(*man, posts);
            EXPECT_NE(post, -1);
            here.insert(post);
        }
        drawn.insert(here.begin(), here.end());
        differ = differ || here.size() > 1;
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2})) << "every post is drawn";
    EXPECT_TRUE(differ) << "the men of one order do not all share one draw";
}

// The orders go to the men of the player's side present: a Finnish player at a Soviet point orders
// none of its Soviet men; at a point without posts nobody is sent to one, though all may stand.
TEST(FortOrders, TheOrdersReachHisOwnSideOnlyAndAPointWithoutPostsMansNothing) {
    struct Case {
        bool soviet;
        const char* point;
        bool stand;                                    // Defending after the order to stand
    };
    for (const Case c : {Case{true, "Ridge", true}, Case{false, "Outpost", false}}) {
        SCOPED_TRACE(c.point + std::string(c.soviet ? " Soviet" : " Finnish"));
        TestWorld w = EnterForts(c.soviet);
        OpenOrders(w, c.point);
        const std::vector<SoldierMotor*> men = Men(w, std::string(c.point) + "Man");
        ui::Click(w.Find("ManDefensesButton"));
        for (const SoldierMotor* man : men) EXPECT_FALSE(man->Defending);
        ui::Click(w.Find("FortStandGroundButton"));
        for (const SoldierMotor* man : men) EXPECT_EQ(man->Defending, c.stand);
    }
}

} // namespace
