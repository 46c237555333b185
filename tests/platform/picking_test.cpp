// Taps that land on no UI element go to the object under them: through the cameras front-most
// first, past the ignore-rays layer, to the hit collider's object and its body's object, once per
// finger.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Describe.h"
#include "platform/Object.h"
#include "platform/ui.h"
#include "support/TestWorld.h"

namespace {

class TouchProbe : public Component {
public:
    int Touches = 0;
    int Clicks = 0;

    void OnTouch() override { ++Touches; }
    void Clicked() { ++Clicks; }

    static void Describe(TypeInfo<TouchProbe>& t) { t.Method("Clicked", &TouchProbe::Clicked); }
};
const bool TouchProbeRegistered = (TypeRegistry::Of<TouchProbe>(), true);

class Screen {
public:
    Screen(int w, int h) : oldW(Application::ScreenWidth()), oldH(Application::ScreenHeight()) { Application::SetScreenSize(w, h); }
    ~Screen() { Application::SetScreenSize(oldW, oldH); }

private:
    int oldW, oldH;
};

const char* const Pickable[] = {"Crate", "Side", "Pane", "Icon", "FarIcon"};

// How often each object's probe heard OnTouch.
std::map<std::string, int> Touches(TestWorld& w) {
    std::map<std::string, int> out;
    for (const char* name : Pickable)
        if (int n = w.Find(name).GetComponent<TouchProbe>()->Touches; n > 0) out[name] = n;
    return out;
}

using Heard = std::map<std::string, int>;

// The scene, started: every probe has had its first frame.
TestWorld Loaded() {
    auto w = TestWorld::Load("tests/scenes/picking/picking.json");
    w.Frames(1);
    return w;
}

const Vector2 Middle{400, 300};

TEST(Picking, ATapReachesTheObjectUnderItAndItsBodyOnceThroughTheIgnoreRaysPane) {
    Screen screen(800, 600);
    auto w = Loaded();
    w.Find("Map").GetComponent<Camera>()->SetEnabled(false);
    auto* off = w.Find("Side").AddComponent<TouchProbe>();
    off->SetEnabled(false);
    w.Frames(1);
    auto* late = w.Find("Side").AddComponent<TouchProbe>();    // starts after the next frame's input

    w.FingerDown(1, Middle);
    w.Frames(1);
    EXPECT_EQ(Touches(w), (Heard{{"Crate", 1}, {"Side", 1}})) << "heard in the frame the finger went down";
    EXPECT_EQ(late->Touches, 0) << "a component hears nothing before its OnStart";
    w.Frames(5);
    w.FingerMove(1, Middle + Vector2(20, 0));
    w.Frames(2);
    w.FingerUp(1, Middle);
    w.Frames(2);
    EXPECT_EQ(Touches(w), (Heard{{"Crate", 1}, {"Side", 1}})) << "holding, moving and lifting touch nothing more";
    EXPECT_EQ(off->Touches, 0) << "a switched-off component hears nothing";

    // The pane lies in the ray's way: off the ignore-rays layer it takes the tap.
    w.Find("Pane").SetLayer(0);
    w.Frames(1);
    ui::Tap(Middle);
    EXPECT_EQ(Touches(w), (Heard{{"Crate", 1}, {"Side", 1}, {"Pane", 1}}));
}

TEST(Picking, ATapOnAButtonOverAnObjectIsTheButtonsOnly) {
    Screen screen(800, 600);
    auto w = Loaded();
    w.Find("Map").GetComponent<Camera>()->SetEnabled(false);
    ui::Click(w.Find("Over"));
    EXPECT_EQ(w.Find("Hud").GetComponent<TouchProbe>()->Clicks, 1);
    // A finger that went down on the button and slides onto the crate stays the UI's.
    w.FingerDown(1, ui::Center(w.Find("Over")));
    w.Frames(1);
    w.FingerMove(1, Middle);
    w.Frames(1);
    w.FingerUp(1, Middle);
    w.Frames(1);
    EXPECT_EQ(Touches(w), Heard{});
    // The crate does stand under the button.
    w.Find("Over").SetActive(false);
    ui::Tap(ui::Center(w.Find("Over")));
    EXPECT_EQ(Touches(w), (Heard{{"Crate", 1}, {"Side", 1}}));
}

TEST(Picking, TheFrontMostCameraWithAHitWins) {
    struct Case {
        const char* What;
        bool MapOn;
        Vector4 MapViewport;
        Vector2 At;
        Heard Expected;
    };
    // Through the strip, the map camera's ray for the screen's middle would run down onto FarIcon.
    const Vector4 whole{0, 0, 1, 1}, strip{0, 0, 0.25f, 1};
    const Heard crate{{"Crate", 1}, {"Side", 1}};
    const std::vector<Case> cases = {
        {"map off: the eye sees the crate", false, whole, Middle, crate},
        {"map on: it lies in front", true, whole, Middle, {{"Icon", 1}}},
        {"map on but beside its icon: the eye behind it has the hit", true, whole, Middle + Vector2(60, 0), crate},
        {"map in a strip: a tap beside it is the eye's", true, strip, Middle, crate},
        {"map in a strip: a tap on its middle finds its icon", true, strip, {100, 300}, {{"Icon", 1}}},
        {"the sky: nobody", false, whole, {40, 560}, {}},
        {"the sky through both cameras: nobody", true, whole, {40, 560}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Screen screen(800, 600);               // each world puts the screen size back as it goes
        auto w = Loaded();
        Camera& map = *w.Find("Map").GetComponent<Camera>();
        map.SetEnabled(c.MapOn);
        map.Viewport = c.MapViewport;
        w.Frames(1);
        ui::Tap(c.At);
        EXPECT_EQ(Touches(w), c.Expected);
    }
}

} // namespace
