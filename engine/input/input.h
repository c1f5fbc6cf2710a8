#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace scurry {

/// What the player did, as the game reads it during a frame. The primary pointer is the mouse's left
/// button or the first finger on the screen; the game does not tell them apart. Positions are pixels
/// of the drawable, origin at the bottom-left, y up.
///
/// "This frame" flags last from the source's poll to the next one, so every hook of the frame sees
/// the same answer.
class Input {
public:
    /// A portrait phone screen, until a window or a script says otherwise.
    static constexpr Vec2 kDefaultScreenSize{540.0f, 960.0f};

    /// The pointer went down this frame.
    bool pointerDown() const { return pointerDown_; }
    /// The pointer was released this frame. A tap inside one frame gives down and up together.
    bool pointerUp() const { return pointerUp_; }
    /// The pointer is down now.
    bool pointerHeld() const { return pointerHeld_; }
    /// Where the pointer is, or was last seen (unit: px).
    Vec2 pointerPosition() const { return pointerPosition_; }
    /// The named key went down this frame ("Space", "A", "F1", "Escape": see isKeyName).
    bool keyDown(std::string_view name) const;
    /// The size of the drawable (unit: px).
    Vec2 screenSize() const { return screenSize_; }

    // Fed by the input sources.

    /// Starts a frame: forgets what went down or up during the last one.
    void beginFrame();
    /// Ignored while the pointer is held, so a second finger or button cannot restart a press.
    void pressPointer(Vec2 position);
    void movePointer(Vec2 position);
    /// Ignored unless the pointer is held.
    void releasePointer(Vec2 position);
    void pressKey(std::string_view name);
    void setScreenSize(Vec2 size) { screenSize_ = size; }

private:
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    bool pointerHeld_ = false;
    Vec2 pointerPosition_{0.0f};
    Vec2 screenSize_ = kDefaultScreenSize;
    std::vector<std::string> keysDown_;
};

/// Whether the game knows a key by this name: "Space", "A".."Z", "0".."9", "F1".."F12", "Escape",
/// "Return", "Tab", "Backspace", "Left", "Right", "Up", "Down".
bool isKeyName(std::string_view name);

/// Where input comes from: a window's events or a script.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Called once per frame, after Input::beginFrame; `time` is the game time at the end of the frame
    /// being run (unit: s).
    virtual void poll(Input& input, double time) = 0;
};

}  // namespace scurry
