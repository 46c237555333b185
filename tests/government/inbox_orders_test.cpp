// The inbox and the fort orders in the nation layer, as the player taps them: reports read newest
// first with their years, one coming in while he reads, the early start's welcome; the base
// orders at their prices over the currency rate, placed 24 m ahead, and nothing when short.
#include <gtest/gtest.h>

#include <string>

#include "frame/GameManager.h"
#include "frame/TimeManager.h"
#include "frame/nation_layer.h"
#include "front/StrongholdManager.h"
#include "government/ArmyTankBarracksControl.h"
#include "government/BarracksUI.h"
#include "government/IntelManager.h"
#include "government/NationalBankManager.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

// The frame after the click lets the interface settle before a test reads it.
void Tap(TestWorld& w, const char* button) {
    ui::Click(w.Find(button));
    w.Frames(1);
}

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

// Asks the whole hierarchy: a button that is active itself but sits under a hidden panel counts as
// not shown.
bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

// Past the welcome, read and closed.
TestWorld PastTheWelcome(int startYear = 1969) {
    // The callback sets the faction and start year as the layer is entered, since the welcome
    // depends on the year. After the 5.1 s the welcome is waiting in the inbox: a test that wants
    // it out of the way taps IntelButton twice.
    TestWorld w = EnterNationLayer([&](GameManager& gm) {
        gm.UnionFaction = true;
        gm.StartYear = startYear;
    });
    w.Seconds(5.1);
    return w;
}

TEST(Inbox, TheEarlyStartIsWelcomedAsTheRevolutionsColonel) {
    TestWorld w = PastTheWelcome(1966);
    Tap(w, "IntelButton");
    EXPECT_EQ(TextOf(w, "IntelHeaderText"), "Quelmira City, 1966:");
    // rfind with position 0 can match only at the very start, so this tests the opening words and
    // leaves the rest of the letter free.
    EXPECT_EQ(TextOf(w, "IntelText").rfind("Colonel, may you lead us to victory", 0), 0u);
}

TEST(Inbox, ReportsAreReadNewestFirstEachWithItsYearAndOneComingInWhileHeReadsIsNext) {
    TestWorld w = PastTheWelcome();
    // The same button opens a report and closes it, so reading one takes two taps.
    Tap(w, "IntelButton");
    Tap(w, "IntelButton");
    ASSERT_FALSE(Shown(w, "IntelButton")) << "the welcome read";
    IntelManager& inbox = *IntelManager::Instance;
    TimeManager& clock = *TimeManager::Instance;
    for (const int year : {1969, 1970, 1971}) {
        // The year is set before each report comes in, as a report keeps the year of its arrival.
        // The clock still stands at 1971 when the oldest is read at the end, yet its header says
        // 1969.
        clock.YearQuelmira = year;
        inbox.NewIntel(100, "report of " + std::to_string(year));
    }
    EXPECT_EQ(TextOf(w, "IntelCountText"), "3");
    Tap(w, "IntelButton");
    EXPECT_EQ(TextOf(w, "IntelHeaderText"), "Quelmira City, 1971:");
    EXPECT_EQ(TextOf(w, "IntelText"), "report of 1971");
    // The count covers the reports still waiting, not the open one: three less the one being read.
    EXPECT_EQ(TextOf(w, "IntelCountText"), "2");

    inbox.NewIntel(3, "an invasion on the roads");
    EXPECT_EQ(TextOf(w, "IntelCountText"), "3") << "the count rises";
    EXPECT_EQ(TextOf(w, "IntelText"), "report of 1971") << "the one being read stays";
    Tap(w, "IntelButton");
    EXPECT_TRUE(Shown(w, "IntelButton")) << "closed with reports waiting";
    EXPECT_TRUE(Shown(w, "IntelCountText"));
    // Last in, first out: the report that came in during reading goes ahead of the two older ones.
    for (const char* next : {"an invasion on the roads", "report of 1970", "report of 1969"}) {
        Tap(w, "IntelButton");
        EXPECT_EQ(TextOf(w, "IntelText"), next);
        Tap(w, "IntelButton");
    }
    EXPECT_EQ(TextOf(w, "IntelHeaderText"), "Quelmira City, 1969:");
    EXPECT_FALSE(Shown(w, "IntelButton")) << "the last one closed";
}

TEST(FortOrders, EachOrderCostsItsFactorOverTheRateAndNothingHappensShortOfIt) {
    struct Case {
        const char* Button;
        float Rate, Dinars;
        bool Bought;
    } const cases[] = {
        {"T55Button", 1.f, 3.5f, true},  {"T55Button", 1.f, 3.49f, false}, {"BMP1Button", 1.f, 4.f, true},
        {"T55Button", 0.5f, 7.f, true},  {"T55Button", 0.5f, 6.99f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " at " + std::to_string(c.Rate) + ", " + std::to_string(c.Dinars));
        // A new world for each case, so a tank from an earlier order cannot pass for this one's.
        TestWorld w = PastTheWelcome();
        const Object& fort = w.Find("FortQasr");
        PlayerMotor::Instance->PlayerRigidbody->Teleport(fort.GetTransform().Position() + Vector3(0.f, 0.05f, 0.f),
                                                         Quaternion(1.f, 0.f, 0.f, 0.f));
        w.Seconds(0.5);
        ASSERT_TRUE(Shown(w, "TankOrdersUI"));
        NationalBankManager& bank = *NationalBankManager::Instance;
        ArmyTankBarracksControl& armour = *w.Find("FortQasrArmourBase").GetComponent<ArmyTankBarracksControl>();
        bank.CurrencyRate = c.Rate;
        bank.Dinars = c.Dinars;
        Tap(w, c.Button);
        EXPECT_EQ(armour.Tank.Get() != nullptr, c.Bought);
        // The bought cases hold exactly the price, so the bank ends at 0; a refused order leaves
        // the money as it was.
        EXPECT_NEAR(bank.Dinars, c.Bought ? 0.f : c.Dinars, 1e-5f);
        // A refused order leaves Tank empty, and the lines below read through it.
        if (!c.Bought) continue;
        const Transform& at = armour.GetTransform();
        // Measured from the point 24 m ahead of the base, with height checked apart from the
        // ground distance, as a tank may stand metres aside but not float or sink.
        const Vector3 offset = armour.Tank->GetTransform().Position() - (at.Position() + at.Forward() * 24.f);
        EXPECT_LE(std::abs(offset.y), 0.5f);
        EXPECT_LE(glm::length(Vector3(offset.x, 0.f, offset.z)), 11.f) << "24 m ahead, a few metres aside";
    }
}

TEST(FortOrders, AnOrderAtAFortWithoutThatKindOfBaseTakesNothing) {
    TestWorld w = PastTheWelcome();
    const Object& fort = w.Find("FortJebel");
    PlayerMotor::Instance->PlayerRigidbody->Teleport(fort.GetTransform().Position() + Vector3(0.f, 0.05f, 0.f),
                                                     Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Seconds(0.5);
    ASSERT_EQ(StrongholdManager::Instance->ActiveStronghold.Get(), &fort);
    EXPECT_FALSE(Shown(w, "TankOrdersUI")) << "no armour order is offered here";
    NationalBankManager::Instance->Dinars = 50.f;
    // Called directly, since the panel that holds the button is hidden here. The 50 in the bank is
    // far above the 3.5 a T55 costs at a rate of 1, so it is the lack of an armour base that is
    // tested, not of money.
    BarracksUI::Instance->T55Button();         // as a wired order would run it
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 50.f);
}

} // namespace
