// Letters from foreign ministries as the player reads them: posted where the game posts them, then
// read only by taps on the senders' own buttons. On the nation layer's letters
// (tests/scenes/foreign/letter_hud.json) and on lists the scene data left short.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/front_road.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "rivals/DiplomacyManager.h"
#include "rivals/DiplomaticLettersUI.h"
#include "support/TestWorld.h"

namespace {

using front_road::Tap;

constexpr const char* Hud = "tests/scenes/foreign/letter_hud.json";

bool Showing(TestWorld& w, const std::string& name) { return w.Find(name).ActiveInHierarchy(); }
std::string Button(int code) { return "DiplomaticLetterButton" + std::to_string(code); }
std::string Flag(int code) { return "DiplomaticLetterFlag" + std::to_string(code); }
std::string Value(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

void Post(TestWorld& w, int faction, const std::string& text) {
    DiplomacyManager::Instance->NewDiplomaticLetter(faction, text);
    w.Frames(1);
}

void ExpectInStep(const DiplomacyManager& letters, std::size_t size) {
    EXPECT_EQ(letters.LetterFactions.size(), size);
    EXPECT_EQ(letters.LetterHeaderTexts.size(), size);
    EXPECT_EQ(letters.LetterTexts.size(), size);
}

TEST(DiplomaticLetters, EachSenderHasItsHeaderAndOtherCodesAreRefused) {
    const struct {
        int Faction;
        const char* Header;                    // none: refused
    } cases[] = {
        {3, "Ministry of Foreign Affairs, TUN."},  {4, "Ministry of Foreign Affairs, ALG."},
        {5, "Ministry of Foreign Affairs, NIR."},  {6, "Ministry of Foreign Affairs, CHA."},
        {7, "Ministry of Foreign Affairs, SUD."},  {8, "Ministry of Foreign Affairs, EGY."},
        {10, "Ministry of Foreign Affairs, USA."}, {11, "Ministry of Foreign Affairs, Soviet Union."},
        {9, nullptr}, {12, nullptr}, {14, nullptr}, {0, nullptr}, {-1, nullptr}, {1000, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Faction);
        TestWorld w = TestWorld::Load(Hud);
        w.Frames(1);
        Post(w, c.Faction, "A word from abroad.");
        const DiplomacyManager& letters = *DiplomacyManager::Instance;
        ExpectInStep(letters, c.Header ? 1 : 0);
        if (c.Header) {
            EXPECT_EQ(letters.LetterHeaderTexts.back(), c.Header);
            EXPECT_EQ(letters.LetterFactions.back(), c.Faction);
            EXPECT_TRUE(Showing(w, Button(c.Faction)));
            EXPECT_TRUE(Showing(w, Flag(c.Faction)));
        } else {
            for (int code : {3, 4, 5, 6, 7, 8, 10, 11}) EXPECT_FALSE(Showing(w, Button(code))) << code;
            EXPECT_FALSE(letters.ActiveLetterButton);
        }
    }
}

// The north-west neighbour writes, then the USA: newest first, one letter a tap, a second tap
// closing the panel and taking the remembered (last) sender's button and flag away.
TEST(DiplomaticLetters, HeReadsTheNewestFirstAndClosingHidesTheLastSendersButtonAndFlag) {
    TestWorld w = TestWorld::Load(Hud);
    w.Frames(1);
    Post(w, 3, "Our border stays open.");
    Post(w, 10, "We offer advisers.");
    const DiplomacyManager& letters = *DiplomacyManager::Instance;
    for (int code : {3, 10}) {
        EXPECT_TRUE(Showing(w, Button(code))) << code;
        EXPECT_TRUE(Showing(w, Flag(code))) << code;
    }
    EXPECT_EQ(letters.ActiveLetterButton.Get(), &w.Find(Button(10)));

    ASSERT_TRUE(Tap(w, Button(10)));
    w.Frames(1);
    ASSERT_TRUE(Showing(w, "DiplomaticLetterOpenUI"));
    EXPECT_EQ(Value(w, "DiplomaticLetterHeadText"), "Ministry of Foreign Affairs, USA.");
    EXPECT_EQ(Value(w, "DiplomaticLetterText"), "We offer advisers.");
    ExpectInStep(letters, 1);

    ASSERT_TRUE(Tap(w, Button(10)));
    w.Frames(1);
    EXPECT_FALSE(Showing(w, "DiplomaticLetterOpenUI"));
    EXPECT_FALSE(Showing(w, Button(10)));
    EXPECT_FALSE(Showing(w, Flag(10)));
    EXPECT_TRUE(Showing(w, Button(3)));

    ASSERT_TRUE(Tap(w, Button(3)));
    w.Frames(1);
    EXPECT_EQ(Value(w, "DiplomaticLetterHeadText"), "Ministry of Foreign Affairs, TUN.");
    EXPECT_EQ(Value(w, "DiplomaticLetterText"), "Our border stays open.");
    ExpectInStep(letters, 0);
    ASSERT_TRUE(Tap(w, Button(3)));
    w.Frames(1);
    EXPECT_FALSE(Showing(w, "DiplomaticLetterOpenUI"));
    EXPECT_FALSE(Showing(w, Button(10))) << "the remembered pair is the USA's";
    EXPECT_TRUE(Showing(w, Button(3))) << "the north-west button is never the remembered one";

    // The pile is empty: the panel comes up again with what it held.
    ASSERT_TRUE(Tap(w, Button(3)));
    w.Frames(1);
    EXPECT_TRUE(Showing(w, "DiplomaticLetterOpenUI"));
    EXPECT_EQ(Value(w, "DiplomaticLetterHeadText"), "Ministry of Foreign Affairs, TUN.");
    EXPECT_EQ(Value(w, "DiplomaticLetterText"), "Our border stays open.");
    EXPECT_EQ(Value(w, "DiplomaticLettersCountText"), "") << "nothing writes the count";
}

// Two from one sender: the newer is read exactly as posted; closing hides that sender's pair, so
// the older stays on the pile until a later letter's button is tapped.
TEST(DiplomaticLetters, OfTwoFromOneSenderTheOlderWaitsForALaterLettersButton) {
    TestWorld w = TestWorld::Load(Hud);
    w.Frames(1);
    Post(w, 7, "First: the river.");
    Post(w, 7, "Second: the river, again.\nWith a second line.");
    ASSERT_TRUE(Tap(w, Button(7)));
    w.Frames(1);
    EXPECT_EQ(Value(w, "DiplomaticLetterText"), "Second: the river, again.\nWith a second line.");
    ASSERT_TRUE(Tap(w, Button(7)));
    w.Frames(1);
    EXPECT_FALSE(Showing(w, Button(7)));
    EXPECT_FALSE(Showing(w, Flag(7)));
    ExpectInStep(*DiplomacyManager::Instance, 1);

    Post(w, 3, "From the north-west.");
    Post(w, 8, "From the east.");
    for (const auto& [code, text] : {std::pair{8, "From the east."}, std::pair{3, "From the north-west."}}) {
        ASSERT_TRUE(Tap(w, Button(code)));
        w.Frames(1);
        EXPECT_EQ(Value(w, "DiplomaticLetterText"), text);
        ASSERT_TRUE(Tap(w, Button(code)));
        w.Frames(1);
    }
    ASSERT_TRUE(Tap(w, Button(3)));
    w.Frames(1);
    EXPECT_EQ(Value(w, "DiplomaticLetterHeadText"), "Ministry of Foreign Affairs, SUD.");
    EXPECT_EQ(Value(w, "DiplomaticLetterText"), "First: the river.");
}

// Pressed before any letter came (no button is shown then, so only the handler can be run): the
// panel opens empty and closes, and nothing remembered is touched, for nothing is.
TEST(DiplomaticLetters, TheHandlerBeforeAnyLetterOpensAndClosesThePanelAlone) {
    TestWorld w = TestWorld::Load(Hud);
    w.Frames(1);
    DiplomaticLettersUI::Instance->DiplomaticLetterButtonClick();
    EXPECT_TRUE(Showing(w, "DiplomaticLetterOpenUI"));
    DiplomaticLettersUI::Instance->DiplomaticLetterButtonClick();
    EXPECT_FALSE(Showing(w, "DiplomaticLetterOpenUI"));
    for (int code : {3, 4, 5, 6, 7, 8, 10, 11}) EXPECT_FALSE(Showing(w, Button(code))) << code;
}

// A sender the lists have no button or flag for: the letter could never be read, and is refused.
TEST(DiplomaticLetters, ASenderWithoutAButtonAndFlagIsRefused) {
    TestWorld w = TestWorld::Load("tests/scenes/foreign/letter_short_lists.json");
    w.Frames(1);
    for (int code : {10, 4}) {
        Post(w, code, "Unreadable.");
        ExpectInStep(*DiplomacyManager::Instance, 0);
    }
    EXPECT_FALSE(Showing(w, "Button4"));
    Post(w, 3, "Readable.");
    ExpectInStep(*DiplomacyManager::Instance, 1);
    EXPECT_TRUE(Showing(w, "Button3"));
    EXPECT_TRUE(Showing(w, "Flag3"));
}

} // namespace
