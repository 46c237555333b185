// The distance switch as the player walks: falling asleep beyond the brain's range at its 12 s
// check (farther while the far-detail figure is on screen), everything a sleeper has switched off,
// waking within the switch's range at its 4 s check (every second while the player flies) with the
// brain started afresh, civilians by night and under a curfew, the sleepers' managers, the
// civilians' count, the near-player flag, and the cheers of a loyal nation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frame/TimeManager.h"
#include "government/CivilianManager.h"
#include "government/MinistryOfJusticeManager.h"
#include "government/NationManager.h"
#include "infantry/SoldierAI.h"
#include "infantry/SoldierCTRL.h"
#include "infantry/SoldierMotor.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "platform/ui.h"
#include "player/PlayerMotor.h"
#include "rivals/RebelStrategyManager.h"
#include "rivals/RoyalistManager.h"
#include "orders_field.h"
#include "support/TestWorld.h"

namespace {

using namespace orders;

SoldierCTRL& Switch(Object& o) { return *o.GetComponent<SoldierCTRL>(); }

Vector3 PlayerAt() { return PlayerMotor::Player->GetTransform().Position(); }
float DistanceToPlayer(Object& o) { return glm::length(o.GetTransform().Position() - PlayerAt()); }

// Put there as by a machine that set him down; the walking tests walk.
void PutPlayerAt(Vector3 at) {
    at.y += GroundHeight;
    PlayerMotor::Player->GetTransform().SetPosition(at);
}

// He turns with short pushes of the right stick until he faces the way given (level).
void TurnToFace(TestWorld& w, const Vector3& way) {
    const Vector2 stick = ui::Center(w.Find("RightStick"));
    auto facing = [&] {
        const Vector3 f = PlayerMotor::Player->GetTransform().Forward();
        return glm::dot(glm::normalize(Vector3(f.x, 0.f, f.z)), way) > 0.98f;
    };
    for (int i = 0; i < 600 && !facing(); ++i) {
        w.HoldStick(stick, {60.f, 0.f}, 0.1, 2);
        w.Frames(1);
    }
    ASSERT_TRUE(facing());
}

// Everything a sleeper has switched off, and back on when he wakes.
void ExpectAwake(Object& o, bool awake) {
    SoldierMotor& body = Body(o);
    SoldierAI& brain = Brain(o);
    EXPECT_EQ(Switch(o).Disabled, !awake);
    EXPECT_EQ(brain.Enabled(), awake);
    EXPECT_EQ(body.Enabled(), awake);
    EXPECT_EQ(o.GetComponent<Animator>()->Enabled(), awake);
    EXPECT_EQ(o.GetComponent<CapsuleCollider>()->Enabled(), awake);
    EXPECT_EQ(o.GetComponent<Rigidbody>()->UseGravity, awake);
    EXPECT_EQ(body.SoldierLOD1MeshRend->Enabled(), awake);
    EXPECT_EQ(body.SoldierMesh->ActiveSelf(), awake);
    EXPECT_EQ(body.MainAudioSource->Enabled(), awake);
    EXPECT_EQ(body.FootStepsSource->Enabled(), awake);
    if (!awake) {
        EXPECT_FALSE(brain.IsRoutineRunning("MainTimer"));   // awake, it starts within 0.5 s
        EXPECT_FALSE(brain.SoldierDetect->ActiveSelf());
    }
    EXPECT_EQ(brain.IsRoutineRunning("UnitCTRLTimer"), awake);
    EXPECT_EQ(body.IsRoutineRunning("IdleSpeedTimer"), awake);
    EXPECT_EQ(Switch(o).IsRoutineRunning("MainTimer"), !awake);
    EXPECT_TRUE(Switch(o).IsRoutineRunning("NearPlayerCheckTimer"));
}

// Whole frames until the test holds; the game time at which it first did, or -1.
double TimeWhen(TestWorld& w, double within, const std::function<bool()>& done) {
    const double end = w->Now() + within;
    while (w->Now() < end) {
        w.Frames(1);
        if (done()) return w->Now();
    }
    return -1.0;
}

} // namespace

