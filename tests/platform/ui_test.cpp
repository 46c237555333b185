// The UI toolkit driven as a finger drives it: buttons, overlaps, held buttons, the two sticks with
// a third finger on a button, sliders, canvas scaling, wiring errors in the data, and the draw list
// a panel of texts turns into.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/DataError.h"
#include "platform/Describe.h"
#include "platform/Font.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiDraw.h"
#include "platform/UiSystem.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace {

// Writes down every handler the UI calls, in order.
class UiProbe : public Component {
public:
    Ref<Slider> Watched;
    std::vector<std::string> Heard;

    void FirePress() { Heard.push_back("fire press"); }
    void FireRelease() { Heard.push_back("fire release"); }
    void FireClick() { Heard.push_back("fire click"); }
    void HiddenClick() { Heard.push_back("hidden click"); }
    void LockedClick() { Heard.push_back("locked click"); }
    void BackClick() { Heard.push_back("back click"); }
    void FrontClick() { Heard.push_back("front click"); }
    void UnderClick() { Heard.push_back("under click"); }
    void JumpClick() { Heard.push_back("jump click"); }
    void CornerClick() { Heard.push_back("corner click"); }
    void VolumeChanged() { Heard.push_back("volume " + std::to_string(static_cast<int>(Watched->Value))); }

    static void Describe(TypeInfo<UiProbe>& t) {
        t.Field("Watched", &UiProbe::Watched);
        t.Method("FirePress", &UiProbe::FirePress).Method("FireRelease", &UiProbe::FireRelease).Method("FireClick", &UiProbe::FireClick);
        t.Method("HiddenClick", &UiProbe::HiddenClick).Method("LockedClick", &UiProbe::LockedClick);
        t.Method("BackClick", &UiProbe::BackClick).Method("FrontClick", &UiProbe::FrontClick).Method("UnderClick", &UiProbe::UnderClick);
        t.Method("JumpClick", &UiProbe::JumpClick).Method("CornerClick", &UiProbe::CornerClick);
        t.Method("VolumeChanged", &UiProbe::VolumeChanged);
    }
};
const bool UiProbeRegistered = (TypeRegistry::Of<UiProbe>(), true);

// The screen size is the application's; each test sets its own and puts the old one back.
class Screen {
public:
    Screen(int w, int h) : oldW(Application::ScreenWidth()), oldH(Application::ScreenHeight()) { Application::SetScreenSize(w, h); }
    ~Screen() { Application::SetScreenSize(oldW, oldH); }

private:
    int oldW, oldH;
};

using Heard = std::vector<std::string>;

UiProbe& ProbeOf(TestWorld& w) { return *w.Find("Hud").GetComponent<UiProbe>(); }
UiSystem& Ui(TestWorld& w) { return *w->GetSystem<UiSystem>(); }

TEST(UiButtons, ATapRunsTheClickHandlerOnceBetweenPressAndRelease) {
    Screen screen(800, 600);
    auto w = TestWorld::Load("tests/scenes/ui/buttons.json");
    ui::Click(w.Find("Fire"));
    EXPECT_EQ(ProbeOf(w).Heard, (Heard{"fire press", "fire release", "fire click"}));
    w.Frames(3);
    EXPECT_EQ(ProbeOf(w).Heard.size(), 3u) << "one tap, one click";
    // A tap on the label inside the button is the button's.
    ProbeOf(w).Heard.clear();
    ui::Tap({60, 60});
    EXPECT_EQ(ProbeOf(w).Heard, (Heard{"fire press", "fire release", "fire click"}));
}

TEST(UiButtons, ATapOnAHiddenOrLockedButtonDoesNothing) {
    Screen screen(800, 600);
    auto w = TestWorld::Load("tests/scenes/ui/buttons.json");
    Object& hidden = w.Find("Hidden");                 // found though inactive: Find looks at every live object
    ui::Click(hidden);
    ui::Click(w.Find("Locked"));
    EXPECT_TRUE(ProbeOf(w).Heard.empty());
    // The locked button still stands in the finger's way; the hidden one does not.
    w.FingerDown(1, ui::Center(w.Find("Locked")));
    w.FingerDown(2, ui::Center(hidden));
    w.Frames(1);
    EXPECT_TRUE(Ui(w).TouchTaken(1));
    EXPECT_FALSE(Ui(w).TouchTaken(2));
    w.FingerUp(1, ui::Center(w.Find("Locked")));
    w.FingerUp(2, ui::Center(hidden));
    w.Frames(2);

    hidden.SetActive(true);
    ui::Click(hidden);
    w.Find("Locked").GetComponent<Button>()->Interactable = true;
    ui::Click(w.Find("Locked"));
    EXPECT_EQ(ProbeOf(w).Heard, (Heard{"hidden click", "locked click", "locked click"}));
}

