// The field radio as the player works it: he walks up to a set and its panel comes up, uses it,
// tunes it round its 21 channels, transmits on the headquarters' channel and the others, puts the
// artillery on saving and on fast fire in turn, calls code red, and walks off, which takes the
// panels away. On tests/scenes/front/radio_field.json; radio_short_lists.json lists too few channels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "artillery/ArtilleryManager.h"
#include "frame/QuickTextUI.h"
#include "front/RadioManager.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Field = "tests/scenes/front/radio_field.json";

bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }

std::string TextOf(TestWorld& w, const char* name) { return w.Find(name).GetComponent<Text>()->Value; }

float FromTheSet(TestWorld& w) {
    const Vector3 d = w.Find("Radio").GetTransform().Position() - PlayerMotor::Player->GetTransform().Position();
    return std::hypot(d.x, d.z);
}

void Tap(TestWorld& w, const char* button, int times = 1) {
    for (int i = 0; i < times; ++i) {
        ui::Click(w.Find(button));
        w.Frames(1);
    }
}

// One push of the left stick, ahead or back, held until he stands where he is to stand; then he
// stands still.
void WalkUntil(TestWorld& w, float push, const std::function<bool()>& there) {
    const Vector2 stick = ui::Center(w.Find("LeftStick"));
    w.FingerDown(1, stick);
    w.Frames(1);
    w.FingerMove(1, stick + Vector2(0.f, push));
    for (int i = 0; i < 600 && !there(); ++i) w.Frames(1);
    w.FingerUp(1, stick + Vector2(0.f, push));
    w.Seconds(0.5);
    ASSERT_TRUE(there()) << "he stands " << FromTheSet(w) << " m from the set";
}

// He walks up to 3.9 m or nearer, waits for the set's check and uses it.
void UseTheSet(TestWorld& w) {
    w.Seconds(1);
    WalkUntil(w, 200.f, [&] { return FromTheSet(w) < 3.9f; });
    w.Seconds(2.1);
    ASSERT_TRUE(Shown(w, "NearRadioUI"));
    Tap(w, "UseRadioButton");
}

TEST(Radio, ItsPanelComesUpWithinFourMetresAndGoesBeyondUnlessHeFlies) {
    for (const bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "flying off" : "on foot");
        auto w = TestWorld::Load(Field);
        ASSERT_NO_FATAL_FAILURE(UseTheSet(w));
        EXPECT_TRUE(Shown(w, "OperateRadioUI"));
        EXPECT_FALSE(Shown(w, "NearRadioUI"));
        EXPECT_EQ(RadioManager::Instance->ActiveRadio.Get(), &w.Find("Radio"));
        EXPECT_EQ(TextOf(w, "VoltageText"), "Voltage (V): 4.5");
        if (flying) {
            // He takes off: the aircraft carries him off the ground and away.
            PlayerMotor::Instance->Flying = true;
            PlayerMotor::Instance->PlayerRigidbody->Teleport({0.f, 30.f, -40.f}, Math::Euler({0.f, 0.f, 0.f}));
        } else {
            WalkUntil(w, -200.f, [&] { return FromTheSet(w) >= 4.f; });
        }
        w.Seconds(2.1);
        EXPECT_EQ(Shown(w, "OperateRadioUI"), flying);
        EXPECT_FALSE(Shown(w, "NearRadioUI"));
        EXPECT_EQ(RadioManager::Instance->ActiveRadio.Get() == nullptr, !flying);
    }
}

// From 5.5 MHz (channel 9) round the ring both ways.
TEST(Radio, TuningRunsRoundTheTwentyOneChannels) {
    auto w = TestWorld::Load(Field);
    ASSERT_NO_FATAL_FAILURE(UseTheSet(w));
    EXPECT_EQ(TextOf(w, "FrequencyText"), "Freq. (MHz): 5.5");
    EXPECT_EQ(TextOf(w, "ChannelNameText"), "HQ Request");
    struct Step {
        const char* Button;
        int Taps;
        const char* Frequency;
        int Channel;
        const char* Name;
    };
    for (const Step& s : {Step{"FrequencyDownButton", 9, "Freq. (MHz): 4.6", 0, "Static"},
                          Step{"FrequencyDownButton", 1, "Freq. (MHz): 6.6", 20, "Static"},
                          Step{"FrequencyDownButton", 1, "Freq. (MHz): 6.5", 19, "Sector Artillery"},
                          Step{"FrequencyUpButton", 1, "Freq. (MHz): 6.6", 20, "Static"},
                          Step{"FrequencyUpButton", 1, "Freq. (MHz): 4.6", 0, "Static"},
                          Step{"FrequencyUpButton", 21, "Freq. (MHz): 4.6", 0, "Static"},
                          Step{"FrequencyUpButton", 11, "Freq. (MHz): 5.7", 11, "Sector Bases"}}) {
        Tap(w, s.Button, s.Taps);
        SCOPED_TRACE(s.Frequency);
        EXPECT_EQ(TextOf(w, "FrequencyText"), s.Frequency);
        EXPECT_EQ(RadioManager::Instance->ActiveRadioChannel, s.Channel);
        EXPECT_EQ(TextOf(w, "ChannelNameText"), s.Name);
    }
}

