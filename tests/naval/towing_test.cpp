// A hull in tow faces the tower's stern and takes the tower's speed once it lags too far; a tow
// whose tower is gone is let go; a wreck towed into a dock is salvaged only from the helm; floating
// wreckage is collected within 12 m while the player sails; a follower steers for its flagship or
// its charge point and ends a charge within 50 m of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "camp/ResManager.h"
#include "frame/QuickTextUI.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladManager.h"
#include "naval/IroncladMotor.h"
#include "naval/RubbleControl.h"
#include "naval/UnionNavyManager.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

// Holds the Tug, Barge, Hulk and Escort used below. The tests with a case table load it again for
// each case, so a ship destroyed or moved in one case can't affect the next.
constexpr const char* Dock = "tests/scenes/naval/dock.json";

// The ship must be in the loaded scene and carry an IroncladControl, because the component pointer
// is dereferenced unchecked. Where a ship may be gone, the tests ask TryFind instead.
IroncladControl& Ship(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<IroncladControl>(); }

// The zero rotation points the bow along +z, so offsets in the tests read as plus z ahead and plus
// x to starboard. Only the pose is set here; a test that depends on speed sets the velocity
// itself.
void Put(IroncladControl& ship, Vector3 at) { ship.BoatRigidbody->Teleport(at, Math::Euler({0.f, 0.f, 0.f})); }

// Makes the tow by hand, without the button or any contact between the hulls. The link is held on
// both ships, so all three fields have to be set together.
void Tow(IroncladControl& tower, IroncladControl& hull) {
    tower.BargeTowed = &hull.GetObject();
    hull.Towed = true;
    hull.IroncladTowing = &tower.GetObject();
}

// The panel's active state decides, so text left over in a hidden panel doesn't count as a
// message.
std::string Message() {
    const QuickTextUI& q = *QuickTextUI::Instance;
    return q.QuickTextDisplayUI->ActiveSelf() ? q.QuickTextDisplay->Value : "";
}

std::string Headline() {
    const QuickTextUI& q = *QuickTextUI::Instance;
    return q.QuickHeadlineTextDisplayUI->ActiveSelf() ? q.QuickHeadlineTextDisplay->Value : "";
}

} // namespace

// Each case places the hull at rest dead astern of the moving tower, runs a single frame and reads
// the hull's speed along its own bow. The distances lie on either side of the limit for each kind:
// 15 and 21 m for a barge, 50 and 61 m for another hull.
TEST(Towing, TheHullInTowTakesTheTowersSpeedAlongItsOwnBowOnlyBeyondItsDistance) {
    struct Case {
        const char* Name;
        const char* Hull;
        float Behind;        // metres behind the tower's stern (the barge) or its centre (another kind)
        // Signed: at -2 the hull is expected to take -2 along its bow, so it moves backwards with
        // the tower.
        float TowerSpeed;
        bool Pulled;
    };
    const Case cases[] = {
        {"a barge 15 m behind the stern", "Barge", 15.f, 5.f, false},
        {"a barge 21 m behind the stern", "Barge", 21.f, 5.f, true},
        {"a barge 25 m behind a tower going astern", "Barge", 25.f, -2.f, true},
        {"a wrecked steamer 50 m from the centre", "Hulk", 50.f, 5.f, false},
        {"a wrecked steamer 61 m from the centre", "Hulk", 61.f, 5.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Dock);
        w.Frames(2);
        IroncladControl& tug = Ship(w, "Tug");
        IroncladControl& hull = Ship(w, c.Hull);
        const bool barge = hull.ShipType == 4;
        if (!barge) hull.Destroyed = true;
        // A barge is measured from a point 12 m abaft the tower's centre, other hulls from the
        // centre itself. The barge at 21 m therefore goes to z = 28 - 21 = 7, and the steamer at
        // 61 m to z = 40 - 61 = -21.
        const float stern = 40.f - (barge ? 12.f : 0.f);
        Put(hull, {0.f, 0.f, stern - c.Behind});
        Tow(tug, hull);
        tug.BoatRigidbody->SetVelocity({0.f, 0.f, c.TowerSpeed});
        // The body's velocity and the motor's own Speed are set alike, so the tower has one
        // consistent speed when the frame runs.
        tug.FromIroncladMotor->Speed = c.TowerSpeed;
        hull.BoatRigidbody->SetVelocity({0.f, 0.f, 0.f});
        w.Frames(1);
        EXPECT_NEAR(hull.GetTransform().Forward().z, 1.f, 1e-3f) << "facing the tower's stern";
        const float along = glm::dot(hull.BoatRigidbody->Velocity(), hull.GetTransform().Forward());
        // The wider tolerance for a hull that isn't pulled allows a little drift within the frame,
        // yet stays far below the tower's 5 m/s.
        if (c.Pulled) EXPECT_NEAR(along, c.TowerSpeed, 0.05f);
        else EXPECT_NEAR(along, 0.f, 0.3f);
    }
}

