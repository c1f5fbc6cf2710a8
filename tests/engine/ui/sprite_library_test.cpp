// Pictures for images: read from the ui folder, names kept inside it, failures said once.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/sprite_library.h"

namespace scurry {
namespace {

TEST(SpriteLibraryTest, PicturesAreReadOnceAndBadOrMissingNamesAreRefusedOnce) {
    Log log;
    SpriteLibrary sprites(SCURRY_SOURCE_DIR "/assets/ui", log);
    const CanvasTexture* coin = sprites.picture("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->width, 128);
    EXPECT_EQ(coin->height, 128);
    EXPECT_EQ(coin->format, CanvasTexture::Format::Rgba);
    // Flipped to rows from the bottom: the first row is the picture's bottom edge, clear at the corners.
    EXPECT_EQ(coin->pixels[3], 0);
    EXPECT_EQ(coin->pixels[(64 * 128 + 64) * 4 + 3], 255) << "the middle is solid";
    EXPECT_EQ(sprites.picture("coin"), coin);

    for (const char* name : {"../scenes/Game", "/etc/passwd", "coin.png", "gone"}) {
        EXPECT_EQ(sprites.picture(name), nullptr) << name;
        EXPECT_EQ(sprites.picture(name), nullptr) << name;
    }
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_NE(log.lines()[0].text.find("is not a picture name"), std::string::npos);
    EXPECT_NE(log.lines()[3].text.find("cannot read the picture"), std::string::npos);
}

}  // namespace
}  // namespace scurry
