// Window events as the game sees them, fed by hand: no window, no SDL_Init.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/sdl/sdl_input.h"
#include "tests/support/pointer_state.h"

namespace scurry {
namespace {

using test_support::expectPointer;
using test_support::PointerState;

// A 270 × 480 point window on a 2× screen.
const WindowSizes kHiDpi{Vec2(270, 480), Vec2(540, 960)};

// The position is in window points counted from the top-left corner, as SDL reports it. A `which`
// of 0 stands for an ordinary mouse. Passing SDL_TOUCH_MOUSEID instead marks an event that SDL
// made up from a touch.
SDL_Event mouseButton(Uint32 type, Sint32 x, Sint32 y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(Sint32 x, Sint32 y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger positions are fractions of the window from 0 to 1, with y growing downwards, so unlike
// mouse events they need only the drawable size to become pixels. A finger is known by `touch` and
// `id` together.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A non-zero `repeat` marks a key press that comes from holding the key. The type comes last
// because only the release case needs to change it.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    return event;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// One row of the pointer table. The outer list splits the events into frames, which matters
// because a press or release counts only for the frame it falls in.
struct PointerCase {
    const char* name;
    /// The events of each frame.
    std::vector<std::vector<SDL_Event>> frames;
    /// The state after the last frame.
    PointerState want;
};

// The cases show what the flags in `want` mean: pressed in the last frame, released in the last
// frame, and still held at its end. On the 540 × 960 drawable, a mouse at (100, 80) gives x = 100
// * 2 = 200 and y = 960 - 80 * 2 = 800. A finger at (0.5, 0.25) gives x = 0.5 * 540 = 270 and y =
// 960 - 0.25 * 960 = 720.
TEST(SdlInput, MouseAndTouchBecomeOnePointerInDrawablePixelsFromTheBottomLeft) {
    const std::vector<PointerCase> cases = {
        {"left button down: scaled by 2, y flipped",
         {{mouseButton(SDL_MOUSEBUTTONDOWN, 100, 80)}},
         {true, false, true, {200, 800}}},
        {"click: down and up in one frame, at the release",
         {{mouseButton(SDL_MOUSEBUTTONDOWN, 100, 80), mouseButton(SDL_MOUSEBUTTONUP, 10, 470)}},
         {true, true, false, {20, 20}}},
        {"mouse motion moves the pointer without pressing it",
         {{mouseMotion(0, 0)}},
         {false, false, false, {0, 960}}},
        {"other buttons are not the pointer",
         {{mouseButton(SDL_MOUSEBUTTONDOWN, 100, 80, SDL_BUTTON_RIGHT)}},
         {false, false, false, {0, 0}}},
        {"finger down at (0.5, 0.25)",
         {{finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)}},
         {true, false, true, {270, 720}}},
        {"finger moves and lifts",
         {{finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)},
          {finger(SDL_FINGERMOTION, 7, 0.25f, 0.75f), finger(SDL_FINGERUP, 7, 0.25f, 1.0f)}},
         {false, true, false, {135, 0}}},
        {"the mouse events SDL makes from a tap do not tap again",
         {{finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
          {mouseButton(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
           mouseMotion(10, 10, SDL_TOUCH_MOUSEID),
           mouseButton(SDL_MOUSEBUTTONUP, 135, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}},
         {false, false, false, {270, 480}}},
        {"the touch events SDL makes from the mouse are ignored",
         {{finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)}},
         {false, false, false, {0, 0}}},
        {"a second finger is ignored while the first is down",
         {{finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)},
          {finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
           finger(SDL_FINGERUP, 8, 0.2f, 0.2f)}},
         {false, false, true, {270, 480}}},
        {"the same finger number on another touch device is another finger",
         {{finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, 1)}, {finger(SDL_FINGERUP, 7, 0.1f, 0.1f, 2)}},
         {false, false, true, {270, 480}}},
        {"once the first finger lifts, the next one down is the pointer",
         {{finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
           finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
          {finger(SDL_FINGERUP, 8, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 9, 0.0f, 1.0f)}},
         {true, false, true, {0, 0}}},
    };
    // Each case gets a new translator and Input, since the finger being followed and the last
    // position would otherwise leak from one row into the next.
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SdlEventTranslator translator;
        Input input;
        for (const std::vector<SDL_Event>& frame : c.frames) {
            // Starting a frame drops the press and release flags of the one before but keeps the
            // held state and position. That is why "finger moves and lifts" expects a release
            // without a press, and why the ignored second finger leaves the pointer held at (270,
            // 480).
            input.beginFrame();
            for (const SDL_Event& event : frame) {
                translator.apply(event, kHiDpi, input);
            }
        }
        expectPointer(input, c.want);
    }
}

/// Every key name the game knows.
std::vector<std::string> allKeyNames() {
    std::vector<std::string> names = {"Space", "Escape", "Return", "Tab", "Backspace",
                                      "Left",  "Right",  "Up",     "Down"};
    for (char c = 'A'; c <= 'Z'; ++c) {
        // This string constructor takes a count and a character, so each call adds a name of one
        // letter.
        names.emplace_back(1, c);
    }
    for (char c = '0'; c <= '9'; ++c) {
        names.emplace_back(1, c);
    }
    for (int f = 1; f <= 12; ++f) {
        names.push_back(std::string("F").append(std::to_string(f)));
    }
    return names;
}

// Asks about every known name instead of just the expected one, so a key that also sets a second
// name fails the comparison. The result follows the order of allKeyNames().
std::vector<std::string> keysDown(const Input& input) {
    std::vector<std::string> down;
    for (const std::string& name : allKeyNames()) {
        if (input.keyDown(name)) {
            down.push_back(name);
        }
    }
    return down;
}

// Two pairs of keys share a name: the Android back key counts as Escape and the keypad's Enter as
// Return. Keys without a name in the game, such as left Shift and F13, must leave the list empty,
// as must repeats and releases.
TEST(SdlInput, KeysPressedBecomeTheirNamesAndRepeatsAndReleasesAreNot) {
    struct Case {
        SDL_Event event;
        std::vector<std::string> down;
    };
    const std::vector<Case> cases = {
        {key(SDLK_SPACE), {"Space"}},   {key(SDLK_a), {"A"}},
        {key(SDLK_z), {"Z"}},           {key(SDLK_0), {"0"}},
        {key(SDLK_9), {"9"}},           {key(SDLK_F1), {"F1"}},
        {key(SDLK_F10), {"F10"}},       {key(SDLK_F12), {"F12"}},
        {key(SDLK_ESCAPE), {"Escape"}}, {key(SDLK_AC_BACK), {"Escape"}},
        {key(SDLK_RETURN), {"Return"}}, {key(SDLK_KP_ENTER), {"Return"}},
        {key(SDLK_TAB), {"Tab"}},       {key(SDLK_BACKSPACE), {"Backspace"}},
        {key(SDLK_LEFT), {"Left"}},     {key(SDLK_RIGHT), {"Right"}},
        {key(SDLK_UP), {"Up"}},         {key(SDLK_DOWN), {"Down"}},
        {key(SDLK_LSHIFT), {}},         {key(SDLK_F13), {}},
        {key(SDLK_SPACE, 1), {}},       {key(SDLK_SPACE, 0, SDL_KEYUP), {}},
    };
    for (const Case& c : cases) {
        // The key name alone would not tell the three Space rows apart, so the trace adds whether
        // the event is a repeat or a release.
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.event.key.keysym.sym)) +
                     (c.event.key.repeat ? " repeat" : "") + (c.event.type == SDL_KEYUP ? " up" : ""));
        SdlEventTranslator translator;
        Input input;
        input.beginFrame();
        translator.apply(c.event, kHiDpi, input);
        EXPECT_EQ(keysDown(input), c.down);
    }
}

