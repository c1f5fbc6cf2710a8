#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/canvas_draw_list.h"

namespace scurry {

class Log;

/// The textures images draw with: built-in shape masks, and pictures read from assets/ui/NAME.png on
/// first use (a missing or unreadable one is reported once and drawn as nothing).
class SpriteLibrary {
public:
    SpriteLibrary(std::filesystem::path folder, Log& log);
    ~SpriteLibrary();

    /// One texture for every plain shape, so neighbouring shapes share a draw call: a disc with a
    /// soft edge in the left half (circles, and the corners of rounded rectangles), a ring with a hole
    /// of 70 % of its diameter in the right half. Solid colour is the disc's centre.
    const CanvasTexture& shapes() const { return shapes_; }
    static constexpr Vec2 kDiscMin{0.0f, 0.0f};
    static constexpr Vec2 kDiscMax{0.5f, 1.0f};
    static constexpr Vec2 kRingMin{0.5f, 0.0f};
    static constexpr Vec2 kRingMax{1.0f, 1.0f};
    static constexpr Vec2 kSolid{0.25f, 0.5f};
    /// The named picture, or nullptr.
    const CanvasTexture* picture(const std::string& name);

private:
    std::filesystem::path folder_;
    Log& log_;
    CanvasTexture shapes_;
    std::map<std::string, std::unique_ptr<CanvasTexture>, std::less<>> pictures_;
};

}  // namespace scurry
