#pragma once

#include <optional>

// Not SDL.h: on some platforms it renames main.
#include <SDL_events.h>
#include <SDL_video.h>

#include "engine/core/math.h"
#include "engine/input/input.h"

namespace scurry {

/// A window's size twice over: in points, which mouse events use, and in drawable pixels, which the
/// game uses. They differ on HiDPI screens.
struct WindowSizes {
    Vec2 points{0.0f};
    Vec2 pixels{0.0f};
};

/// Turns SDL events into Input. It needs no window and no SDL_Init, so what SdlInput does with each
/// event can be tried with events made by hand.
///
/// The pointer is the left mouse button or the first finger down; other fingers are ignored until
/// that one lifts. Mouse events SDL makes from touches, and touch events it makes from the mouse,
/// are ignored, so a tap counts once.
class SdlEventTranslator {
public:
    void apply(const SDL_Event& event, const WindowSizes& sizes, Input& input);

    /// SDL_QUIT came, or the window was asked to close.
    bool quitRequested() const { return quitRequested_; }
    /// The window's size changed since the flag was last cleared.
    bool resized() const { return resized_; }
    void clearResized() { resized_ = false; }

private:
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
    };
    bool isTracked(const SDL_TouchFingerEvent& event) const;

    std::optional<Finger> finger_;
    bool quitRequested_ = false;
    bool resized_ = false;
};

/// Input from a real window: pumps SDL's event queue once per frame.
class SdlInput final : public InputSource {
public:
    /// `window` must outlive this, and SDL's video must be up.
    explicit SdlInput(SDL_Window* window) : window_(window) {}

    /// The window's sizes now, for the drawable as OpenGL sees it.
    static WindowSizes sizesOf(SDL_Window* window);

    void poll(Input& input, double time) override;

    bool quitRequested() const { return translator_.quitRequested(); }
    /// The window's size changed: the app should resize what it draws into, then clear the flag.
    bool resized() const { return translator_.resized(); }
    void clearResized() { translator_.clearResized(); }

private:
    SDL_Window* window_;
    SdlEventTranslator translator_;
    WindowSizes sizes_;
    bool polled_ = false;
};

}  // namespace scurry
