// The player's squad orders as he gives them: the men and riders his command sensor has taken in,
// the follow, stay and charge buttons, the march on the map's target, the army's target, recruits at
// camp, and a rider's death.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "camp/CampManager.h"
#include "front/ConfederacyStrategyManager.h"
#include "front/StrongholdManager.h"
#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "government/RegimeStrategyManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "squad/CavalryAI.h"
#include "squad/CavalryMotor.h"
#include "squad/OfficerAI.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"

namespace {

// The scene already holds two riders, Rider1 and Rider2, near enough to be taken in without being
// spawned. That is why orders here reach riders no test has placed.
constexpr const char* Squad = "tests/scenes/squad/squad.json";

SoldierManager& Manager() { return *SoldierManager::Instance; }

SoldierMotor& Body(Object& o) { return *o.GetComponent<SoldierMotor>(); }

bool Speaking(Object& o) { return Body(o).MainAudioSource->IsPlaying(); }

// Turns the references into plain pointers in list order, so one comparison checks who is listed,
// in what order, and that nobody appears twice. An entry whose object is gone comes out as null.
std::vector<Object*> Objects(const std::vector<ObjectRef>& list) {
    std::vector<Object*> out;
    for (const ObjectRef& r : list) out.push_back(r.Get());
    return out;
}

// A rifleman of the player's side walked up beside him; the sensor takes him in within a step.
Object& Comrade(TestWorld& w, Vector3 at, const char* tag = "SoldierN") {
    Object& man = w.Spawn(tag, at);
    w.Frames(2);
    return man;
}

void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

// Puts him at the origin before turning him, so that goals ahead of him can be written as plain
// world positions.
void FacePlayer(TestWorld& w, float heading) {
    Rigidbody& rb = *w.Find("Player").GetComponent<Rigidbody>();
    rb.Teleport(Vector3(0.f, 0.05f, 0.f), Math::Euler({0.f, heading, 0.f}));
    w.Frames(2);
}

TEST(SquadOrders, FollowTwiceListsEachManOnceAndOnlyTheNewcomerAnswers) {
    auto w = TestWorld::Load(Squad);
    Object& man = Comrade(w, {-3, 0, 6});
    Object& woman = Comrade(w, {3, 0, 6});
    Body(woman).Female = true;
    Object& sailor = Comrade(w, {0, 0, 9});
    // The sailor and the man in a formation are near like the others, but the follow order must
    // leave both out. Their flags are set after the sensor has taken them in, so it is the order
    // that has to read them.
    Body(sailor).Sailor = true;
    Object& ranked = Comrade(w, {-6, 0, 4});
    Body(ranked).InFormation = true;
    ASSERT_TRUE(w.Find("SoldierUI").ActiveSelf()) << "the men near bring up the squad panel";

    Tap(w, "FollowButton");
    EXPECT_EQ(Objects(Manager().SoldiersFollowing), (std::vector<Object*>{&man, &woman}));
    EXPECT_EQ(Body(man).Opmode, 1);
    EXPECT_EQ(Body(woman).Opmode, 1);
    EXPECT_NE(Body(sailor).Opmode, 1);
    EXPECT_NE(Body(ranked).Opmode, 1);
    EXPECT_TRUE(Speaking(man));
    EXPECT_FALSE(Speaking(woman)) << "women answer no order";
    EXPECT_EQ(Objects(Manager().CavalryFollowing), (std::vector<Object*>{&w.Find("Rider1"), &w.Find("Rider2")}));
    EXPECT_EQ(w.Find("Rider1").GetComponent<CavalryMotor>()->Opmode, 1);

    // The first answers must have died away before the second tap. Otherwise the first man might
    // still be heard from the earlier order, and his silence could not show that he was not asked
    // again.
    w.Seconds(5);                                   // the answers are over
    ASSERT_FALSE(Speaking(man));
    Object& newcomer = Comrade(w, {6, 0, 4});
    Tap(w, "FollowButton");
    // The second order adds the newcomer at the end and keeps the others in place. The riders, who
    // are also still near, must stay at two and not become four.
    EXPECT_EQ(Objects(Manager().SoldiersFollowing), (std::vector<Object*>{&man, &woman, &newcomer}));
    EXPECT_EQ(Manager().CavalryFollowing.size(), 2u);
    EXPECT_TRUE(Speaking(newcomer));
    EXPECT_FALSE(Speaking(man)) << "he is following already";
}

TEST(SquadOrders, StayHaltsEveryFollowerAndLocksTheOrderButtonsThatFollowUnlocksBelowRank2) {
    auto w = TestWorld::Load(Squad);
    Object& man = Comrade(w, {-3, 0, 6});
    Tap(w, "FollowButton");
    ASSERT_EQ(Body(man).Opmode, 1);

    Tap(w, "StayButton");
    EXPECT_EQ(Body(man).Opmode, 0);
    EXPECT_TRUE(Manager().SoldiersFollowing.empty());
    EXPECT_TRUE(Manager().CavalryFollowing.empty());
    EXPECT_EQ(w.Find("Rider1").GetComponent<CavalryMotor>()->Opmode, 0);
    // With nobody left following, the orders that need followers are locked.
    for (const char* b : {"StayButton", "ChargeButton", "CommandFormationButton"})
        EXPECT_FALSE(w.Find(b).GetComponent<Button>()->Interactable) << b;

    // Following again brings back stay and charge, but at rank 0 the formation button stays
    // locked.
    Tap(w, "FollowButton");                         // rank 0
    EXPECT_TRUE(w.Find("StayButton").GetComponent<Button>()->Interactable);
    EXPECT_TRUE(w.Find("ChargeButton").GetComponent<Button>()->Interactable);
    EXPECT_FALSE(w.Find("CommandFormationButton").GetComponent<Button>()->Interactable);
}

// A rider answers a stay order by his draws alone: some do, some don't, never more than once.
TEST(SquadOrders, RidersAloneFollowingStillStayAndEachAnswersByHisDraw) {
    int answered = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        auto w = TestWorld::Load(Squad, {.Seed = seed});
        // Gives the command sensor time to take in the two riders. No men are spawned, so the stay
        // order has only riders to halt and must not give up because no soldier is following.
        w.Frames(2);
        Manager().SoldiersNearFollowCommand();
        ASSERT_EQ(Manager().CavalryFollowing.size(), 2u);
        Manager().SoldiersStayCommand();
        EXPECT_TRUE(Manager().CavalryFollowing.empty());
        for (const char* name : {"Rider1", "Rider2"}) {
            const CavalryMotor& rider = *w.Find(name).GetComponent<CavalryMotor>();
            EXPECT_EQ(rider.Opmode, 0);
            // Adds one for a rider who is speaking and nothing for a silent one. Twelve seeds with
            // two riders each make 24 draws.
            answered += rider.MainAudioSource->IsPlaying();
        }
    }
    // At 0.6 the expected count is 14.4. The bounds accept 5 to 23, which leaves room for luck but
    // fails if all the riders answer or hardly any do.
    EXPECT_GT(answered, 4);                         // 0.6 of 24 expected
    EXPECT_LT(answered, 24);
}

