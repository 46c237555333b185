// The foreign ministry on a new game's own road from the first scene: he takes out the rebel sentry,
// walks west of the capital to the ministry's building, whose panel opens; its buttons open an
// embassy and declare war, the labels following; walking away closes it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/front_road.h"
#include "frame/nation_layer.h"
#include "frame/rebel_sentry.h"
#include "frame/walk_to.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "rivals/MinistryOfForeignAffairsManager.h"
#include "rivals/MinistryOfForeignAffairsUI.h"
#include "support/TestWorld.h"
#include "vehicles/TankControl.h"

namespace {

bool PanelShown() {
    return MinistryOfForeignAffairsUI::Instance && Shown(MinistryOfForeignAffairsUI::Instance->MinistryOfForeignAffairsMainUI);
}

std::string Label(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

// Whether a vehicle within the reach moves over half a second: the town's traffic on the road.
bool TrafficNear(TestWorld& w, float reach) {
    std::vector<std::pair<ObjectRef, Vector3>> near;
    for (Object* o : w->Objects())
        if (o->ActiveInHierarchy() && o->GetComponent<TankControl>() &&
            walk_to::Level(o->GetTransform().Position(), walk_to::PlayerAt()) < reach)
            near.emplace_back(ObjectRef(o), o->GetTransform().Position());
    w.Seconds(0.5);
    for (const auto& [vehicle, was] : near)
        if (vehicle && walk_to::Level(vehicle->GetTransform().Position(), was) > 0.5f) return true;
    return false;
}

TEST(ForeignAffairsRoad, HeWalksToTheMinistryOpensAnEmbassyDeclaresWarReadsTheLabelsAndWalksAway) {
    TestWorld w = EnterNationLayer([](GameManager& gm) { gm.ArmyBranchType = 1; });   // an infantryman
    w.Seconds(1);
    ASSERT_NO_FATAL_FAILURE(ShootTheRebelSentry(w));   // he fires on every walk from the start place
    EXPECT_FALSE(PanelShown());
    const Vector3 building = w.Find("MinistryOfForeignAffairsBuilding").GetTransform().Position();
    // North-west to the capital's northern road, then west to the ministry.
    const Vector3 road{-170.f, 2.f, -5.f};
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, road, [&] { return walk_to::Level(walk_to::PlayerAt(), road) < 5.f; }));
    // Trucks run along the road at speed: he lets them pass before he crosses.
    for (int wait = 0; wait < 60 && TrafficNear(w, 150.f); ++wait) {}
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, building, [&] { return walk_to::Level(walk_to::PlayerAt(), building) < 15.f; }));
    w.Seconds(3.1);
    ASSERT_TRUE(PanelShown()) << "the building opened the panel";
    EXPECT_EQ(Label(w, "RelationNationNW"), "Neutral") << "the new game's standing, written as it opened";
    EXPECT_EQ(Label(w, "EmbassyNationNW"), "No");

    ASSERT_TRUE(front_road::Tap(w, "EmbassyButtonNW"));
    EXPECT_EQ(Label(w, "EmbassyNationNW"), "Yes");
    EXPECT_FLOAT_EQ(MinistryOfForeignAffairsManager::Instance->NW_NationEmbassyFactor, 0.005f);
    ASSERT_TRUE(front_road::Tap(w, "DeclareWarButtonNW"));
    EXPECT_EQ(Label(w, "RelationNationNW"), "War!");
    EXPECT_EQ(Label(w, "EmbassyNationNW"), "No") << "the war closed the embassy";
    EXPECT_FALSE(w.Find("DeclareWarButtonNW").ActiveSelf());
    EXPECT_TRUE(MinistryOfForeignAffairsManager::Instance->NW_NationWar);
    ASSERT_TRUE(front_road::Tap(w, "EmbassyButtonNW"));
    EXPECT_EQ(Label(w, "EmbassyNationNW"), "No") << "no embassy with a power at war";

    for (int wait = 0; wait < 60 && TrafficNear(w, 150.f); ++wait) {}
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, road, [&] { return walk_to::Level(walk_to::PlayerAt(), building) > 30.f; }));
    w.Seconds(3.1);
    EXPECT_FALSE(PanelShown()) << "closed as he walked away";
}

} // namespace
