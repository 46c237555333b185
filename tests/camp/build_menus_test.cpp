// The hammer's unit and defence pages and the legacy builder, tapped as the player taps them: hammer,
// category, item, build (or the tool menu's build buttons). Units cost army stocks and, on the Soviet
// side, a tenth of their listed dinars at the exchange rate; the defence item 23 is each side's
// factory; the legacy items stand where their table puts them, pay from the stocks, speak the
// player's language, heal at a built camp and chain fence posts. On tests/scenes/camp/menus.json.
#include <gtest/gtest.h>

#include <string>

#include "camp/BuildManager.h"
#include "camp/BuildManagerDefense.h"
#include "camp/BuildManagerOil.h"
#include "camp/ResManager.h"
#include "camp/hammer.h"
#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "frame/nation_layer.h"
#include "government/NationalBankManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "player/PlayerTools.h"
#include "support/TestWorld.h"

using hammer::Shown;
using hammer::Tap;

namespace {

// The two frames after the teleport let the player's own updates run, so that a test which reads
// PlayerMotor::PlayerPos or taps a build button next works from the new place and heading.
void Face(TestWorld& w, Vector3 at, float heading) {
    PlayerMotor::Player->GetComponent<Rigidbody>()->Teleport(at, Math::Euler({0.f, heading, 0.f}));
    w.Frames(2);
}

// Yaw folded into 0 up to but not including 360, whatever range the Euler angles come in: -30
// becomes 330 and 360 becomes 0.
float Heading(const Object& o) {
    float y = Math::EulerAngles(o.GetTransform().Rotation()).y;
    while (y < 0.f) y += 360.f;
    while (y >= 360.f) y -= 360.f;
    return y;
}

// The side is set before the first frame runs. The heading of 30 is on purpose no multiple of 90:
// one metre ahead of him is then about 0.5 along x and 0.87 along z, so an object placed along a
// world axis instead of his forward direction fails the position checks.
TestWorld OnTheGround(bool soviet = true) {
    TestWorld w = TestWorld::Load("tests/scenes/camp/menus.json");
    GameManager::Instance->UnionFaction = soviet;
    Face(w, {0.f, 0.05f, 0.f}, 30.f);
    w.Seconds(0.5);
    return w;
}

// The cases fill this by position, so the order of the fields is part of every table below: {0, 5,
// 0, 0, 0} is five wood and {0, 0, 20, 0, 0} twenty stone.
struct Stocks {
    float Iron, Wood, Stone, Oil, Cotton;
};

// Overwrites all five stocks, so nothing the scene set is left. The tests put in just the price of
// an item and expect zeros afterwards, which pins the exact charge.
void Fill(const Stocks& s) {
    ResManager& r = *ResManager::Instance;
    r.Iron = s.Iron, r.Wood = s.Wood, r.Stone = s.Stone, r.Oil = s.Oil, r.Cotton = s.Cotton;
}

// All five are compared each time, so a charge taken from the wrong stock fails as well as a wrong
// amount.
void ExpectStocks(const Stocks& s) {
    const ResManager& r = *ResManager::Instance;
    EXPECT_FLOAT_EQ(r.Iron, s.Iron);
    EXPECT_FLOAT_EQ(r.Wood, s.Wood);
    EXPECT_FLOAT_EQ(r.Stone, s.Stone);
    EXPECT_FLOAT_EQ(r.Oil, s.Oil);
    EXPECT_FLOAT_EQ(r.Cotton, s.Cotton);
}

// The Soviet unit 1 lists 1000 dinars and one of each stock; the Finnish unit 1 is free.
TEST(UnitMenus, AUnitIsBuiltAheadForItsStocksAndOnTheSovietSideItsDinarsAtTheRate) {
    // Before serves twice: it is what he starts with and, where Built is false, what he must still
    // have at the end.
    struct Case {
        const char* Name;
        bool Soviet;
        float Rate, Dinars;
        Stocks Before;
        bool Built;
        float DinarsAfter;
    };
    const Stocks one{1, 1, 1, 1, 1}, none{0, 0, 0, 0, 0};
    // A tenth of 1000 dinars is 100, and dividing by the rate gives the price: 100 / 2 = 50, and
    // 100 / 0.5 = 200, which leaves 50 of 250. Each short row lowers one thing only, with the rest
    // sufficient, so that a check missing for that one stock shows up in its own row.
    for (const Case& c : {
             Case{"rate 2: 50 dinars", true, 2.f, 50.f, one, true, 0.f},
             Case{"rate 0.5: 200 dinars", true, 0.5f, 250.f, one, true, 50.f},
             Case{"dinars short", true, 2.f, 49.9f, one, false, 49.9f},
             Case{"iron short", true, 2.f, 50.f, {0.5f, 1, 1, 1, 1}, false, 50.f},
             Case{"wood short", true, 2.f, 50.f, {1, 0.5f, 1, 1, 1}, false, 50.f},
             Case{"stone short", true, 2.f, 50.f, {1, 1, 0.5f, 1, 1}, false, 50.f},
             Case{"oil short", true, 2.f, 50.f, {1, 1, 1, 0.5f, 1}, false, 50.f},
             Case{"cotton short", true, 2.f, 50.f, {1, 1, 1, 1, 0.5f}, false, 50.f},
             Case{"the Finnish side's free unit", false, 2.f, 0.f, none, true, 0.f},
         }) {
        SCOPED_TRACE(c.Name);
        TestWorld w = OnTheGround(c.Soviet);
        NationalBankManager::Instance->CurrencyRate = c.Rate;
        NationalBankManager::Instance->Dinars = c.Dinars;
        Fill(c.Before);
        // In this scene the first unit of either side is a sandbag wall; in the nation layer the
        // same Soviet button makes a T26RUS. The count is taken before the build and compared by
        // difference, so walls already standing do not matter.
        const int walls = w.Count("SandbagWall");
        hammer::OpenPage(w, "BuildUnitsTypeButton");
        ASSERT_TRUE(Shown(w, c.Soviet ? "BuildRUSUI" : "BuildGERUI"));
        Tap(w, c.Soviet ? "BuildRUSUIItem1" : "BuildGERUIItem1");
        EXPECT_FALSE(Shown(w, c.Soviet ? "BuildRUSUI" : "BuildGERUI"));
        // Tapped only so that the heading check at the end means something: had the turn been
        // applied, the unit would stand a quarter turn away from his 30 degrees.
        Tap(w, "RotateButton");
        Tap(w, "BuildMainButton");
        EXPECT_FALSE(Shown(w, "HammerUI")) << "the hammer put away";
        EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, c.DinarsAfter);
        // A refused unit must take nothing at all. With wood short, the 50 dinars checked above
        // are still there and so are the iron and the other stocks, so no part of the price may be
        // taken before every part has been checked.
        if (!c.Built) {
            EXPECT_EQ(w.Count("SandbagWall"), walls);
            EXPECT_TRUE(Told(w, "Need more Resources!"));
            ExpectStocks(c.Before);
            continue;
        }
        ASSERT_EQ(w.Count("SandbagWall"), walls + 1);
        ExpectStocks(none);
        const Transform& player = PlayerMotor::Player->GetTransform();
        const Object* unit = nullptr;
        // The last match wins, so if the scene has walls of its own this relies on Objects()
        // listing a new object after the older ones.
        for (const Object* o : w->Objects())
            if (o->Name == "SandbagWall") unit = o;
        ASSERT_NE(unit, nullptr);
        EXPECT_NEAR(glm::length(unit->GetTransform().Position() - (player.Position() + player.Forward())), 0.f, 0.05f);
        EXPECT_NEAR(Heading(*unit), 30.f, 0.5f) << "the quarter turn is not for units";
    }
}

