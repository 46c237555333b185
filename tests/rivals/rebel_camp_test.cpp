// A rebel camp brings out a group of its machine-gunners when it finds the player within 400 m at
// its 10 s check, and the next only 310 to 600 s later; held by anyone but the rebels it is idle.
// And the rebels' strategy sets up camps at the sites it is given, never within 100 m of another.
#include <gtest/gtest.h>

#include <string>

#include "player/PlayerMotor.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "rivals/RebelCampControl.h"
#include "rivals/RebelStrategyManager.h"
#include "infantry/SoldierMotor.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Fixture = "tests/scenes/rivals/rebel_camp.json";

// W must stay declared before C: members are initialised in that order, and C refers to a
// component inside W. The player is placed before the first frame, so the camp never runs with him
// elsewhere.
struct Camp {
    TestWorld W = TestWorld::Load(Fixture);
    RebelCampControl& C = *W.Find("Camp").GetComponent<RebelCampControl>();
    explicit Camp(float playerAt) {
        PlayerMotor::PlayerPos = {0.f, 0.f, playerAt};
        W.Frames(1);
    }
};

TEST(RebelCamp, AGroupComesAtTheFirstCheckThatFindsThePlayerWithin400MetresOfARebelCamp) {
    struct Case {
        const char* Name;
        int Faction;
        float PlayerAt;
        double Seconds;
        bool Group;
    } const cases[] = {
        {"a rebel camp, the player 399 m off", 1, 399.f, 10.5, true},
        {"a rebel camp, the player 400 m off", 1, 400.f, 30.5, false},
        {"a camp the nation holds, the player at its gate", 2, 10.f, 100.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Camp camp(c.PlayerAt);
        // Set after the first frame but well before the check at 10 s, which is the first to act
        // on it.
        camp.C.Faction = c.Faction;
        camp.W.Seconds(9.5);
        EXPECT_EQ(camp.W.Count("RebelT1"), 0) << "nothing before the first check";
        // Seconds is the whole time since the start, so the 9.5 s already run are taken off: 10.5
        // leaves 1 s, just over the first check.
        camp.W.Seconds(c.Seconds - 9.5);
        // The limit is strict: 399 m is inside, 400 m is not. The camp the nation holds notices
        // the player at 10 m as well; it only sends nobody out.
        EXPECT_EQ(camp.C.PlayerInArea, c.PlayerAt < 400.f);
        const int rebels = camp.W.Count("RebelT1");
        if (!c.Group) {
            EXPECT_EQ(rebels, 0);
            EXPECT_FALSE(camp.C.ArtillerySpawned);
            continue;
        }
        EXPECT_GE(rebels, 3);
        EXPECT_LE(rebels, 24);
        EXPECT_TRUE(camp.C.RebelsToSpawn >= 1 && camp.C.RebelsToSpawn <= 3) << "then one to three vehicles";
        EXPECT_TRUE(camp.C.ArtillerySpawned) << "the first visit's gun and vehicles come once";
        EXPECT_FLOAT_EQ(camp.C.TimeSinceSpawn, 0.f);
        const Object* rebel = camp.C.Rebel.Get();
        ASSERT_NE(rebel, nullptr);
        EXPECT_EQ(rebel->GetComponent<SoldierMotor>()->Sector, 7);
        // The product sets the height to zero, and the length is then the distance from the
        // origin, where the camp stands.
        EXPECT_LT(glm::length(rebel->GetTransform().Position() * Vector3(1.f, 0.f, 1.f)), 8.f) << "at the camp";
    }
}

TEST(RebelCamp, LeavingAndComingBackBringsNoGroupBeforeTheWaitIsOver) {
    Camp camp(50.f);
    camp.W.Seconds(10.5);
    const int first = camp.W.Count("RebelT1");
    ASSERT_GE(first, 3);
    PlayerMotor::PlayerPos = {0.f, 0.f, 1000.f};
    // The checks at 20, 30 and 40 s find him gone; those at 50, 60 and 70 s find him back.
    camp.W.Seconds(30);
    EXPECT_FALSE(camp.C.PlayerInArea);
    PlayerMotor::PlayerPos = {0.f, 0.f, 50.f};
    camp.W.Seconds(30);
    EXPECT_TRUE(camp.C.PlayerInArea);
    EXPECT_EQ(camp.W.Count("RebelT1"), first) << "310 s at the least between two groups";
    // The count goes up by 10 at each check: six checks since the group at 10 s make 60. Leaving
    // the area neither stops nor resets it.
    EXPECT_FLOAT_EQ(camp.C.TimeSinceSpawn, 60.f);
}

TEST(RebelCamps, TheStrategySetsUpACampAtAFreeSiteAndGivesUpAfterNineSitesTooNearACamp) {
    TestWorld w = TestWorld::Load(Fixture);
    w.Frames(1);
    RebelStrategyManager& rebels = *w->CreateObject("RebelStrategyManager").AddComponent<RebelStrategyManager>();
    Object& site = w->CreateObject("CampSite");
    site.GetTransform().SetPosition({300.f, 0.f, 0.f});
    // With a single site every draw must pick it, so the outcome does not depend on the generator.
    rebels.CampsPositions = {&site};
    // The fixture's own camp serves as the template, so it has to stay alive while camps are set
    // up from it.
    rebels.CampPrefab = TemplateRef{"Camp", &w.Find("Camp")};
    w.Frames(1);

    rebels.CampEstablishment();
    ASSERT_EQ(rebels.Camps.size(), 1u);
    EXPECT_EQ(rebels.Camp.Get(), rebels.Camps[0].Get());
    EXPECT_LT(glm::length(rebels.Camp->GetTransform().Position() - Vector3(300.f, 0.f, 0.f)), 1e-3f);
    EXPECT_FALSE(rebels.CampTooNearOtherCamp);

    // The only site now lies within 100 m of a camp: ten draws fail, nine of them tried again.
    rebels.CampEstablishment();
    EXPECT_EQ(rebels.Camps.size(), 1u);
    EXPECT_TRUE(rebels.CampTooNearOtherCamp);
    EXPECT_EQ(rebels.CampSelectionAttempts, 10);
    rebels.CampEstablishment();
    // The counter already stands past the limit, so a failed draw adds one and ends the call: 10 +
    // 1 = 11.
    EXPECT_EQ(rebels.CampSelectionAttempts, 11) << "never reset: one more draw, not tried again";
}

} // namespace