TEST(UiButtons, ATapWhereElementsOverlapGoesToTheTopOne) {
    Screen screen(800, 600);
    struct Case {
        Vector2 At;
        Heard Expected;
    };
    // Back spans x 50..150 and Front, its later sibling, 110..210; the panel Cover (400..500) lies
    // over the right half of Under (350..450), all at y 250..350.
    const std::vector<Case> cases = {
        {{80, 300}, {"back click"}},
        {{130, 300}, {"front click"}},
        {{190, 300}, {"front click"}},
        {{380, 300}, {"under click"}},
        {{420, 300}, {}},
    };
    auto w = TestWorld::Load("tests/scenes/ui/buttons.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tap at " << c.At.x << ", " << c.At.y);
        ProbeOf(w).Heard.clear();
        ui::Tap(c.At);
        EXPECT_EQ(ProbeOf(w).Heard, c.Expected);
    }
}

// A page nested in one canvas that sorts alone draws and catches taps above a canvas of a higher
// order than its parent's; a nested canvas that does not stays with its parent, under that one.
TEST(UiButtons, ANestedCanvasThatSortsAloneLiesOverTheCanvasesBelowItsOrder) {
    Screen screen(800, 600);
    auto w = TestWorld::Load("tests/scenes/ui/sorting.json");
    struct Case {
        Vector2 At;
        Heard Expected;
    };
    const Case cases[] = {
        {{120, 300}, {"front click"}},      // the page's button, where the HUD's is not
        {{180, 300}, {"front click"}},      // over the HUD's button
        {{250, 300}, {}},                   // the page's backdrop over the HUD's button
        {{400, 300}, {"back click"}},
        {{550, 300}, {"back click"}},       // the plain nested page lies under the HUD
        {{680, 300}, {"under click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tap at " << c.At.x << ", " << c.At.y);
        ProbeOf(w).Heard.clear();
        ui::Tap(c.At);
        EXPECT_EQ(ProbeOf(w).Heard, c.Expected);
    }
    std::vector<std::string> order;
    w->GetSystem<UiSystem>()->ForEachShown([&](const UiSystem::Shown& s) { order.push_back(s.Element->Name); });
    EXPECT_EQ(order, (std::vector<std::string>{"Field", "PlainPage", "Hud", "HudButton", "Page", "PageButton"}));
}

TEST(UiButtons, AHeldButtonIsPressedUntilReleasedAndClicksOnlyIfReleasedOverIt) {
    Screen screen(800, 600);
    auto w = TestWorld::Load("tests/scenes/ui/buttons.json");
    Object& fire = w.Find("Fire");
    const Button& button = *fire.GetComponent<Button>();
    ui::Press(fire);
    w.Frames(10);
    EXPECT_EQ(ProbeOf(w).Heard, (Heard{"fire press"}));
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.CurrentTint(), button.PressedColor);
    ui::Release(fire);
    EXPECT_EQ(ProbeOf(w).Heard, (Heard{"fire press", "fire release", "fire click"}));
    EXPECT_FALSE(button.IsPressed());

    // Sliding off: the look lets go, the release still comes, the click does not.
    ProbeOf(w).Heard.clear();
    w.FingerDown(3, ui::Center(fire));
    w.Frames(1);
    w.FingerMove(3, {400, 500});
    w.Frames(1);
    EXPECT_FALSE(button.IsPressed());
    w.FingerUp(3, {400, 500});
    w.Frames(1);
    EXPECT_EQ(ProbeOf(w).Heard, (Heard{"fire press", "fire release"}));
}

TEST(UiButtons, TheMouseClicksAsOneFinger) {
    Screen screen(800, 600);
    auto w = TestWorld::Load("tests/scenes/ui/buttons.json");
    Input::MouseMoveEvent(ui::Center(w.Find("Fire")));
    Input::MouseButtonEvent(0, true);
    Input::MouseButtonEvent(0, false);
    w.Frames(1);
    EXPECT_TRUE(Ui(w).TouchTaken(Input::MouseFingerId));
    EXPECT_EQ(ProbeOf(w).Heard, (Heard{"fire press"}));
    w.Frames(1);
    EXPECT_EQ(ProbeOf(w).Heard, (Heard{"fire press", "fire release", "fire click"}));
}

