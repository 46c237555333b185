// The open shops as one goes (tests/scenes/nation/shop_list.json), and the power supply and the
// street lights as time passes (tests/scenes/nation/power_supply.json):
// oil or money keeps the power on, twelve minutes without either cut it and report it, and the
// lights follow the night and the power.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "government/IntelManager.h"
#include "government/NationalBankManager.h"
#include "nation/ElectricityManager.h"
#include "nation/OilManager.h"
#include "nation/ShopControl.h"
#include "nation/ShopManager.h"
#include "platform/Object.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Supply = "tests/scenes/nation/power_supply.json";
constexpr const char* Outage = "Electricity generation has stopped until Oil or Ðinars is available.";

long Reports() {
    const auto& texts = IntelManager::Instance->IntelTexts;
    return std::count(texts.begin(), texts.end(), std::string(Outage));
}

bool Out() { return ElectricityManager::Instance->PowerOutage; }

} // namespace

TEST(PowerSupply, OilInStoreOrMoneyKeepsThePowerOnHoweverLong) {
    const struct {
        const char* Name;
        float Stock, Dinars;
    } cases[] = {{"money alone", 0.f, 5.f}, {"oil in store alone", 5.f, 0.f}, {"both", 1.f, 1.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Supply);
        w.Frames(1);
        OilManager::Instance->OilStoredTotal = c.Stock;
        NationalBankManager::Instance->Dinars = c.Dinars;
        w.Seconds(2000);
        EXPECT_FALSE(Out());
        EXPECT_EQ(Reports(), 0);
    }
}

TEST(PowerSupply, TwelveMinutesWithoutOilOrMoneyCutThePowerAndTheReportComesAgainAbout723sLater) {
    TestWorld w = TestWorld::Load(Supply);
    w.Seconds(722);
    EXPECT_FALSE(Out()) << "the first short check at 3 s books the failure for 723 s";
    w.Seconds(2);
    EXPECT_TRUE(Out());
    EXPECT_EQ(Reports(), 1);
    w.Seconds(716);
    EXPECT_EQ(Reports(), 1);
    w.Seconds(10);
    EXPECT_EQ(Reports(), 2) << "the check after a failure books the next";
    EXPECT_TRUE(Out());

    NationalBankManager::Instance->Dinars = 3.f;   // money comes in
    w.Seconds(3.1);
    EXPECT_FALSE(Out()) << "the first check that finds money restores the power";
    NationalBankManager::Instance->Dinars = 0.f;
    w.Seconds(700);
    EXPECT_FALSE(Out()) << "the count starts again";
    EXPECT_EQ(Reports(), 2);
}

TEST(PowerSupply, MoneyAtOneCheckAfter717sCallsOffTheFailure) {
    TestWorld w = TestWorld::Load(Supply);
    w.Seconds(718.5);                              // short at every check up to 717 s
    NationalBankManager::Instance->Dinars = 1.f;
    w.Seconds(2);                                  // the check at 720 s finds it
    NationalBankManager::Instance->Dinars = 0.f;
    w.Seconds(10);
    EXPECT_FALSE(Out());
    EXPECT_EQ(Reports(), 0);
    w.Seconds(705);
    EXPECT_FALSE(Out()) << "720 s from the next short check are not up";
    w.Seconds(10);
    EXPECT_TRUE(Out());
}

TEST(StreetLights, ComeOnAtNightGoOffByDayAndGoDarkWhileThePowerIsOut) {
    TestWorld w = TestWorld::Load(Supply);
    const auto shown = [&](const char* name) { return w.Find(name).ActiveSelf(); };
    struct Step {
        const char* When;
        double Until;                              // seconds since the start
        bool Lamp, Lit, Unlit;
    };
    // Night until 40 s, day until 688 s, the power out from about 723 s; the light looks every 16 s.
    const Step steps[] = {{"the first look, at night", 17, true, true, false},
                          {"the first look by day", 49, false, false, true},
                          {"still day", 687, false, false, true},
                          {"nightfall", 705, true, true, false},
                          {"the look after the power failed", 737, false, true, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.When);
        w.Seconds(s.Until - w->Now());
        EXPECT_EQ(shown("StreetLamp"), s.Lamp);
        EXPECT_EQ(shown("LightBulbOn"), s.Lit);
        EXPECT_EQ(shown("LightBulbOff"), s.Unlit);
    }
    NationalBankManager::Instance->Dinars = 2.f;   // the power comes back at the next 3-s check
    w.Seconds(16);
    EXPECT_FALSE(Out());
    EXPECT_TRUE(shown("StreetLamp")) << "on again at its next look, with the lit bulb";
    EXPECT_TRUE(shown("LightBulbOn"));
    EXPECT_FALSE(shown("LightBulbOff"));
}

TEST(Shops, AShopDestroyedWithItsBuildingLeavesTheOpenShopsAtOnce) {
    TestWorld w = TestWorld::Load("tests/scenes/nation/shop_list.json");
    w.Frames(1);
    ASSERT_EQ(ShopManager::Instance->Shops.size(), 2u);
    w.Kill(w.Find("Stall1"));
    w.Frames(2);
    ASSERT_EQ(ShopManager::Instance->Shops.size(), 1u) << "the shop tax counts open shops only";
    EXPECT_EQ(ShopManager::Instance->Shops.front().Get(), w.Find("Stall2").GetComponent<ShopControl>());
}