// The charge takes everyone near along and sends each to his own point of the 16 m square centred
// 100 m ahead of the player, whichever way he faces; nobody follows him after it.
TEST(SquadOrders, ChargeSendsEachManAndRiderIntoTheSquare100mAheadAndEmptiesTheFollowers) {
    struct Case {
        float Heading;
        Vector3 Centre;
    };
    // Heading 0 looks along +z and 90 along +x, so the two centres show that the square turns with
    // the player and is not fixed to the north.
    for (const Case& c : {Case{0.f, {0, 0, 100}}, Case{90.f, {100, 0, 0}}}) {
        SCOPED_TRACE(c.Heading);
        auto w = TestWorld::Load(Squad);
        FacePlayer(w, c.Heading);
        std::vector<Object*> men;
        for (float x : {-6.f, -3.f, 3.f, 6.f}) men.push_back(&Comrade(w, {x, 0, -5}));
        Body(*men[3]).Female = true;
        // An officer takes his goal on his own brain.
        Object& officer = *men[0];
        // A spawned rifleman is made an officer by hand: he needs the brain, the Officer flag and
        // the motor's reference to that brain, or the charge could not find where to put his goal.
        OfficerAI& officerBrain = *officer.AddComponent<OfficerAI>();
        Body(officer).Officer = true;
        Body(officer).FromOfficerAI = &officerBrain;
        const Vector3 officerRifleGoal = officer.GetComponent<SoldierAI>()->Waypoint;
        // Set on everyone so that the order has something to clear; a man who had never aimed
        // would pass the check below in any case.
        for (Object* man : men) Body(*man).Aiming = true;

        // Nobody was told to follow first, so the charge has to gather the men and riders near him
        // itself before it sends them off and empties the lists.
        Tap(w, "ChargeButton");
        EXPECT_TRUE(Manager().SoldiersFollowing.empty());
        EXPECT_TRUE(Manager().CavalryFollowing.empty());
        std::set<std::pair<float, float>> goals;
        // Notes each goal as well as testing it, so it is called once for every man and rider.
        // Half of the 16 m square is 8 m to each side: at heading 0, z may run from 92 to 108. The
        // extra thousandth covers rounding in the turned positions.
        auto inSquare = [&](Vector3 goal) {
            goals.insert({goal.x, goal.z});
            return std::abs(goal.x - c.Centre.x) <= 8.f + 1e-3f && std::abs(goal.z - c.Centre.z) <= 8.f + 1e-3f;
        };
        for (Object* man : men) {
            const Vector3 goal = man == &officer ? officerBrain.Waypoint : man->GetComponent<SoldierAI>()->Waypoint;
            EXPECT_TRUE(inSquare(goal)) << man->Name << " to " << goal.x << ", " << goal.z;
            EXPECT_EQ(Body(*man).Opmode, 3);
            EXPECT_FALSE(Body(*man).Aiming);
        }
        EXPECT_EQ(officer.GetComponent<SoldierAI>()->Waypoint, officerRifleGoal) << "not on the rifleman's brain";
        for (const char* name : {"Rider1", "Rider2"}) {
            Object& rider = w.Find(name);
            EXPECT_TRUE(inSquare(rider.GetComponent<CavalryAI>()->Waypoint)) << name;
            EXPECT_EQ(rider.GetComponent<CavalryMotor>()->Opmode, 3);
        }
        // Four men and two riders make six. Equal points would fall together in the set, so a
        // smaller size means that two of them share a goal.
        EXPECT_EQ(goals.size(), 6u) << "each has his own point";
        EXPECT_TRUE(Speaking(*men[1]));
        EXPECT_FALSE(Speaking(*men[3])) << "women give no battle cry";
        EXPECT_TRUE(w.Find("BugleCallSource").GetComponent<AudioSource>()->IsPlaying());
    }
}

