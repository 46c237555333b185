// The war ministry on a new game's own road from the first scene: the ministry menu opens its
// panel with the nation's drafted men, and Fort Qasr's reinforcement, asked for by the fort's
// button, finds them in reserve; walking up to the ministry's building opens its panel too.
#include <gtest/gtest.h>

#include <string>

#include "frame/front_road.h"
#include "frame/nation_layer.h"
#include "frame/rebel_sentry.h"
#include "frame/walk_to.h"
#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "government/MinistryOfWarUI.h"
#include "government/RegimeStrategyManager.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "support/TestWorld.h"

namespace {

bool WarPanelShown() { return MinistryOfWarUI::Instance && Shown(MinistryOfWarUI::Instance->MinistryOfWarMainUI); }

bool InFort(TestWorld& w, const char* name) {
    const StrongholdManager* strongholds = StrongholdManager::Instance;
    return strongholds && strongholds->ActiveStronghold && strongholds->ActiveStronghold->Name == name &&
           w.Find("FortUI").ActiveInHierarchy();
}

TEST(WarRoad, TheMenuShowsTheDraftedMenAndTheFortsReinforcementFindsThemInReserve) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1);
    const RegimeStrategyManager& regime = *RegimeStrategyManager::Instance;
    ASSERT_GT(regime.SoldiersDrafted, 0) << "the nation drafts at one level";
    ASSERT_TRUE(front_road::Tap(w, "WarMinistryButton"));
    ASSERT_TRUE(WarPanelShown());
    EXPECT_EQ(w.Find("SoldiersDraftedText").GetComponent<Text>()->Value, std::to_string(regime.SoldiersDrafted));
    ASSERT_TRUE(front_road::Tap(w, "WarBackButton"));
    EXPECT_FALSE(WarPanelShown());

    const Vector3 bend{-195.f, 2.f, -75.f};
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, bend, [&] { return walk_to::Level(walk_to::PlayerAt(), bend) < 5.f; }));
    const Vector3 fort = w.Find("FortQasr").GetTransform().Position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, fort, [&] { return InFort(w, "FortQasr"); }));
    const int deployed = regime.SoldiersDeployedTotal;
    ASSERT_TRUE(front_road::Tap(w, "FortButton"));
    ASSERT_TRUE(front_road::Tap(w, "RequestReinforcementsButton"));
    w.Frames(2);
    EXPECT_FALSE(w.Find("NoReservesText").ActiveSelf());
    EXPECT_EQ(regime.SoldiersDeployedTotal, deployed + 4) << "a group of four from the reserve";
}

TEST(WarRoad, WalkingUpToTheMinistryOpensItsPanelAndWalkingAwayClosesIt) {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.ArmyBranchType = 1; });   // an infantryman
    w.Seconds(1);
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));   // he fires on every walk from the start place
    const Vector3 building = w.Find("MinistryOfWarBuilding").GetTransform().Position();
    // East of the refinery and the house by the road, then south to the ministry.
    for (const Vector3 bend : {Vector3(-100.f, 2.f, -75.f), Vector3(-10.f, 2.f, -100.f)})
        ASSERT_NO_FATAL_FAILURE(WalkTo(w, bend, [&] { return walk_to::Level(walk_to::PlayerAt(), bend) < 5.f; }));
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, building, [&] { return walk_to::Level(walk_to::PlayerAt(), building) < 15.f; }));
    w.Seconds(3.1);
    EXPECT_TRUE(WarPanelShown());
    EXPECT_EQ(w.Find("ArmyDraftText").GetComponent<Text>()->Value, "10 %") << "refreshed as it shows";
    const Vector3 away = building + Vector3(0.f, 0.f, 45.f);
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, away, [&] { return walk_to::Level(walk_to::PlayerAt(), building) > 30.f; }));
    w.Seconds(3.1);
    EXPECT_FALSE(WarPanelShown());
}

} // namespace
