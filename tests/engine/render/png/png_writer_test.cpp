// The screenshot's PNG, written a row at a time: what a decoder reads back is what was written, and
// a file that cannot be written whole is reported and not left behind.

#include "engine/render/png/png_writer.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

/// Noise where `noisy`, else smooth ramps with a hard edge: the deflater's worst and its usual case.
std::vector<std::uint8_t> picture(int width, int height, bool noisy) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            if (noisy) {
                for (int c = 0; c < 4; ++c) {
                    p[c] = static_cast<std::uint8_t>(random());
                }
            } else {
                p[0] = static_cast<std::uint8_t>(x * 255 / width);
                p[1] = static_cast<std::uint8_t>(y * 255 / height);
                p[2] = x < width / 2 ? 255 : 0;
                p[3] = static_cast<std::uint8_t>(255 - (x + y) % 256);
            }
        }
    }
    return pixels;
}

TEST(PngWriter, ADecoderReadsBackEveryPixelWritten) {
    struct Case {
        int width;
        int height;
        bool noisy;
    };
    // One pixel; a narrow strip; a picture of noise that spans several data chunks; a screen.
    for (const Case& c :
         {Case{1, 1, false}, Case{37, 5, true}, Case{300, 260, true}, Case{540, 960, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        test_support::TempFolder scratch;
        const std::string file = (scratch.path() / "shot.png").string();
        const std::vector<std::uint8_t> pixels = picture(c.width, c.height, c.noisy);
        std::string error;
        auto png = PngWriter::create(file, c.width, c.height, error);
        ASSERT_TRUE(png) << error;
        for (int y = 0; y < c.height; ++y) {
            ASSERT_TRUE(png->writeRow(&pixels[static_cast<std::size_t>(y) * c.width * 4]));
        }
        ASSERT_TRUE(png->finish(error)) << error;

        int width = 0;
        int height = 0;
        int channels = 0;
        stbi_uc* decoded = stbi_load(file.c_str(), &width, &height, &channels, 4);
        ASSERT_TRUE(decoded) << stbi_failure_reason();
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(channels, 4);
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), decoded));
        stbi_image_free(decoded);
    }
}

TEST(PngWriter, AFileThatCannotBeWrittenWholeIsReportedAndNotLeft) {
    test_support::TempFolder scratch;
    std::string error;
    EXPECT_FALSE(PngWriter::create((scratch.path() / "no-such-folder" / "shot.png").string(), 4, 4, error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(PngWriter::create((scratch.path() / "empty.png").string(), 0, 4, error));
    EXPECT_NE(error.find("0 x 4"), std::string::npos) << error;

    // Rows missing at the end: refused, and the partial file removed.
    const auto file = scratch.path() / "short.png";
    auto png = PngWriter::create(file.string(), 4, 3, error);
    ASSERT_TRUE(png) << error;
    const std::vector<std::uint8_t> row(16, 200);
    EXPECT_TRUE(png->writeRow(row.data()));
    EXPECT_FALSE(png->finish(error));
    EXPECT_NE(error.find("1 of 3 rows"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(file));

    // A device that takes nothing: the failure shows at the latest when the file is finished.
    if (std::filesystem::exists("/dev/full")) {
        auto full = PngWriter::create("/dev/full", 4, 1, error);
        ASSERT_TRUE(full) << "the header sits in the file's buffer until it is flushed";
        full->writeRow(row.data());
        EXPECT_FALSE(full->finish(error));
        EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace scurry