// Unlike the oil page, which removes its preview when dinars run short, the defence page keeps it,
// while the hammer's panel closes all the same.
TEST(DefenceMenu, ShortOfDinarsTheColouredLineSaysSoAndThePreviewStays) {
    TestWorld w = TestWorld::Load("tests/scenes/camp/construction.json");
    w.Seconds(0.5);
    NationalBankManager::Instance->Dinars = 2.99f;
    hammer::BuildFromPage(w, "BuildDefenseTypeButton", "BuildDefenseUIItem1");
    EXPECT_EQ(hammer::ColourLine(w), "Ðinars Needed");
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 2.99f);
    EXPECT_TRUE(BuildManagerDefense::Instance->BuildObjectVisualizer) << "the preview stays in hand";
    EXPECT_FALSE(Shown(w, "HammerUI"));
}

// One dinar is the exact price on both sides, since it ends at zero in either run; only the object
// made differs.
TEST(DefenceMenu, ItemTwentyThreeIsTheListsOnTheSovietSideAndTheFinnishFactoryOnTheFinnish) {
    for (const bool soviet : {true, false}) {
        SCOPED_TRACE(soviet ? "Soviet" : "Finnish");
        TestWorld w = OnTheGround(soviet);
        NationalBankManager::Instance->Dinars = 1.f;
        const char* made = soviet ? "WaterTank" : "TankFactoryFIN";
        const int before = w.Count(made);
        hammer::BuildFromPage(w, "BuildDefenseTypeButton", "BuildDefenseUIItem23");
        EXPECT_EQ(w.Count(made), before + 1);
        EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 0.f);
        // The record holds the button's number, 23 on either side, and not which object was made.
        // Whoever reads it back needs the player's side as well to tell the two apart.
        ASSERT_EQ(BuildManagerDefense::Instance->BuildTypeNr.size(), 1u);
        EXPECT_EQ(BuildManagerDefense::Instance->BuildTypeNr[0], 23);
    }
}