// The map's soldier-command button (MapLegendUI.SoldierCommand) and the map tap that sets the target
// are not written yet: the order is given as that button will give it.
TEST(SquadOrders, TheMapTargetIsMeasuredFromTheFirstFollowerThatExists) {
    struct Case {
        const char* Name;
        float Distance;                 // from the first follower still there
        bool FirstGone;
        bool StillFollowing;
        const char* Message;
    };
    // The limit lies at 800 m. Below it the men are sent and still count as followers; from it on
    // they are sent, released from the list and announced as moving out.
    for (const Case& c : {Case{"799 m", 799.f, false, true, ""}, Case{"800 m", 800.f, false, false, "Army group moving out."},
                          Case{"799 m from the second, the first gone", 799.f, true, true, ""}}) {
        SCOPED_TRACE(c.Name);
        auto w = TestWorld::Load(Squad);
        Object& first = Comrade(w, {-3, 0, 6});
        Object& second = Comrade(w, {3, 0, 6});
        Tap(w, "FollowButton");
        ASSERT_EQ(Manager().SoldiersFollowing.size(), 2u);
        if (c.FirstGone) {
            w.Kill(first);
            w.Frames(2);
        }
        Object& measured = c.FirstGone ? second : first;
        // The men start 6 m apart along x, so it matters which one is measured from. With the
        // first gone, 799 m from the second is about 805 m from where the first stood, and
        // measuring from there would release them. In the 800 m case the second is only about 794
        // m away, yet he is released too.
        const Vector3 target = measured.GetTransform().Position() + Vector3(c.Distance, 0.f, 0.f);
        RegimeStrategyManager::Instance->MapTargetPos = target;
        Manager().SoldiersMoveToMapTarget();

        // The second man is there in all three cases, so he can be checked for the order whether
        // or not the first has gone.
        EXPECT_EQ(Body(second).Opmode, 3);
        EXPECT_EQ(second.GetComponent<SoldierAI>()->Waypoint, target);
        EXPECT_EQ(Manager().SoldiersFollowing.empty(), !c.StillFollowing);
        // The text is read only while its panel is up, and a hidden panel counts as no message.
        const std::string shown = w.Find("QuickTextColorDisplayUI").ActiveSelf()
                                      ? w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value
                                      : "";
        EXPECT_EQ(shown, c.Message);
    }
}

