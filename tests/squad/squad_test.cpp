// Squad services the player's orders and the dying rely on: the army's target and a rider's death.
#include <gtest/gtest.h>

#include "front/ConfederacyStrategyManager.h"
#include "front/StrongholdManager.h"
#include "front/UnionStrategyManager.h"
#include "front/WarManager.h"
#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "squad/CavalryAI.h"
#include "squad/CavalryMotor.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"

namespace {

TEST(SquadOrders, TheArmyTargetGoesToThePlannerOfThePlayersSide) {
    for (bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet side" : "Finnish side");
        TestWorld w = EnterGameMain([&](GameManager& gm) { gm.UnionFaction = soviet; });
        ASSERT_NE(SoldierManager::Instance, nullptr);
        Object& fort = w->CreateObject("Fort");
        StrongholdManager::Instance->ActiveStronghold = &fort;
        SoldierManager::Instance->SetArmyTarget();
        EXPECT_EQ(UnionStrategyManager::Instance->ObjectivePrimary.Get(), soviet ? &fort : nullptr);
        EXPECT_EQ(ConfederacyStrategyManager::Instance->ObjectivePrimary.Get(), soviet ? nullptr : &fort);
    }
}

TEST(RiderDeath, TheRiderFallsFromHisHorseLeavesTheListsAndCountsOnceForHisSideInTheSector) {
    struct Case {
        int Faction;
        int ConfederateDeaths, UnionDeaths;
    };
    for (const Case& c : {Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 0, 0}}) {
        SCOPED_TRACE(c.Faction);
        auto w = TestWorld::Load("tests/scenes/services/riders.json");
        Object& rider = w.Find("Rider");
        Object& horse = w.Find("Horse");
        rider.GetComponent<CavalryAI>()->Faction = c.Faction;
        CavalryMotor& motor = *rider.GetComponent<CavalryMotor>();

        motor.SoldierDeath();
        motor.SoldierDeath();
        EXPECT_TRUE(motor.Dead);
        EXPECT_EQ(rider.Tag, "Corpse");
        EXPECT_EQ(rider.GetTransform().Parent(), nullptr);
        EXPECT_FALSE(horse.GetComponent<HorseControl>()->Mounted);
        const Rigidbody& body = *rider.GetComponent<Rigidbody>();
        EXPECT_FALSE(body.IsKinematic);
        EXPECT_TRUE(body.UseGravity);
        EXPECT_TRUE(SoldierManager::Instance->CavalryNear.empty());
        EXPECT_TRUE(SoldierManager::Instance->CavalryFollowing.empty());
        const WarManager& war = *WarManager::Instance;
        EXPECT_EQ(war.ConfederateSectorDeaths, (std::vector<int>{0, c.ConfederateDeaths, 0}));
        EXPECT_EQ(war.UnionSectorDeaths, (std::vector<int>{0, c.UnionDeaths, 0}));

        const float heightAtDeath = rider.GetTransform().Position().y;
        w.Seconds(0.5);
        EXPECT_LT(rider.GetTransform().Position().y, heightAtDeath) << "his body falls";
    }
}

} // namespace
