// Formations as the player makes and commands them by the squad and formation panels: the body's
// layouts and their blends, its pushes by state, layout and ground, the orders' replies, and the
// brain's breaking up, dropping of far targets, march on the objective, rest and waking.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/GameManager.h"
#include "frame/game_main.h"
#include "front/UnionStrategyManager.h"
#include "frame/ranks.h"
#include "frame/squad_near.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierMotor.h"
#include "platform/AudioSource.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "squad/FormationAI.h"
#include "squad/FormationCTRL.h"
#include "squad/FormationManager.h"
#include "squad/FormationMotor.h"
#include "squad/FormationStats.h"
#include "squad/SoldierManager.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* Field = "tests/scenes/squad/formations.json";

FormationManager& Formations() { return *FormationManager::Instance; }

void Tap(TestWorld& w, const char* button) {
    ASSERT_TRUE(w.Find(button).ActiveInHierarchy()) << button << " is not shown";
    ui::Click(w.Find(button));
    w.Frames(1);
}

void StandAt(TestWorld& w, Vector3 at) {
    Rigidbody& body = *PlayerMotor::Instance->PlayerRigidbody;
    body.Teleport(at, Math::Euler({0.f, 0.f, 0.f}));
    body.SetVelocity(Vector3(0.f));
    w.Frames(2);
}

// He (an officer) stands at the point given facing +z; the men walk up, he tells them to follow
// and forms them up by the squad panel's formation order.
Object& Form(TestWorld& w, Vector3 at, int men, std::vector<Object*>* members = nullptr) {
    Promote(2);
    StandAt(w, at + Vector3(0.f, 0.05f, 0.f));
    for (int i = 0; i < men; ++i) {
        Object& man = ManWalksUp(w, {-4.f + 1.2f * static_cast<float>(i % 8), 0.f, -3.f - 1.5f * static_cast<float>(i / 8)});
        if (members) members->push_back(&man);
    }
    ui::Click(w.Find("FollowButton"));
    ui::Click(w.Find("CommandFormationButton"));
    w.Frames(2);
    EXPECT_FALSE(Formations().Formations.empty());
    return *Formations().Formations.back();
}

FormationMotor& Motor(Object& f) { return *f.GetComponent<FormationMotor>(); }

float LevelSpeed(Object& f) {
    const Vector3 v = Motor(f).FormationRigidbody->Velocity();
    return glm::length(Vector3(v.x, 0.f, v.z));
}

TEST(FormationBody, ANewOneIsInLineWithSlot0WhereTheTemplatePutIt) {
    TestWorld w = TestWorld::Load(Field);
    Object& f = Form(w, {0.f, 0.f, 0.f}, 3);
    FormationMotor& motor = Motor(f);
    EXPECT_EQ(f.Tag, "FormationN");
    EXPECT_EQ(motor.FormationState, 1);
    EXPECT_TRUE(motor.LineLerp);
    w.Seconds(3.2);
    EXPECT_FALSE(motor.LineLerp);
    const Vector3 slot0 = motor.UnitPositions[0]->GetTransform().LocalPosition();
    EXPECT_LT(glm::distance(slot0, Vector3(-11.25f, 0.f, 0.f)), 1e-4f);
    for (int i = 0; i < 16; ++i)
        EXPECT_LT(glm::distance(motor.UnitPositions[i]->GetTransform().LocalPosition(), motor.UnitLinePositions[i]), 1e-3f) << i;
    EXPECT_EQ(f.GetComponent<FormationStats>()->Soldiers.size(), 3u);
    EXPECT_EQ(f.GetComponent<FormationStats>()->SoldierHealth, std::vector<float>(16, 100.f));
}

