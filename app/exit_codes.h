#pragma once

// The exit codes of every kind of run: window, headless and screenshot (docs/headless.md).

namespace scurry {

inline constexpr int kExitOk = 0;
/// Bad arguments, or a refused input script.
inline constexpr int kExitBadArguments = 1;
/// A scene or template file was refused; for --check, a level or yard that failed its check.
inline constexpr int kExitRefusedFile = 2;
/// No usable data folder, progress that could not be saved in it, or a report that could not be written.
inline constexpr int kExitNoFolder = 3;
/// Nothing to draw on: no display, window or OpenGL 3.3, or a screenshot that could not be drawn or
/// saved.
inline constexpr int kExitNoScreen = 4;

}  // namespace scurry
