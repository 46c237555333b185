// The welding torch as a player works it: taken from the tool menu after the hammer, lit by its use
// button while he looks at a machine from close by, on the battle field of GameMain.
#include <gtest/gtest.h>

#include <string>

#include "air/AirplaneControl.h"
#include "frame/QuickTextUI.h"
#include "frame/front_road.h"
#include "frame/game_main.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "player/PlayerMotor.h"
#include "player/PlayerTools.h"
#include "player/WeldToolControl.h"
#include "support/TestWorld.h"
#include "vehicles/TankControl.h"

namespace {

using front_road::Tap;

// Asks for the whole hierarchy, so a panel that is itself active under a hidden parent counts as
// not shown.
bool Shown(TestWorld& w, const char* name) { return w.Find(name).ActiveInHierarchy(); }
// What the message lines say now: the first line, then the second.
std::string Said() {
    const QuickTextUI& q = *QuickTextUI::Instance;
    return q.QuickTextDisplay->Value + "|" + q.QuickTextLine2Display->Value;
}
bool Says(const std::string& text) {
    // Either line may carry the text, but it must match the whole line, not a part of it.
    const QuickTextUI& q = *QuickTextUI::Instance;
    return q.QuickTextDisplay->Value == text || q.QuickTextLine2Display->Value == text;
}
void ClearLine() {
    // Emptying both lines before a wait means that a text found afterwards was written during that
    // wait.
    QuickTextUI::Instance->QuickTextDisplay->Value = "";
    QuickTextUI::Instance->QuickTextLine2Display->Value = "";
}

TestWorld Battle() {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    return w;
}

// He stands the given distance from the side of a machine (and as far back as given), facing it,
// his eyes as high above its middle as given so that his look meets it.
void Facing(TestWorld& w, const char* machine, float metres, float eyesAbove, float back = 0.f) {
    // The distance counts from the machine's middle along its right side, so callers add half its
    // width to the gap they want: 1.2 + 1.5 puts him 1.5 m from the tank's side.
    const Transform& at = w.Find(machine).GetTransform();
    PlayerMotor& motor = *PlayerMotor::Instance;
    // A kinematic body is not moved by gravity or contacts, so he stays at the height set below
    // even with his feet off the ground.
    motor.PlayerRigidbody->IsKinematic = true;
    Transform& body = PlayerMotor::Player->GetTransform();
    body.SetPosition(at.Position() + at.Right() * metres - at.Forward() * back);
    body.SetRotation(Math::LookRotation(-at.Right()));
    w.Frames(1);
    const float eyes = motor.Head->GetTransform().Position().y;
    // Shifts the whole body by the height his eyes are off. With the machine's middle at 1.0,
    // eyesAbove 0.6 and the eyes at 1.7, the shift is 1.0 + 0.6 - 1.7 = -0.1.
    body.SetPosition(body.Position() + Vector3(0, at.Position().y + eyesAbove - eyes, 0));
    // With the head level, the look runs straight along the body's facing, which is why the eye
    // height decides what it meets.
    motor.Head->GetTransform().SetLocalEulerAngles({0, 0, 0});
    w.Frames(1);
}

void ToolMenu(TestWorld& w, const char* button) {
    // Opened only when it is not showing, so calls can follow one another whatever state the last
    // one left the menu in.
    if (!Shown(w, "ToolMenuUI")) Tap(w, "ToolButton");
    Tap(w, button);
}

void TorchFromTheToolMenu(TestWorld& w) {
    // The hammer has to come first: without it in hand, the welding button gives him the hammer
    // instead of the torch.
    ToolMenu(w, "HammerButton");
    ToolMenu(w, "WeldingToolButton");
}

} // namespace

TEST(WeldingTorch, TheWeldingButtonPutsTheHammerAwayForTheTorchOrHandsHimTheHammer) {
    {
        SCOPED_TRACE("hammer in hand");
        TestWorld w = Battle();
        TorchFromTheToolMenu(w);
        EXPECT_TRUE(Shown(w, "WeldTorchUI"));
        EXPECT_TRUE(WeldToolControl::Instance->WeldTool->ActiveSelf());
        EXPECT_FALSE(Shown(w, "HammerUI"));
        EXPECT_FALSE(PlayerTools::Instance->Hammer->ActiveSelf());
        EXPECT_EQ(PlayerTools::Instance->ActiveTool, 0);
    }
    {
        SCOPED_TRACE("no hammer");
        // A fresh battle, so that no tool from the first block is still in his hand.
        TestWorld w = Battle();
        ToolMenu(w, "WeldingToolButton");
        EXPECT_FALSE(Shown(w, "WeldTorchUI"));
        EXPECT_FALSE(WeldToolControl::Instance->WeldTool->ActiveSelf());
        EXPECT_TRUE(Shown(w, "HammerUI"));
        EXPECT_EQ(PlayerTools::Instance->ActiveTool, 1);
    }
}