TEST(SdlInput, QuitAndCloseAskToQuitAndASizeChangeUpdatesTheScreenSize) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Both ways of closing must raise the same flag, each on a new translator so that the first
    // cannot answer for the second.
    for (const SDL_Event& event : {quit, windowEvent(SDL_WINDOWEVENT_CLOSE)}) {
        SdlEventTranslator translator;
        Input input;
        translator.apply(event, kHiDpi, input);
        EXPECT_TRUE(translator.quitRequested());
        EXPECT_FALSE(translator.resized());
    }

    SdlEventTranslator translator;
    Input input;
    // A window event of another kind must change neither flag and must leave the screen size at
    // its default, even though the sizes passed along with it differ.
    translator.apply(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), kHiDpi, input);
    EXPECT_FALSE(translator.quitRequested() || translator.resized());
    EXPECT_EQ(input.screenSize(), Input::kDefaultScreenSize);

    // The new size comes from the sizes argument, as the event itself carries none here. The game
    // is told the drawable size, 800 × 600 pixels, and not the 400 × 300 points of the window.
    translator.apply(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), {Vec2(400, 300), Vec2(800, 600)}, input);
    EXPECT_TRUE(translator.resized());
    EXPECT_EQ(input.screenSize(), Vec2(800, 600));
    // The flag is lowered by the caller once it has dealt with the change, and lowering it must
    // not touch the quit flag.
    translator.clearResized();
    EXPECT_FALSE(translator.resized());
    EXPECT_FALSE(translator.quitRequested());
}

// With both sizes zero, a scale taken as pixels over points would be 0 / 0, which is NaN and would
// spread into every later use of the position. The test asks just for finite coordinates, not for
// particular ones.
TEST(SdlInput, AMinimisedWindowOfSizeZeroGivesNoNonsensePositions) {
    SdlEventTranslator translator;
    Input input;
    translator.apply(mouseMotion(3, 4), {Vec2(0, 0), Vec2(0, 0)}, input);
    EXPECT_TRUE(std::isfinite(input.pointerPosition().x) && std::isfinite(input.pointerPosition().y));
}

}  // namespace
}  // namespace scurry
