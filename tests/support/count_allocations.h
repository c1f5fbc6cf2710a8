#pragma once

// Counts every allocation of the test program that includes this header. It replaces the global
// operator new and delete (plain, array and non-throwing), so include it in exactly one source file of
// a program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace scurry::test_support {
inline std::atomic<long> allocations{0};

inline void* countedAllocation(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace scurry::test_support

void* operator new(std::size_t size) {
    if (void* memory = scurry::test_support::countedAllocation(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* memory = scurry::test_support::countedAllocation(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// What std::stable_sort's buffer comes from: it must be counted, and released by the same free.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return scurry::test_support::countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return scurry::test_support::countedAllocation(size);
}
// The replacement new takes its memory from malloc, so free is the right release; optimising GCC
// inlines these into library code and then takes free for a mismatch with new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop
