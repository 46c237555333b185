// The flag bearer's aura, walked into and out of: the player of the bearer's side moves faster,
// his command sphere reaches half as far again and the HUD shows the side's flag; two overlapping
// auras, a bearer of the other side, his side's soldiers, and a vehicle driven in between.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/flag_bearer.h"
#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "frame/walk_to.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"
#include "vehicles/TankMotor.h"

namespace {

constexpr float Reach = 15.f;                  // his command sphere in the player's scene data

// He starts at the foot of a lane, facing north.
TestWorld Field(float lane = 0.f) {
    TestWorld w = TestWorld::Load("tests/scenes/squad/flag_bearers.json");
    PlayerMotor::Instance->PlayerRigidbody->Teleport({lane, 0.05f, 0.f}, Math::Euler({0.f, 0.f, 0.f}));
    w.Seconds(1);
    return w;
}

float CommandReach() { return PlayerMotor::Instance->CommandDetectCol->Radius; }
const Object* HisBearer() { return PlayerStats::Instance->FlagBearerNear.Get(); }
bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

void WalkNorthTo(TestWorld& w, float x, float z) {
    const Vector3 spot(x, 0.f, z);
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, spot, [&] { return walk_to::Level(walk_to::PlayerAt(), spot) < 1.5f; }));
    w.Frames(2);
}

bool Listed(const std::vector<ObjectRef>& list, const Object& o) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == &o; });
}

TEST(FlagBearerAura, HeKeepsTheFirstOfTwoOverlappingAurasUntilHeLeavesItAndThenEntersAgain) {
    TestWorld w = Field();
    Object& first = w.Find("FirstBearer");
    Object& second = w.Find("SecondBearer");
    // A man of his side beyond his command sphere's reach, within it once it has grown by half.
    Object& man = w.PutIntoPlay("Man", {-1.3f * Reach, 0.f, 14.f});
    w.Frames(2);
    EXPECT_FALSE(Listed(SoldierManager::Instance->SoldiersNear, man));
    EXPECT_FALSE(Shown(w, "FlagBearerUI"));

    struct Leg {
        float Z;
        const Object* Bearer;
        const char* Where;
    };
    for (const Leg& leg : {Leg{14.f, &first, "in the first aura"}, Leg{27.f, &first, "in both auras"},
                           Leg{38.f, nullptr, "out of the first, inside the second"}, Leg{50.f, nullptr, "out of both"},
                           Leg{40.f, &second, "back into the second"}}) {
        SCOPED_TRACE(leg.Where);
        ASSERT_NO_FATAL_FAILURE(WalkNorthTo(w, 0.f, leg.Z));
        EXPECT_EQ(HisBearer(), leg.Bearer);
        EXPECT_FLOAT_EQ(PlayerMotor::Instance->SpeedMultiplier, leg.Bearer ? 1.1f : 1.f);
        EXPECT_EQ(CommandReach(), leg.Bearer ? Reach * 1.5f : Reach) << "restored exactly";
        EXPECT_EQ(Shown(w, "FlagBearerUI"), leg.Bearer != nullptr);
        if (leg.Bearer) {
            EXPECT_TRUE(Shown(w, "FlagBearerCSAflag"));
            EXPECT_FALSE(Shown(w, "FlagBearerUnionflag"));
        }
        if (leg.Z == 14.f) EXPECT_TRUE(Listed(SoldierManager::Instance->SoldiersNear, man)) << "1.3 times the old reach";
    }
}

TEST(FlagBearerAura, ABearerOfTheOtherSideDoesNothingForHimOrHisMen) {
    TestWorld w = Field(40.f);
    Object& man = w.PutIntoPlay("Man", {44.f, 0.f, 22.f});
    ASSERT_NO_FATAL_FAILURE(WalkNorthTo(w, 40.f, 20.f));
    EXPECT_EQ(HisBearer(), nullptr);
    EXPECT_FLOAT_EQ(PlayerMotor::Instance->SpeedMultiplier, 1.f);
    EXPECT_EQ(CommandReach(), Reach);
    EXPECT_FALSE(Shown(w, "FlagBearerUI"));
    const SoldierMotor& body = *man.GetComponent<SoldierMotor>();
    EXPECT_EQ(body.FlagBearerNear.Get(), nullptr);
    EXPECT_FLOAT_EQ(body.SpeedMultiplier, 1.f);
}

