// The shared display helpers: fades, name lists, turning parts, far groups switched off, order
// markers and pulsing sizes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frame/ButtonSizeFlipFlop.h"
#include "frame/FadeBlack.h"
#include "frame/FolderControl.h"
#include "frame/LoadNames.h"
#include "frame/LoadNamesFemale.h"
#include "frame/RotatorGeneric.h"
#include "frame/Text3dRotToCam.h"
#include "frame/TextSizeFlipFlop.h"
#include "platform/Object.h"
#include "platform/RawImage.h"
#include "platform/TextMesh.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"
#include "vehicles/TankCTRL.h"

namespace fs = std::filesystem;

namespace {

// --- fades ---------------------------------------------------------------------------------------

TEST(Fades, AFadeRunsToItsEndStopsAndRunsAgainAfterReset) {
    TestWorld w = TestWorld::Load("tests/scenes/display/fades.json");
    Object& o = w.Find("ToBlack");
    FadeBlack& fade = *o.GetComponent<FadeBlack>();
    RawImage& image = *o.GetComponent<RawImage>();
    // At speed 2 the alpha should be near 0.6 by now; the bounds below leave room for uneven
    // frames.
    w.Seconds(0.3);
    EXPECT_FALSE(fade.FadeIsDone);
    EXPECT_GT(image.Color.A, 0.4f);
    EXPECT_LT(image.Color.A, 0.8f);
    EXPECT_EQ(image.Color.R, 0.f) << "black with the fade's alpha";
    w.Seconds(0.35);
    EXPECT_TRUE(fade.FadeIsDone) << "speed 2 reaches black in about half a second";
    // The last step may carry the alpha a little past 1: at speed 2 a frame of 0.05 s adds 0.1.
    // The value is kept to show that it then stays exactly there.
    const float end = fade.NewAlphaValue;
    EXPECT_GE(end, 1.f);
    EXPECT_LT(end, 1.1f);
    w.Seconds(1);
    EXPECT_EQ(fade.NewAlphaValue, end) << "a finished fade stays where it ended";

    fade.Reset();
    w.Frames(1);
    EXPECT_FALSE(fade.FadeIsDone);
    EXPECT_LT(image.Color.A, 0.1f) << "a reset fade starts again from clear";
    w.Seconds(0.6);
    EXPECT_TRUE(fade.FadeIsDone);
}

TEST(Fades, AStartDelayKeepsTheAuthoredColourUntilItEnds) {
    TestWorld w = TestWorld::Load("tests/scenes/display/fades.json");
    Object& o = w.Find("FromBlackLater");
    RawImage& image = *o.GetComponent<RawImage>();
    w.Seconds(2.9);
    EXPECT_EQ(image.Color, (Color{0.5f, 0.5f, 0.5f, 1.f}));
    // The flag reads done during the wait as well, so on its own it does not tell that a delayed
    // fade has run.
    EXPECT_TRUE(o.GetComponent<FadeBlack>()->FadeIsDone);
    // This brings the time to 3.5 s, with the fade about half way and the authored grey replaced
    // by black.
    w.Seconds(0.6);
    EXPECT_EQ(image.Color.R, 0.f);
    EXPECT_LT(image.Color.A, 0.8f) << "fading from black once the wait is over";
    EXPECT_GT(image.Color.A, 0.2f);
}

// --- name lists ----------------------------------------------------------------------------------

// A data folder of its own holding one men's list with the given text.
TestWorld WithMaleNames(const std::string& text) {
    // The process id keeps test programs running side by side apart. Within one process every call
    // writes the same file, so a world must have read its list before the next call replaces it.
    const fs::path dir = fs::path(testing::TempDir()) / ("frontline_" + std::to_string(getpid()) + "_names");
    fs::create_directories(dir / "text");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // world is made. Binary mode keeps the line feeds exactly as the case gives them.
    std::ofstream(dir / "text" / "NamesMale.txt", std::ios::binary) << text;
    return TestWorld::Empty({.DataDir = dir.string()});
}

LoadNames& AddMaleNames(TestWorld& w, bool randomOrder = false) {
    LoadNames& names = *w->CreateObject("Names").AddComponent<LoadNames>();
    // Set before the frame below, in which the component starts; callers get it back with its list
    // read.
    names.RandomOrder = randomOrder;
    w.Frames(1);
    return names;
}

TEST(NameLists, EveryLineBetweenTheHeaderAndTheLastLineFeedGivesItsFirstColumn) {
    struct Case {
        const char* What;
        const char* Text;
        std::vector<std::string> Names;
    };
    // The first line is dropped as the header, and so is whatever follows the last line feed:
    // "Name\nAdel\nBasim\nKarim" loses Karim. A blank line or one that begins with a comma has an
    // empty first column and adds no entry.
    const Case cases[] = {
        {"three lines and a final line feed", "Name\nAdel\nBasim\nKarim\n", {"Adel", "Basim", "Karim"}},
        {"only the first column counts", "Name,Meaning\nAdel,just\nBasim,smiling\n", {"Adel", "Basim"}},
        {"a line that begins with a comma gives nothing", "Name\n,Nabil\nAdel\n\nBasim\n", {"Adel", "Basim"}},
        {"without a final line feed the last line is skipped", "Name\nAdel\nBasim\nKarim", {"Adel", "Basim"}},
        {"the header alone", "Name\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestWorld w = WithMaleNames(c.Text);
        EXPECT_EQ(AddMaleNames(w).NamesMaleArabic, c.Names);
    }
}

TEST(NameLists, InFileOrderNamesComeOnceEachThenRoundAgain) {
    TestWorld w = WithMaleNames("Name\nAdel\nBasim\nKarim\n");
    LoadNames& names = AddMaleNames(w);
    ASSERT_EQ(LoadNames::Instance, &names);
    std::vector<std::string> given;
    // The fourth call wraps round to the first name, while NamesGiven goes on counting to 5 and is
    // not set back.
    for (int i = 0; i < 5; ++i) given.push_back(LoadNames::Instance->GetNameMale());
    EXPECT_EQ(given, (std::vector<std::string>{"Adel", "Basim", "Karim", "Adel", "Basim"}));
    EXPECT_EQ(names.NamesGiven, 5);
}

TEST(NameLists, InRandomOrderEveryNameOfTheListComesAndNoOther) {
    TestWorld w = WithMaleNames("Name\nAdel\nBasim\nKarim\n");
    LoadNames& names = AddMaleNames(w, true);
    std::set<std::string> seen;
    // With three names, 200 even draws miss a given one with a chance of (2/3)^200, which is
    // practically nil, so a missing name means that the draw cannot reach it.
    for (int i = 0; i < 200; ++i) seen.insert(names.GetNameMale());
    EXPECT_EQ(seen, (std::set<std::string>{"Adel", "Basim", "Karim"})) << "the last name too";
    // Random draws leave the counter alone; it belongs to the file order.
    EXPECT_EQ(names.NamesGiven, 0);
}

TEST(NameLists, AnEmptyListGivesAnEmptyNameAndSaysSo) {
    TestWorld w = WithMaleNames("Name\n");
    EXPECT_EQ(AddMaleNames(w).GetNameMale(), "");
    EXPECT_TRUE(w.Logged("name list \"NamesMale\" is empty"));
}

TEST(NameLists, TheGamesListsHoldAFewHundredPlainNamesEach) {
    // No data folder is given here, so the lists read are the game's own.
    TestWorld w = TestWorld::Empty();
    LoadNames& men = *w->CreateObject("Men").AddComponent<LoadNames>();
    LoadNamesFemale& women = *w->CreateObject("Women").AddComponent<LoadNamesFemale>();
    w.Frames(1);
    for (const auto* list : {&men.NamesMaleArabic, &women.NamesFemaleArabic}) {
        EXPECT_GE(list->size(), 200u);
        // The cast matters because isalpha is undefined for negative char values. A space, a digit
        // or a carriage return left at the end of a name fails the check.
        for (const std::string& name : *list)
            EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }))
                << "\"" << name << "\"";
    }
    EXPECT_NE(women.GetNameFemale(), "");
}

