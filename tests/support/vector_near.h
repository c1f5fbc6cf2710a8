/*
 * Lets a test check glm vectors through EXPECT_TRUE or ASSERT_TRUE: each near overload passes its
 * pair to nearVector, whose AssertionResult carries the message that gtest prints.
 */
#pragma once

// Vectors compared component by component, within a tolerance; a failure shows both in full.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace scurry::test_support {

template <glm::length_t N>
testing::AssertionResult nearVector(glm::vec<N, float> actual, glm::vec<N, float> expected, float tolerance) {
    for (glm::length_t i = 0; i < N; ++i) {
        // Written as a negated <= so that NaN fails: a NaN difference makes this comparison false,
        // where a plain > would let it pass.
        if (!(std::abs(actual[i] - expected[i]) <= tolerance)) {
            auto failure = testing::AssertionFailure() << "(";
            for (glm::length_t j = 0; j < N; ++j) {
                failure << (j ? ", " : "") << actual[j];
            }
            failure << ") instead of (";
            for (glm::length_t j = 0; j < N; ++j) {
                failure << (j ? ", " : "") << expected[j];
            }
            return failure << ") within " << tolerance;
        }
    }
    return testing::AssertionSuccess();
}

// The tolerance is absolute: above 1024 neighbouring floats lie more than 1e-4 apart, so there the
// default accepts equal components alone.
inline testing::AssertionResult near(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    return nearVector(actual, expected, tolerance);
}
inline testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    return nearVector(actual, expected, tolerance);
}
inline testing::AssertionResult near(Vec4 actual, Vec4 expected, float tolerance = 1e-4f) {
    return nearVector(actual, expected, tolerance);
}

}  // namespace scurry::test_support
