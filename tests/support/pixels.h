#pragma once

// Colours read back from a drawn frame: RGBA bytes, the top row first, as the renderer reads them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scurry::test_support {

struct Rgb {
    int r, g, b;
    int brightness() const { return r + g + b; }
};

/// The colour at column `x` of row `y`, rows counted from the top, in a frame `width` pixels wide.
inline Rgb pixelFromTop(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
}

/// The same with rows counted from the bottom, as screen positions are.
inline Rgb pixelFromBottom(const std::vector<std::uint8_t>& pixels, int width, int height, int x, int y) {
    return pixelFromTop(pixels, width, x, height - 1 - y);
}

}  // namespace scurry::test_support
