// Drummers' auras on the camp field (tests/scenes/infantry/camp_field.json): who is marked as having
// a musician near as he walks in and out, what a mark does to a soldier's morale under fire, and
// the aura's end with its drummer; the sniper hero's start place and label.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "frame/GameManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "infantry/VexoManager.h"
#include "platform/Object.h"
#include "platform/World.h"
#include "player/PlayerMotor.h"
#include "player/PlayerStats.h"
#include "frame/game_main.h"
#include "infantry/bullet_range.h"
#include "orders_field.h"
#include "support/TestWorld.h"

namespace {

using namespace orders;

// Each test builds its own seeded world, puts copies of prototypes or scene objects in it, runs
// frames and then reads the flags left on brains, motors or the player. Most aura tests go through
// CampFieldFor, which picks the player's side, and Stand, which fixes a person in place so that
// distances to a drummer stay known. The aura tests compare a mark inside and outside a drummer's
// reach. The hero tests call the start-place draw directly, then check its result in the first
// battle.
constexpr const char* CampField = "tests/scenes/infantry/camp_field.json";

// UnionFaction true means the Soviet side, hence the negation. It is set after Field has loaded
// the world, because GameManager::Instance is taken from that world.
TestWorld CampFieldFor(bool finnishPlayer, uint32_t seed = 1) {
    TestWorld w = Field(seed, CampField);
    GameManager::Instance->UnionFaction = !finnishPlayer;
    return w;
}

// A copy of a prototype, awake and past its first frame, his defender draw undone; his idle timer's
// first tick (a stroll) is a day away, so he stays where he is put.
Object& Stand(TestWorld& w, const char* prototype, Vector3 at) {
    // Callers give the height above the ground, so 0 becomes 2 in world space. PutIntoPlay itself
    // takes world heights.
    at.y += GroundHeight;
    Object& o = w.PutIntoPlay(prototype, at, Quaternion(1.f, 0.f, 0.f, 0.f),
                              [](Object& p) { p.GetComponent<SoldierMotor>()->MotorTimerSeconds = 100000.f; });
    // Start-up draws the defender flag in this frame; cleared any earlier, it would be drawn
    // again.
    w.Frames(1);
    if (SoldierAI* brain = o.GetComponent<SoldierAI>()) brain->Defender = false;
    return o;
}

bool PlayerMarked() { return PlayerStats::Instance->MusicianNear; }

} // namespace

TEST(MusicianAura, ThePlayerIsMarkedInsideTheAuraOfADrummerOfHisOwnSideOnly) {
    struct Case {
        const char* What;
        bool FinnishPlayer;
        const char* Drummer;
        bool Marked;
    };
    for (const Case& c : {Case{"Finnish player, Finnish drummer", true, "DrummerFIN", true},
                          Case{"Finnish player, Soviet drummer", true, "DrummerRUS", false},
                          Case{"Soviet player, Soviet drummer", false, "DrummerRUS", true},
                          Case{"Soviet player, Finnish drummer", false, "DrummerFIN", false}}) {
        SCOPED_TRACE(c.What);
        TestWorld w = CampFieldFor(c.FinnishPlayer);
        // With the player walking along x = 0, he is about 5 m from the drummer at z = 22 and
        // about 25 m at z = 50.
        Stand(w, c.Drummer, {4.f, 0.f, 25.f});
        WalkUntil(w, [] { return PlayerMotor::PlayerPos.z > 22.f; });
        EXPECT_EQ(PlayerMarked(), c.Marked) << "walking past him 4 m off";
        WalkUntil(w, [] { return PlayerMotor::PlayerPos.z > 50.f; });
        EXPECT_FALSE(PlayerMarked()) << "out again";
    }
}

