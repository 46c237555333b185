// The ballistic-missile launcher worked from the map view's distant strike on the missile range:
// the ramp test by the player's distance and the ramp's angle, the draw of a launcher, the reload
// times, and what a missile coming down off the battlefield destroys of the strategic targets.
#include <gtest/gtest.h>

#include <string>

#include "air/GuidedMissileControl.h"
#include "air/ScudControl.h"
#include "air/ScudManager.h"
#include "air/ScudMissileControl.h"
#include "missile_range.h"
#include "nation/CityControl.h"
#include "nation/CityManager.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "rivals/ArmyNavi.h"
#include "rivals/ArmyNaviInf.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/RebelStrategyManager.h"
#include "vehicles/TankControl.h"

namespace {

std::string ColourLine(TestWorld& w) { return w.Find("QuickTextColorDisplay").GetComponent<Text>()->Value; }

void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

void TapTheMap(TestWorld& w, Vector2 at = {400, 300}) {
    Input::MouseMoveEvent(at);
    Input::MouseButtonEvent(0, true);
    w.Frames(1);
    Input::MouseButtonEvent(0, false);
    w.Frames(1);
}

// A launcher standing where it is put, a missile on its ramp, the ramp lowered.
ScudControl& Launcher(TestWorld& w, Vector3 at) {
    Object& o = w.Spawn("ScudLauncher", at);
    ScudControl& scud = *o.GetComponent<ScudControl>();
    scud.MissileLoaded = true;
    w.Frames(1);
    return scud;
}

// From the map: a launcher is drawn, the next tap sets its target, and the fire button launches.
void DistantStrike(TestWorld& w) {
    Tap(w, "ToolButton");
    Tap(w, "MapButton");
    Tap(w, "DistantScudStrikeButton");
    w.Seconds(0.6);
    TapTheMap(w);
    ASSERT_EQ(ColourLine(w), "Scud Target Set!");
    Tap(w, "DistantScudFireButton");
}

void CloseTheMap(TestWorld& w) { Tap(w, "MapBackButton"); }

TEST(ScudLauncher, TheRampIsTestedOnlyWhileThePlayerIsWithinSixHundredMetres) {
    struct Case {
        float Distance;
        bool Launches;
    };
    for (const Case c : {Case{500.f, false}, Case{599.5f, false}, Case{700.f, true}}) {
        SCOPED_TRACE(c.Distance);
        TestWorld w = MissileRange();
        PutPlayerAt(w, {-350, 0.1f, 0});
        ScudControl& scud = Launcher(w, {c.Distance - 350.f, 0.6f, 0});
        DistantStrike(w);
        EXPECT_EQ(ColourLine(w), c.Launches ? "Launching Scud..." : "Ramp Not Ready");
        EXPECT_EQ(static_cast<bool>(scud.ScudMissile), c.Launches);
        EXPECT_EQ(scud.MissileLoaded, !c.Launches);
        EXPECT_EQ(scud.ScudMissileRampAnimator->GetBool("Raise"), !c.Launches) << "a refused launch raises the ramp";
    }
}

// Near the launcher, the ramp must stand strictly between 250 and 272 degrees about x.
TEST(ScudLauncher, ARampAt271DegreesPassesAndAt272Or250DoesNot) {
    for (const float angle : {271.f, 272.f, 250.f}) {
        SCOPED_TRACE(angle);
        TestWorld w = MissileRange();
        ScudControl& scud = Launcher(w, {0, 0.6f, 60});
        scud.MissileRamp->GetTransform().SetLocalEulerAngles({angle, 0, 0});
        ASSERT_NEAR(scud.RampAngle(), angle, 0.01f);
        DistantStrike(w);
        EXPECT_EQ(static_cast<bool>(scud.ScudMissile), angle == 271.f);
    }
}

// Raised by the animation: the refused launch raises the ramp, and the next one goes.
TEST(ScudLauncher, ARefusedLaunchRaisesTheRampAndOnceUpTheNextGoes) {
    TestWorld w = MissileRange();
    ScudControl& scud = Launcher(w, {0, 0.6f, 60});
    DistantStrike(w);
    ASSERT_EQ(ColourLine(w), "Ramp Not Ready");
    w.Seconds(7);
    EXPECT_GT(scud.RampAngle(), 250.f);
    EXPECT_LT(scud.RampAngle(), 272.f);
    Tap(w, "DistantScudStrikeButton");
    w.Seconds(0.6);
    TapTheMap(w);
    Tap(w, "DistantScudFireButton");
    ASSERT_TRUE(scud.ScudMissile);
    const ScudMissileControl& sheet = *scud.ScudMissile->GetComponent<ScudMissileControl>();
    EXPECT_EQ(sheet.TargetCoordinates.y, 2.f);
    EXPECT_NEAR(scud.ScudMissile->GetTransform().Forward().y, 1.f, 1e-4f) << "it leaves upright";
}

// Two launchers listed: the draw takes the first. A launch starts a 60 s reload of the distant
// strike; the launcher's next missile is on its ramp 25 s after the launch.
TEST(ScudLauncher, TheDistantStrikeTakesTheFirstLauncherAndReloadsForSixtySeconds) {
    TestWorld w = MissileRange();
    PutPlayerAt(w, {-350, 0.1f, 0});
    ScudControl& first = Launcher(w, {400, 0.6f, 0});
    ScudControl& second = Launcher(w, {400, 0.6f, 40});
    DistantStrike(w);
    ASSERT_TRUE(first.ScudMissile);
    EXPECT_FALSE(second.ScudMissile);
    EXPECT_FALSE(w.Find("DistantScudFireButton").ActiveSelf());
    w.Seconds(24.8);
    EXPECT_FALSE(first.MissileLoaded);
    w.Seconds(0.4);
    EXPECT_TRUE(first.MissileLoaded);
    w.Seconds(33.5);
    Tap(w, "DistantScudStrikeButton");
    w.Seconds(0.6);
    TapTheMap(w);
    Tap(w, "DistantScudFireButton");
    EXPECT_EQ(ColourLine(w), "Scud Reloading");
    w.Seconds(1.0);
    Tap(w, "DistantScudFireButton");
    EXPECT_EQ(ColourLine(w), "Launching Scud...");
    EXPECT_EQ(ScudManager::Instance->ActiveScudControl.Get(), &first);
}

// A wrecked or vanished launcher stays listed but is never drawn; with none standing the strike
// says so and fires nothing.
TEST(ScudLauncher, TheDistantStrikePassesOverDestroyedLaunchers) {
    TestWorld w = MissileRange();
    PutPlayerAt(w, {-350, 0.1f, 0});
    ScudControl& first = Launcher(w, {400, 0.6f, 0});
    ScudControl& second = Launcher(w, {400, 0.6f, 40});
    ScudControl& third = Launcher(w, {400, 0.6f, 80});
    first.RefTankControl->HP = 0.f;
    first.RefTankControl->HpUpdate();
    w.Kill(second.GetObject());
    w.Frames(2);
    DistantStrike(w);
    EXPECT_EQ(ScudManager::Instance->ActiveScudControl.Get(), &third);
    EXPECT_TRUE(third.ScudMissile);
    third.RefTankControl->HP = 0.f;
    third.RefTankControl->HpUpdate();
    ScudManager::Instance->DistantScudReloading = false;
    Tap(w, "DistantScudStrikeButton");
    EXPECT_EQ(ColourLine(w), "No Launchers");
    EXPECT_EQ(ScudManager::Instance->ScudLaunchers.size(), 3u);
}

// Strategic targets off the battlefield, round a point where a standard missile comes straight
// down: which of them the strike reaches.
struct Impact {
    TestWorld W = MissileRange();
    const Vector3 At{900, 2, 0};

