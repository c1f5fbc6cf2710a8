#pragma once

// Input that a test hands out one frame at a time: a press, a drag, a key.

#include <functional>
#include <utility>

#include "engine/input/input.h"

namespace scurry::test_support {

/// Does to the input, in the next frame's input step, whatever the test asked for.
class FingerSource : public InputSource {
public:
    std::function<void(Input&)> next;
    void poll(Input& input, double /*time*/) override {
        if (auto act = std::exchange(next, nullptr)) {
            act(input);
        }
    }
};

}  // namespace scurry::test_support
