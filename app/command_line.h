#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scurry {

/// What `scurry` was asked to do.
struct CommandLine {
    bool help = false;
    /// Write the component tables of the level-format page (--describe-components [PAGE]).
    bool describeComponents = false;
    /// The page whose tables to bring up to date; empty to print every table.
    std::string describePage;
    bool headless = false;
    /// Frames to run headless or for a screenshot; a window closes after them only when they are given.
    int frames = 600;
    bool framesGiven = false;
    std::uint32_t seed = 1;
    /// Frames per simulated second: each frame lasts 1 / fps seconds.
    double fps = 60.0;
    /// Folder with scenes/ and templates/; empty for the shipped assets.
    std::string assets;
    /// Where to write the JSON report; empty for standard output.
    std::string report;
    /// Where to write a PNG of the last of `frames` frames drawn off-screen; empty for no screenshot.
    std::string screenshot;
    /// Also save a picture every this many frames (--every K), named by frame number beside
    /// `screenshot`; 0 for none.
    int every = 0;
    /// Also save a picture after each of these frames (--at A,B,...), in increasing order.
    std::vector<int> at;
    /// The screen in pixels: the window's size, and the screen of headless and screenshot runs.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// Scripted pointer and key events for headless and screenshot runs; empty for none.
    std::string input;
    /// Let the bot play (--autoplay [win|lose]): "win", "lose", or empty for a player or a script.
    std::string autoplay;
    /// Objects whose pose and velocity the report gives at the end (--watch A,B).
    std::vector<std::string> watch;
    /// Objects whose position the report gives once per simulated second (--trace A,B).
    std::vector<std::string> trace;
    /// Names whose objects the report counts at the end (--count A --count B); a name may hold commas.
    std::vector<std::string> count;
    /// A level or yard template to play instead of the stored level (--level NAME); empty for none.
    std::string level;
    /// Check level and yard templates instead of playing (--check [NAME...]).
    bool checkLevels = false;
    /// The templates to check; empty for every level and yard.
    std::vector<std::string> check;
    /// Print the game's log lines on standard error, not only its warnings and errors (--verbose).
    bool verbose = false;
};

/// Reads the arguments (without the program name). Returns nothing and sets `error` when they make no
/// sense; nothing is run then.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string& error);

/// The text of --help: every option parseCommandLine reads, from the same table.
std::string usage();

}  // namespace scurry
