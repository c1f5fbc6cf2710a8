/*
 * Plays the game in a window until the player quits or the requested number of frames is done. The
 * set-up is checked first, then the window, the renderer, the session and its input source are
 * made in that order, and the scene starts last. Each pass of the loop measures the time since the
 * last one, advances the engine by it, and swaps the picture in. SdlInput also carries the quit
 * and resize requests that the loop reads.
 */
#include "app/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/exit_codes.h"
#include "app/run_setup.h"
#include "engine/audio/sdl/sdl_audio_backend.h"
#include "engine/input/sdl/sdl_input.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/window/sdl/window.h"
#include "session/game_session.h"
#include "tools/authoring/autoplay.h"

namespace scurry {

namespace {

// A frame longer than this (a pause in the debugger, a dragged window) counts as this long.
constexpr double kLongestFrame = 0.1;
// Without vsync the loop sleeps so as not to spin a core at full speed.
constexpr double kCappedFrame = 1.0 / 60.0;

double secondsSince(Uint64 start) {
    // The counter is unsigned, so start must be an earlier reading; a later one would wrap to a
    // huge time.
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

/// The window's events (closing, resizing, keys), then the bot's finger on top.
class WindowAutoplay final : public InputSource {
public:
    // Keeps references only, so both sources must outlive this object.
    WindowAutoplay(SdlInput& window, AutoplayInput& bot) : window_(window), bot_(bot) {}

    void poll(Input& input, double time) override {
        window_.poll(input, time);
        // Polled second, so where both set the same input the bot's value stands.
        bot_.poll(input, time);
    }

private:
    SdlInput& window_;
    AutoplayInput& bot_;
};

}  // namespace

int runWindow(const CommandLine& command, const std::filesystem::path& defaultAssets) {
    int refusal = kExitOk;
    // Done before a window is opened, so a refused level name shows only its message.
    const auto setup = setUpRun(command, defaultAssets, refusal);
    if (!setup) {
        return refusal;
    }
    std::string error;
    auto window =
        Window::open(WindowOptions{command.width, command.height, command.fullscreen, false}, error);
    if (!window) {
        std::fprintf(stderr, "scurry: cannot open a window: %s; scurry --headless plays without one\n",
                     error.c_str());
        return kExitNoScreen;
    }
    // OpenGL calls need a current context, so the window has to exist by now.
    GlRenderer renderer;
    if (!renderer.ready()) {
        std::fprintf(stderr, "scurry: cannot draw: %s; scurry --headless plays without a window\n",
                     renderer.error().c_str());
        return kExitNoScreen;
    }

    GameSession session(setup->session);
    session.useAudio(openAudioDevice(session.assets(), session.engine().log()));
    SdlInput input(window->sdl());
    std::optional<AutoplayInput> bot;
    std::optional<WindowAutoplay> botInWindow;
    if (!setup->autoplay) {
        session.inputSystem().setSource(&input);
    } else {
        bot.emplace(session.engine(), *setup->autoplay);
        // The window's input stays in use under the bot, as otherwise closing and resizing would
        // go unnoticed.
        botInWindow.emplace(input, *bot);
        session.inputSystem().setSource(&*botInWindow);
    }
    RenderSystem drawing(session.engine(), &renderer);
    drawing.addCanvasSource(session.canvas());
    // Drawing and input get the same size in pixels, which on a high-density display can differ
    // from the window's size.
    auto fitViewport = [&] {
        int width = 0;
        int height = 0;
        window->drawableSize(width, height);
        drawing.setViewport(width, height);
        session.input().setScreenSize(Vec2(static_cast<float>(width), static_cast<float>(height)));
    };
    // Called once before the start, so the scene does not begin with an unset screen size.
    fitViewport();
    if (!session.start("Game")) {
        return kExitRefusedFile;
    }

    Uint64 last = SDL_GetPerformanceCounter();
    // Without a given frame count only a quit request ends the loop; with a count of 3, frames 0
    // to 2 are played.
    for (int frame = 0; !input.quitRequested() && !(command.framesGiven && frame >= command.frames);
         ++frame) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        // After a pause of 3 seconds the game moves on by 0.1, not by 3, so it runs slow rather
        // than taking one huge step.
        const double elapsed = std::min(secondsSince(last), kLongestFrame);
        last = frameStart;
        if (input.resized()) {
            fitViewport();
            input.clearResized();
        }
        session.engine().frame(static_cast<float>(elapsed));
        session.canvas().frameStats().recordFrame(static_cast<float>(elapsed), drawing.lastDrawCalls());
        window->swap();
        if (!window->hasVsync()) {
            // A frame that took 5 ms leaves about 11.67 ms, and the cast cuts the sleep to 11. A
            // frame over the limit leaves a negative value and must skip the unsigned cast.
            const double spare = kCappedFrame - secondsSince(frameStart);
            if (spare > 0.0) {
                SDL_Delay(static_cast<Uint32>(spare * 1000.0));
            }
        }
    }
    return kExitOk;
}

}  // namespace scurry
