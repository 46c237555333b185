// Routines and delayed calls: the rules game components rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/probes.h"
#include "support/TestWorld.h"

namespace {

// Each test builds its own, so worlds and counters start afresh. The order of the members matters:
// they are initialised as declared, and O and P refer into the world W holds, so neither may be
// used once their object is destroyed.
struct Fixture {
    TestWorld W = TestWorld::Empty();
    Object& O = W->CreateObject("Timer");
    Probe& P = *O.AddComponent<Probe>();
};

TEST(Routines, CopiesOfOneNameRunSideBySideAndStopTogether) {
    Fixture f;
    f.P.StartRoutine("Tick");
    f.P.StartRoutine("Tick");
    // Two copies at three ticks each make 6. The extra 0.01 s keeps the third tick from hinging on
    // the very end of the span.
    f.W.Seconds(3.01);
    EXPECT_EQ(f.P.Ticks, 6);
    f.P.StopRoutine("Tick");
    EXPECT_FALSE(f.P.IsRoutineRunning("Tick"));
    f.W.Seconds(3);
    EXPECT_EQ(f.P.Ticks, 6);
}

TEST(Routines, RestartLeavesOneCopy) {
    Fixture f;
    f.P.StartRoutine("Tick");
    f.P.StartRoutine("Tick");
    // Both waiting copies give way to a single new one, so three seconds bring 3 ticks, not 6 or
    // 9.
    f.P.RestartRoutine("Tick");
    f.W.Seconds(3.01);
    EXPECT_EQ(f.P.Ticks, 3);
}

TEST(Routines, ARoutineRunsAtOnceUntilItsFirstWaitAndMayStopItsOwnName) {
    Fixture f;
    f.P.StartRoutine("EveryFrame");
    EXPECT_EQ(f.P.Ticks, 1) << "no wait before the first round unless the code says so";
    // Stopped before the counter is cleared, so that only StopsItself can add to the count below.
    f.P.StopRoutine("EveryFrame");
    f.P.Ticks = 0;
    f.P.StartRoutine("StopsItself");
    f.W.Seconds(5);
    EXPECT_EQ(f.P.Ticks, 1);
    EXPECT_FALSE(f.P.IsRoutineRunning("StopsItself"));
}

TEST(Routines, RoutinesWithArgumentsAreStoppedByTheirName) {
    Fixture f;
    // The two arguments show which copies ran: 10 + 1 gives 11 at once, and a second round of both
    // gives 22. A copy lost on the way would leave the sum short by its own amount.
    f.P.StartRoutine(&Probe::Counted, 10);
    f.P.StartRoutine(&Probe::Counted, 1);
    EXPECT_EQ(f.P.Ticks, 11);
    f.W.Seconds(1.01);
    EXPECT_EQ(f.P.Ticks, 22);
    f.P.StopRoutine("Counted");
    f.W.Seconds(2);
    EXPECT_EQ(f.P.Ticks, 22);
}

TEST(Routines, PeriodsCountWholeTicksAndDoNotDrift) {
    Fixture f;
    f.P.Period = 0.25f;                 // 7.5 frames of 1/30 s: rounding each wait up would drift
    f.P.StartRoutine("Tick");
    // 100 s / 0.25 s is 400 ticks. Waits rounded up to 8 whole frames would give only 3000 / 8 =
    // 375.
    f.W.Seconds(100.0);
    EXPECT_EQ(f.P.Ticks, 400);
}

TEST(Routines, DeactivationStopsRoutinesButNeitherSwitchingOffNorItStopsDelayedCalls) {
    Fixture f;
    f.P.StartRoutine("Tick");
    f.P.SetEnabled(false);
    // Asked for while the component is already off, and due at 2 s, after the object goes inactive
    // at 1.01 s, so the one call is tested against both states.
    f.P.Invoke("Ping", 2.f);
    f.W.Seconds(1.01);
    EXPECT_EQ(f.P.Ticks, 1) << "a switched-off component keeps its routines";
    f.O.SetActive(false);
    EXPECT_FALSE(f.P.IsRoutineRunning("Tick"));
    EXPECT_TRUE(f.P.IsInvoking("Ping"));
    f.W.Seconds(2);
    EXPECT_EQ(f.P.Ticks, 1);
    EXPECT_EQ(f.P.Pings, 1) << "delayed calls fire on disabled components of inactive objects";
}

TEST(Routines, StartingOnAnInactiveObjectIsRefused) {
    Fixture f;
    f.O.SetActive(false);
    EXPECT_FALSE(f.P.StartRoutine("Tick"));
    EXPECT_FALSE(f.P.IsRoutineRunning("Tick"));
}

TEST(DelayedCalls, CallsOfOneNameWaitSideBySideAndCancelTogether) {
    Fixture f;
    f.P.Invoke("Ping", 1.f);
    f.P.Invoke("Ping", 2.f);
    // Stops between the two due times, 1 s and 2 s, so exactly one call has run.
    f.W.Seconds(1.5);
    EXPECT_EQ(f.P.Pings, 1) << "a second call does not replace the first";
    f.W.Seconds(1);
    EXPECT_EQ(f.P.Pings, 2);
    f.P.Invoke("Ping", 1.f);
    f.P.Invoke("Ping", 1.5f);
    f.P.CancelInvoke("Ping");
    EXPECT_FALSE(f.P.IsInvoking("Ping"));
    f.W.Seconds(3);
    EXPECT_EQ(f.P.Pings, 2);
}

TEST(DelayedCalls, CancellingOneNameLeavesTheOtherNamesCallsWaiting) {
    Fixture f;
    // The two names alternate in time (1.0, 1.1, 1.2, 1.3, 1.4, 1.5 s), and one is the beginning
    // of the other, so cancelling has to compare whole names and pick entries out from between
    // those it keeps.
    for (const float at : {1.f, 1.2f, 1.4f}) {
        f.P.Invoke("Ping", at);
        f.P.Invoke("PingAgainNow", at + 0.1f);
    }
    f.P.CancelInvoke("Ping");
    EXPECT_FALSE(f.P.IsInvoking("Ping"));
    EXPECT_TRUE(f.P.IsInvoking("PingAgainNow"));
    f.P.CancelInvoke("Ping");                  // none left of that name: the rest stay
    f.W.Seconds(2);
    EXPECT_EQ(f.P.Pings, 3) << "each PingAgainNow pings once";
    EXPECT_FALSE(f.P.IsInvoking());
}

// Calls leave their owner's list from the middle as they run, are cancelled by name and all at
// once, and new ones join behind those kept: exactly the calls due run, in order.
TEST(DelayedCalls, CancellingRunningAndAddingInMixedOrderRunsExactlyTheCallsDueInOrder) {
    // The journal is shared between tests, so lines left by an earlier one must go before this one
    // writes.
    Journal().clear();
    Fixture f;
    Probe& a = f.P;
    Probe& b = *f.O.AddComponent<Probe>();
    a.Label = "a";
    b.Label = "b";
    a.Invoke("Ping", 1.f);                 // cancelled below
    b.Invoke("Ping", 1.f);                 // cancelled at once
    a.Invoke("PingAgainNow", 0.5f);        // runs from the middle of a's list
    b.Invoke("PingAgainNow", 0.6f);        // kept by the cancel, then runs before the one added after it
    a.Invoke("Ping", 2.f);                 // cancelled below
    b.CancelInvoke("Ping");
    b.Invoke("Ping", 0.8f);
    // By 0.9 s the calls due at 0.5, 0.6 and 0.8 s have run, which empties b's list, while a still
    // has its Pings for 1 s and 2 s.
    f.W.Seconds(0.9);
    EXPECT_TRUE(a.IsInvoking("Ping"));
    EXPECT_FALSE(b.IsInvoking());
    a.CancelInvoke("Ping");
    // Delays now count from 0.9 s. Of the calls added here only a's Ping (0.9 + 0.3 = 1.2 s) and
    // b's last one (0.9 + 0.45 = 1.35 s) outlive the cancels between them.
    a.Invoke("PingAgainNow", 0.35f);
    a.Invoke("Ping", 0.3f);
    b.Invoke("PingAgainNow", 0.4f);
    a.CancelInvoke("PingAgainNow");
    b.Invoke("Ping", 0.2f);
    b.CancelInvoke();
    b.Invoke("Ping", 0.45f);
    f.W.Seconds(2);
    const std::vector<std::string> expected = {
        "a:ping again now", "a:after invoke", "a:ping",     // 0.5 s, and its own call at once
        "b:ping again now", "b:after invoke", "b:ping",     // 0.6 s
        "b:ping",                                           // 0.8 s
        "a:ping",                                           // 1.2 s
        "b:ping",                                           // 1.35 s
    };
    std::vector<std::string> ran;
    for (const std::string& line : Journal())
        if (line.starts_with("a:") || line.starts_with("b:")) ran.push_back(line);
    // Keeps just the three kinds of line compared below, in their order. "ping again now" needs
    // its own check because it does not end with "ping".
    ran.erase(std::remove_if(ran.begin(), ran.end(), [](const std::string& l) {
                  return !l.ends_with("ping") && !l.ends_with("ping again now") && !l.ends_with("after invoke");
              }),
              ran.end());
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(a.Pings, 2);
    EXPECT_EQ(b.Pings, 3);
    EXPECT_FALSE(a.IsInvoking());
    EXPECT_FALSE(b.IsInvoking());
}

TEST(DelayedCalls, DelayZeroRunsAfterTheCurrentCallReturnsInTheSameFrame) {
    Journal().clear();
    Fixture f;
    f.P.Label = "t";
    f.W.Frames(1);
    f.P.Invoke("PingAgainNow", 0.f);
    EXPECT_EQ(f.P.Pings, 0) << "nothing runs inside Invoke itself";
    const uint64_t frame = f.W->FrameCount();
    // One frame is enough for both the waiting call and the zero-delay Ping it asks for in turn.
    f.W.Frames(1);
    EXPECT_EQ(f.P.Pings, 1);
    EXPECT_EQ(f.W->FrameCount(), frame + 1);
    // The line written after the inner Invoke comes first, so the inner call waited for its caller
    // to return.
    EXPECT_LT(JournalIndex("t:after invoke"), JournalIndex("t:ping"));
}

TEST(DelayedCalls, CancellingOneComponentLeavesAnothersAlone) {
    Fixture f;
    Probe& other = *f.W->CreateObject("Other").AddComponent<Probe>();
    f.P.Invoke("Ping", 1.f);
    other.Invoke("Ping", 1.f);
    // Without a name, every call of this component goes; the other's call, due at the same moment,
    // must still run.
    f.P.CancelInvoke();
    f.W.Seconds(1.5);
    EXPECT_EQ(f.P.Pings, 0);
    EXPECT_EQ(other.Pings, 1);
}

TEST(Timers, DestructionEndsRoutinesAndDelayedCalls) {
    Fixture f;
    Probe& survivor = *f.W->CreateObject("Survivor").AddComponent<Probe>();
    f.P.StartRoutine("Tick");
    f.P.Invoke("Ping", 2.f);
    survivor.StartRoutine("Tick");
    // From here on only the survivor may be touched, since f.O and f.P refer to what is being
    // destroyed.
    Destroy(&f.O);
    f.W.Seconds(3.01);
    EXPECT_EQ(f.W->GetScheduler().RunningCount(), 1);
    EXPECT_EQ(survivor.Ticks, 3);
}

TEST(Timers, NamesThatNothingAnswersAreLoggedProgrammingErrors) {
    Fixture f;
    EXPECT_FALSE(f.P.StartRoutine("NoSuchRoutine"));
    f.W.ExpectProgrammingError("Probe has no routine named \"NoSuchRoutine\"");
    // The error is expected before any time passes, so the name is checked when the call is asked
    // for, not when it falls due.
    f.P.Invoke("NoSuchMethod", 1.f);
    f.W.ExpectProgrammingError("Probe has no method named \"NoSuchMethod\"");
    // This routine exists but cannot be started by name alone, as no argument is given.
    EXPECT_FALSE(f.P.StartRoutine("Counted"));
    f.W.ExpectProgrammingError("takes arguments");
}

TEST(Time, ScaledTimeDrivesRoutinesAndPhysicsSteps) {
    Fixture f;
    f.P.StartRoutine("Tick");
    Time::SetTimeScale(0.5f);
    const uint64_t steps = f.W->PhysicsStepCount();
    // 60 frames of 1/30 s at half speed make 1 s of game time: one tick, 1 / 0.02 = 50 physics
    // steps, and a frame delta of 1/60 s.
    for (int i = 0; i < 60; ++i) f.W.Frames(1);      // two seconds of frames
    EXPECT_NEAR(Time::Now(), 1.0, 1e-6);
    EXPECT_EQ(f.P.Ticks, 1);
    EXPECT_EQ(f.W->PhysicsStepCount() - steps, 50u) << "one second of game time at 0.02 s a step";
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.f / 60.f);
}

} // namespace

