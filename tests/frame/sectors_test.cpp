// The shared sectors and the transfer panel: the announcement of the active sector with its soldier
// and aircraft groups (a table over the front's sectors, on foot and flying); in GameMain the
// player's road from the officers' quarter behind his start place through the transfer panel to
// another sector, whose zone makes it the active one and stands its groups, or to a sector's own
// scene; and a new player's whole road from the first scene through the nation layer's quarter and
// the main menu's sector menu to each sector's battle, and from a sector's own scene back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/GameManager.h"
#include "frame/SectorManager.h"
#include "frame/StartManager.h"
#include "frame/front_road.h"
#include "frame/game_main.h"
#include "front/StrongpointControl.h"
#include "front/WarManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "platform/ui.h"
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

// What the scene data runs at the start and as the player walks into a sector's zone.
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

void Tap(TestWorld& w, const char* button) { ui::Click(w.Find(button)); }

Vector3 PlayerAt() { return PlayerMotor::Player->GetTransform().Position(); }

float FlatDistance(Vector3 a, Vector3 b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }

// He backs (s held) towards the officers' quarter behind him until he stands at its door, and the
// quarter's next check opens its panel.
void BackUpTo(TestWorld& w, const char* quarter) {
    const Vector3 door = w.Find(quarter).GetTransform().Position();
    w.PressKey("s");
    for (int frame = 0; frame < 60 * 10 && FlatDistance(PlayerAt(), door) > 1.f; ++frame) w.Frames(1);
    w.ReleaseKey("s");
    w.Seconds(1.5);
    EXPECT_LT(FlatDistance(PlayerAt(), door), 2.f) << "he stands at the door of " << quarter;
    EXPECT_TRUE(Shown(w, "OfficersQuarterMainUI")) << quarter;
}

TestWorld GameMainAs(bool soviet) {
    TestWorld w = EnterGameMain([&](GameManager& gm) {
        gm.UnionFaction = soviet;
        gm.StartSector = 1;
    });
    w.Seconds(1);
    return w;
}

// From the new game's start place he walks to the quarter behind him and opens his side's
// transfer panel.
TestWorld AtTheTransferPanel(bool soviet) {
    TestWorld w = GameMainAs(soviet);
    BackUpTo(w, "OfficersQuarterStart");
    Tap(w, "TransferButton");
    EXPECT_EQ(Shown(w, "TransferMenuSovietMainUI"), soviet);
    EXPECT_EQ(Shown(w, "TransferMenuFinnishMainUI"), !soviet);
    EXPECT_TRUE(Shown(w, "OfficersQuarterMainUI")) << "the quarter's panel stays open behind it";
    return w;
}

void ExpectStandingAt(const Object& start) {
    EXPECT_NEAR(FlatDistance(PlayerAt(), start.GetTransform().Position()), 0.f, 0.5f) << start.Name;
}

TEST(Transfer, TheSteppersRunFromSummaToTheAirWarAndHideAtTheirEnds) {
    TestWorld w = AtTheTransferPanel(true);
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
        Tap(w, "StartSectorUpUSAButton");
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
    for (int k = 6; k >= 1; --k) Tap(w, "StartSectorDownUSAButton");
    EXPECT_EQ(GameManager::Instance->StartSector, 1);
    EXPECT_FALSE(Shown(w, "StartSectorDownUSAButton"));
    EXPECT_TRUE(Shown(w, "StartSectorUpUSAButton"));
}

