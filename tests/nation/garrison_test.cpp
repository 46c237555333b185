// Town garrisons coming to life as the player stands within 800 m: the home town's soldiers on its
// capture point's grid (registered with the town) or at its bunkers and shelter (not registered),
// and a neighbour's soldiers at war on a grid twice as wide or at its building's defence posts,
// all registered with their town (tests/scenes/nation/garrisons.json).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "infantry/SoldierMotor.h"
#include "nation/CityControl.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Fixture = "tests/scenes/nation/garrisons.json";

// The bodies created within 40 m of a point (on the level: they may have settled since).
std::vector<SoldierMotor*> BodiesNear(TestWorld& w, const Vector3& at) {
    std::vector<SoldierMotor*> found;
    for (Object* o : w->Objects()) {
        SoldierMotor* body = o->GetComponent<SoldierMotor>();
        if (!body || o->Name == "Player") continue;
        const Vector3 d = o->GetTransform().Position() - at;
        if (glm::length(Vector2(d.x, d.z)) < 40.f) found.push_back(body);
    }
    return found;
}

bool Near(const Vector3& a, const Vector3& b, float reach = 0.5f) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z)) < reach;
}

// Grid place of soldier nr: column nr (nr - 12 from the second row) of width w, row (nr + 1) / 12.
Vector3 Grid(const Vector3& point, int nr, int width) {
    const int column = nr < 12 ? width * nr : width * nr - 12;
    return point + Vector3(static_cast<float>(column), 1.f, static_cast<float>((nr + 1) / 12));
}

bool Stationed(const CityControl& city, const SoldierMotor* body) {
    return std::any_of(city.SoldierStationed.begin(), city.SoldierStationed.end(),
                       [body](const Ref<SoldierMotor>& s) { return s.Get() == body; });
}

} // namespace

TEST(TownGarrison, HomeSoldiersStandOnTheGridAndAreTheTownsOrGoToABunkerOrTheShelterAndAreNot) {
    int belowGround = 0, onGrid = 0;
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        TestWorld w = TestWorld::Load(Fixture);
        w.Frames(1);
        CityControl& sabha = *w.Find("Sabha").GetComponent<CityControl>();
        const int garrison = sabha.SimulatedGarrison;
        ASSERT_GE(garrison, 4);
        ASSERT_LE(garrison, 8);
        w.Seconds(4.2);
        ASSERT_EQ(sabha.SimulatedGarrison, 0) << "the garrison came to life";
        const Vector3 point = w.Find("SabhaPoint").GetTransform().Position();
        const std::vector<Vector3> underground = {
            w.Find("Bunker1").GetTransform().Position() + Vector3(-2.f, 0.f, 2.f),
            w.Find("Bunker2").GetTransform().Position() + Vector3(-2.f, 0.f, 2.f),
            w.Find("Shelter").GetTransform().Position() + Vector3(0.f, -2.f, 1.f)};
        const std::vector<SoldierMotor*> bodies = BodiesNear(w, point + Vector3(0.f, 0.f, 15.f));
        ASSERT_EQ(static_cast<int>(bodies.size()), garrison);
        for (const SoldierMotor* body : bodies) {
            const Vector3 at = body->GetTransform().Position();
            bool grid = false;
            for (int nr = 0; nr < garrison; ++nr) grid = grid || Near(at, Grid(point, nr, 1));
            const bool below = std::any_of(underground.begin(), underground.end(), [&](const Vector3& u) { return Near(at, u); });
            EXPECT_TRUE(grid != below) << "at " << at.x << ", " << at.z;
            EXPECT_EQ(Stationed(sabha, body), grid) << "only those on the grid are the town's";
            onGrid += grid;
            belowGround += below;
        }
    }
    EXPECT_GT(onGrid, 0);
    EXPECT_GT(belowGround, 0) << "with two bunkers and a shelter some 35 in 100 go below ground";
}

TEST(TownGarrison, ANeighbourAtWarMansItsBuildingsPostsOrATwiceAsWideGridAndAllAreTheTowns) {
    int atPosts = 0;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        TestWorld w = TestWorld::Load(Fixture);
        w.Seconds(4.2);
        CityControl& tozeur = *w.Find("Tozeur").GetComponent<CityControl>();
        ASSERT_EQ(tozeur.SimulatedGarrison, 0);
        ASSERT_EQ(tozeur.SoldierStationed.size(), 12u) << "every soldier is the town's";
        const Vector3 point = w.Find("TozeurPoint").GetTransform().Position();
        const Vector3 posts[] = {w.Find("Post1").GetTransform().Position(), w.Find("Post2").GetTransform().Position()};
        for (const Ref<SoldierMotor>& body : tozeur.SoldierStationed) {
            ASSERT_TRUE(body);
            const Vector3 at = body->GetTransform().Position();
            bool grid = false;
            for (int nr = 0; nr < 12; ++nr) grid = grid || Near(at, Grid(point, nr, 2));
            // Those sharing a post push each other a little apart.
            const bool post = Near(at, posts[0], 2.f) || Near(at, posts[1], 2.f);
            EXPECT_TRUE(grid != post) << "at " << at.x << ", " << at.z;
            atPosts += post;
        }
    }
    EXPECT_GT(atPosts, 0) << "at war about half go to the posts";
    EXPECT_LT(atPosts, 36);
}
