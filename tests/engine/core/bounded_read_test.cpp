// Reading the game's files: what is read, what is refused without waiting or filling memory, and how
// JSON text past the game's limits is refused with a message that is safe to print and to report.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/core/json_text.h"
#include "engine/core/posix_file.h"
#include "tests/support/nested_json.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

using Outcome = FileText::Outcome;

TEST(ReadFileText, ReadsRegularFilesAndRefusesWhatCouldHangOrFillMemory) {
    test_support::TempFolder folder;
    folder.write("level.json", "{\"objects\": []}");
    folder.write("empty.json", "");
    folder.write("big.json", std::string(101, ' '));
    folder.write("limit.json", std::string(100, ' '));
    ASSERT_EQ(::mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.path() / "zeros");

    struct Case {
        const char* name;
        Outcome outcome;
        const char* problem;
        std::size_t size;
    };
    const Case cases[] = {
        {"level.json", Outcome::Read, "", 15},
        {"empty.json", Outcome::Read, "", 0},
        {"limit.json", Outcome::Read, "", 100},
        {"big.json", Outcome::TooLarge, "it is larger than 100 bytes, the most a file of this kind may hold",
         0},
        {"missing.json", Outcome::Missing, "no such file", 0},
        {".", Outcome::NotAFile, "it is a folder, not a file", 0},
        // Opening a FIFO nobody writes to would wait for ever; a device would never end.
        {"pipe", Outcome::NotAFile, "it is not a regular file (a FIFO, a device or a socket)", 0},
        {"zeros", Outcome::NotAFile, "it is not a regular file (a FIFO, a device or a socket)", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const FileText file = readFileText(folder.path() / test.name, 100);
        EXPECT_EQ(file.outcome, test.outcome);
        EXPECT_EQ(file.problem, test.problem);
        EXPECT_EQ(file.text.size(), test.size);
    }
}

using test_support::nestedLists;

TEST(ParseJson, RefusesTextPastTheLimitsNamingWhere) {
    struct Case {
        const char* name;
        std::string text;
        std::string problem;
    };
    const Case cases[] = {
        {"deepest allowed", nestedLists(kMaxJsonDepth), ""},
        {"brackets inside strings do not nest", "[\"" + std::string(200, '[') + "\\\"\"]", ""},
        {"one level too deep", "{\"a\":\n" + nestedLists(kMaxJsonDepth),
         "not valid JSON at line 2, column 64: lists and objects nest more than 64 deep"},
        {"a hundred thousand deep", nestedLists(100000),
         "not valid JSON at line 1, column 65: lists and objects nest more than 64 deep"},
        {"a number too large for a double", "{\"position\": [0, 0,\n 1e999]}",
         "not valid JSON at line 2, column 2: number overflow parsing '1e999' (numbers must fit in a double, "
         "about ±1.8e308)"},
        {"a byte that is not UTF-8", "{\"objects\": [{\"name\": \"A\", \"\xff\": 1}]}",
         "not valid JSON at line 1, column 29: syntax error while parsing object key - invalid string: "
         "ill-formed UTF-8 byte; last read: '\"\\xFF'; expected string literal"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::string problem;
        const auto parsed = parseJson(test.text, problem);
        EXPECT_EQ(parsed.has_value(), test.problem.empty());
        EXPECT_EQ(problem, test.problem);
        // Every message can go into a JSON report as it stands.
        EXPECT_NO_THROW(static_cast<void>(Json(problem).dump()));
    }
}

TEST(PrintableText, KeepsUtf8AndShowsEveryOtherByte) {
    const std::pair<std::string, std::string> cases[] = {
        {"Level1/Hamster", "Level1/Hamster"},
        {"caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x90\xad", "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x90\xad"},
        {"/tmp/x\xff", "/tmp/x\\xFF"},
        {"tab\tnew\nline", "tab\\x09new\\x0Aline"},
        // A lead byte without its continuation, an overlong form and a surrogate are not UTF-8.
        {"\xc3(", "\\xC3("},
        {"\xc0\xaf", "\\xC0\\xAF"},
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(printableText(text), shown);
    }
}

}  // namespace
}  // namespace scurry
