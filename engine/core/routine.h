#pragma once

// Timed routines on C++20 coroutines.
//
// A routine is a member function of a component that returns `Routine`. Calling it starts it: its
// first step runs at once, inside the call, up to its first `co_await`. The waits are
//     co_await seconds(2.0f);      // resumes in the first frame whose game time is 2 s later
//     co_await nextFrame();        // resumes in the next frame
//     co_await until([&] { ... }); // goes on at once if already true, else checks once a frame
// Every wait resumes in the routine slot of a later frame, never in the frame it began in. The scene's
// scheduler owns the coroutine; the routine ends when its component's object is destroyed, when the
// scene goes away, or when stopped through the returned handle.

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace scurry {

class Component;
class Log;
class RoutineScheduler;
struct Time;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, Until };
    Kind kind = Kind::None;
    /// The frame the wait began in; a wait never ends in that frame.
    long sinceFrame = 0;
    /// Game time at which a Seconds wait is over (unit: s).
    double resumeAt = 0.0;
    std::function<bool()> condition;
};

/// Shared between a running routine and the handles to it.
struct RoutineStatus {
    bool finished = false;
    bool stopRequested = false;
};

/// The memory of routines' frames and states. Routines start all through play (a stunned cat, a coin's
/// flight), so freed blocks are kept for the next routine and fresh ones come in batches: once a level
/// has run a routine of about the same size, starting another allocates nothing.
namespace routine_memory {
void* take(std::size_t size);
void give(void* block, std::size_t size) noexcept;

/// Hands out `routine_memory` blocks, for the routine state's shared block.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    explicit Allocator(const Allocator<U>& /*other*/) {}
    T* allocate(std::size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { give(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>& /*other*/) const {
        return true;
    }
};
}  // namespace routine_memory

/// The handle a routine call returns. Keeping it is optional: the scheduler owns the routine.
class Routine {
public:
    struct promise_type {
        // The coroutine's first parameter is the component it belongs to (`*this` for a member).
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&... /*args*/) : owner(&self) {}

        static void* operator new(std::size_t size) { return routine_memory::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_memory::give(frame, size);
        }

        Routine get_return_object();
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Component* owner = nullptr;
        RoutineScheduler* scheduler = nullptr;
        RoutineWait wait;
        std::shared_ptr<RoutineStatus> status =
            std::allocate_shared<RoutineStatus>(routine_memory::Allocator<RoutineStatus>());
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    /// Still waiting or running.
    bool running() const { return status_ && !status_->finished && !status_->stopRequested; }
    /// Ends the routine; it does not resume again.
    void stop() {
        if (status_) {
            status_->stopRequested = true;
        }
    }

private:
    explicit Routine(std::shared_ptr<RoutineStatus> status) : status_(std::move(status)) {}
    std::shared_ptr<RoutineStatus> status_;
};

/// Runs the routines of one scene.
class RoutineScheduler {
public:
    RoutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    ~RoutineScheduler() { clear(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Resumes, in the order they were started, every routine whose wait is over, then removes the
    /// routines that finished or whose object is gone. Routines started during the pass wait for the
    /// next one.
    void resumeDue();
    /// Removes, without running them, the routines that finished, were stopped or lost their object.
    void removeEnded();
    /// Destroys every routine without running it further.
    void clear();
    /// Routines not yet finished or removed.
    int count() const;

    const Time& time() const { return time_; }
    Log& log() const { return log_; }
    void adopt(Routine::Handle handle);

private:
    bool isDue(const RoutineWait& wait) const;
    /// Finished, stopped, or its object is gone.
    static bool hasEnded(Routine::Handle handle);

    const Time& time_;
    Log& log_;
    std::vector<Routine::Handle> routines_;
};

struct SecondsWait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct NextFrameWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

struct UntilWait {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};

/// Waits `s` seconds of game time (at least one frame).
inline SecondsWait seconds(float s) {
    return SecondsWait{s};
}
/// Waits until the next frame.
inline NextFrameWait nextFrame() {
    return {};
}
/// Waits until `condition` holds, checking it once per frame. The condition may capture only what needs
/// no destructor (pointers, references, `this`): GCC 12 destroys a closure made in a `co_await`
/// expression a second time when the routine is destroyed while it waits, which would release a
/// captured Ref or shared_ptr twice and corrupt its count.
template <class Condition>
UntilWait until(Condition condition) {
    static_assert(std::is_trivially_destructible_v<Condition>,
                  "until: capture pointers, references or `this` only, not a Ref or another owner");
    return UntilWait{std::function<bool()>(std::move(condition))};
}

}  // namespace scurry