// A Soviet soldier 35 m behind the player, out of his view. The player walks away: the soldier
// sleeps at the first of his 12 s checks after the player has passed 40 m. He walks back: the
// soldier wakes at the first 4 s check of his switch inside 30 m, his brain started afresh.
TEST(SoldierSleep, WalkingAwayPutsAnUnseenSoldierToSleepAtHisNextCheckAndWalkingBackWakesHim) {
    TestWorld w = Field();
    Object& soldier = SetDown(w, "Soviet", {0.f, 0.f, -35.f});
    const double born = w->Now();
    w.Seconds(1);
    ExpectAwake(soldier, true);

    WalkUntil(w, [&] { return DistanceToPlayer(soldier) > 46.f; });   // clear of his strolls
    const double passed = w->Now();
    const double check = born + 12.0 * std::ceil((passed - born) / 12.0);
    const double slept = TimeWhen(w, 13.0, [&] { return Switch(soldier).Disabled; });
    EXPECT_NEAR(slept, check, 0.05) << "walked past 40 m at " << passed - born << " s";
    ExpectAwake(soldier, false);
    EXPECT_FALSE(Body(soldier).SoldierLOD1MeshRend->IsVisible());

    TurnToFace(w, {0.f, 0.f, -1.f});
    WalkUntil(w, [&] { return DistanceToPlayer(soldier) < 29.5f; });
    const double inside = w->Now();
    // The wake-up check runs 2 s after he fell asleep, then every 4 s: he wakes at the first one
    // that finds the player inside 30 m, at most 4 s after he came in.
    const double woke = TimeWhen(w, 5.0, [&] { return !Switch(soldier).Disabled; });
    ASSERT_GE(woke, 0.0);
    EXPECT_LE(woke, inside + 4.05);
    const double checks = (woke - (slept + 2.0)) / 4.0;
    EXPECT_NEAR(checks, std::round(checks), 0.02) << "woke " << woke - slept << " s after falling asleep";
    w.Frames(1);
    ExpectAwake(soldier, true);
    // The main timer starts at a moment drawn within 0.5 s of waking, which may fall in this frame.
    const auto mainTimer = [&] { return Brain(soldier).IsRoutineRunning("MainTimer"); };
    const double started = mainTimer() ? w->Now() : TimeWhen(w, 0.6, mainTimer);
    ASSERT_GE(started, 0.0) << "the main timer starts within 0.5 s of waking";
    EXPECT_LE(started, woke + 0.55);
}

// Seen by the player's camera, the far-detail figure keeps a soldier awake out to 80 m.
TEST(SoldierSleep, ASoldierOnScreenSleepsOnlyBeyondTheLongerRange) {
    struct Case {
        const char* What;
        Vector3 At;
        bool Sleeps;
    };
    const Case cases[] = {
        {"50 m ahead, seen", {0.f, 0.f, 50.f}, false},
        {"50 m behind, unseen", {0.f, 0.f, -50.f}, true},
        {"85 m ahead, seen", {0.f, 0.f, 85.f}, true},
        {"35 m behind, unseen", {0.f, 0.f, -35.f}, false},
    };
    TestWorld w = Field();
    std::vector<Object*> people;
    for (const Case& c : cases) people.push_back(&SetDown(w, "Finn", c.At));
    w.Seconds(0.5);                            // the check 0.1 s after start-up
    for (size_t i = 0; i < people.size(); ++i) {
        SCOPED_TRACE(cases[i].What);
        EXPECT_EQ(Switch(*people[i]).Disabled, cases[i].Sleeps);
    }
}

