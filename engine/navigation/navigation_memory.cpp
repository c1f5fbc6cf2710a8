#include "engine/navigation/navigation_memory.h"

#include <RecastAlloc.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace scurry {

namespace {

/// Each block starts with its size class, padded so that what follows stays aligned for any type.
struct alignas(alignof(std::max_align_t)) BlockHeader {
    std::size_t sizeClass;
};
constexpr std::size_t kUnkept = static_cast<std::size_t>(-1);
/// Four classes to a doubling: a block is never more than a fifth larger than asked for.
constexpr std::size_t kClassesPerDoubling = 4;
/// Up to blocks of 2^40 bytes.
constexpr std::size_t kClassCount = 40 * kClassesPerDoubling;

struct Kept {
    std::mutex lock;
    std::array<std::vector<BlockHeader*>, kClassCount> free;
    std::size_t bytes = 0;
    std::size_t heapBlocks = 0;
};

Kept& kept() {
    // Never destroyed: Recast may free a block while the program ends.
    static Kept* const instance = new Kept;
    return *instance;
}

/// The smallest class that holds `size` bytes, and that class's size.
std::size_t classOf(std::size_t size) {
    std::size_t octave = 0;
    while ((std::size_t{2} << octave) < size) {
        ++octave;
    }
    // size is in (2^octave, 2^(octave+1)]: the steps of a quarter of 2^octave.
    const std::size_t base = std::size_t{1} << octave;
    std::size_t step = 1;
    while (base + step * (base / kClassesPerDoubling) < size) {
        ++step;
    }
    return octave * kClassesPerDoubling + (step - 1);
}

std::size_t classSize(std::size_t sizeClass) {
    const std::size_t base = std::size_t{1} << (sizeClass / kClassesPerDoubling);
    return base + (sizeClass % kClassesPerDoubling + 1) * (base / kClassesPerDoubling);
}

void* allocate(std::size_t size, rcAllocHint) {
    std::size_t sizeClass = kUnkept;
    std::size_t bytes = size;
    if (size >= NavigationMemory::kSmallest) {
        sizeClass = classOf(size);
        bytes = classSize(sizeClass);
        Kept& pool = kept();
        const std::lock_guard guard(pool.lock);
        // A kept block up to twice the size serves: a build's stages ask for different sizes in turn,
        // and one stage's grid is free by the time the next asks.
        const std::size_t largest = std::min(sizeClass + kClassesPerDoubling, kClassCount - 1);
        for (std::size_t c = sizeClass; c <= largest; ++c) {
            if (!pool.free[c].empty()) {
                BlockHeader* block = pool.free[c].back();
                pool.free[c].pop_back();
                pool.bytes -= classSize(c);
                return block + 1;
            }
        }
        ++pool.heapBlocks;
    }
    auto* block = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + bytes));
    if (!block) {
        return nullptr;
    }
    block->sizeClass = sizeClass;
    return block + 1;
}

void release(void* pointer) {
    if (!pointer) {
        return;
    }
    BlockHeader* block = static_cast<BlockHeader*>(pointer) - 1;
    if (block->sizeClass != kUnkept) {
        const std::size_t bytes = classSize(block->sizeClass);
        Kept& pool = kept();
        const std::lock_guard guard(pool.lock);
        if (pool.bytes + bytes <= NavigationMemory::kMostKept) {
            pool.free[block->sizeClass].push_back(block);
            pool.bytes += bytes;
            return;
        }
    }
    std::free(block);
}

}  // namespace

void NavigationMemory::install() {
    static std::once_flag installed;
    std::call_once(installed, [] { rcAllocSetCustom(allocate, release); });
}

std::size_t NavigationMemory::keptBytes() {
    Kept& pool = kept();
    const std::lock_guard guard(pool.lock);
    return pool.bytes;
}

std::size_t NavigationMemory::heapBlocks() {
    Kept& pool = kept();
    const std::lock_guard guard(pool.lock);
    return pool.heapBlocks;
}

}  // namespace scurry
