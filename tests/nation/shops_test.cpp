// A building's shops and residents through a day and a night with the player near, and the rebels
// seizing a building: near the player with a flag place (soldiers at the door even before anyone came out,
// the report), without one, far from him, and a second time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "government/CivilianManager.h"
#include "government/IntelManager.h"
#include "government/NationManager.h"
#include "infantry/SoldierMotor.h"
#include "nation/BuildingControl.h"
#include "nation/ShopControl.h"
#include "nation/ShopManager.h"
#include "platform/Object.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelStrategyManager.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Market = "tests/scenes/nation/plots_market.json";

// The component is dereferenced unchecked, so the name has to belong to an object in the scene
// that carries a BuildingControl.
BuildingControl& Building(TestWorld& w, const char* name) { return *w.Find(name).GetComponent<BuildingControl>(); }

// Compares whole strings, so the wording here must match the game's report to the letter; one
// changed character and the count is 0.
size_t Seizures() {
    size_t n = 0;
    for (const std::string& report : IntelManager::Instance->IntelTexts)
        if (report == "Some treacherous civilians have joined the Rebels and seized a building.") ++n;
    return n;
}

} // namespace

TEST(Shops, OpenByDayWithTheirOwnKeepersCloseAtNightAndAShopWhoseKeeperDiedStaysShut) {
    TestWorld w = TestWorld::Load(Market);
    BuildingControl& market = Building(w, "Market");
    w.Seconds(80);
    ASSERT_EQ(market.Shops, 2) << "the nation houses everyone: both slots are wanted";
    ASSERT_EQ(ShopManager::Instance->Shops.size(), 2u);
    // One slot number ties everything together: the shop, its shutter and the keeper's
    // ShopNrInBuilding all use it. The shutter is the shop's opposite, inactive while the shop is
    // open.
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        const ShopControl& shop = *market.ShopsSpawned[slot];
        ASSERT_TRUE(shop.ShopKeeper);
        EXPECT_EQ(shop.ShopKeeper->ShopNrInBuilding, slot) << "the keeper of the same slot";
        EXPECT_TRUE(shop.ShopKeeper->ShopKeeper);
        EXPECT_TRUE(shop.ShopKeeper->GetObject().ActiveSelf());
        EXPECT_FALSE(market.ShopShutters[slot]->ActiveSelf());
    }

    w.Seconds(30);                              // past nightfall
    ASSERT_TRUE(market.ShopsClosedAtNight);
    // Closing for the night only switches objects off. Shop and keeper stay in their slot, so the
    // same pair can return in the morning, as slot 1 does below.
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_TRUE(market.ShopShutters[slot]->ActiveSelf());
        EXPECT_FALSE(market.ShopsSpawned[slot]->GetObject().ActiveSelf());
        EXPECT_FALSE(market.ShopsSpawned[slot]->ShopKeeper->GetObject().ActiveSelf());
    }
    // Both references are copied before the kill, so the test can still ask after these two shops
    // whatever the building later does with its own list. A reference reads false once its shop is
    // gone.
    const Ref<ShopControl> orphaned = market.ShopsSpawned[0];
    const Ref<ShopControl> kept = market.ShopsSpawned[1];
    w.Kill(orphaned->ShopKeeper->GetObject());

    w.Seconds(70);                              // past daybreak
    EXPECT_FALSE(market.ShopsClosedAtNight);
    EXPECT_FALSE(orphaned) << "a shop without its keeper closes for good";
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->GetObject().ActiveSelf());
    EXPECT_TRUE(kept->ShopKeeper->GetObject().ActiveSelf());
    EXPECT_FALSE(market.ShopShutters[1]->ActiveSelf());
    for (const Ref<ShopControl>& shop : ShopManager::Instance->Shops) EXPECT_TRUE(shop) << "no closed shop stays listed";
}

TEST(Seizure, NearThePlayerRebelsComeOutOfTheDoorBeforeAnyResidentDidAndASecondSeizureDoesNothing) {
    TestWorld w = TestWorld::Load(Market);
    w.Frames(1);
    BuildingControl& market = Building(w, "Market");
    // With no resident out yet, the ExitPos checked below cannot be left over from someone's
    // earlier coming out.
    ASSERT_TRUE(market.ResidentsSpawned.empty());
    market.RebelsTakeBuildingAsBase();
    EXPECT_TRUE(market.Flag);
    const int rebels = w.Count("RebelT1");
    EXPECT_GE(rebels, 12) << "ten at the door and two posts at the flag";
    EXPECT_LE(rebels, 14);
    EXPECT_EQ(Seizures(), 1u);
    EXPECT_EQ(market.ExitPos, w.Find("Door").GetTransform().Position());
    int atDoor = 0;
    // The count uses a square reaching 2 m each way on x and z and ignores height: a rebel at
    // offset (1.5, 1.9) counts although he stands about 2.4 m off.
    for (const Object* o : w->Objects()) {
        if (o->Name != "RebelT1") continue;
        const Vector3 d = o->GetTransform().Position() - market.ExitPos;
        if (std::abs(d.x) <= 2.f && std::abs(d.z) <= 2.f) ++atDoor;
    }
    EXPECT_GE(atDoor, 10);

    market.RebelsTakeBuildingAsBase();
    EXPECT_EQ(w.Count("RebelT1"), rebels);
    EXPECT_EQ(Seizures(), 1u);
}