// The legacy item chosen on the hammer's panel, then built by the tool menu's build button.
void BuildLegacy(TestWorld& w, int item) {
    hammer::TakeTheHammer(w);
    Tap(w, "LegacyBuildButton" + std::to_string(item));
    Tap(w, "BuildButton");
    // One frame beyond the one in the tap, in which a machine on its wheels already begins to
    // settle; the Near tolerance in the table below allows for that.
    w.Frames(1);
}

TEST(LegacyBuilder, ItemsStandWhereTheirTableSaysAndArePaidFromTheStocks) {
    struct Case {
        int Button;
        bool Soviet;
        Stocks Before;
        const char* Made;
        float Ahead;                           // metres along his forward direction
        bool AtZero;                           // on the ground plane, whatever his height
        float Turn;
        bool Record;
        float Near;                            // how far a machine on its wheels settles by the next frame
    };
    // Before is the exact price of each item. A negative Ahead is behind him: the bunker stands
    // one metre at his back, turned 90 from his 30, so at a heading of 120.
    for (const Case& c : {
             Case{1, true, {0, 5, 0, 0, 0}, "BarbedWire", 1.f, false, 0.f, true, 0.05f},
             Case{8, true, {0, 0, 20, 0, 0}, "Bunker", -1.f, false, 90.f, true, 0.05f},
             Case{20, true, {10, 10, 0, 0, 0}, "PropellerSledge", 6.f, true, 0.f, false, 0.4f},
             // the second aircraft button: the I-16, priced as the Finnish side's aircraft (7 iron)
             Case{22, false, {7, 0, 0, 0, 0}, "PolikarpovI16", 3.f, false, 0.f, false, 0.4f},
         }) {
        SCOPED_TRACE(c.Made);
        TestWorld w = OnTheGround(c.Soviet);
        Fill(c.Before);
        const int before = w.Count(c.Made);
        BuildLegacy(w, c.Button);
        ASSERT_EQ(w.Count(c.Made), before + 1);
        ExpectStocks({0, 0, 0, 0, 0});
        const BuildManager& builder = *BuildManager::Instance;
        ASSERT_TRUE(builder.ActiveBuildObject);
        const Transform& player = PlayerMotor::Player->GetTransform();
        const Transform& built = builder.ActiveBuildObject->GetTransform();
        Vector3 expected = player.Position() + c.Ahead * player.Forward();
        // His own height of about 0.05 is dropped before the step ahead is added, so the sledge is
        // expected on the plane at zero, six metres off.
        if (c.AtZero) expected = Vector3(player.Position().x, 0.f, player.Position().z) + c.Ahead * player.Forward();
        // The sideways shift of two metres follows the builder object's own right axis, not the
        // player's, so turning him does not turn this part of the offset.
        if (c.Button == 22) expected -= 2.f * builder.GetObject().GetTransform().Right();
        EXPECT_NEAR(glm::length(built.Position() - expected), 0.f, c.Near);
        float turn = Heading(*builder.ActiveBuildObject) - 30.f;
        while (turn < 0.f) turn += 360.f;
        EXPECT_NEAR(turn, c.Turn, 0.5f);
        // The wire and the bunker leave one entry in the list, under their button number; the two
        // machines leave none.
        EXPECT_EQ(builder.BuildTypeNr.size(), c.Record ? 1u : 0u);
        if (c.Record) {
            EXPECT_EQ(builder.BuildTypeNr[0], c.Button);
        }
    }
}

