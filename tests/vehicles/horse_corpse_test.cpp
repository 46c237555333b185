// A horse's death: a cavalryman under whom it falls gets up a soldier on foot a second later; the
// corpse tips onto its side and goes some minutes later once no camera sees it.
#include <gtest/gtest.h>

#include "front/WarManager.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "squad/CavalryMotor.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"
#include "vehicles/HorseControl.h"

namespace {

TestWorld Corpses() { return TestWorld::Load("tests/scenes/vehicles/horse_corpses.json"); }

HorseControl& Kill(TestWorld& w, const char* name) {
    HorseControl& horse = *w.Find(name).GetComponent<HorseControl>();
    horse.Health = 0.f;
    horse.HorseDeath();
    return horse;
}

TEST(HorseCorpse, AHorseKilledUnderACavalrymanPutsASoldierOnFootInHisPlaceASecondLater) {
    auto w = Corpses();
    w.Frames(1);
    Object& rider = w.Find("Rider");
    const CavalryMotor& motor = *rider.GetComponent<CavalryMotor>();
    HorseControl& horse = Kill(w, "RiddenHorse");
    EXPECT_TRUE(motor.Dead);
    EXPECT_FALSE(horse.Mounted);
    w.Seconds(0.8);
    EXPECT_NE(w.TryFind("Rider"), nullptr) << "the rider falls first";
    w.Seconds(0.4);
    EXPECT_EQ(w.TryFind("Rider"), nullptr);
    Object* soldier = w.TryFind("SoldierN");
    ASSERT_NE(soldier, nullptr);
    const Vector3 at = soldier->GetTransform().Position();
    EXPECT_LT(glm::distance(Vector3(at.x, 0.f, at.z), Vector3(30.f, 0.f, -30.f)), 3.f) << "he stands where the rider fell";
    EXPECT_TRUE(SoldierManager::Instance->CavalryNear.empty());
    EXPECT_EQ(WarManager::Instance->UnionSectorDeaths[1], 1);
}

TEST(HorseCorpse, ACorpseTipsOntoItsSide) {
    struct Case {
        float Roll, Lies;
    };
    for (Case c : {Case{300.f, 280.f}, Case{10.f, 80.f}, Case{180.f, 180.f}}) {
        SCOPED_TRACE(c.Roll);
        auto w = Corpses();
        w.Find("BareHorse").GetTransform().SetEulerAngles({0.f, 0.f, c.Roll});
        HorseControl& horse = Kill(w, "BareHorse");
        w.Seconds(2);
        EXPECT_NEAR(horse.GetTransform().EulerAngles().z, c.Lies, 0.5f);
    }
}

// Checks come 120 to 179 s apart; one finding the corpse on screen waits for the next.
TEST(HorseCorpse, ACorpseGoesAtTheFirstCheckWithItOffScreen) {
    auto w = Corpses();
    w.Frames(1);
    Kill(w, "SeenHorse");
    Kill(w, "BareHorse");
    w.Seconds(119);
    EXPECT_NE(w.TryFind("SeenHorse"), nullptr);
    EXPECT_NE(w.TryFind("BareHorse"), nullptr);
    w.Seconds(61);
    EXPECT_EQ(w.TryFind("BareHorse"), nullptr) << "with nothing to draw it is never seen";
    EXPECT_NE(w.TryFind("SeenHorse"), nullptr) << "in view it stays";
    w.Find("MainCamera").GetTransform().SetEulerAngles({0.f, 180.f, 0.f});
    w.Seconds(180);
    EXPECT_EQ(w.TryFind("SeenHorse"), nullptr);
}

} // namespace
