#pragma once

// JSON text nested deep, for the readers' nesting limit.

#include <cstddef>
#include <string>

namespace scurry::test_support {

/// `depth` lists inside one another: "[[[]]]" for 3.
inline std::string nestedLists(int depth) {
    const auto count = static_cast<std::size_t>(depth);
    return std::string(count, '[') + std::string(count, ']');
}

/// An object named `name` with `depth` generations of children named "Box" below it.
inline std::string nestedObjects(const std::string& name, int depth) {
    std::string text = R"({"name": ")" + name + "\"";
    for (int i = 0; i < depth; ++i) {
        text += R"(, "children": [{"name": "Box")";
    }
    for (int i = 0; i < depth; ++i) {
        text += "}]";
    }
    return text + "}";
}

}  // namespace scurry::test_support