TEST(FormationBody, AColumnOrderedDuringTheLineChangeWaitsForTheLineToStopThenBlendsWithItsOwnClock) {
    TestWorld w = TestWorld::Load(Field);
    Object& f = Form(w, {0.f, 0.f, 0.f}, 1);
    FormationMotor& motor = Motor(f);
    // Slot 15 stands off its line place, so the line blend has work to show.
    Transform& last = motor.UnitPositions[15]->GetTransform();
    w.Seconds(1.0);
    last.SetLocalPosition(Vector3(11.25f, 0.f, -4.f));
    Tap(w, "FormationColumnButton");
    EXPECT_TRUE(motor.LineLerp);
    EXPECT_TRUE(motor.ColoumnLerp);
    EXPECT_EQ(motor.FormationState, 2);
    EXPECT_LT(motor.t, 0.01f) << "the column order restarts the clock";
    w.Seconds(1.6);                                 // 2.6 s after the line order
    EXPECT_TRUE(motor.LineLerp);
    EXPECT_NEAR(last.LocalPosition().x, 11.25f, 0.01f) << "the column blend waits";
    EXPECT_GT(last.LocalPosition().z, -3.f) << "the line blend wins";
    w.Seconds(0.6);
    EXPECT_FALSE(motor.LineLerp);
    EXPECT_TRUE(motor.ColoumnLerp);
    EXPECT_LT(last.LocalPosition().x, 11.f) << "the column blend runs once the line has stopped";
    w.Seconds(0.9);
    EXPECT_FALSE(motor.ColoumnLerp) << "3 s after the column order";
    EXPECT_LT(glm::distance(last.LocalPosition(), Vector3(0.f, 0.f, 11.25f)), 0.05f);
    EXPECT_LT(glm::distance(motor.UnitPositions[0]->GetTransform().LocalPosition(), Vector3(0.f, 0.f, -11.25f)), 0.05f);
}