TEST(UiData, BadUiDataFailsToLoadWithAMessageNamingThePlace) {
    struct Case {
        const char* File;
        std::vector<std::string> Fragments;
    };
    const std::vector<Case> cases = {
        {"missing_handler.json", {"object \"Fire\"", "field OnClick", "UiProbe has no method \"FireClik\""}},
        {"unknown_font.json", {"object \"Title\"", "field Font", "no font \"Comic\" (.ttf)"}},
        {"bad_alignment.json", {"object \"Title\"", "field Alignment", "\"MiddleCenter\"", "got \"Centre\""}},
        {"bad_anchor.json", {"object \"Title\"", "field Anchor", "[minX, minY, maxX, maxY]", "got [0,1,1]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        auto w = TestWorld::Empty();
        try {
            w->LoadSceneNow(TestWorld::SourcePath(std::string("tests/scenes/ui/bad/") + c.File));
            ADD_FAILURE() << "the scene loaded";
        } catch (const DataError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.File), std::string::npos) << message;
            for (const std::string& f : c.Fragments) EXPECT_NE(message.find(f), std::string::npos) << message;
        }
        EXPECT_EQ(w.TryFind("Hud"), nullptr) << "nothing of a bad file is left in play";
    }
}

TEST(UiSticks, TwoSticksAndAButtonTakeThreeFingersAtOnce) {
    Screen screen(800, 600);
    auto w = TestWorld::Load("tests/scenes/ui/sticks.json");
    // The left stick's centre is at 150, 150 and the right one's at 650, 150; each is 200 across.
    w.FingerDown(1, {150, 150});
    w.FingerDown(2, {650, 150});
    w.Frames(1);
    w.FingerMove(1, {200, 200});
    w.FingerMove(2, {600, 150});
    w.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("HorizontalR"), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("VerticalR"), 0.f);
    const Vector2 knob = w.Find("LeftKnob").GetComponent<RectTransform>()->Position;
    EXPECT_FLOAT_EQ(knob.x, 50.f);
    EXPECT_FLOAT_EQ(knob.y, 50.f);

    ui::Click(w.Find("Jump"));                          // a third finger, while both sticks are held
    EXPECT_EQ(ProbeOf(w).Heard, (Heard{"jump click"}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("HorizontalR"), -0.5f);

    // Beyond the rim the stick reads a unit vector; inside the dead zone it reads nothing.
    w.FingerMove(1, {150, -250});
    w.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1.f);
    w.FingerMove(1, {165, 150});
    w.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);

    w.FingerUp(2, {600, 150});
    w.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("HorizontalR"), 0.f);
    w.FingerMove(1, {250, 150});
    w.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f) << "the left stick is still held";

    w.Find("LeftStick").SetActive(false);               // the HUD hides the sticks
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST(UiSticks, TheRightStickFiresWhenPressedAgainQuicklyOnTheRightOfTheScreen) {
    Screen screen(800, 600);
    auto w = TestWorld::Load("tests/scenes/ui/sticks.json");
    const Joystick& stick = *w.Find("RightStick").GetComponent<Joystick>();
    auto tapDown = [&](Vector2 at) {
        w.FingerDown(4, at);
        w.Frames(1);
    };
    auto lift = [&](Vector2 at) {
        w.FingerUp(4, at);
        w.Frames(1);
    };
    tapDown({650, 150});
    EXPECT_FALSE(stick.FireButtonIsDown());
    lift({650, 150});
    tapDown({660, 160});                                // again within 0.4 s and 40 pixels
    EXPECT_TRUE(stick.FireButtonIsDown());
    w.FingerMove(4, {700, 100});
    w.Frames(1);
    EXPECT_TRUE(stick.FireButtonIsDown());
    w.FingerMove(4, {470, 150});                        // out of the right 40 % of 800 pixels
    w.Frames(1);
    EXPECT_FALSE(stick.FireButtonIsDown());
    lift({470, 150});

    // Lifted outside the right 40 %, too slow, or too far: no fire.
    tapDown({650, 150});
    EXPECT_FALSE(stick.FireButtonIsDown());
    lift({650, 150});
    w.Seconds(0.5);
    tapDown({650, 150});
    EXPECT_FALSE(stick.FireButtonIsDown());
    lift({650, 150});
    tapDown({700, 150});
    EXPECT_FALSE(stick.FireButtonIsDown());
    lift({700, 150});
}