namespace {

// Its routine loads a scene that destroys the component it runs on. The first wait moves the load
// out of StartRoutine into a later frame. After the load, nothing may use the component again; the
// second wait is where the routine is ended instead of resumed. Describe ties the name "Switch" to
// the method, which lets the test start it by string.
class SceneSwitcher : public Component {
public:
    Routine Switch() {
        co_await NextFrame();
        GetObject().GetWorld().LoadSceneNow("SectorA");   // destroys this very component
        co_await NextFrame();
    }
    static void Describe(TypeInfo<SceneSwitcher>& t) { t.Routine("Switch", &SceneSwitcher::Switch); }
};

TEST(Routines, ARoutineWhoseObjectGoesWhileItRunsEndsAtItsNextWait) {
    auto w = TestWorld::Empty({.DataDir = TestWorld::SourcePath("tests/scenes/flow")});
    w->CreateObject("Switcher").AddComponent<SceneSwitcher>()->StartRoutine("Switch");
    // Enough frames to get past the first wait, load the scene and reach the point after the
    // second wait, where a routine still alive would show in the running count.
    w.Frames(3);
    EXPECT_EQ(w.TryFind("Switcher"), nullptr) << "objects made before any scene belong to the first load";
    EXPECT_NE(w.TryFind("TerrainA"), nullptr);
    EXPECT_EQ(w->GetScheduler().RunningCount(), 0);
}

} // namespace
