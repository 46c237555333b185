// The input service: keys, fingers, the mouse as a finger and the axes, as injected by tests and as
// SDL events (pushed ones included) turned into input.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/sdl/SdlInput.h"
#include "support/TestWorld.h"

namespace {

// Holding the three answers together lets one comparison check them all, so a flag that should be
// off is tested along with the one that should be on.
struct KeyState {
    bool Down, Held, Up;
    bool operator==(const KeyState&) const = default;
};
KeyState Key(const char* name) { return {Input::GetKeyDown(name), Input::GetKey(name), Input::GetKeyUp(name)}; }

// gtest prints both sides of a failed EXPECT_EQ through this operator, which it finds because it
// stands in the namespace of KeyState.
std::ostream& operator<<(std::ostream& out, const KeyState& k) {
    return out << "down " << k.Down << ", held " << k.Held << ", up " << k.Up;
}

TEST(InputKeys, DownAndUpShowForOneFrameEachAndHeldBetween) {
    auto w = TestWorld::Empty();
    w.PressKey("space");
    w.Frames(1);
    EXPECT_EQ(Key("space"), (KeyState{true, true, false}));
    w.Frames(1);
    EXPECT_EQ(Key("space"), (KeyState{false, true, false}));
    w.ReleaseKey("space");
    w.Frames(1);
    EXPECT_EQ(Key("space"), (KeyState{false, false, true}));
    w.Frames(1);
    EXPECT_EQ(Key("space"), (KeyState{false, false, false}));

    // A press and its release within one frame: the press shows, the release waits a frame.
    w.PressKey("r");
    w.ReleaseKey("r");
    w.Frames(1);
    EXPECT_EQ(Key("r"), (KeyState{true, true, false}));
    // Held is already false in the frame that shows the delayed release, so r reads as held for
    // one frame in all.
    w.Frames(1);
    EXPECT_EQ(Key("r"), (KeyState{false, false, true}));
}

TEST(InputKeys, AKeyNameNoKeyHasIsAProgrammingError) {
    auto w = TestWorld::Empty();
    // Key names are case-sensitive: "space" is a key and "Space" is not. The read still returns
    // false besides reporting the error.
    EXPECT_FALSE(Input::GetKey("Space"));
    w.ExpectProgrammingError("no key named \"Space\"");
    w.PressKey("fire");
    w.ExpectProgrammingError("no key named \"fire\"");
}

// Keeps the order of the list, so the expected values below check the order of the fingers as well
// as their ids and phases.
std::vector<std::pair<int, TouchPhase>> Phases(const std::vector<Touch>& touches) {
    std::vector<std::pair<int, TouchPhase>> out;
    for (const Touch& t : touches) out.emplace_back(t.Id, t.Phase);
    return out;
}
using P = std::vector<std::pair<int, TouchPhase>>;

TEST(InputTouches, FingersGoThroughTheirPhasesSideBySide) {
    auto w = TestWorld::Empty();
    w.FingerDown(1, {10, 20});
    w.Frames(1);
    EXPECT_EQ(Phases(Input::Touches()), (P{{1, TouchPhase::Began}}));
    w.FingerDown(2, {300, 40});
    w.FingerMove(1, {15, 25});
    w.Frames(1);
    EXPECT_EQ(Phases(Input::Touches()), (P{{1, TouchPhase::Moved}, {2, TouchPhase::Began}}));
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(15, 25));
    w.Frames(1);
    EXPECT_EQ(Phases(Input::Touches()), (P{{1, TouchPhase::Stationary}, {2, TouchPhase::Stationary}}));
    // A lifted finger stays in the list for one frame as Ended, which lets a reader see the
    // release, and is gone in the frame after.
    w.FingerUp(1, {16, 26});
    w.Frames(1);
    EXPECT_EQ(Phases(Input::Touches()), (P{{1, TouchPhase::Ended}, {2, TouchPhase::Stationary}}));
    w.Frames(1);
    EXPECT_EQ(Phases(Input::Touches()), (P{{2, TouchPhase::Stationary}}));

    // A tap within one frame begins in that frame and ends in the next.
    w.FingerDown(3, {50, 50});
    w.FingerUp(3, {50, 50});
    w.Frames(1);
    EXPECT_EQ(Phases(Input::Touches()), (P{{2, TouchPhase::Stationary}, {3, TouchPhase::Began}}));
    w.Frames(1);
    EXPECT_EQ(Phases(Input::Touches()), (P{{2, TouchPhase::Stationary}, {3, TouchPhase::Ended}}));
}

