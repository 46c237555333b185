/*
 * Runs coroutines and delayed method calls for components on a shared tick clock. Starting a
 * routine or asking for a call takes a pooled record, links it into its owner's list and, when it
 * must wait, queues its index and generation on the timeline heap or a waiter list. The phase
 * methods take those entries back out and resume or call whatever still matches. Cancelling leaves
 * queued entries where they are: freeing a record raises its generation, so an old entry no longer
 * matches and is skipped.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/Component.h"
#include "platform/RandomStreams.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace {
// A record joins its owner's list at the end and knows its place there.
template <typename Record> void Join(std::vector<uint32_t>& list, std::vector<Record>& records, uint32_t index) {
    records[index].Slot = static_cast<uint32_t>(list.size());
    list.push_back(index);
}

// Takes a record out of its owner's list from the place it knows, the last one moving into it.
template <typename Record> void Leave(std::vector<uint32_t>& list, std::vector<Record>& records, uint32_t index) {
    // Takes constant time but changes the order of the list, so no caller may count on that order.
    // If the record is itself the last, it is written onto its own place and then popped.
    const uint32_t slot = records[index].Slot;
    const uint32_t last = list.back();
    list[slot] = last;
    records[last].Slot = slot;
    list.pop_back();
}

// A reused record keeps its old field values apart from what freeing cleared, so the caller must
// set the rest. Growing the vector invalidates references into it. Both pools begin with one
// element that never reaches the free list, so new indices start at 1.
template <typename Record> uint32_t Allocate(std::vector<Record>& records, std::vector<uint32_t>& freeList) {
    if (!freeList.empty()) {
        uint32_t index = freeList.back();
        freeList.pop_back();
        return index;
    }
    records.emplace_back();
    return static_cast<uint32_t>(records.size() - 1);
}

// A delayed call's record back on the free list; its owner's list is the caller's to mend.
template <typename Record> void ReleaseInvoke(std::vector<Record>& records, std::vector<uint32_t>& freeList, uint32_t index) {
    Record& r = records[index];
    r.Owner = nullptr;
    r.Method = nullptr;
    r.Live = false;
    ++r.Generation;
    freeList.push_back(index);
}
} // namespace

// Rounding absorbs float error: 0.02f is slightly under 0.02 and gives about 179999.996, which
// becomes 180000 ticks.
int64_t Scheduler::ToTicks(double seconds) { return std::llround(seconds * TicksPerSecond); }

Scheduler::~Scheduler() {
    for (auto& r : routines)
        if (r.Live && r.Coroutine) r.Coroutine.destroy();
}

// --- routines ---------------------------------------------------------------------------------

void Scheduler::Start(Component& owner, const std::string& name, Routine::Handle coroutine) {
    const uint32_t index = Allocate(routines, freeRoutines);
    RoutineRecord& r = routines[index];
    r.Coroutine = coroutine;
    r.Owner = &owner;
    r.Name = name;
    r.Live = true;
    r.Running = false;
    r.StopRequested = false;
    // Must be set before the first resume, because the awaiters read it to know which record is
    // waiting.
    coroutine.promise().RecordIndex = index;
    Join(owner.routineRecords, routines, index);
    ++liveRoutines;
    Resume(index);     // a routine runs at once up to its first wait
}

void Scheduler::Resume(uint32_t index) {
    // The handle is copied out because the routine may start others and so move the records.
    Routine::Handle coroutine = routines[index].Coroutine;
    routines[index].Running = true;
    {
        RandomStreams::Scope scope(routines[index].Owner->GetObject());
        coroutine.resume();
    }
    RoutineRecord& r = routines[index];     // the vector may have grown while it ran
    r.Running = false;
    // A stopped routine has already queued its next wait by now; freeing the record makes that
    // wait stale.
    if (coroutine.done() || r.StopRequested) FreeRoutine(index);
}

void Scheduler::FreeRoutine(uint32_t index) {
    RoutineRecord& r = routines[index];
    if (!r.Live) return;
    r.Coroutine.destroy();
    r.Coroutine = {};
    // The owner is null here when StopRecord has already unlinked a routine that was running.
    if (r.Owner) Leave(r.Owner->routineRecords, routines, index);
    r.Owner = nullptr;
    r.Live = false;
    ++r.Generation;
    --liveRoutines;
    freeRoutines.push_back(index);
}

void Scheduler::StopRecord(uint32_t index) {
    RoutineRecord& r = routines[index];
    if (!r.Live) return;
    if (!r.Running) {
        FreeRoutine(index);
        return;
    }
    // It is on the stack: end it when it next waits, and let go of its owner now, which may be
    // destroyed before then.
    r.StopRequested = true;
    Leave(r.Owner->routineRecords, routines, index);
    r.Owner = nullptr;
}

void Scheduler::Stop(Component& owner, std::string_view name) {
    // Works on a copy, since stopping a record reorders and shortens the owner's list. Every
    // routine of that name is stopped.
    const std::vector<uint32_t> records = owner.routineRecords;
    for (uint32_t index : records)
        if (routines[index].Name == name) StopRecord(index);
}

void Scheduler::StopAll(Component& owner) {
    const std::vector<uint32_t> records = owner.routineRecords;
    for (uint32_t index : records) StopRecord(index);
}

bool Scheduler::IsRunning(const Component& owner, std::string_view name) const {
    for (uint32_t index : owner.routineRecords) {
        const RoutineRecord& r = routines[index];
        if (r.Name == name && !r.StopRequested) return true;
    }
    return false;
}

void Scheduler::WaitTicks(uint32_t record, int64_t ticks) {
    // A wait of no length goes to the next frame. Put on the timeline it would be due at once, and
    // a routine looping on it would keep RunDue from ending.
    if (ticks <= 0) {
        WaitFrame(record);
        return;
    }
    // Base() is the due time of the entry being run, so a routine due at 900000 and run at 1000000
    // that waits 900000 more is due at 1800000, not 1900000. The rising sequence number keeps
    // entries due on the same tick in the order they were asked for.
    Push({Base() + ticks, seq++, record, routines[record].Generation, true});
}

void Scheduler::WaitFrame(uint32_t record) {
    frameWaiters.push_back({record, routines[record].Generation, currentFrame});
}

void Scheduler::WaitPhysicsStep(uint32_t record) {
    physicsWaiters.push_back({record, routines[record].Generation, currentFrame});
}

// --- delayed calls ----------------------------------------------------------------------------

void Scheduler::Invoke(Component& owner, const MethodInfo& method, int64_t delayTicks) {
    const uint32_t index = Allocate(invokes, freeInvokes);
    InvokeRecord& r = invokes[index];
    r.Owner = &owner;
    r.Method = &method;
    r.Live = true;
    Join(owner.invokeRecords, invokes, index);
    // A negative delay counts as zero. Asked for from inside the timeline, a call with no delay
    // still runs in the same RunDue, after those already queued for that tick.
    Push({Base() + std::max<int64_t>(0, delayTicks), seq++, index, r.Generation, false});
}

void Scheduler::FreeInvoke(uint32_t index) {
    InvokeRecord& r = invokes[index];
    if (!r.Live) return;
    // Comes before the release, which clears the owner this line needs.
    Leave(r.Owner->invokeRecords, invokes, index);
    ReleaseInvoke(invokes, freeInvokes, index);
}

// One sweep of the owner's list, keeping the rest in place: a brain that asked for the same shot
// after each of a hundred targets cancels them all at once.
void Scheduler::Cancel(Component& owner, std::string_view method) {
    std::vector<uint32_t>& records = owner.invokeRecords;
    std::size_t kept = 0;
    for (const uint32_t index : records) {
        if (invokes[index].Method->Name == method) {
            ReleaseInvoke(invokes, freeInvokes, index);
        } else {
            // Survivors move down, so their slots are rewritten; Leave relies on them later.
            invokes[index].Slot = static_cast<uint32_t>(kept);
            records[kept++] = index;
        }
    }
    records.resize(kept);
}

void Scheduler::CancelAll(Component& owner) {
    for (const uint32_t index : owner.invokeRecords) ReleaseInvoke(invokes, freeInvokes, index);
    owner.invokeRecords.clear();
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view method) const {
    // A method asking about itself while it runs gets false unless another call is pending, as its
    // record is freed before the call.
    for (uint32_t index : owner.invokeRecords)
        if (invokes[index].Method->Name == method) return true;
    return false;
}

bool Scheduler::IsInvoking(const Component& owner) const { return !owner.invokeRecords.empty(); }

void Scheduler::Forget(Component& owner) {
    StopAll(owner);
    CancelAll(owner);
}

// --- phases -----------------------------------------------------------------------------------

void Scheduler::Push(Entry e) {
    timeline.push_back(e);
    std::push_heap(timeline.begin(), timeline.end(), std::greater<>());
}

void Scheduler::RunPhysicsWaiters() {
    std::vector<Waiter>& due = physicsWaitersRunning;
    due.clear();
    // Routines that wait again while this runs join the emptied list, so they resume at the next
    // call and the loop's own list never changes under it.
    due.swap(physicsWaiters);
    for (const Waiter& w : due)
        if (routines[w.Index].Live && routines[w.Index].Generation == w.Generation) Resume(w.Index);
}

void Scheduler::RunDue() {
    // Routines that waited for a frame resume in the next frame's routine phase.
    std::vector<Waiter>& waiting = frameWaitersRunning;
    waiting.clear();
    waiting.swap(frameWaiters);       // the two lists trade places, keeping their capacity
    for (const Waiter& w : waiting) {
        // A wait made in frame 7 is kept while the current frame is 7 and resumes once it is 8.
        if (w.Frame >= currentFrame) {
            frameWaiters.push_back(w);
            continue;
        }
        if (routines[w.Index].Live && routines[w.Index].Generation == w.Generation) Resume(w.Index);
    }

    // Set after the frame waiters have run, so their new waits count from now rather than from an
    // old due time.
    inTimeline = true;
    while (!timeline.empty() && timeline.front().Due <= now) {
        std::pop_heap(timeline.begin(), timeline.end(), std::greater<>());
        // Copied and removed before anything runs, since the routine or method may push new
        // entries. One that falls due by now is picked up in this same loop, so a 90000 tick
        // period runs several times in a long frame.
        const Entry e = timeline.back();
        timeline.pop_back();
        base = e.Due;
        if (e.IsRoutine) {
            if (routines[e.Index].Live && routines[e.Index].Generation == e.Generation) Resume(e.Index);
            continue;
        }
        InvokeRecord& r = invokes[e.Index];
        if (!r.Live || r.Generation != e.Generation) continue;
        // Both are copied because freeing clears them in the record.
        Component* owner = r.Owner;
        const MethodInfo* method = r.Method;
        FreeInvoke(e.Index);       // done before the call, so the method may invoke itself again
        RandomStreams::Scope scope(owner->GetObject());
        method->Call(*owner);
    }
    inTimeline = false;
}

// --- awaiters ---------------------------------------------------------------------------------

WaitSeconds Wait(float seconds) { return {Scheduler::ToTicks(seconds)}; }

// The record index has meaning just in the scheduler that started the routine, so World::Current
// must be that scheduler's world whenever a routine runs.
void WaitSeconds::await_suspend(Routine::Handle h) const {
    World::Current->GetScheduler().WaitTicks(h.promise().RecordIndex, Ticks);
}
void WaitNextFrame::await_suspend(Routine::Handle h) const {
    World::Current->GetScheduler().WaitFrame(h.promise().RecordIndex);
}
void WaitNextPhysicsStep::await_suspend(Routine::Handle h) const {
    World::Current->GetScheduler().WaitPhysicsStep(h.promise().RecordIndex);
}
