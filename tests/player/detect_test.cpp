// The proximity sensor's sector zones on a data folder of their own: walking into a zone loads that
// sector's terrain scene by its name and remembers the sector, walking out unloads it; a sector
// without a terrain scene, or outside the front's, loads nothing. And the gun panels: none shows
// for a gun that is not the active piece, nor for one without its kind's control.
#include <gtest/gtest.h>

#include <cstddef>

#include "artillery/ArtilleryManager.h"
#include "front/WarManager.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "support/TestWorld.h"
#include "world/SectorTerrainManager.h"

namespace {

TestWorld SectorField() {
    return TestWorld::Load("SectorField", {.DataDir = TestWorld::SourcePath("tests/scenes/player/sectors")});
}

void MoveTo(TestWorld& w, Vector3 to) {
    w.Find("Sensor").GetComponent<Rigidbody>()->Teleport(to, Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Frames(3);
}

bool Loaded(TestWorld& w, const char* scene) {
    for (const SceneInfo& s : w->LoadedScenes())
        if (s.Name == scene) return true;
    return false;
}

TEST(PlayerDetect, ASectorZoneLoadsItsTerrainByNameUntilHeWalksOut) {
    TestWorld w = SectorField();
    MoveTo(w, {20.f, 0.f, 0.f});
    EXPECT_EQ(WarManager::Instance->ActiveSector, 4);
    EXPECT_EQ(SectorTerrainManager::Instance->ActiveSector, 4);
    EXPECT_EQ(Prefs::GetInt("ActiveSector"), 4);
    EXPECT_TRUE(Loaded(w, "Sector4"));
    EXPECT_NE(w.TryFind("Sector4Terrain"), nullptr);

    MoveTo(w, {0.f, 0.f, 0.f});
    EXPECT_FALSE(Loaded(w, "Sector4"));
    EXPECT_EQ(w.TryFind("Sector4Terrain"), nullptr);
    EXPECT_EQ(WarManager::Instance->ActiveSector, 4) << "the sector stays the last one entered";
}

TEST(PlayerDetect, ASectorWithoutATerrainSceneOrOutsideTheFrontLoadsNothing) {
    TestWorld w = SectorField();
    w.Frames(1);
    const int terrains = SectorTerrainManager::Instance->ActiveTerrains;
    const std::size_t scenes = w->LoadedScenes().size();
    MoveTo(w, {0.f, 0.f, 20.f});
    w.ExpectProgrammingError("no scene \"Sector5\"");
    EXPECT_EQ(WarManager::Instance->ActiveSector, 5);
    EXPECT_EQ(SectorTerrainManager::Instance->ActiveTerrains, terrains);
    EXPECT_TRUE(w->LoadFailure().empty()) << "the run goes on";

    MoveTo(w, {0.f, 0.f, -20.f});
    EXPECT_EQ(SectorTerrainManager::Instance->ActiveTerrains, terrains);
    EXPECT_EQ(w->LoadedScenes().size(), scenes);
}

// A piece of a gun's tag without that kind's control is no piece the panel could work.
TEST(PlayerDetect, AGunStandWithoutItsKindsControlShowsNoPanel) {
    TestWorld w = TestWorld::Load("tests/scenes/squad/sensors.json");
    Rigidbody& rb = *w.Find("Player").GetComponent<Rigidbody>();
    rb.Teleport({150.f, 0.05f, 10.f}, Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Frames(3);
    EXPECT_EQ(ArtilleryManager::Instance->ActiveCannon.Get(), nullptr);
    EXPECT_FALSE(w.Find("MortarUI").ActiveSelf());
}

} // namespace
