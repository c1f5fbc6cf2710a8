/*
 * Drains SDL's event queue once per poll and turns mouse, touch, key and window events into calls
 * on Input. The window's sizes are measured on the first poll and again at each size change, then
 * passed along with every event, because positions can only be converted with sizes that match the
 * window at that moment. The translator keeps what must last between events: which finger is the
 * pointer, and the quit and resize flags that the app reads after polling.
 */
#include "engine/input/sdl/sdl_input.h"

#include <string>

namespace scurry {

namespace {

/// A mouse position in window points, origin top-left, as drawable pixels, origin bottom-left.
Vec2 pointsToPixels(Sint32 x, Sint32 y, const WindowSizes& sizes) {
    // A minimised window can report a size of zero.
    const Vec2 scale =
        sizes.points.x > 0.0f && sizes.points.y > 0.0f ? sizes.pixels / sizes.points : Vec2(1.0f);
    // Scaling comes before the flip, since the height is in pixels. In a window of 400 by 300
    // points with 800 by 600 pixels, the mouse at (100, 50) becomes (200, 600 - 100) = (200, 500).
    return Vec2(static_cast<float>(x) * scale.x, sizes.pixels.y - static_cast<float>(y) * scale.y);
}

/// A touch position, normalised to the window with the origin top-left, as drawable pixels.
Vec2 touchToPixels(float x, float y, const WindowSizes& sizes) {
    // The flip is done while still normalised: in 800 by 600 pixels, a touch at (0.25, 0.25)
    // becomes (200, 450).
    return Vec2(x * sizes.pixels.x, (1.0f - y) * sizes.pixels.y);
}

// Gives nothing for a key the game has no name for, and apply then drops the key press.
std::optional<std::string> keyName(SDL_Keycode key) {
    // Keycodes follow the keyboard layout, so "A" is the key that types a.
    if (key >= SDLK_a && key <= SDLK_z) {
        return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        // Appended rather than "F" + ..., which GCC 12 at -O3 takes for an overlapping copy.
        std::string name = "F";
        // Counts from 1, as F1 to F12 have consecutive keycodes: F10 is 9 past F1 and gives "F10".
        name += std::to_string(1 + (key - SDLK_F1));
        return name;
    }
    switch (key) {
        case SDLK_SPACE:
            return "Space";
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // Android's back button
            return "Escape";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Return";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        default:
            return std::nullopt;
    }
}

}  // namespace

// Both ids must match, as a finger id is looked up together with its touch device. False while no
// finger is tracked.
bool SdlEventTranslator::isTracked(const SDL_TouchFingerEvent& event) const {
    return finger_ && finger_->touch == event.touchId && finger_->finger == event.fingerId;
}

void SdlEventTranslator::apply(const SDL_Event& event, const WindowSizes& sizes, Input& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& mouse = event.button;
            // Checked for press and release alike, so other buttons can neither start nor end a
            // press.
            if (mouse.which == SDL_TOUCH_MOUSEID || mouse.button != SDL_BUTTON_LEFT) {
                return;
            }
            const Vec2 position = pointsToPixels(mouse.x, mouse.y, sizes);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.pressPointer(position);
            } else {
                input.releasePointer(position);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            // No button is asked for: the pointer also moves while nothing is pressed.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input.movePointer(pointsToPixels(event.motion.x, event.motion.y, sizes));
            }
            return;
        case SDL_FINGERDOWN: {
            const SDL_TouchFingerEvent& touch = event.tfinger;
            // A second finger is turned away here and never adopted later: when the first lifts,
            // the pointer stays free until a new finger comes down.
            if (finger_ || touch.touchId == SDL_MOUSE_TOUCHID) {
                return;
            }
            finger_ = Finger{touch.touchId, touch.fingerId};
            input.pressPointer(touchToPixels(touch.x, touch.y, sizes));
            return;
        }
        case SDL_FINGERMOTION:
            // Touches made from the mouse need no test of their own here or on lifting, since such
            // a finger is never tracked.
            if (isTracked(event.tfinger)) {
                input.movePointer(touchToPixels(event.tfinger.x, event.tfinger.y, sizes));
            }
            return;
        case SDL_FINGERUP:
            if (isTracked(event.tfinger)) {
                finger_.reset();
                input.releasePointer(touchToPixels(event.tfinger.x, event.tfinger.y, sizes));
            }
            return;
        case SDL_KEYDOWN:
            // Holding a key makes SDL send repeats; only the first press counts.
            if (event.key.repeat == 0) {
                if (const std::optional<std::string> name = keyName(event.key.keysym.sym)) {
                    input.pressKey(*name);
                }
            }
            return;
        case SDL_QUIT:
            // Stays set once raised; there is no way to clear it.
            quitRequested_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                quitRequested_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       event.window.event == SDL_WINDOWEVENT_RESIZED) {
                // Takes `sizes` as already measured for this change, so the caller must refresh
                // them before passing the event on.
                input.setScreenSize(sizes.pixels);
                resized_ = true;
            }
            return;
        default:
            return;
    }
}

WindowSizes SdlInput::sizesOf(SDL_Window* window) {
    int pointsWide = 0;
    int pointsHigh = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
    return WindowSizes{Vec2(static_cast<float>(pointsWide), static_cast<float>(pointsHigh)),
                       Vec2(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh))};
}

void SdlInput::poll(Input& input, double /*time*/) {
    // A window may send no size event before its first input. Without this, the sizes would still
    // be zero and a click at y = 50 would land at -50.
    if (!polled_) {
        sizes_ = sizesOf(window_);
        input.setScreenSize(sizes_.pixels);
        polled_ = true;
    }
    SDL_Event event;
    // Events are handled in queue order, so a resize affects only the positions that come after
    // it.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            // The event gives points only; the drawable may have changed by another factor.
            sizes_ = sizesOf(window_);
        }
        translator_.apply(event, sizes_, input);
    }
}

}  // namespace scurry