TEST(UiSliders, ADragSetsTheValueAndCallsTheHandlerOnEachChange) {
    Screen screen(800, 600);
    auto w = TestWorld::Load("tests/scenes/ui/slider.json");
    // The track runs from x 200 to 600 for 0 to 10, in whole numbers.
    ui::Drag({320, 300}, {560, 300}, 5);
    EXPECT_EQ(ProbeOf(w).Heard, (Heard{"volume 3", "volume 4", "volume 5", "volume 7", "volume 8", "volume 9"}));
    const Slider& slider = *w.Find("Volume").GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider.Value, 9.f);
    EXPECT_FLOAT_EQ(w.Find("Fill").GetComponent<RectTransform>()->Anchor.Max.x, 0.9f);
    const ScreenRect handle = Ui(w).RectOf(w.Find("Handle"));
    EXPECT_FLOAT_EQ(handle.Center().x, 560.f);

    ProbeOf(w).Heard.clear();
    ui::Drag({560, 300}, {900, 300}, 2);                // past the end: held at the maximum
    EXPECT_EQ(ProbeOf(w).Heard, (Heard{"volume 10"}));
    ProbeOf(w).Heard.clear();
    ui::Tap({580, 300});                                // rounds to 10 again: no change, no call
    EXPECT_TRUE(ProbeOf(w).Heard.empty());
}

// The frame moves the fill and handle of exactly the sliders the drawing walk lists as shown.
TEST(UiSliders, TheFrameMovesTheSlidersThatAreShownAndNoOthers) {
    Screen screen(800, 600);
    auto w = TestWorld::Load("tests/scenes/ui/sliders_shown.json");
    w.Find("OffCanvas").GetComponent<Canvas>()->SetEnabled(false);
    w.Frames(1);
    std::vector<std::string> shown;
    Ui(w).ForEachShown([&](const UiSystem::Shown& s) { shown.push_back(s.Element->Name); });
    struct Case {
        const char* Slider;
        const char* Rect;
        bool Handle;
        bool Moves;
    };
    const Case cases[] = {
        {"OnHud", "OnHudFill", false, true},       {"OnPlain", "OnPlainFill", false, true},
        {"OnAlone", "OnAloneHandle", true, true},  {"OnInner", "OnInnerFill", false, true},
        {"OnHidden", "OnHiddenFill", false, false}, {"OnOff", "OnOffFill", false, false},
        {"Loose", "LooseFill", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Slider);
        const RectTransform& rect = *w.Find(c.Rect).GetComponent<RectTransform>();
        const float at = c.Handle ? rect.Anchor.Min.x : rect.Anchor.Max.x;
        EXPECT_FLOAT_EQ(at, c.Moves ? 0.25f : 0.5f);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), c.Slider), c.Moves ? 1 : 0);
    }
}

// While every slider is hidden none moves; a panel shown again, or shown for the first time, has
// its slider's fill follow the value from its first frame on the screen.
TEST(UiSliders, ASliderMovesAgainOnceItsPanelIsShown) {
    struct Case {
        const char* Panel;
        const char* Slider;
        const char* Fill;
    };
    const Case cases[] = {{"LaterPanel", "OnLater", "OnLaterFill"}, {"ShownPanel", "OnShown", "OnShownFill"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Panel);
        Screen screen(800, 600);
        auto w = TestWorld::Load("tests/scenes/ui/sliders_coming_in.json");
        w.Frames(1);
        w.Find("ShownPanel").SetActive(false);
        const RectTransform& fill = *w.Find(c.Fill).GetComponent<RectTransform>();
        const float before = fill.Anchor.Max.x;
        w.Find(c.Slider).GetComponent<Slider>()->Value = 0.75f;
        w.Frames(2);
        EXPECT_FLOAT_EQ(fill.Anchor.Max.x, before);
        w.Find(c.Panel).SetActive(true);
        w.Frames(1);
        EXPECT_FLOAT_EQ(fill.Anchor.Max.x, 0.75f);
    }
}

