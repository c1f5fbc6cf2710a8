/*
 * One table, kOptions, drives both the parser and the text of --help, so a row added there is
 * known to both. parseCommandLine walks the arguments once: findOption picks the row, the row's
 * `takes` decides whether the next argument is used up, and its `set` writes to the CommandLine or
 * refuses the value. Arguments that match no row and have no leading dash are gathered as names
 * for --check. Rules between options are checked after the loop, so they hold in whatever order
 * the options were given.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace scurry {

namespace {

// The number must use up the whole text: "12" passes, while "", " 12", "+12", "12x" and a value
// too large for Number fail. "12x" still stores 12 in `out`, so callers must go by the result.
// With an unsigned Number a minus sign is refused too, which is what keeps --seed from taking
// "-1".
template <class Number>
bool parseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, out);
    return failure == std::errc() && stop == end;
}

// strtod stops at the first character it cannot use, so "60fps" leaves `stop` short of the end and
// is refused. Empty text needs its own test, because there `stop` equals the end although nothing
// was read. isfinite turns away "inf", "nan" and values that overflow.
bool parseDouble(const std::string& text, double& out) {
    char* stop = nullptr;
    out = std::strtod(text.c_str(), &stop);
    return !text.empty() && stop == text.c_str() + text.size() && std::isfinite(out);
}

/// "540x960" into a width and a height, each 1 to 16384.
bool parseSize(const std::string& text, int& width, int& height) {
    // For "540x960" x is 3, which gives "540" and "960"; "540x960x2" fails as "960x2" is no whole
    // number. The npos test must come first: npos + 1 wraps to 0, so a plain "540" would otherwise
    // pass as 540 by 540.
    const std::size_t x = text.find('x');
    return x != std::string::npos && parseNumber(text.substr(0, x), width) &&
           parseNumber(text.substr(x + 1), height) && width >= 1 && height >= 1 && width <= 16384 &&
           height <= 16384;
}

/// "Hamster,Cat" into its names; false when a name is empty.
bool parseNames(const std::string& text, std::vector<std::string>& out) {
    // For "A,B" the first turn takes "A" and moves `start` to 2, the second finds no comma, takes
    // "B" and ends. In "A," `start` lands on the end of the text, where substr gives an empty
    // name, so a trailing comma is refused. Names are added to what `out` holds already, so
    // --watch A --watch B watches both.
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (name.empty()) {
            return false;
        }
        out.push_back(std::move(name));
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

/// "30,300,900" into its frame numbers; false unless each is a whole number above the one before,
/// the first 1 or more.
bool parseFrameList(const std::string& text, std::vector<int>& out) {
    std::vector<std::string> numbers;
    if (!parseNames(text, numbers)) {
        return false;
    }
    for (const std::string& number : numbers) {
        int frame = 0;
        // The 0 used while `out` is empty makes the first frame at least 1. After that each must
        // exceed the last one taken, so "30,30" fails at the second 30. This needs `out` to be
        // empty on entry.
        if (!parseNumber(number, frame) || frame <= (out.empty() ? 0 : out.back())) {
            return false;
        }
        out.push_back(frame);
    }
    return true;
}

/// Sets a switch of the command, for an option that takes nothing.
template <bool CommandLine::*Switch>
bool turnOn(CommandLine& command, const std::string* /*nothing*/) {
    // The member is a template argument, so each use is a plain function that fits the pointer
    // Option::set.
    command.*Switch = true;
    return true;
}

/// Sets a text of the command to the option's value; an empty value is refused.
template <std::string CommandLine::*Text>
bool setText(CommandLine& command, const std::string* value) {
    // Reads `value` without a null test, so only rows with Takes::value may use it.
    command.*Text = *value;
    return !value->empty();
}

/// What an option takes after its name.
enum class Takes {
    // `set` is called with nullptr.
    nothing,
    /// The next argument, whatever it is.
    value,
    /// The next argument if it does not begin with "-"; nothing otherwise.
    word,
};