// The wire costs five wood, so 4.5 is just short. Languages 1 and 2 have a text; for 3 and 5 the
// line stays empty, yet the build is refused all the same.
TEST(LegacyBuilder, AShortStockSaysSoInHisLanguageAndBuildsNothing) {
    for (const auto& [language, text] : {std::pair{1, "Need more wood!"}, std::pair{2, "Нужно больше дерева!"},
                                         std::pair{3, ""}, std::pair{5, ""}}) {
        SCOPED_TRACE(language);
        TestWorld w = OnTheGround();
        GameManager::Instance->Language = language;
        ResManager::Instance->Wood = 4.5f;
        const int wires = w.Count("BarbedWire");
        BuildLegacy(w, 1);
        EXPECT_EQ(w.Count("BarbedWire"), wires);
        EXPECT_FLOAT_EQ(ResManager::Instance->Wood, 4.5f);
        EXPECT_EQ(Line(w, "QuickTextDisplay"), text);
    }
}

// An empty template in the scene's registry builds nothing, so it costs nothing.
TEST(LegacyBuilder, AnItemWithoutATemplateChargesNothing) {
    TestWorld w = OnTheGround();
    BuildManager::Instance->BarbedWire = TemplateRef();
    // Exactly the price of the wire, so a charge made before the template is looked at would show
    // as zero.
    ResManager::Instance->Wood = 5.f;
    BuildLegacy(w, 1);
    EXPECT_FLOAT_EQ(ResManager::Instance->Wood, 5.f);
    EXPECT_TRUE(BuildManager::Instance->BuildTypeNr.empty());
}

// Health after a paid camp is the larger of 100 and what he had: 80 rises to 100, 120 stays 120.
// Without wood the health stays at 80.
TEST(LegacyBuilder, ABuiltCampHealsHimUpToAHundredNeverDownAndAMusicianSitsByHimEachTime) {
    struct Case {
        const char* Name;
        float Wood, Cotton;
        int Health, HealthAfter;
        const char* Told;
    };
    for (const Case& c : {Case{"no wood", 0.f, 15.f, 80, 80, "Resources needed!"},
                          Case{"wounded", 5.f, 15.f, 80, 100, "Health regained"},
                          Case{"hardier than a hundred", 5.f, 15.f, 120, 120, "Health regained"}}) {
        SCOPED_TRACE(c.Name);
        TestWorld w = OnTheGround();
        ResManager::Instance->Wood = c.Wood;
        ResManager::Instance->Cotton = c.Cotton;
        PlayerStats::Instance->Health = c.Health;
        const int musicians = w.Count("MusicianBanjoN");
        BuildLegacy(w, 25);
        EXPECT_EQ(PlayerStats::Instance->Health, c.HealthAfter);
        EXPECT_TRUE(Told(w, c.Told)) << Line(w, "QuickTextDisplay");
        // Checked in the refused row too: the musician comes whether or not the camp was paid for.
        ASSERT_EQ(w.Count("MusicianBanjoN"), musicians + 1);
        const Vector3 me = PlayerMotor::Player->GetTransform().Position();
        for (const Object* o : w->Objects()) {
            if (o->Name != "MusicianBanjoN") continue;
            // A square round the player, not a circle: up to two metres on each axis, with 0.05 to
            // spare, so a musician may sit about 2.8 metres away at a corner. The loop goes over
            // every musician in the scene, not just the new one.
            EXPECT_LE(std::abs(o->GetTransform().Position().x - me.x), 2.05f);
            EXPECT_LE(std::abs(o->GetTransform().Position().z - me.z), 2.05f);
        }
    }
}

