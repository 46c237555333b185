// The shared sectors and the transfer panel: the announcement of the active sector with its soldier
// and aircraft groups (a table over the front's sectors, on foot and flying), and the officers'
// quarter's transfer panel in GameMain stepped through the start sectors, moving the player within
// the scene or sending him to a sector's own scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/SectorManager.h"
#include "frame/StartManager.h"
#include "frame/game_main.h"
#include "front/WarManager.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }
bool Shown(TestWorld& w, const std::string& name) { return w.Find(name).ActiveSelf(); }

std::vector<bool> ShownOf(TestWorld& w, const char* prefix, int first, int last) {
    std::vector<bool> out;
    for (int i = first; i <= last; ++i) out.push_back(Shown(w, prefix + std::to_string(i)));
    return out;
}

// What nothing in the game runs but the scene data at its start.
TEST(Sectors, TheAnnouncementNamesTheSectorAndShowsItsGroupsOnly) {
    struct Case {
        int sector;
        bool flying;
        const char* headline;           // "" where the line stays hidden
        const char* colour;
        std::vector<bool> groups;       // sectors 1 to 4, both sides alike
        std::vector<bool> airFin;       // entries 0 to 4
        std::vector<bool> airRus;
    };
    const std::vector<bool> all(4, true), none(5, false);
    const Case cases[] = {
        {1, false, "Summa", "", {true, false, false, false}, {false, true, true, false, false}, {false, true, false, false, false}},
        {2, false, "Galitsina", "", {false, true, false, false}, {false, true, true, false, false}, {false, true, false, false, false}},
        {3, true, "", "Muolajarvi", {false, false, true, false}, {false, false, false, true, false}, {false, false, false, false, true}},
        {4, false, "Perkjarvi", "", {false, false, false, true}, {false, false, false, true, false}, {false, false, false, false, true}},
        {6, false, "", "", all, none, none},
        {8, false, "Suomussalmi \n Raate Road", "", all, none, none},
        {8, true, "", "Suomussalmi", all, none, none},
        {125, false, "", "", all, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sector) + (c.flying ? " flying" : " on foot"));
        TestWorld w = TestWorld::Load("tests/scenes/frame/sectors.json");
        w.Frames(1);
        WarManager::Instance->ActiveSector = c.sector;
        PlayerMotor::Instance->Flying = c.flying;
        SectorManager::Instance->NewSector();
        w.Frames(1);
        EXPECT_EQ(Shown(w, "QuickHeadlineTextDisplayUI"), *c.headline != '\0');
        if (*c.headline) {
            EXPECT_EQ(TextOf(w, "QuickHeadlineTextDisplay"), c.headline);
        }
        EXPECT_EQ(Shown(w, "QuickTextColorDisplayUI"), *c.colour != '\0');
        if (*c.colour) {
            EXPECT_EQ(TextOf(w, "QuickTextColorDisplay"), c.colour);
        }
        EXPECT_EQ(ShownOf(w, "Fin", 1, 4), c.groups);
        EXPECT_EQ(ShownOf(w, "Rus", 1, 4), c.groups);
        EXPECT_EQ(ShownOf(w, "AirFin", 0, 4), c.airFin);
        EXPECT_EQ(ShownOf(w, "AirRus", 0, 4), c.airRus);
    }
}

// No tap opens the transfer panel yet: the officers' quarter that shows it (OfficersQuarterUI's
// transfer button) stands in no battle scene, so its buttons are run through their own wiring.
void Press(TestWorld& w, const char* button) {
    w.Find(button).GetComponent<Button>()->OnClick.Call();
    w.Frames(1);
}

TestWorld GameMainAt(bool soviet, int startSector, int activeSector) {
    TestWorld w = EnterGameMain([&](GameManager& gm) {
        gm.UnionFaction = soviet;
        gm.StartSector = startSector;
    });
    w.Seconds(1);
    WarManager::Instance->ActiveSector = activeSector;
    return w;
}

TEST(Transfer, TheSteppersRunFromSummaToTheAirWarAndHideAtTheirEnds) {
    TestWorld w = GameMainAt(true, 1, 1);
    EXPECT_EQ(TextOf(w, "StartSectorUSADisplay"), "Summa");
    EXPECT_EQ(TextOf(w, "StartSectorCSADisplay"), "Summa");
    EXPECT_FALSE(Shown(w, "StartSectorDownUSAButton"));
    EXPECT_FALSE(Shown(w, "StartSectorDownButton"));
    EXPECT_FALSE(Shown(w, "LockedIconUSA"));
    EXPECT_TRUE(Shown(w, "GoToFrontUnionButton"));
    EXPECT_TRUE(Shown(w, "SectorSelectTexUSA1"));

    const char* names[] = {"Summa", "Galitsina", "Muolajarvi", "Perkjarvi", "Raate Road", "Tolvajarvi", "Air War"};
    for (int k = 2; k <= 7; ++k) {
        SCOPED_TRACE(k);
        Press(w, "StartSectorUpUSAButton");
        EXPECT_EQ(GameManager::Instance->StartSector, k);
        EXPECT_EQ(TextOf(w, "StartSectorUSADisplay"), names[k - 1]);
        EXPECT_EQ(ShownOf(w, "SectorSelectTexUSA", 1, 7), [&] {
            std::vector<bool> v(7, false);
            v[static_cast<std::size_t>(k - 1)] = true;
            return v;
        }());
        EXPECT_TRUE(Shown(w, "StartSectorDownUSAButton"));
        EXPECT_EQ(Shown(w, "StartSectorUpUSAButton"), k < 7);
        EXPECT_EQ(Shown(w, "StartSectorUpButton"), k < 7);
    }
    for (int k = 6; k >= 1; --k) Press(w, "StartSectorDownUSAButton");
    EXPECT_EQ(GameManager::Instance->StartSector, 1);
    EXPECT_FALSE(Shown(w, "StartSectorDownUSAButton"));
    EXPECT_TRUE(Shown(w, "StartSectorUpUSAButton"));
}

TEST(Transfer, ASovietPlayerInSectorTwoChoosingFourStandsAtItsStartWithThePanelsClosed) {
    TestWorld w = GameMainAt(true, 4, 2);
    Press(w, "GoToFrontUnionButton");
    w.Frames(2);
    const Object& start = *StartManager::Instance->RussianSectorStartLocations[4];
    const Vector3 at = PlayerMotor::Player->GetTransform().Position();
    EXPECT_NEAR(at.x, start.GetTransform().Position().x, 0.5f);
    EXPECT_NEAR(at.z, start.GetTransform().Position().z, 0.5f);
    EXPECT_FALSE(Shown(w, "TransferMenuSovietMainUI"));
    EXPECT_FALSE(Shown(w, "TransferMenuFinnishMainUI"));
    EXPECT_EQ(Prefs::GetInt("UStartSector"), 4);
    EXPECT_EQ(w->ActiveScene()->Name, "GameMain");
}

TEST(Transfer, ASectorWithASceneOfItsOwnIsLoadedWithoutAMove) {
    TestWorld w = GameMainAt(false, 6, 1);
    const Vector3 before = PlayerMotor::Player->GetTransform().Position();
    Press(w, "GoToFrontCSAButton");
    EXPECT_EQ(Prefs::GetInt("CStartSector"), 6);
    EXPECT_NEAR(glm::distance(PlayerMotor::Player->GetTransform().Position(), before), 0.f, 0.5f) << "no move";
    w.Frames(5);
    EXPECT_EQ(w->ActiveScene()->Name, "Tolvajarvi");
}

} // namespace
