// What `scurry` makes of its arguments before it runs anything: the usage text, and one line for each
// kind of argument it refuses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/app/runs/run_scurry.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

// Hands the arguments on as given and names no report file, so the tests look at the exit code and
// the output alone. SCURRY_DATA_DIR keeps the run out of the user's own data folder.
HeadlessResult runWith(const test_support::TempFolder& data, const std::string& arguments) {
    return runScurryAs(data, "SCURRY_DATA_DIR='" + data.path().string() + "'", arguments);
}

// The plain --help run is the reference: its opening and usage line are checked here, and the
// later runs must print exactly the same text.
TEST(CommandLine, HelpPrintsTheUsageWhateverElseIsAsked) {
    test_support::TempFolder data;
    const HeadlessResult help = runWith(data, "--help");
    ASSERT_EQ(help.exitCode, 0) << help.output;
    EXPECT_EQ(help.output.rfind("Scurry: ", 0), 0u) << help.output;
    EXPECT_NE(help.output.find("\nusage: scurry [options]\n"), std::string::npos) << help.output;
    // The last two put --help after names that fit no shipped template, so the help must win
    // before those names are looked up. It does not win over an option that lacks its value: see
    // "--help --frames" in the next test.
    for (const char* arguments : {"-h", "--level Nope --help", "--check Nope --help"}) {
        SCOPED_TRACE(arguments);
        const HeadlessResult run = runWith(data, arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, help.output);
    }
}

TEST(CommandLine, ArgumentsThatMakeNoSenseEndTheRunWithOneLineAndTheUsage) {
    test_support::TempFolder data;
    // Taken from the program itself, so a change to the usage text needs no change here.
    const std::string usage = runWith(data, "--help").output;
    const char* const frameList =
        "--at takes frame numbers, 1 or more, in increasing order, separated by commas";
    // Each pair is the arguments as the shell reads them and the message without its "scurry: "
    // prefix. Several sit just outside a limit: 4294967296 is one more than an unsigned 32-bit
    // number holds, and "--at 30,30" fails because the frames must increase, not merely stay
    // level. '' reaches the program as an empty argument, which is not the same as a missing one.
    const std::pair<const char*, const char*> cases[] = {
        {"--frames", "--frames needs a value"},
        {"--headless --frames", "--frames needs a value"},
        {"--help --frames", "--frames needs a value"},
        {"--frames many", "--frames takes a whole number of frames, 0 or more"},
        {"--frames -1", "--frames takes a whole number of frames, 0 or more"},
        {"--seed -1", "--seed takes a whole number from 0 to 4294967295"},
        {"--seed 4294967296", "--seed takes a whole number from 0 to 4294967295"},
        {"--fps 0", "--fps takes a number of frames per second from 1 to 10000"},
        {"--fps nan", "--fps takes a number of frames per second from 1 to 10000"},
        {"--assets ''", "--assets needs a file or folder"},
        {"--report ''", "--report needs a file or folder"},
        {"--screenshot ''", "--screenshot needs a file or folder"},
        {"--input ''", "--input needs a file or folder"},
        {"--screenshot shot.png --every 0", "--every takes a whole number of frames, 1 or more"},
        {"--screenshot shot.png --every 1.5", "--every takes a whole number of frames, 1 or more"},
        {"--screenshot shot.png --at 30,30", frameList},
        {"--screenshot shot.png --at 0,30", frameList},
        {"--screenshot shot.png --at 30,", frameList},
        {"--screenshot shot.png --at 300,30", frameList},
        {"--screenshot shot.png --frames 100 --at 30,300", "--at 300 is past the run's last frame, 100"},
        {"--every 60", "--every saves screenshots; give --screenshot PNG too"},
        {"--headless --at 30", "--at saves screenshots; give --screenshot PNG too"},
        {"--size 540", "--size takes WIDTHxHEIGHT in pixels, e.g. 540x960"},
        {"--size 0x960", "--size takes WIDTHxHEIGHT in pixels, e.g. 540x960"},
        {"--size 540x16385", "--size takes WIDTHxHEIGHT in pixels, e.g. 540x960"},
        {"--watch Hamster,,Cat", "--watch takes object names separated by commas"},
        {"--trace ,", "--trace takes object names separated by commas"},
        {"--level ''", "--level takes the name of a level or yard template"},
        {"--level", "--level needs a value"},
        {"--autoplay draw", "--autoplay takes win or lose, or nothing for win"},
        {"--bogus", "unknown option --bogus"},
        {"''", "an empty argument (\"\") is neither an option nor a name"},
        {"--check Level1 ''", "an empty argument (\"\") is neither an option nor a name"},
        {"--describe-components --bogus", "unknown option --bogus"},
        {"Level1", "unknown option Level1 (only --check takes names)"},
        {"--check --headless", "--check runs no game; leave out --headless and --screenshot"},
        {"--screenshot shot.png --check", "--check runs no game; leave out --headless and --screenshot"},
        {"--autoplay --headless --input script.json", "--autoplay and --input both play the game; pick one"},
        {"--autoplay lose --check", "--check runs no game; leave out --autoplay"},
        {"--headless --screenshot shot.png", "--headless and --screenshot are two kinds of run; pick one"},
    };
    for (const auto& [arguments, says] : cases) {
        SCOPED_TRACE(arguments);
        const HeadlessResult run = runWith(data, arguments);
        EXPECT_EQ(run.exitCode, 1);
        // The whole output is compared, so a second complaint or a stray log line fails the case
        // too. For --bogus it is "scurry: unknown option --bogus", an empty line, then the usage.
        EXPECT_EQ(run.output, std::string("scurry: ") + says + "\n\n" + usage);
    }
}

