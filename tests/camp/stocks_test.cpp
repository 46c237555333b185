// The army-mode stocks: the start values of a new campaign, a sandbox, a resumed campaign and a
// sector transfer; the stocks panel the HUD's button opens; the production runs.
#include <gtest/gtest.h>

#include <string>

#include "camp/ResManager.h"
#include "frame/GameMainUI.h"
#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "front/StrongholdManager.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "persistence/LoadManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/ui.h"

namespace {

// The cases fill this by position, and the order (Cotton before Stone, Oil last) differs from that
// of the stocks panel. Food is left out, so a check on it needs its own line.
struct Stocks {
    float Wood, Iron, Cotton, Stone, Meat, Oil;
};

// The checks are EXPECTs, so one wrong stock does not hide the others; the caller's trace names
// the case.
void ExpectStocks(const ResManager& r, const Stocks& s) {
    EXPECT_FLOAT_EQ(r.Wood, s.Wood);
    EXPECT_FLOAT_EQ(r.Iron, s.Iron);
    EXPECT_FLOAT_EQ(r.Cotton, s.Cotton);
    EXPECT_FLOAT_EQ(r.Stone, s.Stone);
    EXPECT_FLOAT_EQ(r.Meat, s.Meat);
    EXPECT_FLOAT_EQ(r.Oil, s.Oil);
}

// A side's slot as the save writer leaves it: its flag, its stocks and its difficulty.
void SaveStocks(const std::string& side) {
    // A side other than "U" gets the CSA flag. No oil is written here, which is why the rows that
    // read this save expect 0 for it.
    Prefs::SetInt(side == "U" ? "GameSavedUSA" : "GameSavedCSA", 1);
    Prefs::SetFloat(side + "Wood", 120.f);
    Prefs::SetFloat(side + "Iron", 30.f);
    Prefs::SetFloat(side + "Cotton", 7.f);
    Prefs::SetFloat(side + "Stone", -55.f);     // a coal resupply may leave it below zero
    Prefs::SetFloat(side + "Meat", 9.f);
    // Mode 2 differs from the 0 that the start-up callback sets, so finding 2 later proves that
    // the save was read.
    Prefs::SetInt(side + "Mode", 2);
}

TEST(Stocks, StartValuesByTheFirstMatchingRule) {
    enum class Start { Campaign, Sandbox, Resumed, Transfer, ResumedTransfer };
    struct Case {
        const char* Name;
        Start How;
        bool Soviet;
        Stocks Expected;
    };
    const float M = 1000000.f;
    const Case cases[] = {
        {"a new campaign", Start::Campaign, true, {M, M, M, M, M, M}},
        {"a sandbox", Start::Sandbox, false, {4000, 2500, 2500, 2000, 1000, 1000}},
        {"a resumed Soviet campaign", Start::Resumed, true, {120, 30, 7, -55, 9, 0}},
        {"a resumed Finnish campaign", Start::Resumed, false, {120, 30, 7, -55, 9, 0}},
        {"a sector transfer", Start::Transfer, false, {120, 30, 7, -55, 9, 0}},
        {"a transfer in a resumed campaign", Start::ResumedTransfer, true, {120, 30, 7, -55, 9, 0}},
    };
    // Both sides have a save in every case, also where a new campaign or a sandbox starts, so
    // those two must leave an existing save alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Empty();
        const std::string side = c.Soviet ? "U" : "C";
        SaveStocks(side);
        SaveStocks(c.Soviet ? "C" : "U");
        // Without this the two saves would hold the same figures, and reading the wrong side's
        // would pass unnoticed.
        Prefs::SetFloat((c.Soviet ? "C" : "U") + std::string("Wood"), 999.f);   // the other side's save stays out
        // The callback picks the start by three fields: GameMode 1 for the sandbox, the transfer
        // flag, and LoadingGame. ResumedTransfer raises the last two together; the new campaign
        // raises none.
        EnterGameMain(w, [&](GameManager& gm) {
            gm.UnionFaction = c.Soviet;
            gm.Mode = 0;
            gm.GameMode = c.How == Start::Sandbox ? 1 : 0;
            gm.TransferMenuActivate = c.How == Start::Transfer || c.How == Start::ResumedTransfer;
            LoadManager::Instance->LoadingGame = c.How == Start::Resumed || c.How == Start::ResumedTransfer;
        });
        ASSERT_NE(ResManager::Instance, nullptr);
        ExpectStocks(*ResManager::Instance, c.Expected);
        // Checked in every case, so a start that had the transfer flag raised must have lowered it
        // by now.
        EXPECT_FALSE(GameManager::Instance->TransferMenuActivate);
        // The save's other fields come back whenever a save is read (by the start-up or the transfer).
        EXPECT_EQ(GameManager::Instance->Mode, c.How == Start::Campaign || c.How == Start::Sandbox ? 0 : 2);
        LoadManager::Instance->LoadingGame = false;
    }
}