// The mark is one flag, not a count of auras. At z = 16 the man is about 5.4 m from the first
// drummer and 13 m from the second; at z = 30 he is about 16.8 m from the first and 5.4 m from the
// second, yet the first aura's exit clears the flag.
TEST(MusicianAura, ASoldierThroughTwoOverlappingAurasLosesTheMarkOnLeavingEither) {
    TestWorld w = CampFieldFor(true);
    Stand(w, "DrummerFIN", {5.f, 0.f, 14.f});
    Object& second = Stand(w, "DrummerFIN", {5.f, 0.f, 28.f});
    Object& man = Stand(w, "Finn", {0.f, 0.f, -4.f});
    SoldierMotor& body = Body(man);
    SoldierAI& brain = Brain(man);
    // His post lies beyond both auras: he walks there through them.
    body.Defending = true;
    // The post lies past z = 30, the last checkpoint, so he is still walking when each check is
    // made.
    body.DefendPosition = {0.f, GroundHeight, 38.f};
    body.Opmode1();
    auto walkOn = [&](float z) {
        // Position is polled every third frame, so he may overshoot z slightly. The cap of 600
        // rounds turns a man who is stuck into a failure instead of an endless loop.
        for (int i = 0; i < 600 && man.GetTransform().Position().z < z; ++i) w.Frames(3);
        ASSERT_GE(man.GetTransform().Position().z, z);
    };
    walkOn(-2.5f);
    EXPECT_FALSE(brain.MusicianNear) << "short of both";
    walkOn(16.f);
    EXPECT_TRUE(brain.MusicianNear) << "inside both";
    walkOn(30.f);
    // Without this the next check could pass merely because he had left both auras.
    EXPECT_LT(glm::length(man.GetTransform().Position() - second.GetTransform().Position()), 14.f) << "still inside the second";
    EXPECT_FALSE(brain.MusicianNear) << "out of the first";
}

TEST(MusicianAura, UnderHeavyFireTheMarkOffsetsTheMoraleLossAndAnOfficerIsLeftAlone) {
    TestWorld w = CampFieldFor(true);
    Stand(w, "DrummerFIN", {0.f, 0.f, 20.f});
    Object& inside = Stand(w, "Finn", {3.f, 0.f, 20.f});
    Object& outside = Stand(w, "Finn", {-3.f, 0.f, -20.f});
    // The officer stands 3 m from the drummer, as the marked Finn does, so distance cannot explain
    // any difference.
    Object& officer = w.PutIntoPlay("Officer", {-3.f, GroundHeight, 20.f});
    w.Frames(3);
    EXPECT_TRUE(Brain(inside).MusicianNear);
    EXPECT_FALSE(Brain(outside).MusicianNear);
    EXPECT_EQ(officer.GetComponent<SoldierAI>(), nullptr) << "a body without a soldier brain";

    // Sixteen enemies in sight of each: 5 in the aura, less a quarter for each enemy.
    std::vector<ObjectRef> enemies;
    for (int i = 0; i < 16; ++i)
        enemies.emplace_back(&SetDown(w, "Soviet", {-30.f + 4.f * static_cast<float>(i), 0.f, 36.f}));
    // Sixteen quarters cost 4 morale: 5 - 4 = +1 takes the marked man from 50 to 51, while the
    // unmarked one drops to 46.
    for (const auto& [man, change] : {std::pair{&inside, 1.f}, {&outside, -4.f}}) {
        SoldierMotor& body = Body(*man);
        SoldierAI& brain = Brain(*man);
        body.Morale = 50.f;
        // Both men get the same list in place of whatever they detected, and no frame is run
        // before the analysis, so only the mark differs.
        brain.Targets = enemies;
        brain.TargetAnalysis();
        EXPECT_FLOAT_EQ(body.Morale, 50.f + change);
    }
}

TEST(MusicianAura, ADrummerShotByThePlayerTakesHisAuraWithHim) {
    TestWorld w = EnterRange();                         // the Soviet side; the Finns' drummer in his sights
    w.Find("FinnishSoldier").GetTransform().SetPosition({40.f, 0.f, 130.f});   // out of the line of fire
    Object& drummer = w.Spawn("DrummerS", {0.f, 0.f, 40.f});
    Object& finn = w.Spawn("SoldierS", {8.f, 0.f, 40.f});
    w.Seconds(0.5);
    // The mark must exist first, or its absence after the shot would prove nothing.
    ASSERT_TRUE(finn.GetComponent<SoldierAI>()->MusicianNear);

    TakeFromToolMenu(w, "MusketRifleMenuButton");
    PressAndReleaseFire(w);
    for (int frame = 0; frame < 30 && drummer.Tag != "Corpse"; ++frame) w.Frames(1);
    ASSERT_EQ(drummer.Tag, "Corpse");
    // The loop stops on the frame the tag changes; two more let the loss of the aura reach the
    // Finn.
    w.Frames(2);
    EXPECT_FALSE(finn.GetComponent<SoldierAI>()->MusicianNear) << "inside when he fell";
    // He mirrors the first Finn, 8 m to the other side, and gets the same half second that was
    // enough to mark that one.
    Object& later = w.Spawn("SoldierS", {-8.f, 0.f, 40.f});
    w.Seconds(0.5);
    EXPECT_FALSE(later.GetComponent<SoldierAI>()->MusicianNear) << "come after he fell";
}

