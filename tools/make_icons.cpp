// Draws the game's interface pictures and writes them as RGBA PNG files.
//
//   make_icons OUTPUT_DIR     writes coin.png, cheese.png and arrow.png
//
// Shapes are plain maths, sampled 4 × 4 per pixel for smooth edges, so the files come out the same on
// every run.

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 128;
constexpr int kSamples = 4;

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

/// What colour a point of the picture is, x and y from 0 to 1 with y up; alpha 0 outside the shape.
using Shader = std::function<Rgba(double x, double y)>;

std::vector<std::uint8_t> render(const Shader& shade) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            Rgba sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = (column + (sx + 0.5) / kSamples) / kSize;
                    const double y = 1.0 - (row + (sy + 0.5) / kSamples) / kSize;
                    const Rgba c = shade(x, y);
                    // Premultiplied while summing, so edges do not darken.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            auto byte = [](double v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            };
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(row) * kSize + column) * 4];
            const double alpha = sum.a / (kSamples * kSamples);
            out[0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
            out[1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
            out[2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
            out[3] = byte(alpha);
        }
    }
    return pixels;
}

/// A gold coin seen face on: a darker rim, a lighter face with a raised ring and a shine at the top left.
Rgba coin(double x, double y) {
    const double d = std::hypot(x - 0.5, y - 0.5);
    if (d > 0.48) {
        return {};
    }
    Rgba c{0.85, 0.58, 0.12, 1};  // rim
    if (d < 0.40) {
        c = {1.0, 0.78, 0.22, 1};  // face
    }
    if (d > 0.28 && d < 0.31) {
        c = {0.88, 0.62, 0.15, 1};  // raised ring
    }
    const double shine = std::hypot(x - 0.36, y - 0.64);
    if (shine < 0.09) {
        c = {1.0, 0.95, 0.7, 1};
    }
    return c;
}

/// A wedge of cheese: a yellow triangle with round holes of a deeper yellow.
Rgba cheese(double x, double y) {
    // The wedge: above the base line y = 0.2, below the slope from (0.1, 0.2) to (0.9, 0.8).
    const bool inside = y > 0.2 && x > 0.1 && x < 0.9 && y < 0.2 + (x - 0.1) * 0.75;
    if (!inside) {
        return {};
    }
    const double holes[][3] = {{0.62, 0.38, 0.07}, {0.8, 0.58, 0.05}, {0.42, 0.27, 0.04}};
    for (const auto& h : holes) {
        if (std::hypot(x - h[0], y - h[1]) < h[2]) {
            return {0.9, 0.66, 0.1, 1};
        }
    }
    return {1.0, 0.84, 0.25, 1};
}

struct Point {
    double x, y;
};

/// How far a point lies outside a polygon: 0 inside, else the distance to its nearest edge.
double outside(double x, double y, std::span<const Point> polygon) {
    bool inside = false;
    double nearest = 1e9;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[j];
        const Point b = polygon[i];
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
        const double ex = b.x - a.x;
        const double ey = b.y - a.y;
        const double t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(x - a.x - t * ex, y - a.y - t * ey));
    }
    return inside ? 0.0 : nearest;
}

/// The screen arrow, pointing up: a warm yellow arrow, lighter towards the tip, in a dark outline with
/// rounded corners, so that it reads on light and dark floors alike.
Rgba arrow(double x, double y) {
    static constexpr Point kShape[] = {{0.5, 0.93}, {0.87, 0.56}, {0.64, 0.56}, {0.64, 0.1},
                                       {0.36, 0.1}, {0.36, 0.56}, {0.13, 0.56}};
    constexpr double kOutline = 0.05;
    const double d = outside(x, y, kShape);
    if (d > kOutline) {
        return {};
    }
    if (d > 0.0) {
        return {0.22, 0.12, 0.04, 1};
    }
    const double lift = std::clamp((y - 0.1) / 0.83, 0.0, 1.0) * 0.12;
    return {1.0, 0.76 + lift, 0.16 + lift, 1};
}

bool write(const std::filesystem::path& file, const Shader& shade) {
    const auto pixels = render(shade);
    if (!stbi_write_png(file.string().c_str(), kSize, kSize, 4, pixels.data(), kSize * 4)) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTPUT_DIR\n");
        return 1;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const bool written = write(folder / "coin.png", coin) && write(folder / "cheese.png", cheese) &&
                         write(folder / "arrow.png", arrow);
    return written ? 0 : 1;
}