TEST(InputMouse, TheLeftButtonIsOneMoreFingerAmongThePointers) {
    auto w = TestWorld::Empty();
    w.FingerDown(1, {10, 10});
    Input::MouseMoveEvent({100, 200});
    Input::MouseButtonEvent(0, true);
    w.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Phases(Input::Touches()), (P{{1, TouchPhase::Began}})) << "the mouse is no finger of the screen";
    // The mouse comes after the screen's finger here, which is why back() reads it in the checks
    // below.
    EXPECT_EQ(Phases(Input::Pointers()), (P{{1, TouchPhase::Began}, {Input::MouseFingerId, TouchPhase::Began}}));
    Input::MouseMoveEvent({110, 190});
    w.Frames(1);
    EXPECT_EQ(Input::Pointers().back().Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::Pointers().back().Position, Vector2(110, 190));
    Input::MouseButtonEvent(1, true);                    // other buttons are no finger
    // Button 1 goes down in the frame that lets button 0 go. The mouse finger must still end,
    // since it follows button 0 alone.
    Input::MouseButtonEvent(0, false);
    w.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::Pointers().back().Phase, TouchPhase::Ended);
    w.Frames(1);
    // Button 1 has not been released, yet no mouse pointer is left.
    EXPECT_EQ(Phases(Input::Pointers()), (P{{1, TouchPhase::Stationary}}));
}

TEST(InputAxes, KeysMoveTheAxesOnADesktop) {
    struct Case {
        std::vector<const char*> Keys;
        float Horizontal, Vertical, HorizontalR, VerticalR;
    };
    // Opposite keys cancel, so a (-1) with d (+1) gives 0. Keys of different axes do not disturb
    // each other: a with w gives Horizontal -1 and Vertical 1.
    const std::vector<Case> cases = {
        {{}, 0, 0, 0, 0},
        {{"d"}, 1, 0, 0, 0},
        {{"a", "w"}, -1, 1, 0, 0},
        {{"a", "d"}, 0, 0, 0, 0},
        // The arrow keys push the right stick just past half way.
        {{"s", "right"}, 0, -1, 0.51f, 0},
        {{"left", "up"}, 0, 0, -0.51f, 0.51f},
        {{"down"}, 0, 0, 0, -0.51f},
    };
    for (const Case& c : cases) {
        // The keys are not released at the end of a row, so each row relies on a new world that
        // starts with no key held. A d left over from the second row would turn the -1 of the next
        // one into 0.
        auto w = TestWorld::Empty();
        for (const char* k : c.Keys) w.PressKey(k);
        w.Frames(1);
        // The first row has no keys, so Keys[0] may be read only after the empty check.
        SCOPED_TRACE(testing::Message() << c.Keys.size() << " keys, first " << (c.Keys.empty() ? "none" : c.Keys[0]));
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.Horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.Vertical);
        EXPECT_EQ(Input::GetAxis("HorizontalR"), c.HorizontalR);
        EXPECT_EQ(Input::GetAxis("VerticalR"), c.VerticalR);
    }
    // A stick and a key together stay within -1..1.
    auto w = TestWorld::Empty();
    // A plain sum of the stick's 0.75 and the key's 1 would be 1.75, outside the range.
    Input::SetVirtualAxis("Horizontal", 0.75f);
    w.PressKey("d");
    w.Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
    // An unknown axis reads as 0 and reports an error, much as an unknown key reads as not held.
    EXPECT_EQ(Input::GetAxis("Sideways"), 0.f);
    w.ExpectProgrammingError("no input axis named \"Sideways\"");
}

TEST(SdlInput, KeyCodesTakeTheNamesInputKnows) {
    // The keypad has names of its own: its digits stand in brackets, and its enter key is "enter"
    // where the main one is "return".
    const std::vector<std::pair<SDL_Keycode, std::string>> cases = {
        {SDLK_SPACE, "space"}, {SDLK_r, "r"}, {SDLK_b, "b"}, {SDLK_7, "7"}, {SDLK_LEFT, "left"}, {SDLK_UP, "up"},
        {SDLK_ESCAPE, "escape"}, {SDLK_RETURN, "return"}, {SDLK_LSHIFT, "left shift"}, {SDLK_F12, "f12"},
        {SDLK_KP_5, "[5]"}, {SDLK_KP_0, "[0]"}, {SDLK_KP_ENTER, "enter"}, {SDLK_PAGEDOWN, "page down"},
        {SDLK_CAPSLOCK, ""}, {SDLK_MUTE, ""},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(SdlInput::KeyName(code), name) << SDL_GetKeyName(code);
        // Any name handed out here has to be one Input accepts, or a real key press would end in
        // the "no key named" error. Codes without a name are left out.
        if (!name.empty()) {
            EXPECT_TRUE(Input::IsKeyName(name)) << name;
        }
    }
}