// The start place lies in sector 1's zone; the transfer puts him in sector 2's, which becomes the
// active sector with its own groups; from the quarter there he goes on to sector 4.
TEST(Transfer, ASovietPlayerInSectorTwoChoosingFourStandsAtItsStartWithThePanelsClosed) {
    TestWorld w = AtTheTransferPanel(true);
    const StartManager& starts = *StartManager::Instance;
    EXPECT_EQ(WarManager::Instance->ActiveSector, 1);
    EXPECT_EQ(Prefs::GetInt("ActiveSector"), 1);

    Tap(w, "StartSectorUpUSAButton");
    Tap(w, "GoToFrontUnionButton");
    ExpectStandingAt(*starts.RussianSectorStartLocations[2]);
    EXPECT_FALSE(Shown(w, "TransferMenuSovietMainUI"));
    EXPECT_FALSE(Shown(w, "OfficersQuarterMainUI"));
    w.Frames(3);
    EXPECT_EQ(WarManager::Instance->ActiveSector, 2);
    EXPECT_EQ(Prefs::GetInt("ActiveSector"), 2);
    for (const char* side : {"SoldiersFIN", "SoldiersRUS"}) {
        SCOPED_TRACE(side);
        std::vector<bool> groups;
        for (int k = 1; k <= 4; ++k) groups.push_back(Shown(w, "Sector" + std::to_string(k) + side));
        EXPECT_EQ(groups, (std::vector<bool>{false, true, false, false}));
    }
    EXPECT_EQ(TextOf(w, "QuickHeadlineTextDisplay"), "Galitsina");

    BackUpTo(w, "OfficersQuarterRUS2");
    Tap(w, "TransferButton");
    Tap(w, "StartSectorUpUSAButton");
    Tap(w, "StartSectorUpUSAButton");
    Tap(w, "GoToFrontUnionButton");
    w.Frames(3);
    ExpectStandingAt(*starts.RussianSectorStartLocations[4]);
    EXPECT_FALSE(Shown(w, "TransferMenuSovietMainUI"));
    EXPECT_FALSE(Shown(w, "TransferMenuFinnishMainUI"));
    EXPECT_FALSE(Shown(w, "OfficersQuarterMainUI"));
    EXPECT_EQ(Prefs::GetInt("UStartSector"), 4);
    EXPECT_EQ(WarManager::Instance->ActiveSector, 4);
    EXPECT_TRUE(Shown(w, "Sector4SoldiersRUS"));
    EXPECT_FALSE(Shown(w, "Sector2SoldiersRUS"));
    EXPECT_EQ(w->ActiveScene()->Name, "GameMain");
}

// The quarter's panel is there only while he stands at its door.
TEST(Transfer, TheQuartersPanelClosesWhenHeWalksOff) {
    TestWorld w = GameMainAs(false);
    EXPECT_FALSE(Shown(w, "OfficersQuarterMainUI"));
    BackUpTo(w, "OfficersQuarterStart");
    w.PressKey("w");
    w.Seconds(1);
    w.ReleaseKey("w");
    w.Seconds(1.1);
    EXPECT_GT(FlatDistance(PlayerAt(), w.Find("OfficersQuarterStart").GetTransform().Position()), 2.f);
    EXPECT_FALSE(Shown(w, "OfficersQuarterMainUI"));
}

// The sector's scene replaces this one at the end of the tap's frame.
TEST(Transfer, ASectorWithASceneOfItsOwnIsLoaded) {
    TestWorld w = AtTheTransferPanel(false);
    for (int k = 2; k <= 6; ++k) Tap(w, "StartSectorUpButton");
    Tap(w, "GoToFrontCSAButton");
    EXPECT_EQ(Prefs::GetInt("CStartSector"), 6);
    w.Frames(5);
    EXPECT_EQ(w->ActiveScene()->Name, "Tolvajarvi");
}


std::string SceneName(TestWorld& w) { return w->ActiveScene() ? w->ActiveScene()->Name : ""; }

// His side's start place of a sector in the scene he stands in.
const Object& SovietStart(int sector) {
    return *StartManager::Instance->RussianSectorStartLocations[static_cast<std::size_t>(sector)];
}

// On the tiled battlefield of sector 6 his start place is beside the first base of his side, which
// the spawner laid out as the battle began.
void ExpectBesideHisBase(TestWorld& w) {
    for (const Object* o : w->Objects())
        if (const auto* point = o->GetComponent<StrongpointControl>(); point && point->StrongholdName == "Base S.W.") {
            EXPECT_NEAR(FlatDistance(PlayerAt(), o->GetTransform().Position()), 14.14f, 0.5f) << "beside Base S.W.";
            return;
        }
    ADD_FAILURE() << "no Base S.W. in " << w->ActiveScene()->Name;
}

