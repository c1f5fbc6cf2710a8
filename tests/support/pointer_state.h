#pragma once

// The pointer as a test expects to find it after a frame.

#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace scurry::test_support {

struct PointerState {
    bool down;
    bool up;
    bool held;
    Vec2 position;
};

inline void expectPointer(const Input& input, const PointerState& want) {
    EXPECT_EQ(input.pointerDown(), want.down);
    EXPECT_EQ(input.pointerUp(), want.up);
    EXPECT_EQ(input.pointerHeld(), want.held);
    EXPECT_EQ(input.pointerPosition(), want.position);
}

}  // namespace scurry::test_support
