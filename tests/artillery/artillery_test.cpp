// The artillery manager: taking the player on and off the pieces, and the life of his fire-support
// mark.
#include <gtest/gtest.h>

#include "artillery/ArtilleryManager.h"
#include "artillery/CannonControl.h"
#include "artillery/GatlingGunControl.h"
#include "artillery/Gun42PounderControl.h"
#include "artillery/MortarControl.h"
#include "artillery/RocketControl.h"
#include "platform/Object.h"
#include "support/TestWorld.h"

namespace {

// Checks two sides of the artillery manager: manning and leaving a piece, and the timed lapse of
// the fire-support marks. Each case loads a fresh world, takes the manager from its static
// Instance, fills in its public fields, calls an operation, lets game time run and reads the flags
// back. A mark is a point with a separate active flag, and a lapse clears the flag alone.
// Lifetimes are drawn at random, so the mark tests repeat over several seeds and look just before
// the shortest lifetime and just after the longest.
TestWorld Battery() { return TestWorld::Load("tests/scenes/services/artillery.json"); }

// The flag that says the player mans the piece, whatever its kind.
bool Operated(Object& piece) {
    // Every kind of piece has its own component with its own flag, so the kinds are tried in turn
    // and the first one found answers.
    if (auto* c = piece.GetComponent<CannonControl>()) return c->PlayerOperating;
    if (auto* c = piece.GetComponent<Gun42PounderControl>()) return c->PlayerOperating;
    if (auto* c = piece.GetComponent<MortarControl>()) return c->PlayerOperating;
    if (auto* c = piece.GetComponent<GatlingGunControl>()) return c->PlayerOperating;
    if (auto* c = piece.GetComponent<RocketControl>()) return c->PlayerOperating;
    // ADD_FAILURE records the failure but does not leave the function. Without it, the false below
    // would satisfy a caller that expects the piece to be unmanned.
    ADD_FAILURE() << piece.Name << " is no piece";
    return false;
}

TEST(ArtilleryManager, EachKindIsMannedAndLeftByItsOwnPairOfOperations) {
    using Op = void (ArtilleryManager::*)();
    struct Case {
        const char* Piece;
        int Kind;
        Op Operate, Exit;
    };
    // Kinds 0 and 1 share the cannon pair of operations; kinds 2, 3 and 4 each have a pair of
    // their own.
    const Case cases[] = {
        {"FieldGun", 0, &ArtilleryManager::OperateCannon, &ArtilleryManager::ExitCannon},
        {"HeavyGun", 1, &ArtilleryManager::OperateCannon, &ArtilleryManager::ExitCannon},
        {"Mortar", 2, &ArtilleryManager::OperateMortar, &ArtilleryManager::ExitMortar},
        {"MachineGun", 3, &ArtilleryManager::OperateGatlingGun, &ArtilleryManager::ExitGatlingGun},
        {"RocketBattery", 4, &ArtilleryManager::OperateRocket, &ArtilleryManager::ExitRocket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Piece);
        auto w = Battery();
        ArtilleryManager& am = *ArtilleryManager::Instance;
        Object& piece = w.Find(c.Piece);
        // The operations take no arguments, so the piece and its kind are handed over in these two
        // fields, which must be set before the call and agree with each other.
        am.ActiveCannon = &piece;
        am.CannonType = c.Kind;
        (am.*c.Operate)();
        EXPECT_TRUE(Operated(piece));
        w.Frames(2);
        (am.*c.Exit)();
        EXPECT_FALSE(Operated(piece));
    }
}

TEST(ArtilleryManager, TheGunOperationsLeaveMortarsMachineGunsAndRocketsAlone) {
    // The first element spells out std::pair because the list's type is deduced from it; the bare
    // braces after it are then converted to that type.
    for (const auto& [piece, kind] : {std::pair{"Mortar", 2}, {"MachineGun", 3}, {"RocketBattery", 4}}) {
        SCOPED_TRACE(piece);
        auto w = Battery();
        ArtilleryManager& am = *ArtilleryManager::Instance;
        am.ActiveCannon = &w.Find(piece);
        am.CannonType = kind;
        // The active piece is set up fully and correctly here, so only its kind can keep the
        // cannon operation from manning it.
        am.OperateCannon();
        EXPECT_FALSE(Operated(w.Find(piece)));
    }
}

TEST(ArtilleryManager, TheMarkIsClearedThirtyToFortyFiveSecondsAfterTheLastDelay) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        auto w = TestWorld::Load("tests/scenes/services/artillery.json", {.Seed = seed});
        ArtilleryManager& am = *ArtilleryManager::Instance;
        am.PlayerMarkPos = {40, 2, 90};
        am.PlayerMarkPosActive = true;
        am.DelayMarkPosNull();
        w.Seconds(20);
        am.DelayMarkPosNull();             // puts off the first clearing
        // This reaches 49.9 s after the first call and 29.9 s after the second. The first call's
        // clearing was due between 30 and 45 s, so if the second call had not replaced it, the
        // mark would already be gone.
        w.Seconds(29.9);
        EXPECT_TRUE(am.PlayerMarkPosActive) << "cleared before 30 s had passed since the last call";
        EXPECT_EQ(am.PlayerMarkPos, Vector3(40, 2, 90));
        w.Seconds(15.2);
        EXPECT_FALSE(am.PlayerMarkPosActive) << "still set 45 s after the last call";
        EXPECT_EQ(am.PlayerMarkPos, Vector3(40, 2, 90)) << "a lapsed mark keeps its point for the next to overwrite";
    }
}