// The push per frame is the table's drive times frame time, SlopeFactor² and SpeedMultiplier; the
// template's mass and drag settle it at drive × 0.02 s / (1120 kg × 1.25 per s).
TEST(FormationBody, ThePushSettlesAtTheTablesDriveByStateLayoutAndGround) {
    struct Case {
        const char* Name;
        bool Column;
        bool March;
        float X;                                   // beyond 500 m the ground is a road
        float SpeedMultiplier;
        float Drive;
    };
    const Case cases[] = {
        {"follow in line", false, false, 0.f, 1.f, 220000.f},
        {"follow in column", true, false, 0.f, 1.f, 300000.f},
        {"march in line", false, true, 0.f, 1.f, 260000.f},
        {"march in column", true, true, 0.f, 1.f, 350000.f},
        {"follow in line on a road", false, false, 800.f, 1.f, 220000.f * 1.5625f},
        {"no speed multiplier", false, false, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestWorld w = TestWorld::Load(Field);
        Object& f = Form(w, {c.X, 0.f, 0.f}, 1);
        FormationMotor& motor = Motor(f);
        motor.SpeedMultiplier = c.SpeedMultiplier;
        w.Seconds(3.2);                             // the line is in place
        if (c.Column) Tap(w, "FormationColumnButton");
        Tap(w, "FollowButton");
        if (c.March) Tap(w, "ChargeButton");
        ASSERT_EQ(motor.Opmode, c.March ? 3 : 1);
        StandAt(w, {c.X, 0.05f, 400.f});           // far ahead, straight on
        const Vector3 from = f.GetTransform().Position();
        w.Seconds(5.0);
        const float expected = c.Drive * 0.02f / (1120.f * 1.25f);
        EXPECT_NEAR(LevelSpeed(f), expected, 0.03f * expected + 0.01f)
            << "at height " << f.GetTransform().Position().y << ", slope " << motor.SlopeAngle;
        if (c.SpeedMultiplier == 0.f) EXPECT_LT(glm::distance(f.GetTransform().Position(), from), 0.01f);
    }
}

TEST(FormationOrders, ChargeMarches50mAheadAndStopsPushingWithin8m) {
    TestWorld w = TestWorld::Load(Field);
    Object& f = Form(w, {0.f, 0.f, 0.f}, 2);
    FormationMotor& motor = Motor(f);
    Tap(w, "FollowButton");
    Tap(w, "ChargeButton");
    EXPECT_EQ(motor.Opmode, 3);
    EXPECT_LT(glm::distance(motor.TargetWaypoint, PlayerMotor::PlayerPos + Vector3(0.f, 0.f, 50.f)), 0.2f);
    w.Seconds(25);
    const Vector3 d = motor.TargetWaypoint - f.GetTransform().Position();
    EXPECT_LE(glm::length(Vector3(d.x, 0.f, d.z)), 8.f);
    EXPECT_LT(LevelSpeed(f), 0.05f) << "no push within 8 m";
    EXPECT_EQ(motor.Opmode, 3) << "it keeps its state";
}

// Each order answers: follow and stay by some members' replies, the charge by every member's cry
// (a Soviet player's men always cry out); line and column halt it.
TEST(FormationOrders, EachOrderGetsItsReplyOrCryAndWithoutAFormationNothing) {
    TestWorld w = TestWorld::Load(Field);
    std::vector<Object*> men;
    Object& f = Form(w, {0.f, 0.f, 0.f}, 12, &men);
    FormationMotor& motor = Motor(f);
    const auto speaking = [&] {
        int n = 0;
        for (Object* m : men) n += m->GetComponent<SoldierMotor>()->MainAudioSource->IsPlaying();
        return n;
    };
    w.Seconds(5);
    int before = speaking();
    Tap(w, "FollowButton");
    EXPECT_EQ(motor.Opmode, 1);
    EXPECT_GT(speaking(), before);
    EXPECT_LT(speaking(), 12) << "four in ten say nothing";
    w.Seconds(5);
    before = speaking();
    Tap(w, "StayButton");
    EXPECT_EQ(motor.Opmode, 0);
    EXPECT_GT(speaking(), before);
    EXPECT_LT(speaking(), 12);
    w.Seconds(5);
    Tap(w, "FollowButton");
    Tap(w, "ChargeButton");
    EXPECT_EQ(motor.Opmode, 3);
    EXPECT_EQ(speaking(), 12) << "every man cries out";
    Tap(w, "FormationLineButton");
    EXPECT_EQ(motor.Opmode, 0);
    w.Seconds(5);
    before = speaking();
    Tap(w, "FormationColumnButton");
    EXPECT_EQ(motor.Opmode, 0);
    EXPECT_EQ(motor.FormationState, 2);
    EXPECT_LE(speaking(), before) << "line and column get no answer";

    // Broken up, the panel's orders find no formation and do nothing.
    Tap(w, "BreakFormationButton");
    w.Frames(2);
    EXPECT_EQ(Formations().ActiveFormation.Get(), nullptr);
    Formations().FormationFollow();
    Formations().FormationColoumn();
    Formations().FormationChargeForward();
    EXPECT_TRUE(Formations().Formations.empty());
}

// An enemy standing still where the test puts him, his own brain off so that he neither walks nor
// fires.
Object& StillEnemy(TestWorld& w, Vector3 at) {
    Object& enemy = w.Spawn("SoldierS", at);
    enemy.GetComponent<Rigidbody>()->IsKinematic = true;
    enemy.GetComponent<SoldierAI>()->SetEnabled(false);
    return enemy;
}

// Two enemies walk up to within 15 m of the standing formation he stands in; its sensor sees them
// and its next pass breaks it up, once, freeing its men with their own drag back.
TEST(FormationBrain, EnemiesWithin15mAtThePassBreakItUpAndItLeavesBothLists) {
    TestWorld w = TestWorld::Load(Field);
    std::vector<Object*> men;
    Object& f = Form(w, {0.f, 0.f, 0.f}, 4, &men);
    ASSERT_EQ(Formations().FormationsNear.size(), 1u);
    const ObjectRef formation(&f);
    StillEnemy(w, f.GetTransform().Position() + Vector3(0.f, 0.f, 14.f));
    StillEnemy(w, f.GetTransform().Position() + Vector3(3.f, 0.f, 13.f));
    w.Seconds(7);
    EXPECT_FALSE(formation) << "broken up by its brain";
    EXPECT_TRUE(Formations().Formations.empty());
    EXPECT_TRUE(Formations().FormationsNear.empty());
    EXPECT_FALSE(w.Find("FormationUI").ActiveSelf());
    for (Object* m : men) {
        EXPECT_FALSE(m->GetComponent<SoldierMotor>()->InFormation);
        EXPECT_EQ(m->GetTransform().Parent(), nullptr);
        EXPECT_GT(m->GetComponent<SoldierMotor>()->HumanRigidBody->Drag, 0.f) << "his own drag back";
    }
}

// A target the sensor saw at 60 m stays at the pass, and the formation halts and hands its list to
// its men, who share it: what one drops is gone for all, and a man keeps it after the break. At
// 60.1 m the target is dropped and the formation goes on.
TEST(FormationBrain, TargetsUpTo60mStayAndAreSharedWithTheMembers) {
    for (const float range : {60.f, 60.1f}) {
        SCOPED_TRACE(range);
        TestWorld w = TestWorld::Load(Field);
        std::vector<Object*> men;
        Object& f = Form(w, {0.f, 0.f, 0.f}, 2, &men);
        FormationMotor& motor = Motor(f);
        motor.SpeedMultiplier = 0.f;                // it follows him where it stands
        Tap(w, "FollowButton");
        FormationAI& brain = *f.GetComponent<FormationAI>();
        Object& enemy = StillEnemy(w, f.GetTransform().Position() + Vector3(range, 0.f, 0.f));
        brain.Targets.emplace_back(&enemy);
        w.Seconds(6.6);                             // its first pass
        if (range > 60.f) {
            EXPECT_TRUE(brain.Targets.empty());
            EXPECT_EQ(motor.Opmode, 1) << "nothing to halt for";
            continue;
        }
        ASSERT_EQ(brain.Targets.size(), 1u);
        EXPECT_EQ(motor.Opmode, 0);
        for (Object* m : men) EXPECT_TRUE(m->GetComponent<SoldierAI>()->Targets.SharedWith(brain.Targets));
        men[0]->GetComponent<SoldierAI>()->Targets.clear();
        EXPECT_TRUE(brain.Targets.empty()) << "dropped by one, gone for all";
        men[1]->GetComponent<SoldierAI>()->Targets.emplace_back(&enemy);
        Tap(w, "BreakFormationButton");
        w.Frames(2);
        EXPECT_EQ(men[0]->GetComponent<SoldierAI>()->Targets.size(), 1u) << "kept after the break";
    }
}

// A slot gone from the formation (its place object destroyed) is left out of the line and column
// blends; the others still reach their places.
TEST(FormationBody, TheBlendsSkipAMissingSlot) {
    TestWorld w = TestWorld::Load(Field);
    Object& f = Form(w, {0.f, 0.f, 0.f}, 2);
    FormationMotor& motor = Motor(f);
    w.Seconds(3.2);
    Destroy(motor.UnitPositions[9].Get());
    w.Frames(1);
    Tap(w, "FormationColumnButton");
    w.Seconds(3.2);
    Tap(w, "FormationLineButton");
    w.Seconds(3.2);
    EXPECT_EQ(motor.FormationState, 1);
    EXPECT_LT(glm::distance(motor.UnitPositions[15]->GetTransform().LocalPosition(), Vector3(11.25f, 0.f, 0.f)), 0.05f);
}

// A standing side-2 formation of the active sector marches at its next pass on a point within 20 m
// of the side's objective; one of another sector stays.
TEST(FormationBrain, AStandingFormationOfTheActiveSectorMarchesOnTheObjective) {
    TestWorld w = TestWorld::Load(Field);
    UnionStrategyManager::Instance->ObjectivePrimary = &w.Find("Objective");
    Object& here = w.Spawn("FormationN", {20.f, 0.f, 20.f});
    Object& elsewhere = w.Spawn("FormationN", {-20.f, 0.f, 20.f});
    Motor(here).Sector = 2;                        // as its scene would place it
    Motor(elsewhere).Sector = 3;
    w.Seconds(6.6);
    EXPECT_EQ(Motor(here).Opmode, 3);
    const Vector3 d = Motor(here).TargetWaypoint - w.Find("Objective").GetTransform().Position();
    EXPECT_LE(std::max(std::abs(d.x), std::abs(d.z)), 20.f);
    EXPECT_EQ(here.GetComponent<FormationAI>()->Waypoint, Motor(here).TargetWaypoint);
    EXPECT_EQ(Motor(elsewhere).Opmode, 0);
    w.Seconds(12);
    EXPECT_EQ(Motor(elsewhere).Opmode, 0) << "never";
    EXPECT_GT(glm::distance(here.GetTransform().Position(), Vector3(20.f, 0.f, 20.f)), 10.f) << "on its way";
}

// 701 m from him it rests at its first pass; the switch's first 8-s look after he comes within
// 700 m wakes it, with its brain's one timer.
TEST(FormationBrain, BeyondItsRangeItRestsAndWakesAtTheSwitchsFirstLookAfterHeComesNear) {
    TestWorld w = TestWorld::Load(Field);
    Object& f = w.Spawn("FormationN", {0.f, 0.f, 701.f});
    FormationAI& brain = *f.GetComponent<FormationAI>();
    FormationCTRL& rest = *f.GetComponent<FormationCTRL>();
    w.Seconds(0.2);                                 // the brain's first look, 0.1 s after it is on
    ASSERT_TRUE(rest.Disabled);
    EXPECT_FALSE(brain.Enabled());
    EXPECT_FALSE(Motor(f).Enabled());
    EXPECT_FALSE(brain.FormationDetect->ActiveSelf());
    EXPECT_TRUE(rest.IsRoutineRunning("MainTimer"));
    w.Seconds(4);                                   // 4.2 s after it went to rest
    StandAt(w, {0.f, 0.05f, 10.f});
    w.Seconds(3.5);
    EXPECT_TRUE(rest.Disabled) << "before the first look";
    w.Seconds(0.6);
    EXPECT_FALSE(rest.Disabled);
    EXPECT_TRUE(brain.Enabled());
    EXPECT_TRUE(Motor(f).Enabled());
    EXPECT_FALSE(rest.IsRoutineRunning("MainTimer"));
    w.Seconds(0.6);
    EXPECT_TRUE(brain.IsRoutineRunning("MainTimer"));
}

// The road from the first scene: in GameMain entered from the menu he gathers four men, forms them
// by the squad panel's formation order, orders column and follow and walks off, and the formation
// comes after him; an enemy squad that comes near breaks it up by its brain.
TEST(FormationRoad, FromTheMenuHeFormsHisMenOrdersColumnAndFollowWalksAndAnEnemySquadBreaksIt) {
    TestWorld w = EnterGameMain();
    w.Seconds(1);
    Promote(2);
    std::vector<Object*> men;
    for (int i = 0; i < 4; ++i) men.push_back(&ManWalksUp(w, {-3.f + 2.f * static_cast<float>(i), 0.f, -4.f}));
    Tap(w, "FollowButton");
    ASSERT_EQ(SoldierManager::Instance->SoldiersFollowing.size(), 4u);
    Tap(w, "CommandFormationButton");
    w.Frames(2);
    ASSERT_EQ(Formations().Formations.size(), 1u);
    Object& f = *Formations().Formations[0];
    const ObjectRef formation(&f);
    EXPECT_EQ(f.GetComponent<FormationStats>()->Soldiers.size(), 4u);
    ASSERT_TRUE(w.Find("FormationUI").ActiveInHierarchy());

    Tap(w, "FormationColumnButton");
    Tap(w, "FollowButton");
    EXPECT_EQ(Motor(f).FormationState, 2);
    EXPECT_EQ(Motor(f).Opmode, 1);
    const Vector3 formedAt = f.GetTransform().Position();
    w.HoldStick(ui::Center(w.Find("LeftStick")), {0.f, 110.f}, 6.0);
    w.Seconds(3);
    EXPECT_GT(glm::distance(f.GetTransform().Position(), formedAt), 5.f) << "it follows him";
    std::vector<ObjectRef> refs;
    for (Object* m : men) {
        EXPECT_TRUE(m->GetComponent<SoldierMotor>()->InFormation);
        refs.emplace_back(m);
    }

    // Three enemy riflemen come up beside the formation.
    const bool soviet = GameManager::Instance->UnionFaction;
    const Transform& at = f.GetTransform();
    for (int i = 0; i < 3; ++i)
        w.Spawn(soviet ? "SoldierS" : "SoldierN", at.Position() + 10.f * at.Right() + Vector3(0.f, 0.5f, 2.f * static_cast<float>(i)));
    w.Seconds(8);
    EXPECT_FALSE(formation) << "its brain broke it up";
    EXPECT_TRUE(Formations().Formations.empty());
    for (const ObjectRef& m : refs)
        if (m) EXPECT_FALSE(m->GetComponent<SoldierMotor>()->InFormation) << "freed";
}

}  // namespace
