#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace scurry {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// Never shown: for screenshots through SDL's off-screen driver.
    bool hidden = false;
};

/// An SDL window with an OpenGL 3.3 core context, made current. Closing it is the app's business.
class Window {
public:
    /// Nothing, with `error` saying why in one line, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    /// The size in pixels of what is drawn into (larger than the window's size on HiDPI screens).
    void drawableSize(int& width, int& height) const;
    /// Whether swapping waits for the display; if not, the app caps its frame rate itself.
    bool hasVsync() const { return vsync_; }
    void swap();

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace scurry
