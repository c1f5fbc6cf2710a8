/*
 * Keeps the pointer and key state for one frame. Sources call beginFrame and then report presses,
 * moves and releases; pointerHeld_ decides which presses and releases count.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>

namespace scurry {

bool Input::keyDown(std::string_view name) const {
    return std::find(keysDown_.begin(), keysDown_.end(), name) != keysDown_.end();
}

void Input::beginFrame() {
    // The held flag and position are left alone, so a press can span many frames.
    pointerDown_ = false;
    pointerUp_ = false;
    keysDown_.clear();
}

void Input::pressPointer(Vec2 position) {
    if (pointerHeld_) {
        return;
    }
    pointerHeld_ = true;
    pointerDown_ = true;
    pointerPosition_ = position;
}

void Input::movePointer(Vec2 position) {
    // Recorded whether or not the pointer is held.
    pointerPosition_ = position;
}

void Input::releasePointer(Vec2 position) {
    if (!pointerHeld_) {
        return;
    }
    pointerHeld_ = false;
    pointerUp_ = true;
    pointerPosition_ = position;
}

void Input::pressKey(std::string_view name) {
    // Copied into an owned string, so the caller's text need not last the frame; a repeated name
    // is harmless to keyDown.
    keysDown_.emplace_back(name);
}

bool isKeyName(std::string_view name) {
    static constexpr std::array<std::string_view, 9> kWords = {
        "Space", "Escape", "Return", "Tab", "Backspace", "Left", "Right", "Up", "Down"};
    if (std::find(kWords.begin(), kWords.end(), name) != kWords.end()) {
        return true;
    }
    if (name.size() == 1) {
        const char c = name[0];
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }
    // F1..F9, F10..F12.
    if (name.size() == 2) {
        // F0 is refused, and lowercase letters fail the check above.
        return name[0] == 'F' && name[1] >= '1' && name[1] <= '9';
    }
    return name.size() == 3 && name[0] == 'F' && name[1] == '1' && name[2] >= '0' && name[2] <= '2';
}

}  // namespace scurry
