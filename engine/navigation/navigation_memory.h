#pragma once

#include <cstddef>

namespace scurry {

/// Recast's working memory, kept from one navigation build to the next. The bot builds a mesh of the
/// whole flat every second, a few megabytes of grids each time; handed back to the heap between builds,
/// they came back from wherever it had room, and a build that met the heap at its highest set a new
/// peak for the run. Kept, the second build runs in the first one's memory and the peak stays that of
/// the first.
///
/// Blocks from `kSmallest` bytes up are rounded up to a size class, four to a doubling, and kept on
/// the class's list when Recast lets them go; smaller ones go to and from the heap as they are. At most
/// `kMostKept` bytes are kept; past that, freed blocks go back to the heap.
class NavigationMemory {
public:
    static constexpr std::size_t kSmallest = 16 * 1024;
    static constexpr std::size_t kMostKept = 64 * 1024 * 1024;

    /// Routes Recast's allocations through the kept blocks, from now on. Idempotent.
    static void install();

    /// What is kept now, free for the next build (unit: bytes).
    static std::size_t keptBytes();
    /// How many blocks were taken from the heap rather than from what was kept, since the start.
    static std::size_t heapBlocks();
};

}  // namespace scurry
