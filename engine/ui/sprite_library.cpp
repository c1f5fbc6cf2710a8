/*
 * Supplies the textures for images: one alpha mask sheet built in the constructor, and pictures
 * decoded from PNG files on first request. picture() checks the name, reads and decodes the file,
 * and stores the outcome under that name. Failures are stored as null, so a repeated request
 * neither reads the file nor logs again. Entries are not replaced, so a file added after a failed
 * request stays unseen by this library.
 */
#include "engine/ui/sprite_library.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/posix_file.h"

namespace scurry {

namespace {

/// A 4096 × 4096 picture, stored without compression, is 64 MB; the game's are a few KB.
constexpr std::size_t kMaxPictureBytes = 64 * 1024 * 1024;

// Side of one mask in pixels. The sheet is two masks wide, which is why the header's texture
// coordinates split at 0.5.
constexpr int kMaskSize = 128;

/// Coverage of a disc of `kMaskSize` pixels, minus a hole of `hole` of its radius, smoothed over a
/// pixel, written at column `left` of `mask`.
void drawMask(CanvasTexture& mask, int left, float hole) {
    const float radius = kMaskSize * 0.5f;
    for (int y = 0; y < kMaskSize; ++y) {
        for (int x = 0; x < kMaskSize; ++x) {
            // Measured from the pixel's centre. With radius 64, a distance of 63.5 gives coverage
            // 0.5, stored as 128; from 63 inwards the disc is solid.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            float coverage = std::clamp(radius - d, 0.0f, 1.0f);
            if (hole > 0.0f) {
                // For a hole of 0.7 the inner edge starts at 44.8 pixels and reaches full coverage
                // at 45.8.
                coverage = std::min(coverage, std::clamp(d - radius * hole, 0.0f, 1.0f));
            }
            // Rows step by the sheet's width, 256, not by the mask's 128.
            mask.pixels[static_cast<std::size_t>(y * mask.width + left + x)] =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
}

CanvasTexture makeShapes() {
    CanvasTexture shapes;
    shapes.id = CanvasTexture::newId();
    shapes.version = 1;
    shapes.width = kMaskSize * 2;
    shapes.height = kMaskSize;
    shapes.format = CanvasTexture::Format::Alpha;
    shapes.pixels.resize(static_cast<std::size_t>(shapes.width) * shapes.height);
    drawMask(shapes, 0, 0.0f);
    drawMask(shapes, kMaskSize, 0.7f);
    return shapes;
}

/// True for names that stay inside the pictures folder: letters, digits, spaces, '-' and '_'.
bool isSafePictureName(const std::string& name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    // The cast matters because isalnum is undefined for negative values other than EOF, which a
    // plain char can hold.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_';
    });
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::filesystem::path folder, Log& log)
    : folder_(std::move(folder)), log_(log), shapes_(makeShapes()) {}

SpriteLibrary::~SpriteLibrary() = default;

const CanvasTexture* SpriteLibrary::picture(const std::string& name) {
    auto found = pictures_.find(name);
    if (found != pictures_.end()) {
        return found->second.get();
    }
    std::unique_ptr<CanvasTexture> texture;
    if (!isSafePictureName(name)) {
        log_.error("ui: \"" + name + "\" is not a picture name (letters, digits, spaces, - and _)");
    } else {
        const std::filesystem::path file = folder_ / (name + ".png");
        int width = 0;
        int height = 0;
        int channels = 0;
        const FileText contents = readFileText(file, kMaxPictureBytes);
        // Makes the bottom row come first in memory. This is a setting of stb_image itself, not of
        // one call, so it is set before each load.
        stbi_set_flip_vertically_on_load(1);
        // Asking for 4 channels yields RGBA whatever the file holds, which the size of the copy
        // below relies on; `channels` only receives the file's own count.
        unsigned char* pixels =
            contents.read()
                ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(contents.text.data()),
                                        static_cast<int>(contents.text.size()), &width, &height, &channels, 4)
                : nullptr;
        if (!pixels) {
            log_.error("ui: cannot read the picture " + file.string() +
                       (contents.read() ? ": not a picture stb_image can read" : ": " + contents.problem));
        } else {
            texture = std::make_unique<CanvasTexture>();
            texture->id = CanvasTexture::newId();
            texture->version = 1;
            texture->width = width;
            texture->height = height;
            texture->format = CanvasTexture::Format::Rgba;
            texture->pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
            stbi_image_free(pixels);
        }
    }
    return pictures_.emplace(name, std::move(texture)).first->second.get();
}

}  // namespace scurry
