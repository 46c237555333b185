// The war ministry's tanks in a resumed campaign (tests/scenes/nation/war_ministry.json): as many
// per region as the regime counts, each region's at its one saved place. The save reader that calls
// LoadTanks comes with the campaign save; the test calls it as the reader will.
#include <gtest/gtest.h>

#include "government/MinistryOfWarManager.h"
#include "platform/Prefs.h"
#include "support/TestWorld.h"

TEST(WarMinistry, AResumedCampaignPutsEachRegionsTanksAtItsSavedPlaceByTheRegimesCount) {
    TestWorld w = TestWorld::Load("tests/scenes/nation/war_ministry.json");
    w.Frames(1);
    Prefs::SetInt("UTanksDeployedReg0", 7);   // read but not what decides
    Prefs::SetFloat("UTankReg0PosX", 50.f);
    Prefs::SetFloat("UTankReg0PosY", 1.f);
    Prefs::SetFloat("UTankReg0PosZ", -20.f);
    Prefs::SetFloat("UTankReg2PosX", -60.f);
    Prefs::SetFloat("UTankReg2PosY", 1.f);
    Prefs::SetFloat("UTankReg2PosZ", 30.f);
    const int horses = w.Count("HorseT1");
    MinistryOfWarManager::Instance->LoadTanks();
    int region0 = 0, region2 = 0;
    for (Object* o : w->Objects()) {
        if (o->Name != "HorseT1") continue;
        const Vector3 p = o->GetTransform().Position();
        region0 += glm::length(p - Vector3(50.f, 1.f, -20.f)) < 1e-3f;
        region2 += glm::length(p - Vector3(-60.f, 1.f, 30.f)) < 1e-3f;
    }
    EXPECT_EQ(w.Count("HorseT1") - horses, 3);
    EXPECT_EQ(region0, 2);
    EXPECT_EQ(region2, 1);
}
