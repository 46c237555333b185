// The camera registry: the player looks through the main camera from the scene's start on.
#include <gtest/gtest.h>

#include "frame/CameraManager.h"
#include "frame/game_main.h"
#include "platform/Camera.h"
#include "platform/Object.h"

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

} // namespace
