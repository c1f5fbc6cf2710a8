#pragma once

#include <cstdio>
#include <string>

#include "engine/core/math.h"

namespace scurry {

/// A vector as log lines write it: "(1.00, 0.10, 10.00)", two decimals each.
inline std::string vectorText(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

}  // namespace scurry