// A tower sunk and removed used to leave its barge in tow of nothing.
TEST(Towing, ATowWhoseTowerIsGoneIsLetGo) {
    TestWorld w = TestWorld::Load(Dock);
    w.Frames(2);
    IroncladControl& barge = Ship(w, "Barge");
    Tow(Ship(w, "Tug"), barge);
    w->Destroy(w.Find("Tug"));
    w.Frames(2);
    EXPECT_FALSE(barge.Towed);
    EXPECT_FALSE(barge.IroncladTowing);
    EXPECT_FALSE(barge.FromIroncladMotor->TowingIroncladMotor);
}

// Salvage needs both a wreck and a player at the helm, and each failing case takes away one of the
// two. When it fails, the barge, the stock, the navy's list and the tow must all stay as they
// were.
TEST(Towing, AWreckInTowIsSalvagedAtADockOnlyFromTheHelm) {
    struct Case {
        const char* Name;
        bool AtTheHelm, Wrecked, Salvaged;
    };
    const Case cases[] = {
        {"a wreck towed from the helm", true, true, true},
        {"a wreck towed with nobody at the helm", false, true, false},
        {"a barge afloat", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Dock);
        w.Frames(2);
        IroncladControl& tug = Ship(w, "Tug");
        IroncladControl& barge = Ship(w, "Barge");
        Tow(tug, barge);
        barge.Destroyed = c.Wrecked;
        tug.PlayerSailing = c.AtTheHelm;
        // Read before the dock call, since the reward is checked as a difference from this stock.
        const float iron = ResManager::Instance->Iron;
        // Stands in for sailing into the dock's water.
        tug.NearDockTrue();
        w.Frames(2);
        EXPECT_EQ(w.TryFind("Barge") == nullptr, c.Salvaged);
        EXPECT_FLOAT_EQ(ResManager::Instance->Iron, iron + (c.Salvaged ? 50.f : 0.f));
        // The scene's barge is the only one in the navy's list, so the list is empty exactly when
        // the wreck has been salvaged.
        EXPECT_EQ(UnionNavyManager::Instance->MortarBarges.empty(), c.Salvaged);
        EXPECT_EQ(Headline(), c.Salvaged ? "Wreck salvaged! +50 Iron" : "");
        EXPECT_EQ(static_cast<bool>(tug.BargeTowed), !c.Salvaged);
    }
}

TEST(Wreckage, ItIsCollectedWithin12mOfHisShipAtTheNextCheckWhileHeSails) {
    struct Case {
        const char* Name;
        const char* Piece;
        float Distance;
        bool Sailing, Collected;
        // Bounds of the loot, both inclusive; the amount varies from run to run, so only its range
        // can be checked.
        int Least, Most;
        const char* Unit;
    };
    const Case cases[] = {
        {"iron at 11.9 m", "RubbleIron", 11.9f, true, true, 10, 25, " Iron"},
        {"wood at 11.9 m", "RubbleWood", 11.9f, true, true, 20, 50, " Wood"},
        {"iron at 12 m", "RubbleIron", 12.f, true, false, 0, 0, ""},
        {"iron beside him on deck, off the helm", "RubbleIron", 5.f, false, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Dock);
        w.Frames(2);
        IroncladControl& tug = Ship(w, "Tug");
        // Keeps the tug from drifting: the cases at 11.9 and 12 m are only 0.1 m apart.
        tug.BoatRigidbody->IsKinematic = true;
        IroncladManager::Instance->ActiveIronclad = &tug.GetObject();
        PlayerMotor::Instance->Sailing = c.Sailing;
        Object& piece = *w->Instantiate(c.Piece, tug.GetTransform().Position() + Vector3(c.Distance, 0.f, 0.f), Math::Euler({0.f, 0.f, 0.f}));
        piece.GetComponent<RubbleControl>()->PreplacedLoot = true;
        const float iron = ResManager::Instance->Iron, wood = ResManager::Instance->Wood;
        // The two waits straddle the check at about 2 s: the piece must still be there at 1.9 s
        // and, if in reach, be gone by 2.1 s.
        w.Seconds(1.9);
        ASSERT_EQ(w.Count(c.Piece), 1) << "not before the first check";
        w.Seconds(0.2);
        EXPECT_EQ(w.Count(c.Piece), c.Collected ? 0 : 1);
        // Adds the gains of both stocks, so one figure serves iron and wood; the unit in the
        // message tells which it was. A gain of 17 from iron must read "+17 Iron".
        const float gained = ResManager::Instance->Iron - iron + ResManager::Instance->Wood - wood;
        if (!c.Collected) {
            EXPECT_EQ(gained, 0.f);
            continue;
        }
        EXPECT_GE(gained, static_cast<float>(c.Least));
        EXPECT_LE(gained, static_cast<float>(c.Most));
        EXPECT_EQ(Message(), "+" + std::to_string(static_cast<int>(gained)) + c.Unit);
    }
}