TEST(SdlInput, PushedEventsArriveAsInput) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    auto w = TestWorld::Empty();
    // Finger ids are kept between calls to Handle. The id 0 expected below needs a start with no
    // finger still down from another test.
    SdlInput::Reset();
    const SdlInput::Screen screen{400, 300, 800, 600};      // a screen of two pixels to a point
    // SDL copies the event into its queue, so the caller can change and push the same variable
    // again. A return of 1 means it was queued; 0 means a filter dropped it.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    // Empties the queue before running a single frame, so that everything pushed since the last
    // pump shows in the same frame.
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) SdlInput::Handle(e, screen);
        w.Frames(1);
    };

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    push(key);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 7;
    finger.tfinger.fingerId = 123456789;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    push(finger);
    SDL_Event copied{};                                     // SDL's mouse copy of that finger
    copied.type = SDL_MOUSEBUTTONDOWN;
    // SDL puts this id on the mouse events it makes from touches. It is what tells the copy from
    // the real click below, whose which stays 0.
    copied.button.which = SDL_TOUCH_MOUSEID;
    copied.button.button = SDL_BUTTON_LEFT;
    push(copied);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100;
    click.button.y = 50;
    push(click);
    pump();

    EXPECT_TRUE(Input::GetKeyDown("r"));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Id, 0) << "SDL's finger numbers become small ids";
    // The finger's place is a fraction of the screen measured from the top, while input counts
    // pixels from the bottom: x is 0.25 * 800 = 200 and y is (1 - 0.25) * 600 = 450.
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(200, 450));
    EXPECT_EQ(Phases(Input::Pointers()), (P{{0, TouchPhase::Began}, {Input::MouseFingerId, TouchPhase::Began}}));
    // The mouse comes in points, two pixels each, again from the top: x is 100 * 2 = 200 and y is
    // 600 - 50 * 2 = 500.
    EXPECT_EQ(Input::MousePosition(), Vector2(200, 500));

    key.type = SDL_KEYUP;
    push(key);
    finger.type = SDL_FINGERUP;
    push(finger);
    pump();
    EXPECT_TRUE(Input::GetKeyUp("r"));
    // The release carries the same SDL finger number as the press, so it must find the id 0 given
    // out then.
    EXPECT_EQ(Phases(Input::Touches()), (P{{0, TouchPhase::Ended}}));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A finger takes the lowest id no finger down holds, so the first finger down is always 0 (the
// map pans with finger 0) and the mouse stays apart at -1.
TEST(SdlInput, TheFirstFingerDownIsZeroAndALiftedFingersIdIsTakenAgain) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    auto w = TestWorld::Empty();
    SdlInput::Reset();
    const SdlInput::Screen screen{400, 300, 400, 300};
    auto finger = [&](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = id;
        e.tfinger.x = e.tfinger.y = 0.5f;
        SdlInput::Handle(e, screen);
        w.Frames(1);
    };
    // A lifted finger is still listed for a frame as Ended, so it is left out to get the fingers
    // that are down.
    auto ids = [] {
        std::vector<int> out;
        for (const Touch& t : Input::Touches())
            if (t.Phase != TouchPhase::Ended) out.push_back(t.Id);
        return out;
    };
    finger(SDL_FINGERDOWN, 9001);
    finger(SDL_FINGERDOWN, 42);
    EXPECT_EQ(ids(), (std::vector<int>{0, 1}));
    finger(SDL_FINGERUP, 9001);
    // The frame inside finger() shows 9001 as Ended. This further one takes it off the list before
    // its id is given out again.
    w.Frames(1);
    finger(SDL_FINGERDOWN, 77);
    // Touches are listed in the order they went down, not by id: 42 kept its 1 and comes first,
    // then 77 with the freed 0.
    EXPECT_EQ(ids(), (std::vector<int>{1, 0})) << "the lifted first finger's 0 goes to the next one down";
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
