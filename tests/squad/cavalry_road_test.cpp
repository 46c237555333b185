// GameMain's cavalry troop met as a player meets it: entered from the menu, he walks up to the
// riders beside the Red Camp until the squad panel offers them, tells them to follow him by
// its button and walks off; they ride after him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/game_main.h"
#include "frame/walk_to.h"
#include "platform/Object.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "squad/CavalryMotor.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"

namespace {

TEST(CavalryRoad, RidersOfHisSideFollowHimByTheSquadPanel) {
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.UnionFaction = true; });
    w.Seconds(1);
    const Vector3 start = walk_to::PlayerAt();
    // The troop roams: he heads for the bearer where he is now until the panel offers the riders.
    const Object& bearer = w.Find("CavalryFlagBearer");
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    for (int i = 0; i < 3000 && SoldierManager::Instance->CavalryNear.empty(); ++i) {
        if (i % 4 == 0) {
            ASSERT_NO_FATAL_FAILURE(Face(w, bearer.GetTransform().Position()));
        }
        w.HoldStick(stick, {0.f, 100.f}, 0.2);
        w.Frames(1);
    }
    ASSERT_FALSE(SoldierManager::Instance->CavalryNear.empty()) << "he came within his command sensor's reach";
    ASSERT_TRUE(w.Find("SoldierUI").ActiveInHierarchy());
    ASSERT_TRUE(w.Find("FollowButton").ActiveInHierarchy());
    ui::Click(w.Find("FollowButton"));
    const std::vector<ObjectRef> following = SoldierManager::Instance->CavalryFollowing;
    ASSERT_FALSE(following.empty());

    // He walks back the way he came, up to 60 m (the ground he crossed is clear), and waits for them.
    const Vector3 here = walk_to::PlayerAt();
    Vector3 back = start - here;
    back.y = 0.f;
    const float length = glm::length(back);
    ASSERT_GT(length, 20.f) << "the troop was met away from his start";
    const Vector3 away = here + back * (std::min(60.f, length) / length);
    WalkTo(w, away, [&] { return walk_to::Level(walk_to::PlayerAt(), away) < 2.f; });
    w.Seconds(15);
    const Vector3 him = walk_to::PlayerAt();
    for (const ObjectRef& rider : following) {
        ASSERT_TRUE(rider);
        SCOPED_TRACE(rider->Name);
        EXPECT_EQ(rider->GetComponent<CavalryMotor>()->Opmode, 1);
        EXPECT_LT(walk_to::Level(rider->GetTransform().Position(), him), 15.f) << "he rides up to the player";
    }
}

} // namespace
