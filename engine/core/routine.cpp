#include "engine/core/routine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <new>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace scurry {

namespace {
// Game time is a sum of frame lengths; allow for its rounding when a wait ends on a frame boundary.
constexpr double kTimeSlack = 1e-9;

/// Blocks by size class: each class holds sizes up to a power of two, from kSmallestBlock; larger
/// frames come from the heap.
constexpr std::size_t kSmallestBlock = 64;
constexpr std::size_t kClasses = 8;
/// Fresh blocks of a class come this many at a time.
constexpr std::size_t kBatch = 16;

/// Routines start and end on the game's one thread, so the pool takes no lock.
class BlockPool {
public:
    void* take(std::size_t size) {
        const std::size_t index = classOf(size);
        if (index >= kClasses) {
            return ::operator new(size);
        }
        if (!free_[index]) {
            const std::size_t block = kSmallestBlock << index;
            auto* batch = static_cast<std::byte*>(::operator new(kBatch* block));
            for (std::size_t i = 0; i < kBatch; ++i) {
                push(index, batch + i * block);
            }
        }
        FreeBlock* taken = free_[index];
        free_[index] = taken->next;
        return taken;
    }
    void give(void* block, std::size_t size) noexcept {
        const std::size_t index = classOf(size);
        if (index >= kClasses) {
            ::operator delete(block);
            return;
        }
        push(index, block);
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t classOf(std::size_t size) {
        std::size_t index = 0;
        while (index < kClasses && (kSmallestBlock << index) < size) {
            ++index;
        }
        return index;
    }
    void push(std::size_t index, void* block) { free_[index] = ::new (block) FreeBlock{free_[index]}; }

    // Batches are never handed back: what a level needed once it will need again.
    std::array<FreeBlock*, kClasses> free_{};
};

BlockPool& blockPool() {
    // Never destroyed, so that routines ended by static destructors still have somewhere to go.
    static auto* pool = new BlockPool;
    return *pool;
}
}  // namespace

namespace routine_memory {
void* take(std::size_t size) {
    return blockPool().take(size);
}
void give(void* block, std::size_t size) noexcept {
    blockPool().give(block, size);
}
}  // namespace routine_memory

Routine Routine::promise_type::get_return_object() {
    scheduler = &owner->scene().routines();
    scheduler->adopt(Handle::from_promise(*this));
    return Routine(status);
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    if (scheduler) {
        scheduler->log().error(owner->object().path() + ": routine of " + owner->typeName() +
                               " stopped: " + what);
    }
}

void RoutineScheduler::adopt(Routine::Handle handle) {
    routines_.push_back(handle);
}

bool RoutineScheduler::hasEnded(Routine::Handle handle) {
    const auto& promise = handle.promise();
    const Component* owner = promise.owner;
    return handle.done() || promise.status->stopRequested || !owner->lifeToken()->alive ||
           owner->object().isDestroyed();
}

bool RoutineScheduler::isDue(const RoutineWait& wait) const {
    if (time_.frameCount <= wait.sinceFrame) {
        return false;
    }
    switch (wait.kind) {
        case RoutineWait::Kind::Seconds:
            return time_.time + kTimeSlack >= wait.resumeAt;
        case RoutineWait::Kind::Until:
            return wait.condition();
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::None:
            return true;
    }
    return true;
}

void RoutineScheduler::resumeDue() {
    // Resuming may start new routines, which appends to the list: index, and stop at today's end.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine::Handle handle = routines_[i];
        auto& promise = handle.promise();
        if (!hasEnded(handle) && isDue(promise.wait)) {
            promise.wait = RoutineWait{};
            handle.resume();
        }
    }
    removeEnded();
}

void RoutineScheduler::removeEnded() {
    auto finished = [](Routine::Handle handle) {
        if (!hasEnded(handle)) {
            return false;
        }
        handle.promise().status->finished = true;
        handle.destroy();
        return true;
    };
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), finished), routines_.end());
}

void RoutineScheduler::clear() {
    // Destroying a frame may run destructors that touch the list; take it first.
    std::vector<Routine::Handle> all;
    all.swap(routines_);
    for (Routine::Handle handle : all) {
        handle.promise().status->finished = true;
        handle.destroy();
    }
}

int RoutineScheduler::count() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](Routine::Handle h) { return !hasEnded(h); }));
}

void SecondsWait::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    const Time& time = promise.scheduler->time();
    promise.wait.kind = RoutineWait::Kind::Seconds;
    promise.wait.sinceFrame = time.frameCount;
    promise.wait.resumeAt = time.time + static_cast<double>(seconds);
}

void NextFrameWait::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    promise.wait.kind = RoutineWait::Kind::NextFrame;
    promise.wait.sinceFrame = promise.scheduler->time().frameCount;
}

void UntilWait::await_suspend(Routine::Handle handle) {
    auto& promise = handle.promise();
    promise.wait.kind = RoutineWait::Kind::Until;
    promise.wait.sinceFrame = promise.scheduler->time().frameCount;
    promise.wait.condition = std::move(condition);
}

}  // namespace scurry