TEST(CommandLine, ALevelNameThatCannotBePlayedEndsTheRunWithOneLineShowingItAsGiven) {
    test_support::TempFolder data;
    const std::filesystem::path assets = data.path() / "assets";
    std::filesystem::copy(SCURRY_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    // The file has to go first, since create_directory cannot make a folder where a file of that
    // name stands. The work is done on a copy, so the shipped assets stay as they are.
    std::filesystem::remove(assets / "templates" / "Level2.json");
    std::filesystem::create_directory(assets / "templates" / "Level2.json");
    // Levels by number, then yards by alphabet, as levelsAndYards returns them. Level2 stays in
    // the list although it is now a folder, because that function goes by an entry's name and
    // extension and not by its type.
    const std::string levels =
        "; the levels and yards are: Level1, Level2, Level3, Level4, Level5, Aim Yard, Swipe Yard, Throw "
        "Yard\n";
    const std::string part =
        "names a part template, not a level (Level<n>) or a yard (a name ending in \" Yard\")";
    // The doubled backslashes leave the escapes for bash to turn into real bytes: a newline, an
    // escape character and a lone 0xFF. The message must show each as text, \x0A for the newline,
    // which keeps it on one line and sends no control codes to the terminal. The folder case ends
    // without the list of levels.
    const std::pair<std::string, std::string> cases[] = {
        {"--level $'Level1\\n'", "--level \"Level1\\x0A\" names no template" + levels},
        {"--level $'\\e[2J'", "--level \"\\x1B[2J\" names no template" + levels},
        {"--level $'Level\\xff'", "--level \"Level\\xFF\" names no template" + levels},
        {"--level Coin", "--level \"Coin\" " + part + levels},
        {"--level 'Mouse Model'", "--level \"Mouse Model\" " + part + levels},
        {"--level Level2",
         "--level \"Level2\" names no template: templates/Level2.json is a folder, not a file\n"},
    };
    for (const auto& [arguments, says] : cases) {
        SCOPED_TRACE(arguments);
        // Through bash, for the $'...' of the arguments.
        const std::filesystem::path script = data.write("with.sh", "exec \"$@\" " + arguments + "\n");
        // The script stands in front of the executable, so "$@" is the whole command given here
        // and the case's --level comes after its last argument. exec puts the program in the
        // shell's place, so the exit code is the program's own.
        const HeadlessResult run =
            runScurryAs(data, "SCURRY_DATA_DIR='" + data.path().string() + "' bash '" + script.string() + "'",
                        "--headless --assets '" + assets.string() + "' --frames 5");
        EXPECT_EQ(run.exitCode, 1);
        // Unlike a malformed argument, a name that cannot be played is answered without the usage
        // text.
        EXPECT_EQ(run.output, "scurry: " + says);
    }
}

}  // namespace
}  // namespace scurry