// Two sliders on one fill: the one drawn last sets it, whichever came into play first.
TEST(UiSliders, OfTwoSlidersOnOneFillTheOneDrawnLastSetsIt) {
    Screen screen(800, 600);
    auto w = TestWorld::Load("tests/scenes/ui/sliders_one_fill.json");
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.Find("SharedFill").GetComponent<RectTransform>()->Anchor.Max.x, 0.75f);
    w.Find("TopCanvas").GetComponent<Canvas>()->SortOrder = 0;
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.Find("SharedFill").GetComponent<RectTransform>()->Anchor.Max.x, 0.25f);
}

TEST(UiCanvas, ScalingPutsAnAnchoredButtonAtTheRightPixels) {
    struct Case {
        int Width, Height;
        float Match;
        float Scale;            // what the blend gives
    };
    // The button sits 120 units left of the right edge and 90 up, 140 square.
    const std::vector<Case> cases = {
        {800, 600, 0.5f, 1.f},
        {1600, 1200, 0.5f, 2.f},
        {1280, 720, 0.f, 1.6f},
        {1280, 720, 1.f, 1.2f},
        {2560, 600, 0.5f, std::sqrt(3.2f)},     // 3.2 by width, 1 by height: blended in log space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height << ", match " << c.Match);
        Screen screen(c.Width, c.Height);
        auto w = TestWorld::Load("tests/scenes/ui/scaling.json");
        w.Find("Hud").GetComponent<Canvas>()->MatchWidthOrHeight = c.Match;
        const float scale = c.Scale;
        const ScreenRect r = Ui(w).RectOf(w.Find("Corner"));
        EXPECT_NEAR(r.Center().x, static_cast<float>(c.Width) - 120.f * scale, 1e-3f);
        EXPECT_NEAR(r.Center().y, 90.f * scale, 1e-3f);
        EXPECT_NEAR(r.Size().x, 140.f * scale, 1e-3f);
        // A finger at those pixels finds it; one just outside does not.
        ui::Tap({static_cast<float>(c.Width) - 120.f * scale + 69.f * scale, 90.f * scale});
        ui::Tap({static_cast<float>(c.Width) - 120.f * scale - 71.f * scale, 90.f * scale});
        EXPECT_EQ(ProbeOf(w).Heard, (Heard{"corner click"}));
    }
}

// --- drawing ------------------------------------------------------------------------------------

// A headless ImGui frame whose background list UiDraw fills.
class ImGuiFrame {
public:
    explicit ImGuiFrame(Vector2 size) {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(size.x, size.y);
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    ~ImGuiFrame() {
        ImGui::EndFrame();
        ImGui::DestroyContext(context);
    }
    ImDrawList& List() { return *ImGui::GetBackgroundDrawList(); }

private:
    ImGuiContext* context;
};

struct Quad {
    ImVec2 Min, Max;
    ImU32 Color;
};

// The quads of the commands that use a texture, from their index lists (two triangles a quad).
std::vector<Quad> QuadsWithTexture(const ImDrawList& list, ImTextureID texture) {
    std::vector<Quad> quads;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.TextureId != texture) continue;
        for (unsigned k = 0; k + 6 <= cmd.ElemCount; k += 6) {
            Quad q{{1e9f, 1e9f}, {-1e9f, -1e9f}, 0};
            for (unsigned j = 0; j < 6; ++j) {
                const ImDrawVert& v = list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + k + j]];
                q.Min = ImVec2(std::min(q.Min.x, v.pos.x), std::min(q.Min.y, v.pos.y));
                q.Max = ImVec2(std::max(q.Max.x, v.pos.x), std::max(q.Max.y, v.pos.y));
                q.Color = v.col;
            }
            quads.push_back(q);
        }
    }
    return quads;
}

int PrintedCharacters(const std::string& s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t c = NextCodepoint(s, i);
        n += c != U' ' && c != U'\n';
    }
    return n;
}