/// One option: how the usage lists it and how the parser reads it.
struct Option {
    // Written with its dashes, since findOption compares it with the whole argument.
    std::string_view name;
    /// What the usage shows after the name ("N", "[win|lose]"); empty for nothing.
    std::string_view argument;
    // Must suit `set`: the pointer is sure to be non-null only for Takes::value, while for
    // Takes::word `set` has to handle nullptr.
    Takes takes;
    /// The usage's text, its lines separated by "\n".
    std::string_view help;
    /// Sets the command from the option and its value (nullptr when it took none); false when the
    /// value is refused.
    bool (*set)(CommandLine& command, const std::string* value);
    /// The error when `set` refuses the value.
    std::string_view refused = {};
    /// Another name that is read the same way; the usage does not list it.
    std::string_view alias = {};
};

// Every option, in the order the usage lists them.
constexpr Option kOptions[] = {
    {"--help", "", Takes::nothing, "show this text", turnOn<&CommandLine::help>, "", "-h"},
    {"--headless", "", Takes::nothing, "run without a window, sound or GPU, at a fixed frame time",
     turnOn<&CommandLine::headless>},
    {"--screenshot", "PNG", Takes::value,
     "draw --frames frames off-screen at a fixed frame time, save the last",
     setText<&CommandLine::screenshot>, "--screenshot needs a file or folder"},
    {"--every", "K", Takes::value,
     "with --screenshot: also save a picture every K frames, beside PNG and\n"
     "named by frame number (shot.png: shot_000060.png, shot_000120.png, ...)",
     [](CommandLine& command, const std::string* count) {
         // 0 is refused because it is the field's mark for "not given", which parseCommandLine
         // tests with `every > 0`.
         return parseNumber(*count, command.every) && command.every >= 1;
     },
     "--every takes a whole number of frames, 1 or more"},
    {"--at", "A[,B...]", Takes::value,
     "with --screenshot: also save a picture after each of these frames,\n"
     "named as for --every",
     [](CommandLine& command, const std::string* frames) {
         // A second --at replaces the first; otherwise its frames would have to continue above the
         // earlier ones.
         command.at.clear();
         return parseFrameList(*frames, command.at);
     },
     "--at takes frame numbers, 1 or more, in increasing order, separated by commas"},
    {"--frames", "N", Takes::value,
     "frames to run headless or for a screenshot (default 600); a window\n"
     "closes after N frames when N is given",
     [](CommandLine& command, const std::string* count) {
         command.framesGiven = true;
         return parseNumber(*count, command.frames) && command.frames >= 0;
     },
     "--frames takes a whole number of frames, 0 or more"},
    {"--size", "WxH", Takes::value, "the window's size, or the screen of other runs (default 540x960)",
     [](CommandLine& command, const std::string* size) {
         return parseSize(*size, command.width, command.height);
     },
     "--size takes WIDTHxHEIGHT in pixels, e.g. 540x960"},
    {"--fullscreen", "", Takes::nothing, "fill the screen", turnOn<&CommandLine::fullscreen>},
    {"--level", "NAME", Takes::value,
     "play the level or yard template NAME instead of the stored level; the\n"
     "run keeps its progress in a scratch store of its own (level-runs/ in\n"
     "the data folder), so a player's saved level is untouched",
     setText<&CommandLine::level>, "--level takes the name of a level or yard template"},
    {"--input", "FILE", Takes::value, "scripted pointer and key events for headless and screenshot runs",
     setText<&CommandLine::input>, "--input needs a file or folder"},
    {"--autoplay", "[win|lose]", Takes::word,
     "a bot plays the level: it taps the start button and steers with the\n"
     "stick along the floor to each target and the finish, keeping out of\n"
     "the cat's sight (win, the default), or walks into the cat (lose)",
     [](CommandLine& command, const std::string* goal) {
         // The bare option must store "win", as an empty text means that no bot plays.
         command.autoplay = goal ? *goal : "win";
         return command.autoplay == "win" || command.autoplay == "lose";
     },
     "--autoplay takes win or lose, or nothing for win"},
    {"--fps", "F", Takes::value, "frames per simulated second (default 60)",
     [](CommandLine& command, const std::string* rate) {
         // The range keeps a frame, 1 / fps, between 0.0001 and 1 second.
         return parseDouble(*rate, command.fps) && command.fps >= 1.0 && command.fps <= 10000.0;
     },
     "--fps takes a number of frames per second from 1 to 10000"},
    {"--verbose", "", Takes::nothing,
     "print the game's log lines on standard error as they are written;\n"
     "without it only warnings and errors are printed",
     turnOn<&CommandLine::verbose>},
    {"--seed", "S", Takes::value, "seed of the shared random source (default 1)",
     [](CommandLine& command, const std::string* seed) { return parseNumber(*seed, command.seed); },
     "--seed takes a whole number from 0 to 4294967295"},
    {"--assets", "DIR", Takes::value, "folder with scenes/ and templates/ (default: the shipped assets)",
     setText<&CommandLine::assets>, "--assets needs a file or folder"},
    {"--report", "FILE", Takes::value, "write what happened as JSON to FILE (default: standard output)",
     setText<&CommandLine::report>, "--report needs a file or folder"},
    {"--watch", "A[,B...]", Takes::value,
     "report where these objects end up: position, rotation, velocity, and\n"
     "for a canvas element its anchored position, size and own turn",
     [](CommandLine& command, const std::string* names) { return parseNames(*names, command.watch); },
     "--watch takes object names separated by commas"},
    {"--trace", "A[,B...]", Takes::value,
     "report where these objects are once per simulated second, and with --screenshot\n"
     "where each lies on the picture",
     [](CommandLine& command, const std::string* names) { return parseNames(*names, command.trace); },
     "--trace takes object names separated by commas"},
    // One name per option: names of objects may hold commas.
    {"--count", "NAME", Takes::value,
     "report how many objects of this name there are at the end; give it\n"
     "once per name (a name may hold commas)",
     [](CommandLine& command, const std::string* name) {
         command.count.push_back(*name);
         return !name->empty();
     },
     "--count takes an object name"},
    // The names are the arguments that are no option, wherever they stand (parseCommandLine).
    {"--check", "[NAME...]", Takes::nothing,
     "check the named level and yard templates (default: every one) and\n"
     "print a line for each: refused files, the mouse's steering, the route\n"
     "and the finish, and whether every target and the finish can be walked\n"
     "to from the mouse; exits 2 when one fails",
     turnOn<&CommandLine::checkLevels>},
    {"--describe-components", "[PAGE]", Takes::word,
     "print the tables of every component's fields, or rewrite the marked\n"
     "tables of PAGE (docs/level-format.md) from them",
     [](CommandLine& command, const std::string* page) {
         // No value is refused here, so the row leaves out the `refused` text.
         command.describeComponents = true;
         if (page) {
             command.describePage = *page;
         }
         return true;
     }},
};