// A man of the bearer's side put down inside the aura, and carried out of it and into the
// overlap: he keeps the bearer he met first and loses him only by leaving that bearer's aura.
TEST(FlagBearerAura, HisSidesSoldiersGoATenthFasterWithTheFirstBearerTheyMeet) {
    TestWorld w = Field();
    Object& first = w.Find("FirstBearer");
    Object& man = w.PutIntoPlay("Man", {-4.f, 0.f, 20.f});
    w.Frames(2);
    const SoldierMotor& body = *man.GetComponent<SoldierMotor>();
    struct Stop {
        float Z;
        const Object* Bearer;
        const char* Where;
    };
    for (const Stop& stop : {Stop{20.f, &first, "in the first aura"}, Stop{27.f, &first, "in both"},
                             Stop{40.f, nullptr, "inside the second only"}, Stop{60.f, nullptr, "out of both"}}) {
        SCOPED_TRACE(stop.Where);
        man.GetComponent<Rigidbody>()->Teleport({-4.f, 0.f, stop.Z}, man.GetTransform().Rotation());
        w.Frames(3);
        EXPECT_EQ(body.FlagBearerNear.Get(), stop.Bearer);
        EXPECT_FLOAT_EQ(body.SpeedMultiplier, stop.Bearer ? 1.1f : 1.f);
    }
}

// Driving triples his reach and leaving the vehicle divides it again: with the aura's half again,
// entered and left around the drive, he ends where he began.
TEST(FlagBearerAura, AVehicleDrivenInsideTheAuraLeavesHisReachAsItWas) {
    TestWorld w = Field(-40.f);
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    for (int i = 0; i < 60 && !Shown(w, "NearTankUI"); ++i) {
        w.HoldStick(stick, {0.f, 100.f}, 0.2);
        w.Seconds(0.3);
    }
    ASSERT_TRUE(Shown(w, "NearTankUI"));
    EXPECT_EQ(HisBearer(), &w.Find("TankBearer"));
    ui::Click(w.Find("EnterTankButton"));
    ASSERT_TRUE(w.Find("Tank").GetComponent<TankMotor>()->PlayerDriving);
    EXPECT_EQ(CommandReach(), Reach * 1.5f * 3.f);
    ui::Click(w.Find("ExitTankButton"));
    w.Frames(2);
    EXPECT_EQ(CommandReach(), Reach * 1.5f);
    ASSERT_NO_FATAL_FAILURE(WalkNorthTo(w, -44.f, 50.f));
    EXPECT_EQ(HisBearer(), nullptr);
    EXPECT_EQ(CommandReach(), Reach);
}

// --- from the first scene -----------------------------------------------------------------------

TEST(FlagBearerRoad, InGameMainASovietPlayerWalksUpToTheSquadsBearerAndHisFlagShows) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.UnionFaction = true; });
    w.Seconds(1);
    ASSERT_NO_FATAL_FAILURE(WalkTowardsTheSovietSquad(w));
    EXPECT_FALSE(Shown(w, "FlagBearerUI"));
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheBearersAura(w));
    EXPECT_TRUE(Shown(w, "FlagBearerUI"));
    EXPECT_TRUE(Shown(w, "FlagBearerUnionflag"));
    EXPECT_FALSE(Shown(w, "FlagBearerCSAflag"));
    EXPECT_FLOAT_EQ(PlayerMotor::Instance->SpeedMultiplier, 1.1f);
    EXPECT_EQ(CommandReach(), Reach * 1.5f);
}

} // namespace