TEST(LegacyBuilder, FencePostsChainWithinSixMetresAndANewLineStartsFarther) {
    TestWorld w = OnTheGround();
    // With no wood the gabion of button 3 is refused, so there is no active object for the first
    // post to chain from. The posts themselves go up with the stock still at zero.
    ResManager::Instance->Wood = 0.f;
    BuildLegacy(w, 3);                         // a choice shows the tool menu's fence button
    BuildManager& builder = *BuildManager::Instance;
    ASSERT_FALSE(builder.ActiveBuildObject) << "no wood, no gabion";
    Vector3 at = PlayerMotor::PlayerPos;
    Tap(w, "BuildTypeTButton");
    ASSERT_TRUE(builder.ActiveBuildObject);
    // Kept by reference because ActiveBuildObject moves on to the next post, and the second one's
    // place is measured from this one.
    Object& first = *builder.ActiveBuildObject;
    EXPECT_NEAR(glm::length(first.GetTransform().Position() - at), 0.f, 0.05f) << "at the player";

    // Three metres from the first post, so within the six: the new post goes 5.5 metres along the
    // first one's forward direction and not to where he stands.
    Face(w, {0.f, 0.05f, 3.f}, 30.f);
    Tap(w, "BuildTypeTButton");
    ASSERT_TRUE(builder.ActiveBuildObject);
    const Transform& second = builder.ActiveBuildObject->GetTransform();
    const Vector3 along = first.GetTransform().Position() + 5.5f * first.GetTransform().Forward();
    EXPECT_NEAR(glm::length(second.Position() - along), 0.f, 0.05f) << "5.5 m along the first";

    // The second post is about 5.5 metres from the start at most, so at z 14 he is some 8.5 metres
    // or more from it and a new line begins. The heading changes from 30 to 75 so that a line
    // rotation left over from the old line would be noticed.
    Face(w, {0.f, 0.05f, 14.f}, 75.f);
    at = PlayerMotor::PlayerPos;
    Tap(w, "BuildTypeTButton");
    EXPECT_NEAR(glm::length(builder.ActiveBuildObject->GetTransform().Position() - at), 0.f, 0.05f);
    EXPECT_FLOAT_EQ(builder.LineRotationY, PlayerMotor::RotationY);
}

// A post after the last built object was destroyed starts a line of its own at the player.
TEST(LegacyBuilder, AFencePostAfterTheLastObjectWasDestroyedStandsAtThePlayer) {
    TestWorld w = OnTheGround();
    ResManager::Instance->Wood = 5.f;
    BuildLegacy(w, 1);
    ASSERT_TRUE(BuildManager::Instance->ActiveBuildObject);
    // The wire stood one metre ahead of him, well within chaining range. If the builder still
    // measured from it, the post would land 5.5 metres along the wire instead of at his feet.
    Destroy(BuildManager::Instance->ActiveBuildObject.Get());
    w.Frames(1);
    const Vector3 at = PlayerMotor::PlayerPos;
    Tap(w, "BuildTypeTButton");
    ASSERT_TRUE(BuildManager::Instance->ActiveBuildObject);
    EXPECT_NEAR(glm::length(BuildManager::Instance->ActiveBuildObject->GetTransform().Position() - at), 0.f, 0.05f);
}

// A build short of dinars takes the preview away first; the item stays chosen for the next press.
TEST(OilMenu, AFailedBuildRemovesThePreviewAndTheNextPressStillBuildsTheItem) {
    TestWorld w = OnTheGround();
    NationalBankManager::Instance->Dinars = 0.5f;
    hammer::OpenPage(w, "BuildOilTypeButton");
    Tap(w, "BuildOILUIItem1");
    ASSERT_TRUE(BuildManagerOil::Instance->BuildObjectVisualizer);
    Tap(w, "BuildMainButton");
    EXPECT_EQ(Line(w, "QuickTextDisplay"), "Need more Dinars!");
    EXPECT_FALSE(BuildManagerOil::Instance->BuildObjectVisualizer);
    EXPECT_EQ(w.Count("WaterTank"), 0);
    NationalBankManager::Instance->Dinars = 1.f;
    // The failed build put the hammer away, so it is taken up again, but no item is tapped: the
    // build button alone must still know item 1. One dinar is its exact price.
    hammer::TakeTheHammer(w);
    Tap(w, "BuildMainButton");
    EXPECT_EQ(w.Count("WaterTank"), 1);
    EXPECT_FLOAT_EQ(NationalBankManager::Instance->Dinars, 0.f);
    ASSERT_EQ(BuildManagerOil::Instance->OilBuildTypeNr.size(), 1u);
    EXPECT_EQ(BuildManagerOil::Instance->OilBuildTypeNr[0], 1);
}

