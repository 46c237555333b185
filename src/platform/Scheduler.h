#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"

class Component;
struct MethodInfo;

// The world's timeline of routines and delayed calls, counted in integer ticks of scaled game time
// so that periods never drift. A routine resumed from a timed wait reckons its next wait from the
// moment it was due, not from the frame that happened to run it.
class Scheduler {
public:
    static constexpr int64_t TicksPerSecond = 9'000'000;   // 1/30, 1/60, 1/144 and 0.02 s are whole
    static int64_t ToTicks(double seconds);

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // --- routines ----------------------------------------------------------------------------
    void Start(Component& owner, const std::string& name, Routine::Handle coroutine);
    void Stop(Component& owner, std::string_view name);
    void StopAll(Component& owner);
    bool IsRunning(const Component& owner, std::string_view name) const;
    int RunningCount() const { return liveRoutines; }

    // Called by the awaiters of the routine currently running.
    void WaitTicks(uint32_t record, int64_t ticks);
    void WaitFrame(uint32_t record);
    void WaitPhysicsStep(uint32_t record);

    // --- delayed calls -------------------------------------------------------------------------
    void Invoke(Component& owner, const MethodInfo& method, int64_t delayTicks);
    void Cancel(Component& owner, std::string_view method);
    void CancelAll(Component& owner);
    bool IsInvoking(const Component& owner, std::string_view method) const;
    bool IsInvoking(const Component& owner) const;

    // Ends every routine and delayed call of a component that is being destroyed.
    void Forget(Component& owner);

    // --- the frame's phases --------------------------------------------------------------------
    void SetNow(int64_t ticks) { now = ticks; }
    int64_t Now() const { return now; }
    void BeginFrame(uint64_t frame) { currentFrame = frame; }
    void RunPhysicsWaiters();
    void RunDue();              // routines waiting a frame, then everything due up to Now()

private:
    struct RoutineRecord {
        Routine::Handle Coroutine;
        Component* Owner = nullptr;
        std::string Name;
        uint32_t Generation = 1;
        uint32_t Slot = 0;            // its place in the owner's list, so that freeing it finds it at once
        bool Live = false, Running = false, StopRequested = false;
    };
    struct InvokeRecord {
        Component* Owner = nullptr;
        const MethodInfo* Method = nullptr;
        uint32_t Generation = 1;
        uint32_t Slot = 0;            // its place in the owner's list
        bool Live = false;
    };
    struct Entry {
        int64_t Due;
        uint64_t Seq;
        uint32_t Index, Generation;
        bool IsRoutine;
        bool operator>(const Entry& o) const { return Due != o.Due ? Due > o.Due : Seq > o.Seq; }
    };
    struct Waiter {
        uint32_t Index, Generation;
        uint64_t Frame;
    };

    void Resume(uint32_t record);
    void FreeRoutine(uint32_t record);
    void FreeInvoke(uint32_t record);
    void StopRecord(uint32_t record);
    void Push(Entry e);
    int64_t Base() const { return inTimeline ? base : now; }

    std::vector<RoutineRecord> routines{1};
    std::vector<uint32_t> freeRoutines;
    std::vector<InvokeRecord> invokes{1};
    std::vector<uint32_t> freeInvokes;
    std::vector<Entry> timeline;            // a min-heap on (Due, Seq)
    std::vector<Waiter> frameWaiters, physicsWaiters;
    std::vector<Waiter> frameWaitersRunning, physicsWaitersRunning;
    int64_t now = 0, base = 0;
    uint64_t seq = 0, currentFrame = 0;
    int liveRoutines = 0;
    bool inTimeline = false;
};