// --- turning parts -------------------------------------------------------------------------------

// The player stands on the vehicle's z axis; the distance switch's reading goes with him.
void PlayerAtDistance(Object& tank, float metres) {
    // The position and the tank's squared distance are set together so that the two agree,
    // whichever of them a part consults: 100 m is stored as 10000.
    PlayerMotor::PlayerPos = tank.GetTransform().Position() + Vector3(0, 0, metres);
    tank.GetComponent<TankCTRL>()->DistanceToPlayerSqr = metres * metres;
}

// Multiplying by the inverse of the earlier rotation leaves just the turn made meanwhile. It is
// the local rotation, so a movement of the vehicle does not count, and a full turn would read as
// none: keep the time short.
float AngleTurned(TestWorld& w, Object& part, double seconds) {
    const Quaternion before = part.GetTransform().LocalRotation();
    w.Seconds(seconds);
    return glm::degrees(glm::angle(glm::inverse(before) * part.GetTransform().LocalRotation()));
}

TEST(Rotators, AVehiclePartTurnsWhileSeenAndWithin150MetresOfThePlayer) {
    TestWorld w = TestWorld::Load("tests/scenes/display/rotators.json");
    Object& tank = w.Find("Tank");
    Object& propeller = w.Find("Propeller");
    PlayerAtDistance(tank, 100);
    // Time for the part to find out that it is seen and near, before its turning is measured.
    w.Seconds(0.5);
    EXPECT_TRUE(propeller.GetComponent<RotatorGeneric>()->Rotating);
    // Half a second at 90 degrees a second is 45; the 6 degrees allow for a frame more or less.
    EXPECT_NEAR(AngleTurned(w, propeller, 0.5), 45.f, 6.f) << "Speed 9 turns 90 degrees a second";
    const Vector3 axis = glm::axis(propeller.GetTransform().LocalRotation());
    // The absolute value accepts either direction of turning, as the axis may come out as z or -z.
    EXPECT_NEAR(std::abs(axis.z), 1.f, 1e-3f) << "about its own z axis";

    PlayerAtDistance(tank, 160);
    w.Seconds(0.2);
    EXPECT_FALSE(propeller.GetComponent<RotatorGeneric>()->Rotating);
    EXPECT_NEAR(AngleTurned(w, propeller, 1), 0.f, 1e-3f) << "too far from the player";

    PlayerAtDistance(tank, 140);
    // Less than the full 45 degrees is asked for, since the part may take a moment to notice that
    // the player is back.
    EXPECT_GT(AngleTurned(w, propeller, 0.5), 30.f) << "turning again once he is near";

    // The player is still at 140 m, so distance is not what stops this one.
    EXPECT_NEAR(AngleTurned(w, w.Find("Fan"), 1), 0.f, 1e-3f) << "a part that no camera sees stands still";
}