// The column of the usage's help texts. An option whose name and argument leave no space before it
// has its help on the lines below.
constexpr std::size_t kHelpColumn = 20;

// Matches whole arguments only, so "--fps=30" is not found. An empty alias has to be skipped: an
// empty argument would otherwise equal it and be read as --headless, the first row without an
// alias.
const Option* findOption(const std::string& flag) {
    for (const Option& option : kOptions) {
        if (flag == option.name || (!option.alias.empty() && flag == option.alias)) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

std::string usage() {
    std::string text =
        "Scurry: steer a mouse through furnished rooms, past the cat, to the finish.\n"
        "\n"
        "usage: scurry [options]\n";
    const std::string indent(kHelpColumn, ' ');
    for (const Option& option : kOptions) {
        std::string label = "  " + std::string(option.name);
        if (!option.argument.empty()) {
            label += " " + std::string(option.argument);
        }
        // "  --screenshot PNG" has 18 characters and gets 2 spaces. "  --autoplay [win|lose]" has
        // 23, so its help starts on the next line, indented by 20. A label of exactly 20 also
        // breaks, since no space would be left.
        text += label +
                (label.size() < kHelpColumn ? std::string(kHelpColumn - label.size(), ' ') : "\n" + indent);
        for (const char c : option.help) {
            text += c;
            // Continuation lines are indented here, so the table's help texts hold bare line
            // breaks and should not end in one.
            if (c == '\n') {
                text += indent;
            }
        }
        text += '\n';
    }
    text +=
        "\n"
        "The data folder (settings.json, service records) is SCURRY_DATA_DIR when set\n"
        "(set but empty, it is refused), otherwise the game's folder in the user's data\n"
        "folder.\n";
    return text;
}

// The first fault ends the reading with `error` set; on success `error` is left as it was. --help
// only sets a switch here, so a fault elsewhere on the line still refuses the command. A repeated
// option with a single value keeps the last one.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    CommandLine command;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        const Option* option = findOption(flag);
        if (!option) {
            // Tested before the dash, because an empty argument has none and would be gathered as
            // a name.
            if (flag.empty()) {
                error = "an empty argument (\"\") is neither an option nor a name";
                return std::nullopt;
            }
            if (flag.starts_with("-")) {
                error = "unknown option " + flag;
                return std::nullopt;
            }
            // A name for --check, which may come before or after the other options.
            command.check.push_back(flag);
            continue;
        }
        const std::string* value = nullptr;
        // Whatever follows is taken, even with a dash: "--seed -5" reaches `set` and gets the
        // message about seeds, and "--report --headless" names a file "--headless". Stepping `i`
        // keeps the loop from reading the value again as an option or name.
        if (option->takes == Takes::value) {
            if (i + 1 >= arguments.size()) {
                error = flag + " needs a value";
                return std::nullopt;
            }
            value = &arguments[++i];
        } else if (option->takes == Takes::word && i + 1 < arguments.size() &&
                   !arguments[i + 1].starts_with("-")) {
            // "--autoplay lose" takes "lose"; in "--autoplay --seed 3" the dash leaves `value`
            // null. A name for --check right after such an option would be taken as its word.
            value = &arguments[++i];
        }
        // `set` may have written part of a refused value, which does no harm as the command is
        // dropped here.
        if (!option->set(command, value)) {
            error = option->refused;
            return std::nullopt;
        }
    }
    // Has to wait for the end of the loop, since in "NAME --check" the name comes first. Only the
    // first stray name is reported.
    if (!command.checkLevels && !command.check.empty()) {
        error = "unknown option " + command.check.front() + " (only --check takes names)";
        return std::nullopt;
    }
    // With both options given, the message names --every.
    if (command.screenshot.empty() && (command.every > 0 || !command.at.empty())) {
        error = std::string(command.every > 0 ? "--every" : "--at") +
                " saves screenshots; give --screenshot PNG too";
        return std::nullopt;
    }
    // The list rises, so its last entry is the largest and the only one to test. "--at 30,900" is
    // refused with the default 600 frames but passes with --frames 900, on either side of it.
    if (!command.at.empty() && command.at.back() > command.frames) {
        error = "--at " + std::to_string(command.at.back()) + " is past the run's last frame, " +
                std::to_string(command.frames);
        return std::nullopt;
    }
    if (command.checkLevels && (command.headless || !command.screenshot.empty())) {
        error = "--check runs no game; leave out --headless and --screenshot";
        return std::nullopt;
    }
    // An empty text in either field means the option was not given, as `set` refuses empty values
    // for both.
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