TEST(Wreckage, OnlyAPiecePlacedInTheSceneOutlasts20s) {
    TestWorld w = TestWorld::Load(Dock);
    w.Frames(2);
    // Both pieces lie hundreds of metres out, so age alone can remove them, not collection.
    Object& drifting = *w->Instantiate("RubbleWood", {500.f, 0.f, 500.f}, Math::Euler({0.f, 0.f, 0.f}));
    Object& placed = *w->Instantiate("RubbleIron", {520.f, 0.f, 500.f}, Math::Euler({0.f, 0.f, 0.f}));
    placed.GetComponent<RubbleControl>()->PreplacedLoot = true;
    (void)drifting;
    w.Seconds(20.1);
    EXPECT_EQ(w.Count("RubbleWood"), 0);
    EXPECT_EQ(w.Count("RubbleIron"), 1);
}

// Calls the follower's update once by hand and checks the torque, the mode and the following list
// it leaves. In the charging cases the flagship lies 300 m astern, so a torque as for a goal dead
// ahead shows that the charge point is steered for. The points at 55 and 45 m straddle the 50 m
// limit.
TEST(Following, TheFollowerSteersForItsFlagshipOrChargePointAndEndsACharge) {
    struct Case {
        const char* Name;
        // The offset (100, 0, 173.2) is 200 m away at atan(100 / 173.2) = 30 degrees.
        Vector3 Flagship;        // from the follower, which heads north
        bool Charging;
        float ChargePointAhead;
        // Positive turns to starboard. A goal dead ahead still gives 0.2, not zero.
        float Turn;              // the torque's factor
        int Opmode;
        bool StillFollowing;
    };
    const Case cases[] = {
        {"its flagship dead ahead", {0.f, 0.f, 200.f}, false, 0.f, 0.2f, 1, true},
        {"its flagship 30 degrees to port", {-100.f, 0.f, 173.2f}, false, 0.f, -0.8f, 1, true},
        {"its flagship 30 degrees to starboard", {100.f, 0.f, 173.2f}, false, 0.f, 0.8f, 1, true},
        {"coasting to rest 55 m short of its charge point", {0.f, 0.f, -300.f}, true, 55.f, 0.2f, 1, true},
        {"within 50 m of its charge point", {0.f, 0.f, -300.f}, true, 45.f, 0.2f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Dock);
        w.Frames(2);
        IroncladControl& escort = Ship(w, "Escort");
        IroncladControl& tug = Ship(w, "Tug");
        Put(tug, escort.GetTransform().Position() + c.Flagship);
        w.Frames(1);
        IroncladMotor& motor = *escort.FromIroncladMotor;
        motor.Opmode = 1;
        motor.FlagShip = &tug.GetObject();
        motor.ShipChargeForward = c.Charging;
        motor.ChargeForwardPosition = escort.GetTransform().Position() + Vector3(0.f, 0.f, c.ChargePointAhead);
        // The list is filled by hand to match the motor's FlagShip and Opmode, as ending the
        // charge must clear all three.
        IroncladManager::Instance->ShipsFollowing = {&escort.GetObject()};
        motor.FollowFlagShipUpdate();
        // The torque scales with the frame time: a factor of 0.8 gives 176000 times the frame time
        // times the ship's multiplier.
        EXPECT_NEAR(motor.Torque.y, c.Turn * Time::DeltaTime() * 220000.f * motor.SpeedMultiplier, 1e-2f);
        EXPECT_EQ(motor.Opmode, c.Opmode);
        EXPECT_EQ(IroncladManager::Instance->ShipsFollowing.size(), c.StillFollowing ? 1u : 0u);
        EXPECT_EQ(static_cast<bool>(motor.FlagShip), c.StillFollowing);
        // A follower's label has its name between angle brackets, which must go when the following
        // ends.
        if (!c.StillFollowing) EXPECT_EQ(escort.DisplayText->Text, escort.ShipName) << "the plain label";
    }
}

TEST(Following, AChargePointLies400mAlongTheFlagshipsBowWithin20mAndALostFlagshipEndsTheFollowing) {
    TestWorld w = TestWorld::Load(Dock);
    w.Frames(2);
    IroncladControl& tug = Ship(w, "Tug");
    IroncladMotor& motor = *Ship(w, "Escort").FromIroncladMotor;
    motor.FlagShip = &tug.GetObject();
    const Vector3 ahead = tug.GetTransform().Position() + tug.GetTransform().Forward() * 400.f;
    // The scatter is random, so many draws are tested. It is bounded on each axis, not by radius:
    // a corner point may lie about 28 m from the centre.
    for (int i = 0; i < 50; ++i) {
        motor.SetChargePosition();
        const Vector3 off = motor.ChargeForwardPosition - ahead;
        ASSERT_LE(std::abs(off.x), 20.f);
        ASSERT_LE(std::abs(off.z), 20.f);
        ASSERT_EQ(off.y, 0.f);
    }
    motor.Opmode = 1;
    w->Destroy(tug.GetObject());
    w.Frames(1);
    // The flagship has been destroyed while the motor is still in following mode; the update must
    // cope with that and fall back to mode 0.
    motor.FollowFlagShipUpdate();
    EXPECT_EQ(motor.Opmode, 0);
    EXPECT_FALSE(motor.FlagShip);
}
