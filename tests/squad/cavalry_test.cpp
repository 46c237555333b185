// A rider's body: how it steers and pushes its horse by state, how it keeps the war's counts of
// riders, and what becomes of him when he or his horse is killed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "infantry/HumanStats.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "player/PlayerMotor.h"
#include "squad/CavalryAI.h"
#include "squad/CavalryMotor.h"
#include "squad/FormationStats.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"

namespace {

// The scene all tests in this file load; each loads it afresh, so a rider killed or a sector
// changed in one test is not carried into the next.
constexpr const char* Field = "tests/scenes/squad/cavalry_field.json";

// The members are references into the loaded world, so a Rider must not outlive its TestWorld.
// Once a test lets the man be destroyed, Man, Body and Brain must not be touched; the tests then
// look him up by name with TryFind instead.
struct Rider {
    Object& Horse;
    Object& Man;
    CavalryMotor& Body;
    CavalryAI& Brain;
};

// The Soviet rider with his brain's timer stopped, so only the body acts; the Finnish rider gone.
Rider BodyOnly(TestWorld& w) {
    w.Kill(w.Find("EnemyRider"));
    Object& man = w.Find("Rider");
    Rider r{w.Find("RiderHorse"), man, *man.GetComponent<CavalryMotor>(), *man.GetComponent<CavalryAI>()};
    // The frames come before the stop because StopAllRoutines can end only routines that are
    // already running. After it the Opmode changes come from the body or from the test's own
    // calls.
    w.Frames(2);
    r.Brain.StopAllRoutines();
    return r;
}

// Heading is in degrees about the vertical: 0 faces +z and 90 faces +x.
void Place(Object& horse, Vector3 at, float heading = 0.f) {
    horse.GetComponent<Rigidbody>()->Teleport(at, Math::Euler({0.f, heading, 0.f}));
}

// The vertical part is dropped so that falling or bobbing in water does not count as riding.
float FlatSpeed(const Object& horse) {
    Vector3 v = horse.GetComponent<Rigidbody>()->Velocity();
    v.y = 0.f;
    return glm::length(v);
}

TEST(RiderBody, AnAdvanceEndsWithin20mOfTheWaypointOr6mOfTheBearer) {
    struct Case {
        const char* Name;
        bool Bearer;
        float Ahead;                    // flat metres to the goal, which stands 5 m higher
        int State;
    };
    // The pairs straddle each limit by 0.1 m. The 5 m of height shows that the distance is
    // measured flat: at 19.9 m ahead the slant distance is about 20.5 m, and at 5.9 m about 7.7 m,
    // so counting height would keep both advances going.
    for (const Case& c : {Case{"waypoint at 19.9 m", false, 19.9f, 0}, Case{"waypoint at 20.1 m", false, 20.1f, 3},
                          Case{"bearer at 5.9 m", true, 5.9f, 0}, Case{"bearer at 6.1 m", true, 6.1f, 3}}) {
        SCOPED_TRACE(c.Name);
        auto w = TestWorld::Load(Field);
        Rider r = BodyOnly(w);
        const Vector3 at = r.Horse.GetTransform().Position();
        const Vector3 goal = at + Vector3(c.Ahead, 5.f, 0.f);
        if (c.Bearer) {
            Object& bearer = w->CreateObject("Bearer");
            bearer.GetTransform().SetPosition(goal);
            r.Body.CavalryFlagBearerToFollow = &bearer;
            // The waypoint lies 500 m off, far outside its own 20 m limit, so only nearness to the
            // bearer can end the advance here.
            r.Brain.Waypoint = at + Vector3(500.f, 0.f, 0.f);
        } else {
            r.Brain.Waypoint = goal;
        }
        // No frame passes between this call and the checks, so Opmode3 itself must both turn the
        // horse and decide whether the advance is already over.
        r.Body.Opmode3();
        EXPECT_EQ(r.Body.Opmode, c.State);
        const Vector3 facing = r.Horse.GetTransform().Forward();
        // The tight tolerance rules out a horse pitched up at the goal: aimed straight at a point
        // 19.9 m ahead and 5 m up, x would be only about 0.97.
        EXPECT_NEAR(facing.x, 1.f, 1e-3f) << "he turns towards the goal, level";
    }
}

TEST(RiderBody, FollowingHeStopsPushingAndTurningWithin10mOfThePlayer) {
    struct Case {
        float Away;
        bool Rides;
    };
    for (const Case& c : {Case{8.f, false}, Case{14.f, true}}) {
        SCOPED_TRACE(c.Away);
        auto w = TestWorld::Load(Field);
        Rider r = BodyOnly(w);
        // He starts a quarter turn away from the player, so any turning at all shows in the facing
        // checked below.
        Place(r.Horse, {c.Away, 0.05f, 0.f}, 0.f);      // facing +z, the player to his left
        r.Body.Opmode1();
        w.Seconds(1.0);
        const Vector3 facing = r.Horse.GetTransform().Forward();
        if (c.Rides) {
            EXPECT_LT(facing.x, -0.99f) << "turned towards the player";
            EXPECT_GT(FlatSpeed(r.Horse), 0.5f);
        } else {
            EXPECT_NEAR(facing.z, 1.f, 1e-3f);
            EXPECT_LT(FlatSpeed(r.Horse), 0.05f);
        }
    }
}

// Over deep water the horse is held at -2 with its rider below -1; the push there is 270000
// against 310000 in the air above, where nothing holds the horse back.
TEST(RiderBody, ASwimmingHorseIsHeldAtMinus2AndPushedMoreWeakly) {
    // Each call runs in a world of its own, which is gone when the lambda returns; the results
    // therefore leave as plain values, not as references to the rider.
    auto speedAfter = [](float height, bool& swimming, float& heightAfter) {
        auto w = TestWorld::Load(Field);
        Rider r = BodyOnly(w);
        // Gravity stays on for the run in water and is off for the one at 50 m, which would
        // otherwise spend its second falling.
        r.Horse.GetComponent<Rigidbody>()->UseGravity = height < 0.f;
        Place(r.Horse, {600.f, height, 0.f}, 90.f);
        // The goal is 1400 m ahead at the same height, so the advance cannot end within the
        // measured second.
        r.Brain.Waypoint = {2000.f, height, 0.f};
        r.Body.Opmode3();
        w.Seconds(1.0);
        swimming = r.Body.Swimming;
        heightAfter = r.Horse.GetTransform().Position().y;
        return FlatSpeed(r.Horse);
    };
    bool swimming = false, flying = true;
    float held = 0.f, aloft = 0.f;
    const float water = speedAfter(-3.f, swimming, held);
    const float air = speedAfter(50.f, flying, aloft);
    EXPECT_TRUE(swimming);
    EXPECT_FALSE(flying);
    EXPECT_NEAR(held, -2.f, 0.1f);
    // From a standstill, over equal times and with equal mass, speed grows with the push, so the
    // ratio tests the two forces without knowing the mass. It should be about 0.871; the tolerance
    // still excludes 1, an equal push.
    EXPECT_NEAR(water / air, 270000.f / 310000.f, 0.03f);
}

TEST(RiderDeath, CountsInTheActiveSectorLeavesTallyAndFormationAndTheCorpseFalls) {
    auto w = TestWorld::Load(Field);
    Rider r = BodyOnly(w);
    WarManager& war = *WarManager::Instance;
    // The lists are indexed by sector minus one, so sector 2 is the second entry.
    EXPECT_EQ(war.UnionSectorForces, (std::vector<int>{0, 1, 0, 0})) << "counted in his own sector 2";
    EXPECT_EQ(war.UnionForceCount, 1);
    EXPECT_EQ(war.ConfederateForceCount, 1);
    SoldierManager::Instance->CavalryNear.push_back(&r.Man);
    SoldierManager::Instance->CavalryFollowing.push_back(&r.Man);

    r.Body.SoldierDeath();
    // The second call must change nothing; counted twice, the death would leave -2 and 2 in the
    // sector lists below.
    r.Body.SoldierDeath();
    EXPECT_EQ(r.Man.Tag, "Corpse");
    EXPECT_EQ(r.Man.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(r.Horse.GetComponent<HorseControl>()->Mounted);
    EXPECT_EQ(war.UnionSectorForces, (std::vector<int>{0, 1, -1, 0})) << "taken off the active sector 3";
    EXPECT_EQ(war.UnionSectorDeaths, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(war.UnionSectorDeathsCav, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(war.UnionForceCount, 0);
    EXPECT_EQ(war.ConfederateSectorDeaths, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(SoldierManager::Instance->CavalryNear.empty());
    EXPECT_TRUE(SoldierManager::Instance->CavalryFollowing.empty());
    EXPECT_TRUE(w.Find("Post").GetComponent<StrongpointControl>()->UnionSoldiersNear.empty());
    EXPECT_FALSE(r.Brain.Enabled());

    const float heightAtDeath = r.Man.GetTransform().Position().y;
    // He was detached from the horse at death, so moving it must not carry him along; the fall
    // measured below is his own.
    Place(r.Horse, r.Horse.GetTransform().Position() + Vector3(5.f, 0.f, 0.f));   // the horse runs on
    w.Frames(1);
    EXPECT_EQ(w.TryFind("RiderFormation"), nullptr) << "its last member gone, the formation goes";
    w.Seconds(3.0);
    EXPECT_LT(r.Man.GetTransform().Position().y, heightAtDeath) << "his body falls";
    w.Seconds(4.0);
    EXPECT_TRUE(r.Man.GetComponent<Rigidbody>()->IsKinematic) << "and rests";
}

// Sectors past the lists, or none active, count nowhere and overrun nothing.
TEST(RiderDeath, SectorsOutsideTheListsAreSkipped) {
    // The lists hold four sectors. With sector minus one as index, 0 gives -1, 5 gives 4, the
    // first index past the end, and 13 lies well beyond.
    for (int sector : {0, 5, 13}) {
        SCOPED_TRACE(sector);
        auto w = TestWorld::Load(Field);
        Rider r = BodyOnly(w);
        WarManager& war = *WarManager::Instance;
        // Set after the rider has been counted, so his entry in sector 2 stays at 1 while the
        // side's total still drops to 0.
        war.ActiveSector = sector;
        r.Body.SoldierDeath();
        EXPECT_EQ(war.UnionSectorForces, (std::vector<int>{0, 1, 0, 0}));
        EXPECT_EQ(war.UnionSectorDeaths, (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(war.UnionForceCount, 0);
    }
}

// Checks come 120 to 179 s apart; one finding the corpse in the player's view waits for the next.
TEST(RiderDeath, ACorpseInViewStaysAndGoesAtTheFirstCheckOutOfView) {
    auto w = TestWorld::Load(Field);
    Rider r = BodyOnly(w);
    r.Body.SoldierDeath();
    Place(r.Horse, {30.f, 0.05f, 60.f});
    // Longer than the longest wait of 179 s, so one check has surely run, yet shorter than the 240
    // s at which a second could come.
    w.Seconds(185.0);
    ASSERT_NE(w.TryFind("Rider"), nullptr) << "20 m before him, in view";
    // He is put back where he stands and only turned about, so the corpse leaves his view without
    // the distance changing.
    PlayerMotor::Instance->PlayerRigidbody->Teleport(PlayerMotor::Player->GetTransform().Position(), Math::Euler({0.f, 180.f, 0.f}));
    // Again longer than the longest wait, so at least one check falls while he looks away.
    w.Seconds(180.0);
    EXPECT_EQ(w.TryFind("Rider"), nullptr);
}

TEST(RiderDeath, TheHorseShotUnderHimPutsASoldierOnFootInHisPlace) {
    auto w = TestWorld::Load(Field);
    Rider r = BodyOnly(w);
    Place(r.Horse, {30.f, 0.05f, 30.f}, 90.f);
    w.Frames(1);
    r.Man.GetComponent<HumanStats>()->Health = 37.f;
    r.Brain.CommandedByPlayer = true;
    SoldierManager::Instance->SoldiersCommanded.push_back(&r.Man);
    const Transform& seat = r.Man.GetTransform();
    // Worked out as a value before the horse dies, because seat refers to a man who will be
    // destroyed. The soldier is expected 1.5 m to the rider's right.
    const Vector3 expected = seat.Position() + 1.5f * seat.Right();
    WarManager& war = *WarManager::Instance;

    r.Horse.GetComponent<HorseControl>()->HorseDeath();
    // He is dead at once, but the exchange for a man on foot takes up to about a second, hence the
    // wait.
    EXPECT_TRUE(r.Body.Dead);
    w.Seconds(1.05);
    EXPECT_EQ(w.TryFind("Rider"), nullptr);
    std::vector<Object*> onFoot;
    for (Object* o : w->Objects())
        if (o->Tag == "SoldierN" && o->GetComponent<SoldierMotor>()) onFoot.push_back(o);
    // Asserted, not merely expected, because front() on an empty list is undefined.
    ASSERT_EQ(onFoot.size(), 1u);
    const Object& man = *onFoot.front();
    Vector3 off = man.GetTransform().Position() - expected;
    off.y = 0.f;
    EXPECT_LT(glm::length(off), 1.f) << "his horse rolled him a little as it fell";
    EXPECT_NEAR(man.GetTransform().EulerAngles().y, 90.f, 0.5f);
    EXPECT_FLOAT_EQ(man.GetComponent<HumanStats>()->Health, 37.f);
    // The soldier inherits the rider's own sector 2, although the death is counted in the active
    // sector 3.
    EXPECT_EQ(man.GetComponent<SoldierMotor>()->Sector, 2);
    EXPECT_TRUE(man.GetComponent<SoldierAI>()->CommandedByPlayer);
    // Off his tally, his formation and the player's command, and one death of his side, not of its cavalry.
    EXPECT_TRUE(w.Find("Post").GetComponent<StrongpointControl>()->UnionSoldiersNear.empty());
    EXPECT_EQ(w.TryFind("RiderFormation"), nullptr);
    EXPECT_TRUE(SoldierManager::Instance->SoldiersCommanded.empty()) << "the man on foot joins no list";
    EXPECT_EQ(war.UnionSectorDeaths, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(war.UnionSectorDeathsCav, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(war.UnionSectorForces, (std::vector<int>{0, 1, -1, 0}));
}

} // namespace