// --- far groups ----------------------------------------------------------------------------------

TEST(Folders, AFarGroupIsSwitchedOffAtEveryCheckAndANearOneOnOnce) {
    // Set before the scene loads, so that the first check already finds the player far off.
    PlayerMotor::PlayerPos = Vector3(900, 0, 0);
    TestWorld w = TestWorld::Load("tests/scenes/display/folder.json");
    Object& house = w.Find("House");
    Object& well = w.Find("Well");
    FolderControl& folder = *w.Find("Village").GetComponent<FolderControl>();
    w.Seconds(1.9);
    EXPECT_TRUE(house.ActiveSelf()) << "the first check comes after 2 s";
    // The time is now 2.1 s, just past the first check; each wait of 2 s from here on takes in one
    // more.
    w.Seconds(0.2);
    EXPECT_FALSE(house.ActiveSelf());
    EXPECT_FALSE(well.ActiveSelf());
    EXPECT_TRUE(folder.FolderDisabled);
    EXPECT_FALSE(folder.PlayerInArea);

    // Something else switching a member on does not last: a far group is switched off at every
    // check, not just on the player's leaving.
    house.SetActive(true);
    w.Seconds(2);
    EXPECT_FALSE(house.ActiveSelf()) << "switched off again while the player is far";

    // 799 m counts as near and the 900 m before as far, so the limit lies between the two.
    PlayerMotor::PlayerPos = Vector3(0, 0, 799);
    w.Seconds(2);
    EXPECT_TRUE(house.ActiveSelf());
    EXPECT_TRUE(well.ActiveSelf());
    EXPECT_FALSE(folder.FolderDisabled);
    EXPECT_TRUE(folder.PlayerInArea);

    // Near groups are treated the other way: they are switched on once, at the change from far to
    // near, so a member put out while the player is there stays out.
    well.SetActive(false);
    w.Seconds(2);
    EXPECT_FALSE(well.ActiveSelf()) << "a near group is switched on only when it comes near";
}