// In the nation layer of either start year the quarter behind his start place sends him through
// its transfer to the main menu, which opens on his side's sector menu at the sector he chose; its
// own go-to-front button takes him on.
TEST(FrontRoad, TheNationLayersQuarterOpensTheMainMenusSectorMenuOfHisSide) {
    struct Case {
        int Year;
        const char* Scene;
        const char* Quarter;
    };
    for (const Case& c : {Case{1969, "GameMainNew", "OfficersQuarterStart"},
                          Case{1966, "GameMainEarlyStart", "OfficersQuarterGaramantes"}}) {
        SCOPED_TRACE(c.Scene);
        TestWorld w = TestWorld::Empty();
        w->StartIn("Boot");
        w.Seconds(1);
        for (const char* button : {"NewGameButton", "InfantryButton", "ConfirmBranchButton"}) {
            front_road::Tap(w, button);
            w.Seconds(0.3);
        }
        // The year goes back only now and then: he taps until it does.
        for (int tap = 0; tap < 200 && GameManager::Instance->StartYear != c.Year; ++tap)
            Tap(w, c.Year < 1969 ? "StartYearDownButton" : "StartYearUpButton");
        ASSERT_EQ(GameManager::Instance->StartYear, c.Year);
        front_road::Tap(w, "JoinArmyButton");
        w.Seconds(1.5);
        ASSERT_EQ(SceneName(w), c.Scene);
        EXPECT_FALSE(Shown(w, "OfficersQuarterMainUI"));
        front_road::BackUpTo(w, c.Quarter);
        EXPECT_TRUE(Shown(w, "OfficersQuarterMainUI"));
        Tap(w, "TransferButton");
        EXPECT_TRUE(Shown(w, "TransferMenuSovietMainUI"));
        EXPECT_EQ(TextOf(w, "StartSectorUSADisplay"), "Summa");
        Tap(w, "StartSectorUpUSAButton");
        Tap(w, "StartSectorUpUSAButton");
        Tap(w, "GoToFrontUnionButton");
        w.Frames(3);
        ASSERT_EQ(SceneName(w), "StartMenu");
        EXPECT_TRUE(Shown(w, "SelectStartSectorMenuUSA"));
        EXPECT_FALSE(Shown(w, "SelectStartSectorMenuCSA"));
        EXPECT_EQ(TextOf(w, "StartSectorUSADisplay"), "Muolajarvi");
        EXPECT_EQ(Prefs::GetInt("UStartSector"), 3);
    }
}

// Each sector the menu offers, reached from a new game by taps alone: its scene, and he stands at
// his side's start place there, in the zone that makes it the active sector.
TEST(FrontRoad, ANewPlayerReachesEverySectorsBattleAndStandsAtHisSidesStartPlace) {
    const std::pair<int, const char*> sectors[] = {{1, "GameMain"},    {2, "GameMain"},     {3, "GameMain"},
                                                   {4, "GameMain"},    {5, "Suomussalmi"},  {6, "Tolvajarvi"},
                                                   {7, "TolvajarviAir"}, {8, "Naykkijarvi"}};
    for (const auto& [sector, scene] : sectors) {
        SCOPED_TRACE(sector);
        TestWorld w = TestWorld::Empty();
        WalkToTheFront(w, sector);
        ASSERT_EQ(SceneName(w), scene);
        EXPECT_EQ(GameManager::Instance->StartSector, sector);
        EXPECT_EQ(Prefs::GetInt("UStartSector"), sector);
        EXPECT_FALSE(GameManager::Instance->TransferMenuActivate) << "taken down at the battle's start";
        w.Seconds(1);
        if (sector == 6) {
            EXPECT_TRUE(w.TryFind("TerrainTile33")) << "the tiled battlefield";
            ExpectBesideHisBase(w);
        } else {
            ExpectStandingAt(SovietStart(sector));
        }
        EXPECT_EQ(WarManager::Instance->ActiveSector, sector);
    }
}

// From a sector's own scene the quarter behind his start place sends him back to the main battle
// scene, to the start place of the sector he picks there.
TEST(FrontRoad, FromTheRaateRoadsQuarterTheTransferLeadsBackToGameMain) {
    TestWorld w = TestWorld::Empty();
    WalkToTheFront(w, 5);
    ASSERT_EQ(SceneName(w), "Suomussalmi");
    w.Seconds(1);
    ASSERT_EQ(WarManager::Instance->ActiveSector, 5);
    BackUpTo(w, "OfficersQuarterRUS1");
    Tap(w, "TransferButton");
    EXPECT_EQ(TextOf(w, "StartSectorUSADisplay"), "Raate Road");
    for (int k = 5; k > 2; --k) Tap(w, "StartSectorDownUSAButton");
    Tap(w, "GoToFrontUnionButton");
    w.Frames(3);
    ASSERT_EQ(SceneName(w), "GameMain");
    EXPECT_EQ(Prefs::GetInt("UStartSector"), 2);
    w.Seconds(1);
    ExpectStandingAt(SovietStart(2));
    EXPECT_EQ(WarManager::Instance->ActiveSector, 2);
    EXPECT_TRUE(Shown(w, "Sector2SoldiersRUS"));
}

} // namespace