TEST(Stocks, TheHudButtonOpensThePanelWithTheStocksRoundedHalfToEvenAndShutsIt) {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    ResManager& r = *ResManager::Instance;
    // The halves tell the rounding rules apart: to even, 2.5 gives 2 and 3.5 gives 4, whereas
    // rounding half up would give 3 and 4. The panel labels Iron as Steel and Cotton as Cloth.
    r.Wood = 2.5f;
    r.Iron = 3.5f;
    r.Stone = -4.f;
    r.Cotton = 0.f;
    r.Oil = 1234567.f;
    r.Meat = 0.49f;
    ui::Click(w.Find("ResourceButton"));
    EXPECT_TRUE(w.Find("ResourcesUI").ActiveSelf());
    EXPECT_EQ(GameMainUI::Instance->ResourcesText->Value,
              "Wood:  2\nSteel:  4\nStone:  -4\nCloth:  0\nOil:  1234567\nMeat:  0");
    r.Wood = 10.f;                                  // not refreshed while it stays open
    w.Frames(2);
    // Nine characters take in the line feed, so a refreshed panel, beginning "Wood:  10", would
    // fail.
    EXPECT_EQ(GameMainUI::Instance->ResourcesText->Value.substr(0, 9), "Wood:  2\n");
    ui::Click(w.Find("ResourceButton"));
    EXPECT_FALSE(w.Find("ResourcesUI").ActiveSelf());
}

// Production strongholds of both sides in sectors 3 and 11.
struct Front {
    // Declared first because the constructor body builds its objects in this world; the two
    // pointers below refer to components that live in it.
    TestWorld W = TestWorld::Empty();
    ResManager* Stocks;
    WarManager* War;

    Front() {
        // With UnionFaction false the Confederate lists are the player's own.
        W->CreateObject("GameManager").AddComponent<GameManager>()->UnionFaction = false;
        War = W->CreateObject("WarManager").AddComponent<WarManager>();
        auto* holds = W->CreateObject("StrongholdManager").AddComponent<StrongholdManager>();
        Stocks = W->CreateObject("ResManager").AddComponent<ResManager>();
        // Makes one stronghold with the given kinds and factor and enters it in a sector's list.
        auto point = [&](std::vector<ObjectRef>& list, bool plantation, bool sawmill, bool supply, float factor) {
            Object& o = W->CreateObject("Stronghold");
            auto* p = o.AddComponent<StrongpointControl>();
            p->PlantationStronghold = plantation;
            p->SawMillStronghold = sawmill;
            p->SupplyBaseStronghold = supply;
            p->ProductionFactor = factor;
            list.push_back(&o);
        };
        // Sector 3 yields ten per unit of factor: the plantations give (1.5 + 2) * 10 = 35 cotton
        // and the sawmill 0.5 * 10 = 5 wood. If the stronghold that is both counted as a sawmill
        // too, wood would be 25.
        point(holds->ConfederateStrongholdsSector3, true, false, false, 1.5f);
        point(holds->ConfederateStrongholdsSector3, true, true, false, 2.f);    // a plantation first
        point(holds->ConfederateStrongholdsSector3, false, true, false, 0.5f);
        point(holds->ConfederateStrongholdsSector3, false, false, false, 7.f);   // produces nothing
        point(holds->UnionStrongholdsSector3, false, false, true, 4.f);          // the other side's
        point(holds->ConfederateStrongholdsSector11, true, false, false, 3.f);
        // The start-up must have run before the stocks are emptied, or its start values could land
        // on top of the zeros.
        W.Frames(1);
        // From empty stocks, not the campaign's start values.
        for (float* stock : {&Stocks->Wood, &Stocks->Iron, &Stocks->Stone, &Stocks->Cotton, &Stocks->Oil, &Stocks->Meat,
                             &Stocks->Food})
            *stock = 0.f;
    }
};

TEST(Stocks, AProductionRunAddsTheActiveSectorsOutputOfThePlayersSide) {
    struct Case {
        int Sector;
        float Cotton, Wood, Iron;
    };
    for (const Case& c : {Case{3, 35, 5, 0}, Case{11, 0, 0, 0}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(c.Sector);
        Front f;
        ResManager& r = *f.Stocks;
        // A stock that is not empty shows that the run adds to it: sector 3 must end at 135, not
        // 35.
        r.Cotton = 100.f;
        r.WoodProductionDaily = r.IronAmount = 99.f;       // the last run's figures go first
        f.War->ActiveSector = c.Sector;
        r.ResourceProduction();
        EXPECT_FLOAT_EQ(r.Cotton, 100.f + c.Cotton);
        EXPECT_FLOAT_EQ(r.Wood, c.Wood);
        EXPECT_FLOAT_EQ(r.Iron, c.Iron);
        EXPECT_FLOAT_EQ(r.CottonProductionDaily, c.Cotton);
        EXPECT_FLOAT_EQ(r.WoodProductionDaily, c.Wood);
        EXPECT_FLOAT_EQ(r.IronProductionDaily, c.Iron);
        // The Amount figures are a tenth of the daily ones, so 35 cotton a day reads 3.5.
        EXPECT_FLOAT_EQ(r.CottonAmount, c.Cotton / 10.f);
        EXPECT_FLOAT_EQ(r.IronAmount, 0.f);
    }
}

TEST(Stocks, TheDailyRunAddsTenToSixStocks) {
    Front f;
    ResManager& r = *f.Stocks;
    r.Stone = -5.f;
    r.DailyResources();
    // Stone comes fourth: -5 + 10 = 5, so a stock below zero is topped up like the others and not
    // first raised to zero.
    ExpectStocks(r, {10, 10, 10, 5, 10, 10});
    EXPECT_FLOAT_EQ(r.Food, 0.f);
}

} // namespace