TEST(Seizure, WithoutAFlagPlaceTheBuildingIsSeizedQuietlyAndFarFromThePlayerOnlyTheFlagGoesUp) {
    TestWorld w = TestWorld::Load(Market);
    w.Frames(1);
    BuildingControl& house = Building(w, "House");
    house.RebelsTakeBuildingAsBase();
    EXPECT_EQ(w.Count("RebelT1"), 0);
    EXPECT_EQ(Seizures(), 0u);
    // Quiet does not mean unrecorded: the seizure is still listed, which is why the market's makes
    // two at the end.
    ASSERT_EQ(RebelStrategyManager::Instance->BuildingsSeized.size(), 1u);

    // The player has to be moved before the seizure, since his distance decides whether soldiers
    // appear. At the start place the same call brings out at least twelve.
    PlayerMotor::Player->GetTransform().SetPosition({0.f, 0.05f, -500.f});
    w.Frames(2);
    BuildingControl& market = Building(w, "Market");
    market.RebelsTakeBuildingAsBase();
    EXPECT_TRUE(market.Flag);
    EXPECT_TRUE(market.RebelBaseSimulated);
    EXPECT_EQ(w.Count("RebelT1"), 0);
    EXPECT_EQ(RebelStrategyManager::Instance->BuildingsSeized.size(), 2u);
}

// While only tent camps have started the housing is 0: no shop is wanted and the panel's readout
// of a building is 0 people, never a division by nothing.
TEST(Shops, ANationThatHousesNobodyOpensNoShop) {
    TestWorld w = TestWorld::Load(Market);
    w.Frames(1);
    NationManager::Instance->HousingCapacity = 0.f;
    w.Seconds(40);
    EXPECT_EQ(Building(w, "Market").Shops, 0);
    EXPECT_EQ(Building(w, "Market").neededshops, 0);
    EXPECT_TRUE(ShopManager::Instance->Shops.empty());
}

// Night hides two thirds of the residents out; the player walking off hides the rest, and coming
// back by night brings a third of the hidden out again.
TEST(Residents, NightHidesTwoThirdsOutAndThePlayersLeavingHidesEveryoneUntilHeComesBack) {
    TestWorld w = TestWorld::Load(Market);
    BuildingControl& market = Building(w, "Market");
    w.Seconds(80);
    const size_t byDay = market.ResidentsSpawned.size();
    // Three is the least that leaves both groups filled: 0.66 * 3 = 1.98 rounds to 2 hidden, and
    // one stays out for the later steps.
    ASSERT_GE(byDay, 3u);
    w.Seconds(20);                              // nightfall and a cycle
    ASSERT_TRUE(market.ResidentsNightDisabled);
    // For five residents, 0.66 * 5 = 3.3 rounds to 3 hidden and 2 still out.
    const size_t hidden = static_cast<size_t>(std::nearbyint(0.66 * static_cast<double>(byDay)));
    EXPECT_EQ(market.ResidentsSpawned.size(), byDay - hidden);
    EXPECT_EQ(market.ResidentsSpawnedDisabled.size(), hidden);
    for (const ObjectRef& person : market.ResidentsSpawnedDisabled) EXPECT_FALSE(person->ActiveSelf());

    // Read after nightfall has hidden its share, so the drop checked below comes from the player's
    // leaving alone.
    const int civilians = CivilianManager::Instance->CiviliansDeployed;
    PlayerMotor::Player->GetTransform().SetPosition({0.f, 0.05f, -400.f});
    w.Seconds(10);
    EXPECT_TRUE(market.ResidentsSpawned.empty());
    // Leaving moves people from one list to the other and loses nobody: with five, the 2 still out
    // join the 3 already hidden.
    EXPECT_EQ(market.ResidentsSpawnedDisabled.size(), byDay);
    EXPECT_LT(CivilianManager::Instance->CiviliansDeployed, civilians);

    PlayerMotor::Player->GetTransform().SetPosition({0.f, 0.05f, 0.f});
    w.Seconds(10);
    // For five, 0.34 * 5 = 1.7 rounds to 2 brought back, leaving 3 hidden. The hidden count is
    // exact, but the number out is only a lower bound, because others may come out in the same ten
    // seconds.
    const size_t back = static_cast<size_t>(std::nearbyint(0.34 * static_cast<double>(byDay)));
    EXPECT_EQ(market.ResidentsSpawnedDisabled.size(), byDay - back) << "the night's due come out besides";
    EXPECT_GE(market.ResidentsSpawned.size(), back);
}
