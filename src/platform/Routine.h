#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>

// A routine is a coroutine member of a component: a timer that waits and works in a loop. It is
// owned by the world's scheduler once started; the component keeps no handle to it and addresses it
// by name.
class Routine {
public:
    struct promise_type {
        uint32_t RecordIndex = 0;     // the scheduler's record, set when the routine is started
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }   // game code throws no exceptions
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle) handle.destroy();   // made but never started
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Awaitables. Wait counts scaled game time; a wait of zero or less waits for the next frame.
struct WaitSeconds {
    int64_t Ticks;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitNextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

WaitSeconds Wait(float seconds);
inline WaitNextFrame NextFrame() { return {}; }
inline WaitNextPhysicsStep NextPhysicsStep() { return {}; }
