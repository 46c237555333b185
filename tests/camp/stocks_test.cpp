// The army-mode stocks: coming in through the transfer menu, the camp restores the side's stocks
// and save at scene start; otherwise it keeps the scene's.
#include <gtest/gtest.h>

#include "camp/ResManager.h"
#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "platform/Prefs.h"

namespace {

TEST(Stocks, TheTransferMenuBringsTheSidesStocksAndSaveAlongOnce) {
    for (bool transfer : {true, false}) {
        SCOPED_TRACE(transfer ? "through the transfer menu" : "a plain start");
        TestWorld w = TestWorld::Empty();
        Prefs::SetFloat("CWood", 120.f);
        Prefs::SetFloat("CIron", 30.f);
        Prefs::SetFloat("CCotton", 7.f);
        Prefs::SetFloat("CStone", 55.f);
        Prefs::SetInt("CMode", 2);
        EnterGameMain(w, [&](GameManager& gm) {
            gm.UnionFaction = false;
            gm.Mode = 0;
            gm.TransferMenuActivate = transfer;
        });
        ResManager& stocks = *ResManager::Instance;
        EXPECT_FLOAT_EQ(stocks.Wood, transfer ? 120.f : 0.f);
        EXPECT_FLOAT_EQ(stocks.Iron, transfer ? 30.f : 0.f);
        EXPECT_FLOAT_EQ(stocks.Cotton, transfer ? 7.f : 0.f);
        EXPECT_FLOAT_EQ(stocks.Stone, transfer ? 55.f : 0.f);
        EXPECT_EQ(GameManager::Instance->Mode, transfer ? 2 : 0);
        EXPECT_FALSE(GameManager::Instance->TransferMenuActivate);
    }
}

} // namespace
