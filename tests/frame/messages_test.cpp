// The message channel and the help line over the battle screen: which line a message takes, how
// long each line stays, and that a new text restarts its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameManager.h"
#include "frame/HelpUI.h"
#include "frame/QuickTextUI.h"
#include "frame/game_main.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace {

// A step of a case: at a time (seconds after the scene has settled) either send a text to a line
// or look at a line: shown with a text, or hidden.
struct Step {
    // Counted from the start RunCase takes after its settling wait. Steps must stand in rising
    // order, since the clock only moves forward: a step whose time has already passed runs at
    // once.
    double At;
    // "text" can only be sent, because the message channel picks the line itself; a look has to
    // name "line1" or "line2" instead.
    const char* Line;          // "text" (SetText), "headline", "colour", "help", or a panel to look at
    // The pointer decides, not the content, so "" counts as a text to send.
    const char* Send;          // nullptr: look
    const char* Shows;         // looking: the text shown, nullptr for hidden
};

struct Case {
    const char* Name;
    // Goes to QuickTextUI only. The headline is expected to last two seconds more (2.5 gives 4.5,
    // 4 gives 6), while the help line is expected to keep its six seconds whatever stands here.
    float DisplayTime;
    std::vector<Step> Steps;
};

// Any name not matched here falls through to the help line, so a misspelt line in a case looks at
// the wrong panel instead of failing by itself.
Object& PanelOf(TestWorld& w, const std::string& line) {
    if (line == "line1") return w.Find("QuickTextDisplayUI");
    if (line == "line2") return w.Find("QuickTextLine2DisplayUI");
    if (line == "headline") return w.Find("QuickHeadlineTextDisplayUI");
    if (line == "colour") return w.Find("QuickTextColorDisplayUI");
    return w.Find("HelpText");
}

// The text may sit on the panel itself or on a child below it; a panel passed in must have one or
// the other, as the child's is read without a check.
std::string TextOf(Object& panel) {
    if (Text* t = panel.GetComponent<Text>()) return t->Value;
    return panel.GetComponentInChildren<Text>(true)->Value;
}

void Send(const std::string& line, const std::string& text) {
    if (line == "text") QuickTextUI::Instance->SetText(text);
    else if (line == "headline") QuickTextUI::Instance->SetHeadlineText(text);
    else if (line == "colour") QuickTextUI::Instance->SetColorText(text);
    else HelpUI::Instance->SetText(text);
}

// Each case enters a battle of its own, so no text or running time carries over from the case
// before. A failed ASSERT leaves only this function, and the remaining cases still run.
void RunCase(const Case& c) {
    SCOPED_TRACE(c.Name);
    TestWorld w = EnterGameMain();
    w.Seconds(5);                                   // the start-up's slow moment and the year's line are over
    ASSERT_NE(QuickTextUI::Instance, nullptr);
    ASSERT_NE(HelpUI::Instance, nullptr);
    QuickTextUI::Instance->DisplayTime = c.DisplayTime;
    const double start = w->Now();
    for (const Step& s : c.Steps) {
        // Waits only for what is left up to the step's time, so small overshoots don't add up.
        // Steps with the same time run with no frame between them, which is how three messages
        // land in one frame.
        if (w->Now() - start < s.At) w.Seconds(s.At - (w->Now() - start));
        SCOPED_TRACE(testing::Message() << "at " << s.At << " s, " << s.Line);
        if (s.Send) {
            Send(s.Line, s.Send);
            continue;
        }
        Object& panel = PanelOf(w, s.Line);
        if (!s.Shows) {
            EXPECT_FALSE(panel.ActiveSelf());
            continue;
        }
        // A hidden panel doesn't end the step, so a failure also reports which text the line held.
        EXPECT_TRUE(panel.ActiveSelf());
        EXPECT_EQ(TextOf(panel), s.Shows);
    }
}