TEST(SniperHero, StartsAtOneOfHisLocationsChosenEvenlyAndKeepsHisFacing) {
    TestWorld w = CampFieldFor(true, 3);
    // The 135 turn differs from a zero rotation, so a start that reset his facing would show in
    // the dot product below.
    Object& hero = w.Spawn("SoldierVexo", {0.f, GroundHeight, 0.f}, {0.f, 135.f, 0.f});
    const std::array<Vector3, 3> at = {Vector3(-50.f, GroundHeight, 60.f), Vector3(0.f, GroundHeight, 80.f),
                                       Vector3(50.f, GroundHeight, 60.f)};
    Object& managerObject = w->CreateObject("VexoManager");
    VexoManager& manager = *managerObject.AddComponent<VexoManager>();
    manager.Vexo = &hero;
    for (const Vector3& p : at) {
        Object& location = w->CreateObject("VexoStartLocation");
        location.GetTransform().SetPosition(p);
        manager.VexoStartLocations.emplace_back(&location);
    }
    const Quaternion facing = hero.GetTransform().Rotation();
    std::array<int, 3> chosen{};
    for (int start = 0; start < 300; ++start) {
        manager.SetRandomVexoStartLocation();
        // The comparison adds 1 or 0. The places are far apart, so one draw can match at most one
        // of them.
        for (std::size_t i = 0; i < at.size(); ++i) chosen[i] += glm::length(hero.GetTransform().Position() - at[i]) < 1e-3f;
    }
    // An even draw expects 100 each with a standard deviation of about 8, so 25 leaves some three
    // deviations of room.
    for (int count : chosen) EXPECT_NEAR(count, 100, 25);
    // A total of 300 shows that every draw landed on a listed place.
    EXPECT_EQ(chosen[0] + chosen[1] + chosen[2], 300);
    EXPECT_NEAR(glm::dot(hero.GetTransform().Rotation(), facing), 1.f, 1e-5f) << "his rotation is kept";

    manager.VexoStartLocations.clear();
    const Vector3 where = hero.GetTransform().Position();
    manager.SetRandomVexoStartLocation();
    EXPECT_EQ(hero.GetTransform().Position(), where) << "no location: he stays";
}

TEST(SniperHero, InTheFirstBattleHeStandsAtAHideWithHisNameShownToFinnishPlayersOnly) {
    for (const bool soviet : {false, true}) {
        SCOPED_TRACE(soviet ? "Soviet player" : "Finnish player");
        // The side is chosen in the setup callback, since the label's visibility depends on it.
        TestWorld w = EnterGameMain([&](GameManager& gm) { gm.UnionFaction = soviet; });
        w.Frames(2);
        Object& hero = w.Find("Vexo");
        // Any one of the three hides will do, as the draw is random. The half metre allows for
        // movement in the frames already run.
        bool atAHide = false;
        for (const char* hide : {"VexoStartLocation1", "VexoStartLocation2", "VexoStartLocation3"})
            atAHide |= glm::length(hero.GetTransform().Position() - w.Find(hide).GetTransform().Position()) < 0.5f;
        EXPECT_TRUE(atAHide);
        EXPECT_EQ(hero.GetComponent<SoldierAI>()->DisplayText->ActiveSelf(), !soviet);
        EXPECT_TRUE(hero.GetComponent<SoldierMotor>()->Vexo);
        // Both sides' drummers are checked whichever side the player is on.
        for (const char* drummer : {"DrummerFIN", "DrummerRUS"})
            EXPECT_TRUE(w.Find(drummer).GetComponent<SoldierMotor>()->Musician) << drummer;
    }
}
