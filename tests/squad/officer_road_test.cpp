// Officers met in GameMain, entered from the menu, as a player meets them: walking up to one,
// ordering him along and forming up with him by the squad panel's buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/GameManager.h"
#include "frame/front_road.h"
#include "frame/game_main.h"
#include "frame/ranks.h"
#include "frame/walk_to.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/Show.h"
#include "squad/FormationManager.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"
#include "squad/OfficerAI.h"
#include "squad/SoldierManager.h"

namespace {

bool Listed(const std::vector<ObjectRef>& list, const Object& o) {
    return std::any_of(list.begin(), list.end(), [&](const ObjectRef& r) { return r.Get() == &o; });
}

} // namespace

// Each step feeds the next: the walk brings the lieutenant into SoldiersNear, the follow button
// moves him on to SoldiersFollowing, and the formation button builds its formation with him as the
// one soldier.
TEST(OfficerRoad, TheLieutenantHeWalksUpToFollowsHimAndJoinsTheFormationHisButtonMakes) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.UnionFaction = true; });
    w.Seconds(1);
    // At rank 0 the formation button stays locked after a follow order, so he is promoted before
    // any button is tapped.
    Promote(2);
    Object& lieutenant = w.Find("SovietLieutenant");
    SoldierMotor& body = *lieutenant.GetComponent<SoldierMotor>();
    const OfficerAI& brain = *lieutenant.GetComponent<OfficerAI>();
    // The walk ends when the lieutenant is listed as near, not at an exact spot. A fatal failure
    // inside the helper would leave only the helper, so the wrapper is what stops the test.
    ASSERT_NO_FATAL_FAILURE(WalkTo(w, lieutenant.GetTransform().Position(),
                                   [&] { return Listed(SoldierManager::Instance->SoldiersNear, lieutenant); }));

    ASSERT_TRUE(front_road::Tap(w, "FollowButton"));
    EXPECT_TRUE(Listed(SoldierManager::Instance->SoldiersFollowing, lieutenant));
    EXPECT_EQ(body.Opmode, 1) << "he follows";
    ASSERT_TRUE(front_road::Tap(w, "CommandFormationButton"));
    w.Frames(2);

    ASSERT_EQ(FormationManager::Instance->Formations.size(), 1u);
    Object& formation = *FormationManager::Instance->Formations[0];
    const FormationStats& stats = *formation.GetComponent<FormationStats>();
    ASSERT_EQ(stats.Soldiers.size(), 1u);
    EXPECT_EQ(stats.Soldiers[0].Get(), &lieutenant);
    EXPECT_TRUE(body.InFormation);
    EXPECT_EQ(body.FromFormationMotor.Get(), formation.GetComponent<FormationMotor>());
    EXPECT_EQ(lieutenant.GetTransform().Parent(), formation.GetComponent<FormationMotor>()->UnitPositions[0].Get())
        << "he stands in the first slot";
    bool sensorOn = false;
    // The sensor is looked at after each of the 240 frames, because a single look at the end would
    // miss one that was switched on and off again in between.
    for (int frame = 0; frame < 30 * 8; ++frame) {
        w.Frames(1);
        sensorOn = sensorOn || Shown(brain.SoldierDetect);
    }
    EXPECT_FALSE(sensorOn) << "the formation looks out for him";
    EXPECT_TRUE(body.InFormation);
}