TEST(Messages, EachLineShowsItsTextForItsTimeAndANewTextRestartsIt) {
    // Looks stand just before and just after a line's end. In the second case B, sent at 2, ends
    // at 2 + 2.5 = 4.5, and C, sent at 3, ends at 5.5, so each line must keep its own time.
    const Case cases[] = {
        {"three messages in one frame: the first keeps line 1, the third replaces the second on line 2", 2.5f,
         {{0, "text", "A", nullptr}, {0, "text", "B", nullptr}, {0, "text", "C", nullptr},
          {0.1, "line1", nullptr, "A"}, {0.1, "line2", nullptr, "C"},
          {2.45, "line1", nullptr, "A"}, {2.45, "line2", nullptr, "C"},
          {2.55, "line1", nullptr, nullptr}, {2.55, "line2", nullptr, nullptr}}},
        {"a message while line 1 shows takes line 2; once line 1 hides the next takes it again", 2.5f,
         {{0, "text", "A", nullptr}, {2, "text", "B", nullptr},
          {2.45, "line1", nullptr, "A"}, {2.45, "line2", nullptr, "B"},
          {2.55, "line1", nullptr, nullptr},
          {3, "text", "C", nullptr}, {3.05, "line1", nullptr, "C"}, {3.05, "line2", nullptr, "B"},
          {4.45, "line2", nullptr, "B"}, {4.55, "line2", nullptr, nullptr}, {5.45, "line1", nullptr, "C"},
          {5.55, "line1", nullptr, nullptr}}},
        {"an empty text still shows its line for the full time", 2.5f,
         {{0, "text", "", nullptr}, {2.45, "line1", nullptr, ""}, {2.55, "line1", nullptr, nullptr}}},
        {"the headline stays two seconds longer, and a new one restarts the full time", 2.5f,
         {{0, "headline", "Hill 203 taken", nullptr}, {4, "headline", "Hill 204 lost", nullptr},
          {4.55, "headline", nullptr, "Hill 204 lost"}, {8.45, "headline", nullptr, "Hill 204 lost"},
          {8.55, "headline", nullptr, nullptr}}},
        {"a longer display time: six seconds of headline", 4.f,
         {{0, "headline", "Sector lost", nullptr}, {5.95, "headline", nullptr, "Sector lost"},
          {6.05, "headline", nullptr, nullptr}}},
        {"a new coloured text replaces the old and restarts its time", 2.5f,
         {{0, "colour", "1969", nullptr}, {2, "colour", "1970", nullptr}, {2.6, "colour", nullptr, "1970"},
          {4.45, "colour", nullptr, "1970"}, {4.55, "colour", nullptr, nullptr}}},
        {"a help text stays six seconds, and a new one restarts it", 2.5f,
         {{0, "help", "Tap the map to move", nullptr}, {5.95, "help", nullptr, "Tap the map to move"},
          {5.95, "help", "Build a camp", nullptr}, {11.85, "help", nullptr, "Build a camp"},
          {12.05, "help", nullptr, nullptr}}},
    };
    for (const Case& c : cases) RunCase(c);
}

TEST(Messages, WithHelpOffAHelpTextIsDroppedAndOneAlreadyShownHidesAtItsOwnTime) {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    HelpUI::Instance->SetText("Dig in");
    w.Seconds(3);
    // Switched off three seconds into the first text. The second must neither replace it nor
    // restart its time: a restart would keep the line up until about 9 s, and the look at 6.1 s
    // would find it.
    GameManager::Instance->HelpOff = true;
    HelpUI::Instance->SetText("Build a camp");
    Object& help = w.Find("HelpText");
    EXPECT_TRUE(help.ActiveSelf());
    EXPECT_EQ(help.GetComponent<Text>()->Value, "Dig in");
    w.Seconds(3.1);                                 // six seconds after it was shown
    EXPECT_FALSE(help.ActiveSelf());
    // Sent again now that the line is hidden, since a dropped text must not open it either.
    HelpUI::Instance->SetText("Build a camp");
    w.Frames(1);
    EXPECT_FALSE(help.ActiveSelf());
}

} // namespace
