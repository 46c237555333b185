// Side 1's camp reinforcement: twelve rebels of the camp's sector where a barracks of side 1
// stands, each on the camp's grid or at its bunker, counted among the bunker's men; none where the
// barracks is another's or there is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "front/BunkerControl.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "front/enter_front.h"
#include "government/ArmyBarracksControl.h"
#include "infantry/SoldierMotor.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace {

std::vector<Object*> Rebels(TestWorld& w) {
    std::vector<Object*> men;
    for (Object* o : w->Objects())
        if (o->Tag == "SoldierS" && o->GetComponent<SoldierMotor>()) men.push_back(o);
    return men;
}

TEST(CampReinforcement, SideOnesBarracksSendsTwelveRebelsToTheGridOrTheBunker) {
    struct Case {
        const char* Name;
        int Barracks;                   // the barracks' faction; 0 for none
        int Men;
    };
    for (const Case& c : {Case{"a barracks of side 1", 1, 12}, Case{"another's barracks", 2, 0}, Case{"no barracks", 0, 0}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = EnterFrontFixture("rebel_camp.json", false);
        StrongpointControl& camp = *w.Find("RebelCamp").GetComponent<StrongpointControl>();
        if (c.Barracks == 0) camp.RefArmyBarracksControl = nullptr;
        else w.Find("RebelCamp").GetComponent<ArmyBarracksControl>()->Faction = c.Barracks;
        camp.SpawnConfederateReinforcementsAtCamp();
        w.Frames(1);

        const std::vector<Object*> men = Rebels(w);
        ASSERT_EQ(static_cast<int>(men.size()), c.Men);
        EXPECT_EQ(WarManager::Instance->ConfederateSectorSpawns[1], c.Men) << "the active sector's entry";
        EXPECT_EQ(WarManager::Instance->UnionSectorSpawns[1], 0);
        const BunkerControl& bunker = *w.Find("Bunker").GetComponent<BunkerControl>();
        int inBunker = 0;
        for (Object* man : men) {
            const SoldierMotor& body = *man->GetComponent<SoldierMotor>();
            EXPECT_EQ(body.Sector, 2);
            const bool listed = std::find(bunker.SoldiersInBunkers.begin(), bunker.SoldiersInBunkers.end(), man) !=
                                bunker.SoldiersInBunkers.end();
            EXPECT_EQ(body.InBunker, listed);
            inBunker += listed;
            if (listed) continue;
            const Vector3 at = man->GetTransform().Position();          // the camp stands at the origin
            EXPECT_TRUE(at.x > -0.2f && at.x < 11.2f && at.z > -0.2f && at.z < 1.2f) << at.x << ", " << at.z;
        }
        EXPECT_EQ(static_cast<int>(bunker.SoldiersInBunkers.size()), inBunker);
        if (c.Men > 0) EXPECT_GT(inBunker, 0) << "three in ten go to the bunker";
    }
}

} // namespace