// A sleeper 45 m behind the player; the player then stands 10 m from him. Civilians by night stay
// indoors unless night-active, and under a curfew even those wake only by a rare chance.
TEST(SoldierSleep, WithinRangeSoldiersAlwaysWakeButCiviliansByNightOnlyIfNightActiveAndRarelyUnderACurfew) {
    struct Case {
        const char* What;
        const char* Prototype;
        int StartHour;
        bool NightActive;
        bool Curfew;
        bool Wakes;                            // within the 40 s watched
    };
    const Case cases[] = {
        {"soldier at night", "Soviet", 0, false, false, true},
        {"civilian by day", "Man", 12, false, false, true},
        {"civilian at night", "Man", 0, false, false, false},
        {"night-active civilian at night", "Woman", 0, true, false, true},
        {"night-active civilian under a curfew", "Man", 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestWorld w = Field();
        TimeManager::Instance->StartHour = c.StartHour;
        MinistryOfJusticeManager::Instance->Curfew = c.Curfew;
        Object& person = SetDown(w, c.Prototype, {0.f, 0.f, -45.f});
        w.Seconds(0.5);
        ASSERT_TRUE(Switch(person).Disabled);
        Body(person).NightActiveCivilian = c.NightActive;
        const bool civilian = Body(person).Civilian;
        EXPECT_EQ(CivilianManager::Instance->CiviliansDeployed, 0);
        PutPlayerAt({0.f, 0.05f, -35.f});
        const double woke = TimeWhen(w, 40.0, [&] { return !Switch(person).Disabled; });
        EXPECT_EQ(woke >= 0.0, c.Wakes);
        if (c.Wakes) {
            EXPECT_LE(woke, 4.5) << "at the first check, 2 s after falling asleep";
        }
        EXPECT_EQ(CivilianManager::Instance->CiviliansDeployed, c.Wakes && civilian ? 1 : 0);
    }
}

// Under a curfew a night-active civilian wakes with a chance of 0.002 at each check: 87 checks
// in, about one in six of a crowd is out.
TEST(SoldierSleep, UnderACurfewNightActiveCiviliansWakeAboutOnceInTwoThousandSeconds) {
    TestWorld w = Field();
    TimeManager::Instance->StartHour = 0;
    MinistryOfJusticeManager::Instance->Curfew = true;
    std::vector<Object*> crowd;
    for (int i = 0; i < 60; ++i) crowd.push_back(&SetDown(w, "Man", {static_cast<float>(i % 10) * 2.f, 0.f, -50.f - static_cast<float>(i / 10) * 2.f}));
    w.Seconds(0.5);
    for (Object* p : crowd) Body(*p).NightActiveCivilian = true;
    PutPlayerAt({10.f, 0.05f, -45.f});
    w.Seconds(350);                            // each wakes with 1 - 0.998^87 = 0.16
    const auto out = std::count_if(crowd.begin(), crowd.end(), [](Object* p) { return !Switch(*p).Disabled; });
    EXPECT_GE(out, 3);
    EXPECT_LE(out, 20);
}

TEST(SoldierSleep, WhileThePlayerFliesTheWakeUpCheckRunsEverySecond) {
    TestWorld w = Field();
    Object& soldier = SetDown(w, "Soviet", {0.f, 0.f, -45.f});
    w.Seconds(0.5);
    ASSERT_TRUE(Switch(soldier).Disabled);
    // ... set by the aircraft he flies, which the air war brings; the flag is what the switch reads.
    PlayerMotor::Instance->Flying = true;
    w.Seconds(2.6);                            // the first check, 2 s after falling asleep
    EXPECT_EQ(Switch(soldier).MainTimerTime, 1.f);
    PutPlayerAt({0.f, 0.05f, -35.f});
    const double put = w->Now();
    const double woke = TimeWhen(w, 3.0, [&] { return !Switch(soldier).Disabled; });
    ASSERT_GE(woke, 0.0);
    EXPECT_LE(woke - put, 1.05);
}

// Side 1 sleepers go to the rebels' list of sleepers, royalists to the royalists', once however
// often they fall asleep; the civilians' count never falls below 0. The side-2 pair stands 90 m
// from the others, out of reach of a charge.
TEST(SoldierSleep, SleepersAreListedOnceWithTheirFactionsManagerAndTheCiviliansCountStaysAtZeroOrMore) {
    TestWorld w = Field();
    Object& finn = SetDown(w, "Finn", {-45.f, 0.f, 0.f});
    Object& royalist = SetDown(w, "Royalist", {-45.f, 0.f, 3.f});
    Object& soviet = SetDown(w, "Soviet", {45.f, 0.f, 0.f});
    w.Frames(1);
    Object& man = SetDown(w, "Man", {45.f, 0.f, 3.f});
    w.Frames(1);
    CivilianManager::Instance->CiviliansDeployed = 0;   // miscounted somewhere
    w.Seconds(0.5);
    for (Object* p : {&finn, &royalist, &soviet, &man}) ASSERT_TRUE(Switch(*p).Disabled);
    EXPECT_EQ(CivilianManager::Instance->CiviliansDeployed, 0);
    EXPECT_TRUE(w.Logged("Civ count fail: <0"));

    PutPlayerAt({-25.f, 0.05f, 0.f});          // the two on the left wake
    w.Seconds(3);
    for (Object* p : {&finn, &royalist}) ASSERT_FALSE(Switch(*p).Disabled);
    PutPlayerAt({0.f, 0.05f, 0.f});            // and sleep again at their next check
    w.Seconds(12);
    for (Object* p : {&finn, &royalist}) ASSERT_TRUE(Switch(*p).Disabled);

    auto listed = [](const std::vector<Ref<SoldierMotor>>& l, Object& o) {
        return std::count_if(l.begin(), l.end(), [&](const Ref<SoldierMotor>& r) { return r.Get() == &Body(o); });
    };
    const auto& rebels = RebelStrategyManager::Instance->RebelsDeployedDisabled;
    const auto& royalists = RoyalistManager::Instance->SoldiersDeployedDisabled;
    EXPECT_EQ(listed(rebels, finn), 1);
    EXPECT_EQ(listed(royalists, royalist), 1);
    EXPECT_EQ(listed(rebels, soviet) + listed(royalists, soviet) + listed(rebels, man), 0);
    EXPECT_EQ(listed(rebels, royalist) + listed(royalists, finn), 0);
}

// Nor does one killed in his sleep get up again.
TEST(SoldierSleep, ASleeperFallenThroughTheGroundIsLiftedBackAndShipCrewsAndTheDeadNeverWake) {
    TestWorld w = Field();
    Object& fallen = SetDown(w, "Soviet", {0.f, 0.f, -45.f});
    Object& sailor = SetDown(w, "Soviet", {3.f, 0.f, -45.f});
    Object& killed = SetDown(w, "Soviet", {-3.f, 0.f, -45.f});
    w.Seconds(0.5);
    Switch(sailor).NavalCrew = true;
    Body(killed).SoldierDeath();             // as a shell's blast does
    fallen.GetComponent<Rigidbody>()->Teleport({0.f, -30.f, -45.f}, fallen.GetTransform().Rotation());
    w.Seconds(2.5);                            // the first wake-up check
    EXPECT_EQ(fallen.GetTransform().Position().y, 2.f);
    EXPECT_TRUE(Switch(fallen).Disabled);
    PutPlayerAt({2.f, 0.05f, -35.f});
    w.Seconds(8);
    EXPECT_FALSE(Switch(fallen).Disabled);
    EXPECT_TRUE(Switch(sailor).Disabled);
    EXPECT_TRUE(Switch(killed).Disabled);
    EXPECT_FALSE(Brain(killed).Enabled());
}

// --- near the player -----------------------------------------------------------------------------

// Side 1 never cheers, however loyal the nation.
TEST(SoldierSleep, ThePersonsNearPlayerFlagIsSetWithinTwentyMetresAtEachFourSecondCheck) {
    TestWorld w = Field();
    NationManager::Instance->NationalRegimeLoyalty = 1.f;
    const float distances[] = {5.f, 19.5f, 20.5f, 30.f};
    std::vector<Object*> people;
    for (float d : distances) {
        people.push_back(&SetDown(w, "Finn", {0.f, 0.05f, -d}));
        Body(*people.back()).MoveActivity = 0.f;   // standing about
    }
    w.Seconds(3.9);
    for (Object* p : people) EXPECT_FALSE(Body(*p).NearPlayer);
    w.Seconds(0.2);
    for (size_t i = 0; i < people.size(); ++i) {
        SCOPED_TRACE(distances[i]);
        EXPECT_EQ(Body(*people[i]).NearPlayer, distances[i] < 20.f);
    }
    PutPlayerAt({0.f, 0.05f, 40.f});           // away from them all
    w.Seconds(4);
    for (Object* p : people) {
        EXPECT_FALSE(Body(*p).NearPlayer);
        EXPECT_FALSE(Switch(*p).CheerCoolingdown);
    }
}

// At loyalty 0.8 about the player: a civilian passes the first test with 0.4 at a check, a soldier
// with 0.8. A new person runs two copies of the check side by side, so at the
// first check 1 - 0.6² = 64 % of the civilians cheer and 1 - 0.2² = 96 % of the soldiers. Nobody
// cheers again within 24 s, and loyalty gains a little with each cheer.
TEST(SoldierSleep, ALoyalNationsPeopleCheerThePlayerSoldiersMoreOftenThanCiviliansAndNoSoonerThanTwentyFourSecondsApart) {
    TestWorld w = Field();
    std::vector<Object*> civilians, soldiers;
    for (int i = 0; i < 40; ++i) {
        const float angle = 0.157f * static_cast<float>(i);
        civilians.push_back(&SetDown(w, "Man", {8.f * std::cos(angle), 0.05f, 8.f * std::sin(angle)}));
        soldiers.push_back(&SetDown(w, "Soviet", {14.f * std::cos(angle), 0.05f, 14.f * std::sin(angle)}));
    }
    for (Object* p : civilians) Body(*p).MoveActivity = 0.f;   // standing about: a walker never cheers
    for (Object* p : soldiers) Body(*p).MoveActivity = 0.f;
    const float loyaltyBefore = NationManager::Instance->NationalRegimeLoyalty;
    auto cheering = [](const std::vector<Object*>& group) {
        return std::count_if(group.begin(), group.end(), [](Object* p) { return Switch(*p).CheerCoolingdown; });
    };
    w.Seconds(4.1);                            // the first checks
    const auto civiliansCheered = cheering(civilians), soldiersCheered = cheering(soldiers);
    EXPECT_GE(civiliansCheered, 17);           // 25.6 expected
    EXPECT_LE(civiliansCheered, 34);
    EXPECT_GE(soldiersCheered, 35);            // 38.4 expected
    const float gained = NationManager::Instance->NationalRegimeLoyalty - loyaltyBefore;
    EXPECT_GT(gained, 0.f);
    EXPECT_LE(gained, 0.001f * static_cast<float>(civiliansCheered + soldiersCheered));

    // Each person's cheers, by the frame his cooldown starts.
    std::vector<std::vector<double>> cheers(civilians.size() + soldiers.size());
    std::vector<bool> was(cheers.size(), true);
    for (int frame = 0; frame < 30 * 60; ++frame) {
        w.Frames(1);
        for (size_t i = 0; i < cheers.size(); ++i) {
            Object& p = i < civilians.size() ? *civilians[i] : *soldiers[i - civilians.size()];
            const bool now = Switch(p).CheerCoolingdown;
            if (now && !was[i]) cheers[i].push_back(w->Now());
            was[i] = now;
        }
    }
    int again = 0;
    for (const auto& times : cheers)
        for (size_t k = 1; k < times.size(); ++k) {
            EXPECT_GE(times[k] - times[k - 1], 24.0 - 1e-6);
            ++again;
        }
    EXPECT_GT(again, 5);
}

// Cheering never lifts loyalty past its top.
TEST(SoldierSleep, CheersAtFullLoyaltyLeaveItAtOne) {
    TestWorld w = Field();
    NationManager::Instance->NationalRegimeLoyalty = 1.f;
    for (int i = 0; i < 30; ++i) SetDown(w, "Soviet", {static_cast<float>(i % 6) * 2.f - 5.f, 0.05f, 6.f + static_cast<float>(i / 6) * 2.f});
    w.Seconds(60);
    EXPECT_EQ(NationManager::Instance->NationalRegimeLoyalty, 1.f);
}
