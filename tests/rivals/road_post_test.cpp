// Road checkpoints and their guards: a rebel post raises a group as the player comes within 250 m
// and now and then another while he stays; a post of the home nation, or one without a capture
// point, raises nobody.
#include <gtest/gtest.h>

#include <map>

#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "rivals/RoadCheckpointControl.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Posts = "tests/scenes/roads/posts.json";

// He starts far from every post.
TestWorld Load() {
    PlayerMotor::PlayerPos = Vector3(1000.f, 0.f, 3000.f);
    TestWorld w = TestWorld::Load(Posts);
    w.Frames(1);
    return w;
}

int Guards(TestWorld& w) { return w.Count("FigureRebel"); }

void KillGuards(TestWorld& w) {
    for (Object* o : w->Objects())
        if (o->Name == "FigureRebel") w.Kill(*o);
    w.Frames(1);
}

// He stands that far east of a post (no body here: the posts read his published position) and one
// check of theirs passes.
void StandOff(TestWorld& w, const char* post, float metres) {
    PlayerMotor::PlayerPos = w.Find(post).GetTransform().Position() + Vector3(metres, 0.f, 0.f);
    w.Seconds(2.0);
}

TEST(RoadPosts, ARebelPostRaisesThreeOrFourGuardsAsHeComesWithin250MetresAndNoOtherPostDoes) {
    struct Case {
        const char* Name;
        const char* Post;
        float Metres;
        bool Raises;
    } const cases[] = {
        {"a rebel post at 249.9 m", "RebelPost", 249.9f, true},
        {"a rebel post at 250 m", "RebelPost", 250.f, false},
        {"the home nation's post", "HomePost", 10.f, false},
        {"a rebel post without a capture point", "BarePost", 10.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = Load();
        StandOff(w, c.Post, c.Metres);
        if (std::string(c.Post) == "BarePost") w.ExpectProgrammingError("no capture point");
        const int guards = Guards(w);
        if (c.Raises) {
            EXPECT_TRUE(guards == 3 || guards == 4) << guards;
        } else {
            EXPECT_EQ(guards, 0);
        }
    }
}

TEST(RoadPosts, AGroupIsThreeGuardsAndAFourthWithAChanceOfOneHalf) {
    TestWorld w = Load();
    RoadCheckpointControl& post = *w.Find("RebelPost").GetComponent<RoadCheckpointControl>();
    std::map<int, int> sizes;
    constexpr int Groups = 300;
    for (int i = 0; i < Groups; ++i) {
        post.SpawnRebels();
        w.Frames(1);
        ++sizes[Guards(w)];
        KillGuards(w);
    }
    EXPECT_EQ(sizes.size(), 2u);
    EXPECT_NEAR(sizes[4], Groups / 2, Groups / 10);
    EXPECT_EQ(sizes[3] + sizes[4], Groups);
}

TEST(RoadPosts, StayingBringsAGroupNowAndThenTakenByTheNationNoneAndRetakenOnlyByThatChance) {
    TestWorld w = Load();
    RoadCheckpointControl& post = *w.Find("RebelPost").GetComponent<RoadCheckpointControl>();
    StandOff(w, "RebelPost", 100.f);
    ASSERT_GE(Guards(w), 3);
    KillGuards(w);
    // A chance of 0.01 a check: some ten groups in 1000 checks.
    w.Seconds(2000);
    EXPECT_GE(Guards(w), 3 * 3);
    EXPECT_LE(Guards(w), 4 * 25);
    KillGuards(w);

    post.Faction = 2;                          // as its capture point's hand-over sets it
    w.Seconds(600);
    EXPECT_EQ(Guards(w), 0) << "the home nation's post";
    post.Faction = 1;                          // retaken while he is still inside
    w.Seconds(2);
    EXPECT_EQ(Guards(w), 0) << "no fresh group without a fresh entry";
    StandOff(w, "RebelPost", 300.f);
    EXPECT_FALSE(post.PlayerInArea);
    StandOff(w, "RebelPost", 100.f);
    EXPECT_GE(Guards(w), 3) << "back inside";
}

} // namespace