// --- order markers -------------------------------------------------------------------------------

TEST(OrderMarkers, AMarkerShowsThePlayersRangeASecondLaterAndFacesTheViewer) {
    PlayerMotor::PlayerPos = Vector3(0, 0, 100);
    TestWorld w = TestWorld::Load("tests/scenes/display/marker.json");
    Object& marker = w.Find("Marker");
    TextMesh& text = *marker.GetComponent<TextMesh>();
    w.Seconds(1.5);
    EXPECT_EQ(text.Text, ">100<");

    // Height counts in the range: 150 up and 200.4 along give 250.3, shown as 250, where the
    // ground distance alone would read 200.
    PlayerMotor::PlayerPos = Vector3(0, 150, 200.4f);   // 250.3 m from the marker
    w.Seconds(1.1);
    EXPECT_EQ(text.Text, ">250<");

    // Forward points away from the camera, along its line of sight, which leaves the text readable
    // and not mirrored.
    const Vector3 forward = marker.GetTransform().Forward();
    EXPECT_NEAR(forward.z, 1.f, 1e-4f) << "its reading side faces the camera behind it";
    // The scale grows by 0.075 per metre, so the marker keeps its apparent size: 20 m gives 1.5
    // and 50 m gives 3.75. The z scale stays at 1.
    EXPECT_NEAR(marker.GetTransform().LocalScale().x, 1.5f, 1e-4f) << "20 m from the camera";
    EXPECT_EQ(marker.GetTransform().LocalScale().z, 1.f);

    w.Find("Eye").GetTransform().SetPosition({-40, 30, 0});   // 50 m off to the left and above
    w.Frames(2);
    const Vector3 toMarker = glm::normalize(Vector3(40, -30, 0));
    // The dot product of two unit vectors is 1 when they point the same way, so this checks tilt
    // and turn at once; here the direction is (0.8, -0.6, 0).
    EXPECT_NEAR(glm::dot(marker.GetTransform().Forward(), toMarker), 1.f, 1e-4f);
    EXPECT_NEAR(marker.GetTransform().LocalScale().x, 3.75f, 1e-4f);
}

// --- pulsing sizes -------------------------------------------------------------------------------

TEST(FlipFlops, TheSizeSwingsBetweenOneAndOnePlusTheFactorAndStaysWhenSwitchedOff) {
    struct Case {
        const char* Object;
        float Factor;
    };
    for (const Case c : {Case{"Icon", 0.5f}, Case{"Label", 0.2f}}) {
        SCOPED_TRACE(c.Object);
        TestWorld w = TestWorld::Load("tests/scenes/display/flipflops.json");
        Transform& t = w.Find(c.Object).GetTransform();
        // Starting values outside the swing, so that the first frame replaces both.
        float low = 10.f, high = 0.f;
        for (int frame = 0; frame < 150; ++frame) {
            w.Frames(1);
            const Vector3 s = t.LocalScale();
            ASSERT_EQ(s.x, s.y);
            ASSERT_EQ(s.x, s.z);
            low = std::min(low, s.x);
            high = std::max(high, s.x);
        }
        EXPECT_GE(low, 1.f);
        // The swing must come within a tenth of the factor of either end: the icon, with 0.5, has
        // to go below 1.05 and above 1.45 without leaving 1 to 1.5.
        EXPECT_LT(low, 1.f + c.Factor * 0.1f);
        EXPECT_LE(high, 1.f + c.Factor + 1e-5f);
        EXPECT_GT(high, 1.f + c.Factor * 0.9f);

        Object& o = w.Find(c.Object);
        // The two components share no type here, so both are looked for and whichever the object
        // carries is switched off.
        if (auto* b = o.GetComponent<ButtonSizeFlipFlop>()) b->On = false;
        if (auto* l = o.GetComponent<TextSizeFlipFlop>()) l->On = false;
        // Read after the switch, because the size is to freeze where it stands and not return to
        // 1.
        const Vector3 last = t.LocalScale();
        w.Seconds(0.5);
        EXPECT_EQ(t.LocalScale(), last);
    }
}

} // namespace
