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

TestWorld Battery() { return TestWorld::Load("tests/scenes/services/artillery.json"); }

// The flag that says the player mans the piece, whatever its kind.
bool Operated(Object& piece) {
    if (auto* c = piece.GetComponent<CannonControl>()) return c->PlayerOperating;
    if (auto* c = piece.GetComponent<Gun42PounderControl>()) return c->PlayerOperating;
    if (auto* c = piece.GetComponent<MortarControl>()) return c->PlayerOperating;
    if (auto* c = piece.GetComponent<GatlingGunControl>()) return c->PlayerOperating;
    if (auto* c = piece.GetComponent<RocketControl>()) return c->PlayerOperating;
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
    for (const auto& [piece, kind] : {std::pair{"Mortar", 2}, {"MachineGun", 3}, {"RocketBattery", 4}}) {
        SCOPED_TRACE(piece);
        auto w = Battery();
        ArtilleryManager& am = *ArtilleryManager::Instance;
        am.ActiveCannon = &w.Find(piece);
        am.CannonType = kind;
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
        w.Seconds(29.9);
        EXPECT_TRUE(am.PlayerMarkPosActive) << "cleared before 30 s had passed since the last call";
        EXPECT_EQ(am.PlayerMarkPos, Vector3(40, 2, 90));
        w.Seconds(15.2);
        EXPECT_FALSE(am.PlayerMarkPosActive) << "still set 45 s after the last call";
        EXPECT_EQ(am.PlayerMarkPos, Vector3(40, 2, 90)) << "a lapsed mark keeps its point for the next to overwrite";
    }
}

} // namespace