    void Strike() {
        Object& o = W.Spawn("ScudMissile", At + Vector3(0, 60, 0), {90, 0, 0});
        o.GetComponent<ScudMissileControl>()->TargetCoordinates = At;
        for (int i = 0; i < 120 && !o.GetComponent<GuidedMissileControl>()->WarheadExploded; ++i) W.Frames(1);
        ASSERT_TRUE(o.GetComponent<GuidedMissileControl>()->WarheadExploded);
    }

    ArmyNavi& Convoy(Vector3 offset) {
        Object& o = W->CreateObject("Convoy");
        o.GetTransform().SetPosition(At + offset);
        ArmyNavi& convoy = *o.AddComponent<ArmyNavi>();
        RebelStrategyManager::Instance->RebelArmies.emplace_back(&convoy);
        return convoy;
    }

    // A rebel group joins the rebels' list as it starts.
    ArmyNaviInf& Group(Vector3 offset) {
        Object& o = W->CreateObject("Group");
        o.GetTransform().SetPosition(At + offset);
        ArmyNaviInf& group = *o.AddComponent<ArmyNaviInf>();
        group.faction = 1;
        return group;
    }

    CityControl& City(int faction, Vector3 offset) {
        Object& o = W->CreateObject("City");
        o.GetTransform().SetPosition(At + offset);
        CityControl& city = *o.AddComponent<CityControl>();
        city.Faction = faction;
        city.Population = 10000;
        city.SimulatedGarrison = 1000;
        CityManager::Instance->CitiesAllInGame.emplace_back(&city);
        return city;
    }
};

TEST(ScudLauncher, AnImpactDestroysOnlyTheFirstConvoyWithinReach) {
    Impact strike;
    const ObjectRef first(&strike.Convoy({300, 0, 0}).GetObject());
    const ObjectRef second(&strike.Convoy({0, 0, 300}).GetObject());
    strike.W.Frames(1);
    strike.Strike();
    strike.W.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(RebelStrategyManager::Instance->RebelArmies.size(), 1u);
    EXPECT_EQ(ColourLine(strike.W), "Rebel Convoy Destroyed!");
}

TEST(ScudLauncher, AnImpactEndsTheFirstRebelGroupWithinReachAfterTakingItOffTheRebelsList) {
    Impact strike;
    const ObjectRef near(&strike.Group({0, 0, -200}).GetObject());
    const ObjectRef far(&strike.Group({0, 0, 400}).GetObject());
    strike.W.Frames(1);
    ASSERT_EQ(RebelStrategyManager::Instance->RebelInfantryArmies.size(), 2u);
    strike.Strike();
    strike.W.Frames(1);
    EXPECT_FALSE(near);
    EXPECT_TRUE(far);
    ASSERT_EQ(RebelStrategyManager::Instance->RebelInfantryArmies.size(), 1u);
    EXPECT_EQ(RebelStrategyManager::Instance->RebelInfantryArmies[0].Get(), far->GetComponent<ArmyNaviInf>());
    EXPECT_EQ(ColourLine(strike.W), "Rebel Infantry Platoon Destroyed!");
}

// Every town within 500 m keeps 50 to 85 % of its garrison and loses 10 to 20 % of its people;
// a neighbour's town costs 0.4 of that neighbour's relation.
TEST(ScudLauncher, AnImpactReducesEveryNeighbourTownWithinReachAndTheirRelations) {
    Impact strike;
    CityControl& west = strike.City(3, {400, 0, 0});
    CityControl& north = strike.City(4, {0, 0, 400});
    CityControl& far = strike.City(5, {0, 0, -700});
    strike.W.Frames(1);
    west.Population = north.Population = far.Population = 10000;
    west.SimulatedGarrison = north.SimulatedGarrison = far.SimulatedGarrison = 1000;
    strike.Strike();
    for (const CityControl* city : {&west, &north}) {
        EXPECT_GE(city->SimulatedGarrison, 500);
        EXPECT_LE(city->SimulatedGarrison, 850);
        EXPECT_GE(city->Population, 8000);
        EXPECT_LE(city->Population, 9000);
    }
    EXPECT_EQ(far.Population, 10000);
    const MinistryOfForeignAffairsManager& m = *MinistryOfForeignAffairsManager::Instance;
    EXPECT_NEAR(m.NW_NationRelation, 0.1f, 1e-5f);
    EXPECT_NEAR(m.W_NationRelation, 0.1f, 1e-5f);
    EXPECT_NEAR(m.SW_NationRelation, 0.5f, 1e-5f);
    EXPECT_EQ(ColourLine(strike.W), "City Bombed!");
}

TEST(ScudLauncher, AnImpactThatReachesNothingSaysSo) {
    Impact strike;
    strike.City(3, {0, 0, 600});
    strike.Strike();
    EXPECT_EQ(ColourLine(strike.W), "Scud Impact");
}

} // namespace