TEST(WeldingTorch, ItMendsADamagedTankFiveASecondUpToEightyAndNeverAWreck) {
    TestWorld w = Battle();
    TankControl& tank = *w.Find("PassiveT26").GetComponent<TankControl>();
    Facing(w, "PassiveT26", 1.2f + 1.5f, 0.6f);       // 1.5 m from its side
    TorchFromTheToolMenu(w);
    // One below the limit of 80. The limit is tested before mending and does not cap the result,
    // so one step takes 79 to 84 and the next is refused.
    tank.HP = 79;
    ASSERT_TRUE(Tap(w, "WeldToolUseButton"));
    EXPECT_TRUE(WeldToolControl::Instance->WeldingTorchOn);
    EXPECT_TRUE(w.Find("WeldFlame").ActiveSelf());
    // Mending goes in steps a second apart; the extra 0.05 s puts the check just past the first
    // one.
    w.Seconds(1.05);
    EXPECT_FLOAT_EQ(tank.HP, 84.f);
    EXPECT_TRUE(Says("Vehicle +5HP")) << Said();
    for (int second = 0; second < 2; ++second) {
        ClearLine();
        w.Seconds(1);
        EXPECT_FLOAT_EQ(tank.HP, 84.f);
        EXPECT_TRUE(Says("Cannot repair")) << "every second: " << Said();
    }

    // Zero is below 80, so the limit alone would let it be mended; the refusal has to come from
    // its being a wreck. The torch is still burning from the single tap above.
    tank.HP = 0;
    tank.Destroyed = true;
    ClearLine();
    w.Seconds(1);
    EXPECT_FLOAT_EQ(tank.HP, 0.f) << "a wreck stays a wreck";
    EXPECT_TRUE(Says("Cannot repair")) << Said();
}

TEST(WeldingTorch, ItMendsAnAircraftAndPutAwayItBurnsOnUntilTheUseButtonStopsIt) {
    TestWorld w = Battle();
    AirplaneControl& plane = *w.Find("ParkedI16").GetComponent<AirplaneControl>();
    ASSERT_TRUE(plane.GetObject().ActiveInHierarchy()) << "the parked aircraft stand";
    Facing(w, "ParkedI16", 1.5f, 0.3f, 2.f);            // behind the wing, beside the fuselage
    TorchFromTheToolMenu(w);
    plane.HP = 50;
    Tap(w, "WeldToolUseButton");
    w.Seconds(1.05);
    EXPECT_FLOAT_EQ(plane.HP, 55.f);
    EXPECT_TRUE(Says("Airplane +5HP")) << Said();

    // Putting the torch away hides the tool and its panel but does not switch it off, so the next
    // step still adds 5: 55 becomes 60.
    Tap(w, "WeldToolPutAwayButton");
    EXPECT_FALSE(Shown(w, "WeldTorchUI"));
    EXPECT_FALSE(WeldToolControl::Instance->WeldTool->ActiveSelf());
    w.Seconds(1);
    EXPECT_FLOAT_EQ(plane.HP, 60.f) << "the torch burns on";
    TorchFromTheToolMenu(w);
    // The use button toggles. As the torch never stopped burning, this tap puts it out instead of
    // lighting it.
    Tap(w, "WeldToolUseButton");
    EXPECT_FALSE(WeldToolControl::Instance->WeldingTorchOn);
    // Two more seconds of burning would have brought the aircraft to 70.
    w.Seconds(2);
    EXPECT_FLOAT_EQ(plane.HP, 60.f);
}

TEST(WeldingTorch, OutOfReachOrAtAManAHouseOrTheOpenFieldItSaysNothing) {
    struct Case {
        const char* Name;
        const char* Target;
        float Metres, EyesAbove;
    };
    // The tank is a machine it could mend, but too far off; the house stands at the 1.5 m that
    // worked for the tank, so there it is the target that rules it out, not the distance.
    const Case cases[] = {{"a tank 2.5 m away", "PassiveT26", 1.2f + 2.5f, 0.6f},
                          {"a soldier", "FinnishSentry", 1.f, 0.f},
                          {"a house 1.5 m away", "FarmHouse", 4.f + 1.5f, 1.f},
                          {"the open field", nullptr, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = Battle();
        // Without a target he stays where the battle put him.
        if (c.Target) Facing(w, c.Target, c.Metres, c.EyesAbove);
        TorchFromTheToolMenu(w);
        Tap(w, "WeldToolUseButton");
        ClearLine();
        // Long enough for two steps of a burning torch, so a late message would be caught too.
        w.Seconds(2.05);
        // Only the torch's own texts are looked for, so other messages of the battle do not fail
        // the case.
        for (const char* torch : {"Cannot repair", "Vehicle +5HP", "Airplane +5HP"}) EXPECT_FALSE(Says(torch)) << Said();
    }
}