// Each of the four channels opens its own panel, a second press closes it, a channel without a
// panel opens none, and retuning closes whatever is open.
TEST(Radio, TransmittingTogglesTheChannelsPanelAndRetuningClosesIt) {
    auto w = TestWorld::Load(Field);
    ASSERT_NO_FATAL_FAILURE(UseTheSet(w));
    const char* panels[] = {"TransmitHQRequestUI", "TransmitSectorBasesUI", "TransmitSectorFieldCommandUI", "TransmitSectorArtilleryUI"};
    auto open = [&] {
        std::string shown;
        for (const char* p : panels)
            if (Shown(w, p)) shown += p;
        return shown;
    };
    struct Case {
        int UpTaps;                                     // from the channel before
        const char* Panel;                              // empty: none
    };
    for (const Case& c : {Case{0, "TransmitHQRequestUI"}, Case{1, ""}, Case{1, "TransmitSectorBasesUI"},
                          Case{5, "TransmitSectorFieldCommandUI"}, Case{3, "TransmitSectorArtilleryUI"}}) {
        Tap(w, "FrequencyUpButton", c.UpTaps);
        SCOPED_TRACE(TextOf(w, "FrequencyText"));
        EXPECT_EQ(open(), "") << "retuning closed the panel";
        ASSERT_TRUE(w.Find("TransmitButton").GetComponent<Button>()->Interactable);
        Tap(w, "TransmitButton");
        EXPECT_EQ(open(), c.Panel);
        Tap(w, "TransmitButton");
        EXPECT_EQ(open(), "") << "a second press closes it";
        Tap(w, "TransmitButton");
    }
    Tap(w, "FrequencyUpButton");                        // 6.6 MHz may not transmit
    EXPECT_EQ(open(), "");
    EXPECT_FALSE(w.Find("TransmitButton").GetComponent<Button>()->Interactable);
}

// On the artillery's channel: saving for 180 s, then the fast-fire button; fast fire for 180 s,
// then the save button again.
TEST(Radio, SavingAndFastFireAlternateEveryThreeMinutes) {
    auto w = TestWorld::Load(Field);
    ASSERT_NO_FATAL_FAILURE(UseTheSet(w));
    Tap(w, "FrequencyUpButton", 10);                   // 6.5 MHz
    Tap(w, "TransmitButton");
    const RadioManager& radio = *RadioManager::Instance;
    const std::string& line = QuickTextUI::Instance->QuickTextColorDisplay->Value;
    ASSERT_TRUE(Shown(w, "SaveAmmoButton"));
    EXPECT_FALSE(Shown(w, "FastFireButton"));
    Tap(w, "SaveAmmoButton");
    EXPECT_EQ(line, "Saving Ammo!");
    EXPECT_TRUE(radio.SavingAmmo);
    EXPECT_FALSE(Shown(w, "SaveAmmoButton"));
    w.Seconds(179.5);
    EXPECT_TRUE(radio.SavingAmmo);
    EXPECT_FALSE(Shown(w, "FastFireButton"));
    w.Seconds(1);
    EXPECT_FALSE(radio.SavingAmmo);
    EXPECT_TRUE(radio.FastFireAvailable);
    ASSERT_TRUE(Shown(w, "FastFireButton"));
    Tap(w, "FastFireButton");
    EXPECT_EQ(line, "Art. Fast Fire!");
    EXPECT_TRUE(radio.FastFire);
    EXPECT_FALSE(radio.FastFireAvailable);
    EXPECT_FALSE(Shown(w, "FastFireButton"));
    w.Seconds(179.5);
    EXPECT_TRUE(radio.FastFire);
    w.Seconds(1);
    EXPECT_FALSE(radio.FastFire);
    EXPECT_TRUE(Shown(w, "SaveAmmoButton"));
}

// On the field command's channel: the guns' mark falls within 25 m of him in x and in z, at his
// height, and lapses 30 to 45 s later.
TEST(Radio, CodeRedMarksHisOwnGroundForThirtyToFortyFiveSeconds) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        auto w = TestWorld::Load(Field, {.Seed = seed});
        ASSERT_NO_FATAL_FAILURE(UseTheSet(w));
        Tap(w, "FrequencyUpButton", 7);                // 6.2 MHz
        Tap(w, "TransmitButton");
        Tap(w, "CodeRedButton");
        const ArtilleryManager& marks = *ArtilleryManager::Instance;
        const Vector3 at = PlayerMotor::PlayerPos, mark = marks.PlayerMarkPos;
        EXPECT_TRUE(marks.PlayerMarkPosActive);
        EXPECT_LE(std::abs(mark.x - at.x), 25.f);
        EXPECT_LE(std::abs(mark.z - at.z), 25.f);
        EXPECT_FLOAT_EQ(mark.y, at.y);
        EXPECT_GT(glm::distance(mark, at), 0.01f);
        w.Seconds(29.9);
        EXPECT_TRUE(marks.PlayerMarkPosActive);
        w.Seconds(15.2);
        EXPECT_FALSE(marks.PlayerMarkPosActive);
    }
}

// A channel the scene data leaves out shows no name and cannot transmit, and the set says so.
TEST(Radio, AChannelTheListsLeaveOutHasNoNameAndCannotTransmit) {
    auto w = TestWorld::Load("tests/scenes/front/radio_short_lists.json");
    EXPECT_TRUE(w.Logged("lists 10 channel names and 10 transmit flags for the 21 channels"));
    ASSERT_NO_FATAL_FAILURE(UseTheSet(w));
    EXPECT_EQ(TextOf(w, "ChannelNameText"), "HQ");
    EXPECT_TRUE(w.Find("TransmitButton").GetComponent<Button>()->Interactable);
    Tap(w, "FrequencyUpButton");                        // channel 10
    EXPECT_EQ(TextOf(w, "ChannelNameText"), "");
    EXPECT_FALSE(w.Find("TransmitButton").GetComponent<Button>()->Interactable);
    Tap(w, "FrequencyDownButton", 2);                   // channel 8
    EXPECT_EQ(TextOf(w, "ChannelNameText"), "C8");
}

} // namespace
