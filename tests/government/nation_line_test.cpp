// The nation's line on the HUD in the nation layer, written every frame: loyalty and money rounded
// halves to even, the version set at creation, and the city lines left empty until the city
// registry has chosen a nearest city.
#include <gtest/gtest.h>

#include "government/NationManager.h"
#include "government/NationalBankManager.h"
#include "platform/Application.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "support/TestWorld.h"
#include "frame/nation_layer.h"
#include "government/ministry_panels.h"

using ministry_panels::TextOf;

namespace {

TEST(NationLine, LoyaltyAndMoneyReadRoundedHalvesToEvenOnTheNextFrame) {
    TestWorld w = EnterNationLayer();
    w.Frames(2);
    EXPECT_EQ(TextOf(w, "PreAlphaTestDisplay"), "Quelmira v" + Application::Version());
    struct Case {
        float Loyalty, Dinars;
        const char* LoyaltyShown;
        const char* DinarsShown;
    } const cases[] = {
        {0.625f, -3.2f, "Loyalty: 62 %", "Ð -3M"},
        {0.875f, 12.6f, "Loyalty: 88 %", "Ð 13M"},
        {0.f, 2.5f, "Loyalty: 0 %", "Ð 2M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.LoyaltyShown);
        NationManager::Instance->NationalRegimeLoyalty = c.Loyalty;
        NationalBankManager::Instance->Dinars = c.Dinars;
        w.Frames(1);
        EXPECT_EQ(TextOf(w, "RegionLoyaltyDisplay"), c.LoyaltyShown);
        EXPECT_EQ(TextOf(w, "DinarsDisplay"), c.DinarsShown);
    }
}

TEST(NationLine, TheCityLinesStayEmptyUntilANearestCityIsChosen) {
    TestWorld w = TestWorld::Load("tests/scenes/government/ministry_nation_line.json");
    w.Frames(3);
    EXPECT_EQ(TextOf(w, "RegionNameDisplay"), "");
    EXPECT_EQ(TextOf(w, "RegionPopulationDisplay"), "");
    EXPECT_EQ(TextOf(w, "PopulationTotalDisplay"), "1000");
    EXPECT_EQ(TextOf(w, "SoldiersTotalDisplay"), "12");
    EXPECT_EQ(TextOf(w, "WheatStoredDisplay"), "6") << "5.5 to the even neighbour";
}

} // namespace