TEST(UiDrawing, APanelOfTextsBecomesQuadsAtTheirPlaces) {
    Screen screen(800, 600);
    auto w = TestWorld::Load("tests/scenes/ui/panel.json");
    w.Frames(1);
    ImGuiFrame frame({800, 600});
    static int atlasTexture = 0;
    Font* atlasFont = nullptr;
    UiDraw::Textures textures;
    textures.Glyphs = [&](Font& f) -> UiDraw::TextureId {
        atlasFont = &f;
        return &atlasTexture;
    };
    UiDraw::Build(frame.List(), Ui(w), textures);
    ASSERT_NE(atlasFont, nullptr);
    EXPECT_GT(atlasFont->AtlasVersion(), 0u);

    // The panel: a plain rectangle 50 pixels in from every edge (ImGui counts y downwards).
    const std::vector<Quad> rects = QuadsWithTexture(frame.List(), ImGui::GetIO().Fonts->TexID);
    ASSERT_EQ(rects.size(), 1u) << "the hidden panel draws nothing";
    EXPECT_FLOAT_EQ(rects[0].Min.x, 50.f);
    EXPECT_FLOAT_EQ(rects[0].Min.y, 50.f);
    EXPECT_FLOAT_EQ(rects[0].Max.x, 750.f);
    EXPECT_FLOAT_EQ(rects[0].Max.y, 550.f);
    EXPECT_EQ(rects[0].Color, IM_COL32(26, 38, 51, 230));

    const std::vector<Quad> glyphs = QuadsWithTexture(frame.List(), &atlasTexture);
    int total = 0;
    for (const char* name : {"Title", "Russian", "Lines", "Sign"}) {
        SCOPED_TRACE(name);
        const Text& text = *w.Find(name).GetComponent<Text>();
        const ScreenRect r = Ui(w).RectOf(w.Find(name));
        const ImVec2 top(r.Min.x, 600.f - r.Max.y), bottom(r.Max.x, 600.f - r.Min.y);
        std::vector<Quad> inside;
        for (const Quad& q : glyphs)
            if (q.Min.x >= top.x - 1 && q.Max.x <= bottom.x + 1 && q.Min.y >= top.y - 1 && q.Max.y <= bottom.y + 1) inside.push_back(q);
        EXPECT_EQ(static_cast<int>(inside.size()), PrintedCharacters(text.Value));
        total += PrintedCharacters(text.Value);
        ASSERT_FALSE(inside.empty());
        float left = 1e9f, right = -1e9f, low = -1e9f;
        for (const Quad& q : inside) {
            left = std::min(left, q.Min.x);
            right = std::max(right, q.Max.x);
            low = std::max(low, q.Max.y);
            EXPECT_EQ(q.Color, inside[0].Color);
        }
        switch (text.Alignment) {
        case TextAlignment::UpperCenter: EXPECT_NEAR((left + right) * 0.5f, (top.x + bottom.x) * 0.5f, 3.f); break;
        case TextAlignment::LowerRight:
            EXPECT_NEAR(right, bottom.x, 4.f);
            EXPECT_GT(low, bottom.y - static_cast<float>(text.FontSize) * 0.5f);
            break;
        default: EXPECT_NEAR(left, top.x, 4.f); break;
        }
    }
    EXPECT_EQ(static_cast<int>(glyphs.size()), total) << "no text draws outside its place, the hidden one not at all";
}

TEST(UiFonts, TheShippedFontCoversTheGamesLettersAndBreaksLines) {
    auto w = TestWorld::Empty();
    Font* font = Font::Get("DejaVuSans");
    ASSERT_NE(font, nullptr);
    const std::string letters = "AZaz09ÄÖÅäöåÐðßéñАБВЁЖЯабвёжяЙйЪъ€№«»—";
    for (std::size_t i = 0; i < letters.size();) {
        const char32_t c = NextCodepoint(letters, i);
        EXPECT_TRUE(font->HasGlyph(c)) << "U+" << std::hex << static_cast<unsigned>(c);
    }
    const float size = 20.f;
    const float word = font->MeasureWidth("ready", size);
    EXPECT_GT(word, 0.f);
    // Breaks at line feeds always, and at the spaces that keep lines within a width.
    const std::string s = "ready ready ready\nend";
    std::vector<std::string> lines;
    for (const TextLine& l : font->BreakLines(s, size, 2.5f * word)) lines.push_back(s.substr(l.Begin, l.End - l.Begin));
    EXPECT_EQ(lines, (std::vector<std::string>{"ready ready", "ready", "end"}));
    lines.clear();
    for (const TextLine& l : font->BreakLines(s, size, 0.f)) lines.push_back(s.substr(l.Begin, l.End - l.Begin));
    EXPECT_EQ(lines, (std::vector<std::string>{"ready ready ready", "end"}));
}

} // namespace