// Each mark lapses by its own lifetime, whole seconds with both ends drawn, keeps its point, and
// leaves the other two marks as they were.
TEST(ArtilleryManager, EachMarkLapsesByItsOwnTimeAndLeavesTheOthersAlone) {
    struct Case {
        const char* Name;
        void (ArtilleryManager::*Delay)();
        bool ArtilleryManager::*Flag;
        float Min, Max;
    };
    // The first two rows share one flag and one point and differ only in lifetime; each side's
    // mark has its own flag and point.
    const Case cases[] = {
        {"his mark", &ArtilleryManager::DelayMarkPosNull, &ArtilleryManager::PlayerMarkPosActive, 30.f, 45.f},
        {"his barrage target", &ArtilleryManager::DelayMarkPosNullBarrage, &ArtilleryManager::PlayerMarkPosActive, 90.f, 120.f},
        {"side 1's mark", &ArtilleryManager::DelayMarkPosNullFIN, &ArtilleryManager::MarkPosActiveFIN, 20.f, 30.f},
        {"side 2's mark", &ArtilleryManager::DelayMarkPosNullRUS, &ArtilleryManager::MarkPosActiveRUS, 20.f, 30.f},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << c.Name << ", seed " << seed);
            auto w = TestWorld::Load("tests/scenes/services/artillery.json", {.Seed = seed});
            ArtilleryManager& am = *ArtilleryManager::Instance;
            const Vector3 player{40, 2, 90}, fin{-30, 1, 200}, rus{70, 3, -120};
            am.PlayerMarkPos = player;
            am.MarkPosFIN = fin;
            am.MarkPosRUS = rus;
            // All three marks start live and at different points, so a delay that cleared or moved
            // the wrong one would show.
            am.PlayerMarkPosActive = am.MarkPosActiveFIN = am.MarkPosActiveRUS = true;
            (am.*c.Delay)();
            // For the barrage target this waits 89.9 s, and the wait of 30.2 s below brings it to
            // 120.1 s, just past the longest lifetime.
            w.Seconds(c.Min - 0.1);
            EXPECT_TRUE(am.*c.Flag) << "lapsed early";
            w.Seconds(c.Max - c.Min + 0.2);
            EXPECT_FALSE(am.*c.Flag) << "still live";
            for (bool ArtilleryManager::*other :
                 {&ArtilleryManager::PlayerMarkPosActive, &ArtilleryManager::MarkPosActiveFIN, &ArtilleryManager::MarkPosActiveRUS})
                if (other != c.Flag) {
                    EXPECT_TRUE(am.*other) << "another mark lapsed with it";
                }
            EXPECT_EQ(am.PlayerMarkPos, player);
            EXPECT_EQ(am.MarkPosFIN, fin);
            EXPECT_EQ(am.MarkPosRUS, rus);
        }
    }
}

// A barrage target chosen, then a flare bursting 10 s later: the mark now lapses 30 to 45 s after
// the flare, on the flare's spot.
TEST(ArtilleryManager, AFlareAfterABarrageTargetShortensTheMarksLife) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        auto w = TestWorld::Load("tests/scenes/artillery/gun_field.json", {.Seed = seed});
        ArtilleryManager& am = *ArtilleryManager::Instance;
        am.PlayerMarkPos = {0, 0, 300};
        am.PlayerMarkPosActive = true;
        am.DelayMarkPosNullBarrage();
        w.Seconds(9.5);
        w.Spawn("SignalFlare", {20.f, 1.f, 30.f});
        // The target's z of 300 tells whether the flare has moved the mark, since the flare is
        // spawned at z 30. The limit of 120 frames makes a flare that never bursts fail the next
        // check instead of looping forever.
        for (int i = 0; i < 120 && am.PlayerMarkPos.z == 300.f; ++i) w.Frames(1);
        ASSERT_NE(am.PlayerMarkPos.z, 300.f) << "the flare burst on the ground";
        EXPECT_NEAR(am.PlayerMarkPos.x, 20.f, 0.5f);
        w.Seconds(29.8);
        EXPECT_TRUE(am.PlayerMarkPosActive);
        // This is 45.2 s after the burst was seen, past the flare's longest lifetime but still
        // short of the 90 s at which the barrage target could first lapse, so a flag cleared by
        // now was cleared on the flare's time.
        w.Seconds(15.4);
        EXPECT_FALSE(am.PlayerMarkPosActive) << "not the barrage target's 90 to 120 s";
    }
}

} // namespace
