// The mortar, taken over and laid by the player from its panel with the left stick and fired by
// its button, and left to its crew, who lay it by the range and fire on the enemy its sensor
// gathers. On tests/scenes/artillery/mortar_field.json.
#include <gtest/gtest.h>

#include <cmath>

#include "artillery/MortarAI.h"
#include "artillery/MortarControl.h"
#include "artillery/MortarProjectile.h"
#include "frame/GameManager.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Text.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "support/TestWorld.h"

namespace {

TestWorld Field(uint32_t seed = 1) { return TestWorld::Load("tests/scenes/artillery/mortar_field.json", {.Seed = seed}); }

MortarControl& Mortar(TestWorld& w, const char* name = "Mortar") { return *w.Find(name).GetComponent<MortarControl>(); }

float Barrel(const MortarControl& m) { return m.Barrel->GetTransform().LocalEulerAngles().x; }
float Heading(const MortarControl& m) { return m.GetTransform().EulerAngles().y; }
std::string Shows(TestWorld& w, const char* text) { return w.Find(text).GetComponent<Text>()->Value; }

void Hold(TestWorld& w, Vector2 push, double seconds) {
    w.HoldStick(ui::Center(w.Find("LeftStick")), push, seconds);
    w.Frames(1);
}

// He walks up behind the mortar (stood 2 m behind it), and its panel comes up.
void StandBehind(TestWorld& w, const char* name) {
    const Transform& at = w.Find(name).GetTransform();
    PlayerMotor::Instance->PlayerRigidbody->Teleport(at.Position() - 2.f * at.Forward() + Vector3(0.f, 0.05f, 0.f),
                                                     Math::Euler({0.f, 0.f, 0.f}));
    w.Seconds(0.5);
}

// A man of his side walks up to him, offset from where he stands.
void ManWalksUp(TestWorld& w, Vector3 offset) {
    w.Spawn(GameManager::Instance->UnionFaction ? "SoldierN" : "SoldierS", PlayerMotor::Player->GetTransform().Position() + offset);
    w.Frames(2);
}

// He walks up behind the mortar, its panel comes up, and he takes it by its button.
void TakeOver(TestWorld& w, const char* name) {
    w.Seconds(1);
    StandBehind(w, name);
    ASSERT_TRUE(w.Find("OperateMortarButton").ActiveInHierarchy()) << "the mortar's panel comes up";
    ui::Click(w.Find("OperateMortarButton"));
    ASSERT_TRUE(Mortar(w, name).PlayerOperating);
}

// Two men of his side walk up to him behind the mortar, and he crews it with them by its button.
void Crew(TestWorld& w, const char* name = "Mortar") {
    w.Seconds(1);
    StandBehind(w, name);
    ManWalksUp(w, {-4.f, 0.f, -2.f});
    ManWalksUp(w, {-4.f, 0.f, 2.f});
    ASSERT_TRUE(w.Find("MortarCrewButton").ActiveInHierarchy());
    ui::Click(w.Find("MortarCrewButton"));
    const MortarControl& m = Mortar(w, name);
    ASSERT_TRUE(m.CrewGunner && m.CrewArtillerist) << "both men take a post";
    // He walks off out of the way, back to where he started.
    PlayerMotor::Instance->PlayerRigidbody->Teleport({0.f, 0.05f, -20.f}, Math::Euler({0.f, 0.f, 0.f}));
}

SoldierMotor& Enemy(TestWorld& w, Vector3 at) {
    Object& man = w.Spawn("SoldierN", at);
    man.GetComponent<Rigidbody>()->IsKinematic = true;
    return *man.GetComponent<SoldierMotor>();
}

TEST(Mortar, HeTurnsItTenDegreesASecondAndLaysTheBarrelBetweenItsStopsAsThePanelReads) {
    auto w = Field();
    ASSERT_NO_FATAL_FAILURE(TakeOver(w, "Mortar"));
    MortarControl& m = Mortar(w);
    const float before = Heading(m);
    Hold(w, {-200.f, 0.f}, 1.0);                       // full left
    EXPECT_NEAR(std::remainder(Heading(m) - before, 360.f), -10.f, 0.7f);
    EXPECT_EQ(Shows(w, "MortarDirection"), "Direction : " + std::to_string(static_cast<int>(std::lround(Heading(m)))));

    Hold(w, {0.f, -200.f}, 8.0);                       // barrel up as far as it goes
    EXPECT_NEAR(Barrel(m), 275.f, 0.01f);
    EXPECT_EQ(Shows(w, "MortarElevation"), "Elevation: 85");
    Hold(w, {0.f, 200.f}, 8.0);                        // and down
    EXPECT_NEAR(Barrel(m), 330.f, 0.01f);
    EXPECT_EQ(Shows(w, "MortarElevation"), "Elevation: 30");
}

// His bomb leaves 1.25 m ahead of the barrel with the push of its kind, is his, and flies its whole
// way to burst on the ground.
TEST(Mortar, HisBombStartsAheadOfTheBarrelWithItsKindsPushAndFliesItsWholeWay) {
    struct Case {
        const char* Mortar;
        float PushLow, PushHigh;
    };
    for (const Case c : {Case{"Mortar", 54000.f, 56000.f}, Case{"LightMortar", 15000.f, 16000.f}}) {
        SCOPED_TRACE(c.Mortar);
        auto w = Field();
        ASSERT_NO_FATAL_FAILURE(TakeOver(w, c.Mortar));
        MortarControl& m = Mortar(w, c.Mortar);
        Hold(w, {0.f, 200.f}, 3.0);                    // low, for a shorter flight
        const Transform& barrel = m.Barrel->GetTransform();
        const Vector3 muzzle = barrel.Position() + barrel.Forward() * 1.25f;
        ui::Click(w.Find("FireMortarButton"));
        ASSERT_TRUE(m.MortarRound) << "the mortar fires";
        Object& bomb = *m.MortarRound;
        const MortarProjectile& round = *bomb.GetComponent<MortarProjectile>();
        // A step or two out, it is on the barrel's line a little beyond the point 1.25 m ahead.
        const Vector3 out = bomb.GetTransform().Position() - muzzle;
        EXPECT_GE(glm::dot(out, barrel.Forward()), 0.f);
        EXPECT_LT(glm::length(glm::cross(out, barrel.Forward())), 0.05f);
        EXPECT_LT(glm::length(out), bomb.GetComponent<Rigidbody>()->Speed() * 0.05f);
        EXPECT_TRUE(round.ShotByPlayer);
        EXPECT_FALSE(round.TargetPosSet);
        EXPECT_FALSE(w.Find("FireMortarButton").ActiveSelf()) << "the fire button goes until the reload";
        w.Frames(2);
        const Rigidbody& body = *bomb.GetComponent<Rigidbody>();
        const float step = 0.02f;
        EXPECT_GE(body.Speed(), c.PushLow * step / body.Mass - 1.f);
        EXPECT_LE(body.Speed(), c.PushHigh * step / body.Mass + 1.f);
        w.Seconds(3);
        EXPECT_FALSE(body.IsSleeping()) << "his bomb is never put out of sight";
        EXPECT_GT(bomb.GetTransform().Position().y, 20.f);
        for (int i = 0; i < 120 && !round.Exploded; ++i) w.Seconds(0.5);
        EXPECT_TRUE(round.Exploded) << "it bursts where it comes down";
        EXPECT_LT(bomb.GetTransform().Position().y, 1.f);
    }
}

TEST(Mortar, WithoutACrewItNeverSensesOrFires) {
    auto w = Field();
    Enemy(w, {0.f, 0.f, 110.f});
    MortarControl& m = Mortar(w);
    w.Seconds(45);
    EXPECT_TRUE(m.RefMortarAI->Targets.empty());
    EXPECT_FALSE(m.MortarRound);
}

// The crew lays by the square of the range, held within its stops whatever its guess: the floor
// at 100 m, the ceiling at 350 m; one man left at the mortar is enough. The heavy mortar's crew
// hands its bomb the target and fires with a bang; the light one's does neither.
TEST(Mortar, ItsCrewLaysByTheRangeAndOneManIsEnough) {
    struct Case {
        const char* Mortar;
        float Range, Barrel;
        bool OneMan, Heavy;
    };
    const Case cases[] = {
        {"Mortar", 100.f, 290.f, false, true},
        {"Mortar", 350.f, 320.f, false, true},
        {"Mortar", 100.f, 290.f, true, true},
        {"LightMortar", 100.f, 290.f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Mortar << " at " << c.Range << " m" << (c.OneMan ? ", one man" : ""));
        auto w = Field();
        ASSERT_NO_FATAL_FAILURE(Crew(w, c.Mortar));
        MortarControl& m = Mortar(w, c.Mortar);
        if (c.OneMan) m.CrewArtillerist->GetComponent<SoldierMotor>()->SoldierDeath();
        const Vector3 at = m.GetTransform().Position() + Vector3(c.Range * 0.6f, 0.f, c.Range * 0.8f);
        Enemy(w, at);
        for (int i = 0; i < 400 && !m.MortarRound; ++i) w.Frames(3);
        ASSERT_TRUE(m.MortarRound) << "the crew fires within its 13 to 19 s";
        EXPECT_NEAR(Barrel(m), c.Barrel, 0.01f);
        const float bearing = std::atan2(0.6f, 0.8f) * 57.29578f;
        EXPECT_LE(std::fabs(std::remainder(Heading(m) - bearing, 360.f)), 4.01f);
        const MortarProjectile& round = *m.MortarRound->GetComponent<MortarProjectile>();
        EXPECT_FALSE(round.ShotByPlayer);
        EXPECT_EQ(round.TargetPosSet, c.Heavy) << "the heavy mortar's crew hands its bomb the target";
        if (c.Heavy) {
            EXPECT_LT(glm::distance(round.TargetPos, at), 0.01f);
        }
        EXPECT_EQ(m.MortarAudioSource->IsPlaying(), c.Heavy);
    }
}

// A target who is dead when he is drawn costs that step its shot and leaves the list, so the
// mortar does not go on losing shots to him.
TEST(Mortar, ADrawnDeadTargetCostsTheStepAndLeavesTheList) {
    auto w = Field();
    ASSERT_NO_FATAL_FAILURE(Crew(w));
    MortarControl& m = Mortar(w);
    MortarAI& crew = *m.RefMortarAI;
    SoldierMotor& man = Enemy(w, {0.f, 0.f, 150.f});
    for (int i = 0; i < 50 && !m.MortarRound; ++i) w.Seconds(0.5);
    ASSERT_TRUE(m.MortarRound);
    const ObjectRef first = m.MortarRound;
    ASSERT_EQ(crew.Targets.size(), 1u);
    man.SoldierDeath();
    w.Seconds(20);                                     // one pass at least
    EXPECT_TRUE(crew.Targets.empty()) << "the dead man is struck off";
    EXPECT_EQ(crew.TargetMain, ObjectRef(&man.GetObject())) << "the step is lost, the target kept";
    EXPECT_EQ(m.MortarRound, first) << "nothing fired at him";
}

TEST(Mortar, WhileHeOperatesItTheCrewDoesNothing) {
    auto w = Field();
    ASSERT_NO_FATAL_FAILURE(Crew(w));
    ASSERT_NO_FATAL_FAILURE(TakeOver(w, "Mortar"));
    MortarControl& m = Mortar(w);
    Enemy(w, {0.f, 0.f, 150.f});
    w.Seconds(45);
    EXPECT_TRUE(m.RefMortarAI->Targets.empty()) << "its sensor stays off";
    EXPECT_FALSE(m.MortarRound);
}

} // namespace
