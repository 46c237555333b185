// Sector terrain scenes come in beside the battle in the background, once each, and only for the
// sector range; the player's walking in and out of sector zones brings them and takes them away.
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "platform/Prefs.h"
#include "support/TestWorld.h"
#include "world/SectorTerrainManager.h"

namespace {

TestWorld Fixture(const char* scene, int storedSector = 0) {
    auto w = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/services/sectors")});
    if (storedSector) Prefs::SetInt("ActiveSector", storedSector);
    w->LoadSceneNow(scene);
    return w;
}

TestWorld Battle() { return Fixture("Battle"); }

bool Loaded(TestWorld& w, std::string_view scene) {
    for (const SceneInfo& s : w->LoadedScenes())
        if (s.Name == scene) return true;
    return false;
}

void WalkTo(TestWorld& w, Vector3 to) {
    w.Find("Sensor").GetComponent<Rigidbody>()->Teleport(to, Quaternion(1.f, 0.f, 0.f, 0.f));
    w.Frames(3);
}

TEST(SectorTerrain, OnlySectorsOneTo124LoadAndEachOnlyOnce) {
    auto w = Battle();
    SectorTerrainManager& st = *SectorTerrainManager::Instance;
    const int atStart = st.ActiveTerrains;     // a new game's sector 3
    for (int sector : {0, 125, -3}) st.LoadSceneAdditive(sector);
    for (int sector : {1, 124, 1}) st.LoadSceneAdditive(sector);
    EXPECT_EQ(st.ActiveTerrains, atStart + 2);
    EXPECT_EQ(w.TryFind("Sector1Ground"), nullptr) << "the load finishes in a later frame";
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector1Ground"), 1);
    EXPECT_EQ(w.Count("Sector124Ground"), 1);
    EXPECT_EQ(w.Count("Sector125Ground"), 0);
    EXPECT_EQ(w.Count("SectorTerrainManager"), 1) << "index 0 is the battle itself";
    st.LoadSceneAdditive(1);
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector1Ground"), 1);
    EXPECT_EQ(st.ActiveTerrains, atStart + 2);
}

TEST(SectorTerrain, UnloadingFreesTheSectorForTheNextLoad) {
    auto w = Battle();
    SectorTerrainManager& st = *SectorTerrainManager::Instance;
    const int atStart = st.ActiveTerrains;
    st.LoadSceneAdditive(2);
    w.Frames(2);
    st.UnLoadSceneAdditive(2);
    st.UnLoadSceneAdditive(1);                 // never loaded: nothing to count down
    st.UnLoadSceneAdditive(125);
    EXPECT_EQ(st.ActiveTerrains, atStart);
    EXPECT_FALSE(st.SceneLoaded(2));
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector2Ground"), 0);
    st.LoadSceneAdditive(2);
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector2Ground"), 1);
    EXPECT_EQ(st.ActiveTerrains, atStart + 1);
}

TEST(SectorTerrain, WithoutAdditiveTerrainsNothingLoads) {
    auto w = Battle();
    SectorTerrainManager& st = *SectorTerrainManager::Instance;
    st.UseAdditiveTerrains = false;
    st.LoadSceneAdditive(1);
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector1Ground"), 0);
    EXPECT_FALSE(st.SceneLoaded(1));
}

// A new game begins in sector 3; a resumed one in the sector it was saved in, and only there.
TEST(SectorTerrain, TheBattleStartsWithTheSectorItsGameIsIn) {
    {
        auto w = Battle();
        w.Frames(2);
        EXPECT_TRUE(Loaded(w, "Sector3"));
        EXPECT_TRUE(SectorTerrainManager::Instance->SceneLoaded(3)) << "the scene data's short list reads as not loaded";
        EXPECT_EQ(SectorTerrainManager::Instance->ScenesLoaded.size(), 125u);
    }
    auto w = Fixture("Resume", 7);
    w.Frames(2);
    EXPECT_TRUE(Loaded(w, "Sector7"));
    EXPECT_FALSE(Loaded(w, "Sector3"));
    EXPECT_EQ(SectorTerrainManager::Instance->ActiveTerrains, 1);
}

TEST(SectorTerrain, TwoLoadsAskedInOneFrameBringTheirOwnScenes) {
    auto w = Battle();
    SectorTerrainManager& st = *SectorTerrainManager::Instance;
    st.LoadSceneAdditive(5);
    st.LoadSceneAdditive(6);
    EXPECT_EQ(st.SceneToLoad, 6);
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector5Ground"), 1);
    EXPECT_EQ(w.Count("Sector6Ground"), 1);
    EXPECT_TRUE(st.async1 && st.async1->Done);
}

// Walking in brings the zone's scene once; where two zones overlap both are in; walking out takes
// each away.
TEST(SectorTerrain, WalkingThroughZonesStreamsTheirScenes) {
    auto w = Fixture("Walk");
    SectorTerrainManager& st = *SectorTerrainManager::Instance;
    w.Frames(2);
    const int atStart = st.ActiveTerrains;
    WalkTo(w, {17.f, 0.f, 0.f});
    EXPECT_EQ(Prefs::GetInt("ActiveSector"), 5);
    EXPECT_TRUE(Loaded(w, "Sector5"));
    EXPECT_FALSE(Loaded(w, "Sector6"));
    WalkTo(w, {24.f, 0.f, 0.f});               // the overlap
    EXPECT_TRUE(Loaded(w, "Sector5"));
    EXPECT_TRUE(Loaded(w, "Sector6"));
    EXPECT_EQ(st.ActiveSector, 6);
    WalkTo(w, {17.f, 0.f, 0.f});               // back out of 6 only: 5 was never left
    EXPECT_EQ(w.Count("Sector5Ground"), 1) << "entering sector 5's zone again loads no second copy";
    EXPECT_FALSE(Loaded(w, "Sector6"));
    WalkTo(w, {0.f, 0.f, 0.f});
    EXPECT_FALSE(Loaded(w, "Sector5"));
    EXPECT_EQ(st.ActiveTerrains, atStart);
}

TEST(SectorTerrain, WithoutAdditiveTerrainsAZoneIsRememberedButLoadsNothing) {
    auto w = Fixture("Walk");
    SectorTerrainManager::Instance->UseAdditiveTerrains = false;
    WalkTo(w, {17.f, 0.f, 0.f});
    EXPECT_EQ(Prefs::GetInt("ActiveSector"), 5);
    EXPECT_FALSE(Loaded(w, "Sector5"));
}

// Out while it still loads: the scene goes once it is in; asked back meanwhile, it stays, once.
TEST(SectorTerrain, AnExitDuringTheLoadLeavesNoSceneAndAReturnKeepsOne) {
    auto w = Battle();
    SectorTerrainManager& st = *SectorTerrainManager::Instance;
    w.Frames(2);
    const int atStart = st.ActiveTerrains;
    st.LoadSceneAdditive(5);
    st.UnLoadSceneAdditive(5);
    w.Frames(4);
    EXPECT_FALSE(Loaded(w, "Sector5"));
    EXPECT_EQ(w.Count("Sector5Ground"), 0);
    EXPECT_EQ(st.ActiveTerrains, atStart);

    st.LoadSceneAdditive(6);
    st.UnLoadSceneAdditive(6);
    st.LoadSceneAdditive(6);
    w.Frames(4);
    EXPECT_EQ(w.Count("Sector6Ground"), 1);
    EXPECT_TRUE(st.SceneLoaded(6));
    st.UnLoadSceneAdditive(6);
    w.Frames(2);
    EXPECT_EQ(w.Count("Sector6Ground"), 0);
}

} // namespace
