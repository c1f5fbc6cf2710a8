#pragma once

#include <cstdint>
#include <random>

namespace scurry {

/// The game's one shared source of random numbers. Seeded, so a headless run with a given seed plays
/// the same way every time on the same binary.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

    void seed(std::uint32_t seed) { engine_.seed(seed); }

    /// A real number in [0, 1], both ends included.
    float value();
    /// A real number in [min, max], both ends included.
    float range(float min, float max);
    /// An integer in [min, max): the upper end is excluded. Returns min when max <= min.
    int range(int min, int max);

private:
    std::mt19937 engine_;
};

}  // namespace scurry