TEST(SquadOrders, WithNobodyFollowingTheMapTargetSaysSo) {
    auto w = TestWorld::Load(Squad);
    // The scene's riders may be near, but no follow order has been given, so both lists of
    // followers are empty and the player is told so.
    Manager().SoldiersMoveToMapTarget();
    EXPECT_TRUE(w.Find("QuickTextColorDisplayUI").ActiveSelf());
    EXPECT_EQ(w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value, "No Troops following");
}

TEST(SquadOrders, TheArmyTargetGoesToThePlannerOfThePlayersSide) {
    for (bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet side" : "Finnish side");
        TestWorld w = EnterGameMain([&](GameManager& gm) { gm.UnionFaction = soviet; });
        ASSERT_NE(SoldierManager::Instance, nullptr);
        UnionStrategyManager& sov = *UnionStrategyManager::Instance;
        ConfederacyStrategyManager& fin = *ConfederacyStrategyManager::Instance;
        Object& old = w->CreateObject("OldObjective");
        // Both planners begin with the same old objective. A change on the player's side and none
        // on the other can then be told apart, as an order that reached both would clear both.
        sov.ObjectivePrimary = fin.ObjectivePrimary = &old;

        // Before he has entered any strongpoint his side's objective is cleared.
        StrongholdManager::Instance->ActiveStronghold = nullptr;
        SoldierManager::Instance->SetArmyTarget();
        EXPECT_EQ(sov.ObjectivePrimary.Get(), soviet ? nullptr : &old);
        EXPECT_EQ(fin.ObjectivePrimary.Get(), soviet ? &old : nullptr);

        Object& fort = w->CreateObject("Fort");
        // With a stronghold entered, the same call now hands it over in place of the cleared
        // objective.
        StrongholdManager::Instance->ActiveStronghold = &fort;
        SoldierManager::Instance->SetArmyTarget();
        EXPECT_EQ((soviet ? sov.ObjectivePrimary : fin.ObjectivePrimary).Get(), &fort);
    }
}

