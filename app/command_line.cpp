/*
 * Turns the program's arguments into a CommandLine, or into an error text and no result. One pass
 * over the arguments matches each against the known options, with small parsers turning numbers,
 * sizes and name lists into fields of a local CommandLine. Conflicts between options are looked
 * for only after that pass, so the order in which they were given does not matter. The first
 * problem found ends the work. The help text is a separate fixed string that nothing here ties to
 * the parser, so a new or changed option has to be edited in both.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace scurry {

namespace {

// Accepts a text only if the number takes up all of it: "12x" stops at the x and fails, as do an
// empty text, a leading space or plus sign, and a value too large for Number. On "12x" `out` has
// already become 12, so callers must not use it after a false.
template <class Number>
bool parseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, out);
    return failure == std::errc() && stop == end;
}

// The end pointer must reach the end of the text, as in parseNumber, but strtod is more lenient:
// it skips leading spaces and takes exponents, so "6e1" gives 60. The emptiness test is needed
// because strtod stops at once on an empty text, which is also its end, and 0 would pass. isfinite
// turns away "inf", "nan" and overflow.
bool parseDouble(const std::string& text, double& out) {
    char* stop = nullptr;
    out = std::strtod(text.c_str(), &stop);
    return !text.empty() && stop == text.c_str() + text.size() && std::isfinite(out);
}

/// "540x960" into a width and a height, each 1 to 16384.
bool parseSize(const std::string& text, int& width, int& height) {
    // For "540x960" the x is at 3, leaving "540" before it and "960" from 4 on. A second x, as in
    // "540x960x2", stays in the height's text and makes parseNumber fail.
    const std::size_t x = text.find('x');
    return x != std::string::npos && parseNumber(text.substr(0, x), width) &&
           parseNumber(text.substr(x + 1), height) && width >= 1 && height >= 1 && width <= 16384 &&
           height <= 16384;
}

/// "Hamster,Cat" into its names; false when a name is empty.
bool parseNames(const std::string& text, std::vector<std::string>& out) {
    std::size_t start = 0;
    while (true) {
        // For "Hamster,Cat" the first round finds the comma at 7 and takes 7 characters; the
        // second starts at 8, finds none and takes the rest.
        const std::size_t comma = text.find(',', start);
        std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (name.empty()) {
            return false;
        }
        // Names go straight into the caller's list, so those before an empty one stay there when
        // the result is false.
        out.push_back(std::move(name));
        if (comma == std::string::npos) {
            return true;
        }
        // After a trailing comma this equals the text's size, which substr allows: the next name
        // is empty and the list is refused.
        start = comma + 1;
    }
}

}  // namespace

std::string usage() {
    // The defaults quoted here repeat the initial values in CommandLine and must change along with
    // them.
    return "Scurry: steer a mouse through furnished rooms, past the cat, to the finish.\n"
           "\n"
           "usage: scurry [options]\n"
           "  --help            show this text\n"
           "  --headless        run without a window, sound or GPU, at a fixed frame time\n"
           "  --screenshot PNG  draw --frames frames off-screen at a fixed frame time, save the last\n"
           "  --frames N        frames to run headless or for a screenshot (default 600); a window\n"
           "                    closes after N frames when N is given\n"
           "  --size WxH        the window's size, or the screen of other runs (default 540x960)\n"
           "  --fullscreen      fill the screen\n"
           "  --level NAME      play the level or yard template NAME instead of the stored level; the\n"
           "                    run keeps its progress in a scratch store of its own (level-runs/ in\n"
           "                    the data folder), so a player's saved level is untouched\n"
           "  --input FILE      scripted pointer and key events for headless and screenshot runs\n"
           "  --autoplay [win|lose]\n"
           "                    a bot plays the level: it taps the start button and steers with the\n"
           "                    stick along the floor to each target and the finish, keeping out of\n"
           "                    the cat's sight (win, the default), or walks into the cat (lose)\n"
           "  --fps F           frames per simulated second (default 60)\n"
           "  --seed S          seed of the shared random source (default 1)\n"
           "  --assets DIR      folder with scenes/ and templates/ (default: the shipped assets)\n"
           "  --report FILE     write what happened as JSON to FILE (default: standard output)\n"
           "  --watch A[,B...]  report where these objects end up: position, rotation, velocity, and\n"
           "                    for a canvas element its anchored position, size and own turn\n"
           "  --trace A[,B...]  report where these objects are once per simulated second\n"
           "  --count NAME      report how many objects of this name there are at the end; give it\n"
           "                    once per name (a name may hold commas)\n"
           "  --check [NAME...] check the named level and yard templates (default: every one) and\n"
           "                    print a line for each: refused files, the mouse's steering, the route\n"
           "                    and the finish, and whether every target and the finish can be walked\n"
           "                    to from the mouse; exits 2 when one fails\n"
           "  --describe-components [PAGE]\n"
           "                    print the tables of every component's fields, or rewrite the marked\n"
           "                    tables of PAGE (docs/level-format.md) from them\n"
           "\n"
           "The data folder (settings.json, service records) is SCURRY_DATA_DIR when set.\n";
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    // Filled as the options come: a repeated single-valued option overwrites the earlier value,
    // while name lists grow. Half-written values do no harm, as a failure returns nothing.
    CommandLine command;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Steps `i` onto the value, so the loop's own increment then passes it. The next argument
        // is taken whatever it looks like, even with a leading dash. Its error is the more exact
        // one, so the branches below write theirs only when `error` is still empty; the caller
        // must therefore pass in an empty string.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = flag + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad option elsewhere still fails the whole command
            // line.
            command.help = true;
        } else if (flag == "--describe-components") {
            command.describeComponents = true;
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) {
                command.describePage = arguments[++i];
            }
        } else if (flag == "--check") {
            command.checkLevels = true;
        } else if (flag == "--autoplay") {
            command.autoplay = "win";
            // The mode is optional: in "--autoplay --seed 3" the next argument starts with a dash,
            // so "win" stands and --seed is read in its own turn.
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) {
                command.autoplay = arguments[++i];
                if (command.autoplay != "win" && command.autoplay != "lose") {
                    error = "--autoplay takes win or lose, or nothing for win";
                    return std::nullopt;
                }
            }
        } else if (flag == "--headless") {
            command.headless = true;
        } else if (flag == "--frames") {
            const std::string* text = value();
            if (!text || !parseNumber(*text, command.frames) || command.frames < 0) {
                error = error.empty() ? "--frames takes a whole number of frames, 0 or more" : error;
                return std::nullopt;
            }
            // Tells an explicit "--frames 600" from the default of 600.
            command.framesGiven = true;
        } else if (flag == "--seed") {
            const std::string* text = value();
            if (!text || !parseNumber(*text, command.seed)) {
                error = error.empty() ? "--seed takes a whole number from 0 to 4294967295" : error;
                return std::nullopt;
            }
        } else if (flag == "--fps") {
            const std::string* text = value();
            // These limits keep a frame between 0.0001 and 1 second long.
            if (!text || !parseDouble(*text, command.fps) || command.fps < 1.0 || command.fps > 10000.0) {
                error = error.empty() ? "--fps takes a number of frames per second from 1 to 10000" : error;
                return std::nullopt;
            }
        } else if (flag == "--assets" || flag == "--report" || flag == "--screenshot" || flag == "--input") {
            const std::string* text = value();
            // An empty value is refused because an empty field means the option was not given.
            if (!text || text->empty()) {
                error = error.empty() ? flag + " needs a file or folder" : error;
                return std::nullopt;
            }
            (flag == "--assets"   ? command.assets
             : flag == "--report" ? command.report
             : flag == "--input"  ? command.input
                                  : command.screenshot) = *text;
        } else if (flag == "--size") {
            const std::string* text = value();
            if (!text || !parseSize(*text, command.width, command.height)) {
                error = error.empty() ? "--size takes WIDTHxHEIGHT in pixels, e.g. 540x960" : error;
                return std::nullopt;
            }
        } else if (flag == "--fullscreen") {
            command.fullscreen = true;
        } else if (flag == "--watch" || flag == "--trace") {
            const std::string* text = value();
            // Adds to the list, so "--watch A --watch B" equals "--watch A,B".
            if (!text || !parseNames(*text, flag == "--watch" ? command.watch : command.trace)) {
                error = error.empty() ? flag + " takes object names separated by commas" : error;
                return std::nullopt;
            }
        } else if (flag == "--level") {
            const std::string* text = value();
            if (!text || text->empty()) {
                error = error.empty() ? "--level takes the name of a level or yard template" : error;
                return std::nullopt;
            }
            command.level = *text;
        } else if (flag == "--count") {
            // One name per option: names of objects may hold commas.
            const std::string* text = value();
            if (!text || text->empty()) {
                error = error.empty() ? "--count takes an object name" : error;
                return std::nullopt;
            }
            command.count.push_back(*text);
        } else if (!flag.empty() && !flag.starts_with("-")) {
            // A name for --check, which may come before or after the other options.
            command.check.push_back(flag);
        } else {
            // An empty argument and a lone "-" end up here too.
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    // Names can come before --check, so only now is it known whether they belong to it.
    if (!command.checkLevels && !command.check.empty()) {
        error = "unknown option " + command.check.front() + " (only --check takes names)";
        return std::nullopt;
    }
    if (command.checkLevels && (command.headless || !command.screenshot.empty())) {
        error = "--check runs no game; leave out --headless and --screenshot";
        return std::nullopt;
    }
    if (!command.autoplay.empty() && !command.input.empty()) {
        error = "--autoplay and --input both play the game; pick one";
        return std::nullopt;
    }
    if (command.checkLevels && !command.autoplay.empty()) {
        error = "--check runs no game; leave out --autoplay";
        return std::nullopt;
    }
    if (command.headless && !command.screenshot.empty()) {
        error = "--headless and --screenshot are two kinds of run; pick one";
        return std::nullopt;
    }
    return command;
}

}  // namespace scurry
