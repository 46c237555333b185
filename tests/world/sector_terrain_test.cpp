// Sector terrain scenes come in beside the battle in the background, once each, and only for the
// sector range.
#include <gtest/gtest.h>

#include "support/TestWorld.h"
#include "world/SectorTerrainManager.h"

namespace {

TestWorld Battle() {
    auto w = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/services/sectors")});
    w->LoadSceneNow("Battle");
    return w;
}

TEST(SectorTerrain, OnlySectorsOneTo124LoadAndEachOnlyOnce) {
    auto w = Battle();
    SectorTerrainManager& st = *SectorTerrainManager::Instance;
    for (int sector : {0, 125, -3}) st.LoadSceneAdditive(sector);
    for (int sector : {1, 124, 1}) st.LoadSceneAdditive(sector);
    EXPECT_EQ(st.ActiveTerrains, 2);
    EXPECT_EQ(w.TryFind("Sector1Ground"), nullptr) << "the load finishes in a later frame";
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector1Ground"), 1);
    EXPECT_EQ(w.Count("Sector124Ground"), 1);
    EXPECT_EQ(w.Count("Sector125Ground"), 0);
    EXPECT_EQ(w.Count("SectorTerrainManager"), 1) << "index 0 is the battle itself";
    st.LoadSceneAdditive(1);
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector1Ground"), 1);
    EXPECT_EQ(st.ActiveTerrains, 2);
}

TEST(SectorTerrain, UnloadingFreesTheSectorForTheNextLoad) {
    auto w = Battle();
    SectorTerrainManager& st = *SectorTerrainManager::Instance;
    st.LoadSceneAdditive(2);
    w.Frames(2);
    st.UnLoadSceneAdditive(2);
    st.UnLoadSceneAdditive(1);                 // never loaded: nothing to count down
    st.UnLoadSceneAdditive(125);
    EXPECT_EQ(st.ActiveTerrains, 0);
    EXPECT_FALSE(st.SceneLoaded(2));
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector2Ground"), 0);
    st.LoadSceneAdditive(2);
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector2Ground"), 1);
    EXPECT_EQ(st.ActiveTerrains, 1);
}

TEST(SectorTerrain, WithoutAdditiveTerrainsNothingLoads) {
    auto w = Battle();
    SectorTerrainManager& st = *SectorTerrainManager::Instance;
    st.AdditiveTerrainsOn = false;
    st.LoadSceneAdditive(1);
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector1Ground"), 0);
    EXPECT_EQ(st.ActiveTerrains, 0);
}

} // namespace
