// The academy's reading pages, reached by taps from the main menu: every page opens from the main
// page and leads back to it, the lists give way to their entries and come back whole, and leaving
// the academy keeps the pages as they were.
#include <gtest/gtest.h>

#include <string>

#include "platform/DataError.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace {

TestWorld EnterMenu(const char* scene = "StartMenu") {
    TestWorld w = TestWorld::Empty();
    try {
        w->LoadSceneNow("Boot", LoadMode::Single, true);
        w->LoadSceneNow(scene);
    } catch (const DataError& e) {
        ADD_FAILURE() << "entering " << scene << " failed: " << e.what();
    }
    w.Frames(1);
    return w;
}

bool Shown(TestWorld& w, const std::string& name) { return w.Find(name.c_str()).ActiveInHierarchy(); }

void Tap(TestWorld& w, const std::string& name) {
    ui::Click(w.Find(name.c_str()));
    w.Frames(1);
}

const char* const Pages[] = {"GuideUI", "MapUI", "HistoryUI", "WeaponsUI", "UnitsUI", "OrdersUI", "FortifyUI"};
const char* const PageButtons[] = {"GuidePageButton", "MapPageButton",    "HistoryPageButton", "WeaponsPageButton",
                                   "UnitsPageButton", "OrdersPageButton", "FortifyPageButton"};

} // namespace

TEST(Academy, EachPageOpensFromTheMainPageAndItsBackButtonReturnsThere) {
    TestWorld w = EnterMenu();
    Tap(w, "AcademyButton");
    ASSERT_TRUE(Shown(w, "AcademyMain"));
    EXPECT_FALSE(Shown(w, "MainMenu"));
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(Pages[i]);
        Tap(w, PageButtons[i]);
        EXPECT_TRUE(Shown(w, Pages[i]));
        EXPECT_FALSE(Shown(w, "AcademyMain"));
        Tap(w, std::string(Pages[i]) + "BackButton");
        EXPECT_TRUE(Shown(w, "AcademyMain"));
        for (const char* page : Pages) EXPECT_FALSE(Shown(w, page)) << page << " is left showing";
    }
    Tap(w, "AcademyMainBackButton");
    EXPECT_FALSE(Shown(w, "AcademyMenu"));
    EXPECT_TRUE(Shown(w, "MainMenu"));
}

TEST(Academy, AnEntrysBackShowsTheWholeListAgainAndLeavingKeepsThePagesAsTheyWere) {
    struct Case {
        const char* page;
        const char* list;
        const char* prefix;     // the entries' and the list buttons' names
    };
    for (const Case c : {Case{"WeaponsPageButton", "WeaponsMenu", "Weapons"}, Case{"UnitsPageButton", "UnitsMenu", "Units"}}) {
        SCOPED_TRACE(c.list);
        TestWorld w = EnterMenu();
        Tap(w, "AcademyButton");
        Tap(w, c.page);
        Tap(w, std::string(c.prefix) + "Button3");
        EXPECT_FALSE(Shown(w, c.list));
        EXPECT_TRUE(Shown(w, std::string(c.prefix) + "Menu3"));
        Tap(w, std::string(c.prefix) + "EntryBackButton3");
        EXPECT_TRUE(Shown(w, c.list));
        for (int n = 1; n <= 8; ++n) EXPECT_FALSE(Shown(w, c.prefix + std::string("Menu") + std::to_string(n)));

        // Into entry 5, then out of the academy by the main page: nothing is reset on the way.
        Tap(w, std::string(c.prefix) + "Button5");
        ASSERT_TRUE(Shown(w, std::string(c.prefix) + "Menu5"));
        Tap(w, std::string(c.prefix) + "UI" + "BackButton");
        Tap(w, "AcademyMainBackButton");
        Tap(w, "AcademyButton");
        Tap(w, c.page);
        EXPECT_TRUE(Shown(w, std::string(c.prefix) + "Menu5")) << "the entry left open is open again";
        EXPECT_FALSE(Shown(w, c.list));
    }
}

TEST(Academy, EveryLanguagesMenuHasTheAcademy) {
    for (const char* scene : {"StartMenu", "StartMenuRUS", "StartMenuESP", "StartMenuGER", "StartMenuFIN"}) {
        SCOPED_TRACE(scene);
        TestWorld w = EnterMenu(scene);
        Tap(w, "AcademyButton");
        EXPECT_TRUE(Shown(w, "AcademyMain"));
    }
}