// Recruits top the commanded men up to the scene's figure at the first camp of the player's side in
// the active sector; with no camp to stand at (a sector past 5) none are made.
TEST(SquadRecruits, TopUpTheCommandedMenAtCampAndAnnounceThem6sLater) {
    struct Case {
        const char* Name;
        int Commanded;
        int Sector;
        std::vector<Vector3> Made;
    };
    const Vector3 camp(-40, 0, -40);
    // The scene's figure is 30, so 28 men leave room for two recruits, placed 1 m and 2 m along x
    // from the camp, and 30 leave none. In sector 7 nobody is commanded and there is room for all
    // 30, so only the lack of a camp can explain that none are made.
    for (const Case& c : {Case{"28 of 30", 28, 2, {camp + Vector3(1, 0, 0), camp + Vector3(2, 0, 0)}},
                          Case{"30 of 30", 30, 2, {}}, Case{"sector 7: no camp", 0, 7, {}}}) {
        SCOPED_TRACE(c.Name);
        auto w = TestWorld::Load(Squad);
        WarManager::Instance->ActiveSector = c.Sector;
        // Plain objects fill the list, as the top-up goes by the number of entries. They do not
        // carry the SoldierN count, which is compared with its earlier value.
        for (int i = 0; i < c.Commanded; ++i) Manager().SoldiersCommanded.push_back(&w->CreateObject("Recruit"));
        const int before = w.Count("SoldierN");

        Manager().NewRecuitsAtCamp();
        // The number made is asserted first, because the loop below reads the new men from the end
        // of the commanded list, where they follow those already there.
        ASSERT_EQ(w.Count("SoldierN") - before, static_cast<int>(c.Made.size()));
        const std::vector<ObjectRef>& commanded = Manager().SoldiersCommanded;
        for (std::size_t i = 0; i < c.Made.size(); ++i) {
            Object& recruit = *commanded[static_cast<std::size_t>(c.Commanded) + i];
            EXPECT_EQ(recruit.GetTransform().Position(), c.Made[i]);
            EXPECT_TRUE(recruit.GetComponent<SoldierAI>()->CommandedByPlayer);
            EXPECT_EQ(Body(recruit).Sector, 2);
        }
        if (c.Sector <= 5) {
            EXPECT_EQ(CampManager::Instance->ActiveCamp.Get(), &w.Find("SovietCamp"));
        }
        const std::vector<int>& spawns = WarManager::Instance->UnionSectorSpawns;
        // The counts are kept by sector from index 0, so sector 2 is entry 1. In the sector 7 case
        // the same entry must still be 0.
        EXPECT_EQ(spawns[1], static_cast<int>(c.Made.size()));
        EXPECT_EQ(WarManager::Instance->ConfederateSectorSpawns[1], 0);

        // The looks at 5.9 s and 6.1 s enclose the 6 s delay. If no recruits were made, the
        // headline must stay hidden at both.
        w.Seconds(5.9);
        EXPECT_FALSE(w.Find("QuickHeadlineTextDisplayUI").ActiveSelf());
        w.Seconds(0.2);
        EXPECT_EQ(w.Find("QuickHeadlineTextDisplayUI").ActiveSelf(), !c.Made.empty());
        if (!c.Made.empty()) {
            EXPECT_EQ(w.Find("QuickHeadlineTextDisplay").GetComponent<Text>()->Value,
                      "2 new recuits awaiting orders at camp.");
        }
    }
}

TEST(RiderDeath, TheRiderFallsFromHisHorseLeavesTheListsAndCountsOnceForHisSideInTheSector) {
    struct Case {
        int Faction;
        int ConfederateDeaths, UnionDeaths;
    };
    // Faction 1 is counted among the Confederate deaths, while 2 and 3 both count as Union.
    for (const Case& c : {Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 0, 1}}) {
        SCOPED_TRACE(c.Faction);
        auto w = TestWorld::Load("tests/scenes/services/riders.json");
        Object& rider = w.Find("Rider");
        Object& horse = w.Find("Horse");
        rider.GetComponent<CavalryAI>()->Faction = c.Faction;
        CavalryMotor& motor = *rider.GetComponent<CavalryMotor>();

        motor.SoldierDeath();
        // A second death must change nothing. The exact counts below would show a 2 if he were
        // counted again.
        motor.SoldierDeath();
        EXPECT_TRUE(motor.Dead);
        EXPECT_EQ(rider.Tag, "Corpse");
        // He has to be freed from the horse, or his body would stay fixed to it. Physics takes
        // hold of him only with the kinematic state off and gravity on, which is what lets him
        // fall at the end.
        EXPECT_EQ(rider.GetTransform().Parent(), nullptr);
        EXPECT_FALSE(horse.GetComponent<HorseControl>()->Mounted);
        const Rigidbody& body = *rider.GetComponent<Rigidbody>();
        EXPECT_FALSE(body.IsKinematic);
        EXPECT_TRUE(body.UseGravity);
        EXPECT_TRUE(SoldierManager::Instance->CavalryNear.empty());
        EXPECT_TRUE(SoldierManager::Instance->CavalryFollowing.empty());
        const WarManager& war = *WarManager::Instance;
        // The whole list is compared, so a death entered under another sector fails as surely as
        // one that was not counted.
        EXPECT_EQ(war.ConfederateSectorDeaths, (std::vector<int>{0, c.ConfederateDeaths, 0}));
        EXPECT_EQ(war.UnionSectorDeaths, (std::vector<int>{0, c.UnionDeaths, 0}));

        // His height is taken after the death and before any time passes, so the drop measured
        // half a second later is his fall alone.
        const float heightAtDeath = rider.GetTransform().Position().y;
        w.Seconds(0.5);
        EXPECT_LT(rider.GetTransform().Position().y, heightAtDeath) << "his body falls";
    }
}

} // namespace
