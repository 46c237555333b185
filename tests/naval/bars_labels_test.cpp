// Ships' floating health bars and 3D labels: they face the camera about the vertical and grow with
// its level distance, so that they keep their size on the screen; a bar is as wide as the ship has
// hit points; an order marker's label shows its range to the player in whole metres, halves to the
// even; a ship of the other side shows neither bar nor name; and the ships of the nation's harbour
// carry them when a new game comes up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/CameraManager.h"
#include "frame/front_road.h"
#include "naval/IroncladControl.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/TextMesh.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

float Level(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

Object& Child(TestWorld& w, const char* ship, const char* part) {
    for (Object* o : w.Find(ship).GetTransform().Children())
        if (o->Name == part) return *o;
    ADD_FAILURE() << ship << " has no " << part;
    return w.Find(ship);
}

// The object's forward lies level and points away from the camera.
void ExpectFacesAwayFrom(const Object& o, const Object& camera) {
    const Vector3 f = o.GetTransform().Forward();
    const Vector3 away = o.GetTransform().Position() - camera.GetTransform().Position();
    EXPECT_NEAR(f.y, 0.f, 1e-4f);
    EXPECT_GT(glm::dot(glm::normalize(Vector2(f.x, f.z)), glm::normalize(Vector2(away.x, away.z))), 0.9999f);
}

TEST(BarsAndLabels, TheyFaceTheCameraLevelAndGrowWithItsLevelDistanceAlone) {
    TestWorld w = TestWorld::Load("tests/scenes/naval/bar_sea.json");
    w.Seconds(1.5);
    Object& eye = w.Find("Eye");
    Object& bar = Child(w, "Friend", "HealthBar");
    Object& name = Child(w, "Friend", "ShipLabel");
    const float hp = w.Find("Friend").GetComponent<IroncladControl>()->HP;
    ASSERT_GT(hp, 0.f);
    struct Case {
        Vector3 offset;          // of the camera from the bar
        float level;             // metres
    };
    // Twice as far doubles both scales; then only higher, nothing changes.
    const Case cases[] = {{{30.f, 0.f, -40.f}, 50.f}, {{60.f, 0.f, -80.f}, 100.f}, {{60.f, 50.f, -80.f}, 100.f},
                          {{-100.f, -8.f, 0.f}, 100.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y << ", " << c.offset.z);
        eye.GetTransform().SetPosition(bar.GetTransform().Position() + c.offset);
        w.Seconds(1.0);                                   // a pass of each timer
        ASSERT_NEAR(Level(bar.GetTransform().Position(), eye.GetTransform().Position()), c.level, 0.05f)
            << "she lies still";
        const Vector3 s = bar.GetTransform().LocalScale();
        EXPECT_NEAR(s.x, c.level * 0.07f * hp, c.level * 0.07f * hp * 2e-3f);
        EXPECT_NEAR(s.y, c.level * 0.35f, c.level * 0.35f * 2e-3f);
        EXPECT_FLOAT_EQ(s.z, 1.f);
        ExpectFacesAwayFrom(bar, eye);
        const Vector3 n = name.GetTransform().LocalScale();
        EXPECT_NEAR(n.x, c.level * 0.35f, c.level * 0.35f * 2e-3f);
        EXPECT_NEAR(n.y, c.level * 0.35f, c.level * 0.35f * 2e-3f);
        ExpectFacesAwayFrom(name, eye);
    }
}

TEST(BarsAndLabels, AShipWithoutHitPointsHasABarOfNoWidthButItsFullHeight) {
    TestWorld w = TestWorld::Load("tests/scenes/naval/bar_sea.json");
    w.Seconds(1.5);
    Object& bar = Child(w, "Friend", "HealthBar");
    w.Find("Eye").GetTransform().SetPosition(bar.GetTransform().Position() + Vector3(0.f, 0.f, -80.f));
    w.Find("Friend").GetComponent<IroncladControl>()->HP = 0.f;
    w.Seconds(0.5);
    ASSERT_TRUE(bar.ActiveInHierarchy());
    EXPECT_EQ(bar.GetTransform().LocalScale().x, 0.f);
    EXPECT_NEAR(bar.GetTransform().LocalScale().y, 80.f * 0.35f, 0.1f);
}

// The bar sizes itself by the camera the player sees through: the active one, or with none set the
// main one.
TEST(BarsAndLabels, WithNoActiveCameraTheMainOneIsUsed) {
    TestWorld w = TestWorld::Load("tests/scenes/naval/bar_sea.json");
    w.Seconds(1.5);
    Object& bar = Child(w, "Friend", "HealthBar");
    Object& eye = w.Find("Eye");
    Object& spotter = w.Find("Spotter");
    eye.GetTransform().SetPosition(bar.GetTransform().Position() + Vector3(0.f, 5.f, -40.f));
    spotter.GetTransform().SetPosition(bar.GetTransform().Position() + Vector3(0.f, 5.f, -120.f));
    CameraManager& cameras = *CameraManager::Instance;
    struct Case {
        Camera* active;
        float level;
    };
    for (const Case& c : {Case{spotter.GetComponent<Camera>(), 120.f}, Case{nullptr, 40.f}}) {
        SCOPED_TRACE(c.level);
        cameras.CameraActive = c.active;
        w.Seconds(0.5);
        EXPECT_NEAR(bar.GetTransform().LocalScale().y, c.level * 0.35f, 0.1f);
    }
}

// Whole metres to the player, a half going to the even neighbour.
TEST(BarsAndLabels, ARangeLabelShowsItsWholeMetresToThePlayerHalvesToTheEven) {
    TestWorld w = TestWorld::Load("tests/scenes/naval/bar_sea.json");
    w.Seconds(1.5);
    Object& label = w.Find("RangeLabel");
    struct Case {
        float metres;
        const char* shows;
    };
    for (const Case& c : {Case{250.5f, ">250<"}, Case{251.5f, ">252<"}, Case{249.4f, ">249<"}}) {
        SCOPED_TRACE(c.metres);
        label.GetTransform().SetPosition(PlayerMotor::PlayerPos + Vector3(0.f, 0.f, c.metres));
        w.Seconds(1.0);
        EXPECT_EQ(label.GetComponent<TextMesh>()->Text, c.shows);
    }
}

// Whichever side he is on, the other side's ship shows neither bar nor name, and his own both.
TEST(BarsAndLabels, AShipOfTheOtherSideShowsNeitherBarNorName) {
    struct Case {
        const char* fixture;
        const char* own;
        const char* foe;
    };
    for (const Case& c : {Case{"tests/scenes/naval/bar_sea.json", "Friend", "Foe"},
                          Case{"tests/scenes/naval/bar_sea_finnish.json", "Foe", "Friend"}}) {
        SCOPED_TRACE(c.fixture);
        TestWorld w = TestWorld::Load(c.fixture);
        w.Seconds(1.5);
        EXPECT_FALSE(Child(w, c.foe, "HealthBar").ActiveSelf());
        EXPECT_FALSE(Child(w, c.foe, "ShipLabel").ActiveSelf());
        EXPECT_TRUE(Child(w, c.own, "HealthBar").ActiveSelf());
        EXPECT_TRUE(Child(w, c.own, "ShipLabel").ActiveSelf());
    }
}

// From the first scene by the menus' taps into a new Soviet game: the Soviet ships in the harbour
// carry their bars and names, the Finnish ironclad off it neither.
TEST(BarsAndLabels, TheHarboursShipsOfHisSideCarryBarsAndNamesWhenANewGameComesUp) {
    TestWorld w = TestWorld::Empty();
    ASSERT_TRUE(StartANewGame(w));
    w.Seconds(1);
    struct Case {
        const char* ship;
        bool shown;
    };
    for (const Case& c : {Case{"Volkhov", true}, Case{"KrasnoyeZnamya", true}, Case{"Barge4", true}, Case{"Flatboat", true},
                          Case{"Vetehinen", false}}) {
        SCOPED_TRACE(c.ship);
        EXPECT_EQ(Child(w, c.ship, "HealthBar").ActiveSelf(), c.shown);
        EXPECT_EQ(Child(w, c.ship, "ShipLabel").ActiveSelf(), c.shown);
    }
}

} // namespace
