// The cameras: the registry the player looks through from the scene's start on, the main camera's
// view distance by the quality level and through binoculars and the scope, and the map camera.
#include <gtest/gtest.h>

#include <vector>

#include "frame/CameraMainControl.h"
#include "frame/CameraManager.h"
#include "frame/CameraMapControl.h"
#include "frame/game_main.h"
#include "frame/ranks.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/ui.h"

namespace {

TEST(Cameras, ThePlayerLooksThroughTheMainCameraFromTheSceneStartOn) {
    TestWorld w = EnterGameMain();
    CameraManager* cameras = CameraManager::Instance;
    ASSERT_NE(cameras, nullptr);
    ASSERT_TRUE(cameras->CameraMain);
    EXPECT_EQ(cameras->CameraActive.Get(), cameras->CameraMain.Get());
    EXPECT_EQ(&cameras->CameraMain->GetObject(), &w.Find("HeadCamera"));
    EXPECT_EQ(&cameras->CameraMap->GetObject(), &w.Find("MapCamera"));
    EXPECT_FALSE(cameras->CameraMap->GetObject().ActiveSelf()) << "the map camera waits for the map";
}

// The quality level as the settings leave it; the level before the test comes back after it.
class QualityLevel {
public:
    explicit QualityLevel(int level) : before(Application::QualityLevel()) { Application::SetQualityLevel(level); }
    ~QualityLevel() { Application::SetQualityLevel(before); }
    QualityLevel(const QualityLevel&) = delete;
    QualityLevel& operator=(const QualityLevel&) = delete;

private:
    int before;
};

float FarClip(TestWorld& w) { return w.Find("HeadCamera").GetComponent<Camera>()->FarClip; }

// In the battle scene, by tapping: the binoculars raised and lowered, the hammer taken with the
// binoculars up, and the sniper rifle's scope, which opens while the fire button is held.
TEST(Cameras, TheMainCameraSeesByTheQualityLevelAndFurtherThroughBinocularsAndTheScope) {
    struct Case {
        int Level;
        float Far, Binoculars;
    };
    const Case cases[] = {{0, 400.f, 1000.f}, {1, 400.f, 1000.f}, {2, 600.f, 1500.f}, {3, 900.f, 2000.f},
                          {4, 1200.f, 2500.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        QualityLevel quality(c.Level);
        TestWorld w = EnterGameMain([](GameManager& gm) { gm.ArmyBranchType = 1; });
        w.Seconds(1);
        ASSERT_NE(CameraMainControl::Instance, nullptr);
        EXPECT_FLOAT_EQ(FarClip(w), c.Far);

        ui::Click(w.Find("ToolButton"));
        Object& binoculars = w.Find("BinocularsButton");
        ui::Click(binoculars);
        EXPECT_FLOAT_EQ(FarClip(w), c.Binoculars) << "binoculars up";
        ui::Click(binoculars);
        EXPECT_FLOAT_EQ(FarClip(w), c.Far) << "binoculars down";

        ui::Click(binoculars);
        ui::Click(w.Find("HammerButton"));
        EXPECT_FLOAT_EQ(FarClip(w), c.Far) << "the hammer taken with the binoculars up";

        Promote(6);                                    // the sniper rifle comes with rank 6
        ui::Click(w.Find("SniperButton"));
        Object& fire = w.Find("MusketFireButton");
        ui::Press(fire);
        w.Seconds(0.5);
        EXPECT_FLOAT_EQ(FarClip(w), c.Binoculars) << "through the scope";
        ui::Release(fire);
        w.Seconds(1.3);
        EXPECT_FLOAT_EQ(FarClip(w), c.Far) << "the scope closed after the shot";
    }
}

// The lists as other scenes may fill them: level 0 reads no list, and a list too short for the
// level keeps the scene's distances.
TEST(Cameras, TheQualityListsAreReadForLevelsOneToFourOnly) {
    struct Case {
        int Level;
        std::vector<float> Far, Binoculars;
        float ExpectedFar, ExpectedBinoculars;
        bool Faulty;
    };
    const Case cases[] = {
        {0, {}, {}, 500.f, 1500.f, false},
        {3, {400.f, 600.f, 900.f, 1200.f, 1500.f}, {1000.f, 1200.f, 1600.f, 2000.f, 2500.f}, 1200.f, 2000.f, false},
        {4, {400.f, 600.f, 900.f}, {1000.f, 1200.f, 1600.f}, 500.f, 1500.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        QualityLevel quality(c.Level);
        TestWorld w = TestWorld::Empty();
        Object& eye = w->CreateObject("Eye");
        // A camera made in code, not a panel: held inactive so that its lists are in place when it
        // is created on activation.
        eye.SetActive(false);
        Camera& camera = *eye.AddComponent<Camera>();
        CameraMainControl& control = *eye.AddComponent<CameraMainControl>();
        control.CameraMain = &camera;
        control.FarClipPlane = 500.f;
        control.BinocularsFarClipPlane = 1500.f;
        control.FarClipPlaneQL = c.Far;
        control.BinocularsFarClipPlaneQL = c.Binoculars;
        eye.SetActive(true);
        if (c.Faulty) w.ExpectProgrammingError("no entry for quality level 4");
        EXPECT_EQ(CameraMainControl::Instance, &control);
        EXPECT_FLOAT_EQ(control.FarClipPlane, c.ExpectedFar);
        EXPECT_FLOAT_EQ(control.BinocularsFarClipPlane, c.ExpectedBinoculars);
        EXPECT_FLOAT_EQ(camera.FarClip, c.ExpectedFar);
    }
}

// No tap opens the map yet (the HUD's map button, `MapButtonClick`, is not written): its camera is
// shown here as opening the map will show it.
TEST(Cameras, TheMapCameraPublishesItselfWhenTheMapFirstShowsIt) {
    TestWorld w = EnterGameMain();
    EXPECT_EQ(CameraMapControl::Instance, nullptr) << "its object waits hidden for the map";
    Object& map = w.Find("MapCamera");
    map.SetActive(true);
    ASSERT_NE(CameraMapControl::Instance, nullptr);
    EXPECT_EQ(&CameraMapControl::Instance->GetObject(), &map);
}

} // namespace
