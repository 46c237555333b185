// Terrain quality: a terrain made on a device of quality level 1 to 4 takes the matching set of
// drawing settings (level 1 takes set 2), at other levels or with no manager it keeps its own; the
// quality buttons tune every listed terrain; the ground's boxes are resized for flight and back.
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/BoxCollider.h"
#include "platform/Object.h"
#include "platform/Terrain.h"
#include "support/TestWorld.h"
#include "world/TerrainColManager.h"
#include "world/TerrainControl.h"
#include "world/TerrainManager.h"

namespace {

struct Settings {
    float PixelError, DetailDistance, DetailDensity, BillboardStart, TreeDistance, BaseMapDistance;
};

Settings Of(const Terrain& t) {
    return {t.HeightmapPixelError, t.DetailObjectDistance, t.DetailObjectDensity, t.TreeBillboardDistance, t.TreeDistance,
            t.BasemapDistance};
}

// Set n of the fixture; set 0 is what a terrain is authored with.
Settings Set(int n) {
    if (n == 0) {
        const Terrain authored;
        return Of(authored);
    }
    const float f = static_cast<float>(n);
    return {f, 10.f * f, 0.1f * f, 100.f * f, 1000.f * f, 500.f * f};
}

void ExpectSettings(const Terrain& t, const Settings& s) {
    const Settings got = Of(t);
    EXPECT_FLOAT_EQ(got.PixelError, s.PixelError);
    EXPECT_FLOAT_EQ(got.DetailDistance, s.DetailDistance);
    EXPECT_FLOAT_EQ(got.DetailDensity, s.DetailDensity);
    EXPECT_FLOAT_EQ(got.BillboardStart, s.BillboardStart);
    EXPECT_FLOAT_EQ(got.TreeDistance, s.TreeDistance);
    EXPECT_FLOAT_EQ(got.BaseMapDistance, s.BaseMapDistance);
}

// A sector's terrain streaming in: made in play, tuned as it is made.
Terrain& NewTerrain(TestWorld& w) {
    Object& o = w->CreateObject("StreamedTerrain");
    Terrain* terrain = o.AddComponent<Terrain>();
    o.AddComponent<TerrainControl>();
    return *terrain;
}

class TerrainQuality : public testing::Test {
protected:
    void TearDown() override { Application::SetQualityLevel(saved); }
    const int saved = Application::QualityLevel();
};

TEST_F(TerrainQuality, ANewTerrainTakesTheSetOfTheDevicesLevelAndLevel1TakesSet2) {
    struct Case { int Level; int Set; };
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 2}, Case{3, 3}, Case{4, 4}}) {
        SCOPED_TRACE(c.Level);
        TestWorld w = TestWorld::Load("tests/scenes/world/terrain_quality.json");
        w.Frames(1);
        Application::SetQualityLevel(c.Level);
        Terrain& terrain = NewTerrain(w);
        ExpectSettings(terrain, Set(c.Set));
        w.Frames(2);
        ExpectSettings(terrain, Set(c.Set));
    }
}

TEST_F(TerrainQuality, WithoutATerrainManagerATerrainKeepsItsAuthoredSettings) {
    TestWorld w = TestWorld::Empty();
    Application::SetQualityLevel(3);
    Terrain& terrain = NewTerrain(w);
    w.Frames(2);
    ExpectSettings(terrain, Set(0));
}

TEST_F(TerrainQuality, EachQualityButtonAppliesItsSetToTheListedTerrainsOnly) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        TestWorld w = TestWorld::Load("tests/scenes/world/terrain_quality.json");
        w.Frames(1);
        Component* manager = w.Find("TerrainManager").GetComponent<TerrainManager>();
        ASSERT_TRUE(manager->CallMethod("QualityLevel" + std::to_string(n)));
        ExpectSettings(*w.Find("ListedTerrain").GetComponent<Terrain>(), Set(n));
        ExpectSettings(*w.Find("OtherTerrain").GetComponent<Terrain>(), Set(0));
    }
}

TEST_F(TerrainQuality, ResizingTheGroundBoxesForFlightAndBackLeavesEachACubeOfTheGroundEdge) {
    TestWorld w = TestWorld::Load("tests/scenes/world/terrain_quality.json");
    w.Frames(1);
    TerrainColManager& boxes = *TerrainColManager::Instance;
    boxes.SetTerrainColScale(boxes.InFlightSize);
    w.Frames(1);
    for (const char* name : {"Box1", "Box2", "Box3"}) EXPECT_EQ(w.Find(name).GetComponent<BoxCollider>()->Size, Vector3(50.f)) << name;
    boxes.SetTerrainColScale(boxes.OnGroundSizeQ1);
    w.Frames(1);
    for (const char* name : {"Box1", "Box2", "Box3"}) EXPECT_EQ(w.Find(name).GetComponent<BoxCollider>()->Size, Vector3(12.f)) << name;
}

} // namespace