// The save reader sets the record's item number first; item 5 comes back from entry 4, the
// template its build used.
TEST(OilMenu, AStoredRecordOfItemFiveComesBackFromItsOwnTemplate) {
    TestWorld w = OnTheGround();
    // The 0 ending each key is the index of the record, the first argument of LoadBuild below. The
    // values pair with the keys by position: place (6, 0, -4), rotation (0, 45, 0).
    const char* keys[] = {"UOilBuildPosX0", "UOilBuildPosY0", "UOilBuildPosZ0", "UOilBuildRotX0", "UOilBuildRotY0", "UOilBuildRotZ0"};
    const float values[] = {6.f, 0.f, -4.f, 0.f, 45.f, 0.f};
    for (int i = 0; i < 6; ++i) Prefs::SetFloat(keys[i], values[i]);
    const int walls = w.Count("SandbagWall");
    BuildManagerOil& oil = *BuildManagerOil::Instance;
    oil.ActivePrefabNumber = 5;
    oil.LoadBuild(0, 5);
    EXPECT_EQ(w.Count("SandbagWall"), walls + 1);
    ASSERT_TRUE(oil.LoadBuildObject);
    EXPECT_NEAR(glm::length(oil.LoadBuildObject->GetTransform().Position() - Vector3(6.f, 0.f, -4.f)), 0.f, 1e-3f);
    EXPECT_TRUE(oil.OilBuildTypeNr.empty()) << "its record is stored already";
}

// Each page's items reached by taps from the first scene: the Finnish side's units and the legacy
// builder in the battle, the defences, Soviet units, oil and farms in the nation layer.
TEST(BuildRoad, TheFinnishUnitsAndTheLegacyItemsAreBuiltInTheBattle) {
    // The stocks are ample here, so this proves only that the buttons work in the real scene; the
    // prices are pinned by the tests on the small scene above.
    TestWorld w = EnterGameMain([](GameManager& gm) { gm.UnionFaction = false; });
    w.Seconds(1);
    ResManager::Instance->Iron = 100.f;
    ResManager::Instance->Wood = 100.f;
    const int tanks = w.Count("PanzerIII");
    hammer::BuildFromPage(w, "BuildUnitsTypeButton", "BuildGERUIItem3");
    EXPECT_EQ(w.Count("PanzerIII"), tanks + 1);
    const int wires = w.Count("BarbedWire");
    BuildLegacy(w, 1);
    EXPECT_EQ(w.Count("BarbedWire"), wires + 1);
    const int posts = w.Count("BarbedWireTripod");
    Tap(w, "BuildTypeTButton");
    EXPECT_EQ(w.Count("BarbedWireTripod"), posts + 1);
}

TEST(BuildRoad, DefencesSovietUnitsOilAndFarmsAreBuiltInTheNationLayer) {
    TestWorld w = EnterNationLayer();
    w.Seconds(1);
    NationalBankManager::Instance->Dinars = 1000.f;
    ResManager::Instance->Iron = 100.f;
    ResManager::Instance->Wood = 100.f;
    struct Case {
        const char* Category;
        const char* Item;
        const char* Made;
    };
    for (const Case& c : {Case{"BuildDefenseTypeButton", "BuildDefenseUIItem1", "SandbagWall"},
                          Case{"BuildUnitsTypeButton", "BuildRUSUIItem1", "T26RUS"},
                          Case{"BuildOilTypeButton", "BuildOILUIItem1", "ExplorationDrillRig"},
                          Case{"BuildAgroTypeButton", "BuildAGROUIItem1", "PivotFarm"}}) {
        SCOPED_TRACE(c.Item);
        const int before = w.Count(c.Made);
        // All four builds share one world and one purse, so the dinars are read again before each.
        // Only a fall is asked for, not an amount, and the hammer must be away again before the
        // next page is opened.
        const float dinars = NationalBankManager::Instance->Dinars;
        hammer::BuildFromPage(w, c.Category, c.Item);
        EXPECT_EQ(w.Count(c.Made), before + 1);
        EXPECT_LT(NationalBankManager::Instance->Dinars, dinars) << "paid for";
        EXPECT_FALSE(Shown(w, "HammerUI"));
    }
}

} // namespace
