// Every 8 s a warship farther than 1000 m from the player is switched off (never in sectors 6 and
// 11) and on again when he is back within range; in sector 6 side 2's ships are sent to their
// naval points; and a ship found idling backs for one span, then goes ahead.
#include <gtest/gtest.h>

#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "naval/IroncladAI.h"
#include "naval/IroncladCTRL.h"
#include "naval/IroncladCol.h"
#include "naval/IroncladControl.h"
#include "naval/IroncladMotor.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Sea = "tests/scenes/naval/sea_2km.json";

IroncladCTRL& Ctrl(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<IroncladCTRL>(); }

// Each part is compared with the wanted state, so AllOn(c, false) means that every part is off,
// not merely that some part is. A half-switched ship fails both ways. When off, her body must be
// asleep as well; when on, its sleep is not looked at.
bool AllOn(const IroncladCTRL& c, bool on) {
    return c.RefIroncladMotor->Enabled() == on && c.RefIroncladAI->Enabled() == on && c.RefIroncladCol->Enabled() == on &&
           c.ShipObject->ActiveSelf() == on && c.Detection->ActiveSelf() == on && c.NavCols->ActiveSelf() == on &&
           (on || c.ShipRigidbody->IsSleeping());
}

} // namespace

TEST(DistanceSwitch, AShipBeyond1000mIsSwitchedOffWithin8sOutsideSectors6And11AndOnWhenHeReturns) {
    struct Case {
        int Sector;
        bool SwitchedOff;
    };
    // Sector 2 stands for the ordinary sectors; 6 and 11 are the two exceptions, where the same
    // ship at the same distance must keep every part running.
    for (const Case c : {Case{2, true}, Case{6, false}, Case{11, false}}) {
        SCOPED_TRACE(c.Sector);
        TestWorld w = TestWorld::Load(Sea);
        WarManager::Instance->ActiveSector = c.Sector;
        // One 8 s span and a small margin, so the check has run once.
        w.Seconds(8.2);
        IroncladCTRL& far = Ctrl(w, "Far");
        EXPECT_EQ(far.ShipDisabled, c.SwitchedOff);
        EXPECT_TRUE(AllOn(far, !c.SwitchedOff));
        EXPECT_FALSE(Ctrl(w, "Near").ShipDisabled);
        if (!c.SwitchedOff) continue;
        // Sector 6 spares ships from being switched off but does not wake one that is off already.
        WarManager::Instance->ActiveSector = 6;
        w.Seconds(8);
        EXPECT_TRUE(far.ShipDisabled) << "entering sector 6 switches nobody on";
        Object& ship = w.Find("Far");                     // he comes within range of her
        // The ship is moved instead of the player: 990 m is just inside the 1000 m limit. The
        // sector is still 6, so this also shows that coming into range switches her on there.
        ship.GetComponent<Rigidbody>()->Teleport({0.f, 0.f, 990.f}, ship.GetTransform().Rotation());
        w.Seconds(8);
        EXPECT_FALSE(far.ShipDisabled);
        EXPECT_TRUE(AllOn(far, true));
    }
}

TEST(DistanceSwitch, InSectorSixSideTwosShipsSteerForTheirNavalPoints) {
    TestWorld w = TestWorld::Load(Sea);
    WarManager::Instance->ActiveSector = 6;
    IroncladMotor& flagship = *Ctrl(w, "Flagship").RefIroncladMotor;
    IroncladMotor& finn = *Ctrl(w, "Finn").RefIroncladMotor;
    IroncladMotor& lander = *Ctrl(w, "Lander").RefIroncladMotor;
    IroncladControl& landerShip = *lander.RefIroncladControl;
    // Cleared beforehand, so that a true after the pass could only mean she had been given orders.
    finn.SailingToWaypoint = false;
    w.Seconds(8.2);
    EXPECT_TRUE(flagship.SailingToWaypoint) << "300 m from the primary point";
    EXPECT_EQ(flagship.Waypoint, Vector3(0.f, 0.f, 2000.f));
    EXPECT_FALSE(finn.SailingToWaypoint) << "side 1 keeps its state";
    EXPECT_TRUE(lander.SailingToWaypoint) << "marines aboard, 50 m from the landing point";
    // The lander steers for her point from only 50 m, while the flagship stops steering at 240 m
    // from hers, so the flagship's near limit does not hold for a landing.
    EXPECT_EQ(lander.Waypoint, Vector3(1000.f, 0.f, 1100.f));

    flagship.Opmode = 1;                                 // following: the point, but no steering to it
    flagship.SailingToWaypoint = false;
    landerShip.Marines = 0;
    w.Seconds(8);
    EXPECT_FALSE(flagship.SailingToWaypoint);
    // The flag was true after the first pass and nobody here cleared it, so the pass itself takes
    // it back when the marines are gone.
    EXPECT_FALSE(lander.SailingToWaypoint) << "no marines, no landing point";

    Object& flag = w.Find("Flagship");
    // The point lies at z = 2000, so z = 1760 is 240 m away; with 300 m above still steering, the
    // limit lies between the two.
    flag.GetComponent<Rigidbody>()->Teleport({0.f, 0.f, 1760.f}, flag.GetTransform().Rotation());
    flagship.Opmode = 0;
    // Set by hand, so that the pass has to clear it rather than just leave it alone.
    flagship.SailingToWaypoint = true;
    w.Seconds(8);
    EXPECT_FALSE(flagship.SailingToWaypoint) << "240 m from the point";
}

// The landing point used to be read unchecked whenever the primary point was set.
TEST(DistanceSwitch, AShipWithMarinesSkipsALandingPointThatIsNone) {
    TestWorld w = TestWorld::Load(Sea);
    WarManager::Instance->ActiveSector = 6;
    // Emptied before the first pass, while the primary point stays set.
    UnionStrategyManager::Instance->NavyLandMarinesPosition = {};
    IroncladMotor& lander = *Ctrl(w, "Lander").RefIroncladMotor;
    lander.SailingToWaypoint = false;
    w.Seconds(8.2);
    EXPECT_FALSE(lander.SailingToWaypoint);
    EXPECT_TRUE(Ctrl(w, "Flagship").RefIroncladMotor->SailingToWaypoint) << "the primary point still serves";
}

TEST(DistanceSwitch, AShipIdlingAt2msBacksFor8sThenGoesAhead) {
    TestWorld w = TestWorld::Load(Sea);
    IroncladMotor& near = *Ctrl(w, "Near").RefIroncladMotor;
    // Stops just short of the first pass at 8 s, so the idling speed set next is what that pass
    // finds.
    w.Seconds(7.9);
    near.RefIroncladControl->BoatRigidbody->SetVelocity({0.f, 0.f, 2.f});
    near.Speed = 2.f;
    w.Seconds(0.2);
    EXPECT_TRUE(near.Reverse);
    // Speed is put back to 2 before each span, as the running motor may have changed it. The
    // checks fall at about 8.1, 16.1 and 24.1 s: astern, ahead, astern.
    near.Speed = 2.f;
    w.Seconds(8);
    EXPECT_FALSE(near.Reverse) << "ahead again for at least one span";
    near.Speed = 2.f;
    w.Seconds(8);
    EXPECT_TRUE(near.Reverse);
}
