/*
 * Puts SettingsStore through normal use, bad keys, damaged files, failing writes and sudden death,
 * on real files in a temporary folder. Opening a store loads settings.json and logs what is wrong
 * with it; a successful set has saved the file by the time it returns, so results are read back
 * through a second store or as raw text. getInt answers from memory and storedInt from what
 * reached the file, and the two part when a write fails.
 */
#include "engine/storage/settings_store.h"
#include "tests/support/file_text.h"
#include "tests/support/log_lines.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace scurry {
namespace {

using test_support::anyLineMentions;
using test_support::countLines;
using test_support::readText;

namespace fs = std::filesystem;

// Does not create the parent folder and reports no failure, so callers make folder_ first. Binary
// mode puts the bytes on disk unchanged, which lets the kept copy be compared with the text
// exactly.
void writeText(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = root_.path() / "data";  // not there yet: the first write must create it
        log_.setEcho(false);
    }

    fs::path settingsFile() const { return folder_ / "settings.json"; }

    test_support::TempFolder root_;
    fs::path folder_;
    Log log_;
};

TEST_F(SettingsStoreTest, ValuesPersistAcrossStoresAndAbsentKeysReadZero) {
    {
        SettingsStore store(folder_, log_);
        EXPECT_EQ(store.getInt("level"), 0);
        EXPECT_TRUE(store.setInt("level", 2));
        EXPECT_TRUE(store.setInt("best", -7));
        EXPECT_TRUE(store.setInt("level", 3));
        EXPECT_EQ(store.getInt("level"), 3);
        EXPECT_EQ(store.file(), settingsFile());
    }
    SettingsStore reopened(folder_, log_);
    EXPECT_EQ(reopened.getInt("level"), 3);
    EXPECT_EQ(reopened.getInt("best"), -7);
    EXPECT_EQ(reopened.getInt("missing"), 0);
    EXPECT_EQ(countLines(log_, LogLevel::Warning) + countLines(log_, LogLevel::Error), 0);
    // Sorted keys: the same settings always give the same bytes, whatever order they were set in.
    EXPECT_LT(readText(settingsFile()).find("\"best\""), readText(settingsFile()).find("\"level\""));

    for (const auto& entry : fs::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().filename(), "settings.json") << "left behind: " << entry.path();
    }
}

TEST_F(SettingsStoreTest, AKeyThatIsNotUtf8IsRefusedAndNothingIsStoredOrWritten) {
    SettingsStore store(folder_, log_);
    ASSERT_TRUE(store.setInt("level", 2));
    const std::string written = readText(settingsFile());
    // Each key breaks UTF-8 in its own way: a byte that never occurs, a sequence cut short, an
    // overlong form, a surrogate, a code point above U+10FFFF and a stray continuation byte.
    const char* const keys[] = {"\xff",         "level\xc3",        "\xc0\xaf",
                                "\xed\xa0\x80", "\xf4\x90\x80\x80", "le\x80vel"};
    for (const char* key : keys) {
        SCOPED_TRACE(testing::PrintToString(std::string(key)));
        EXPECT_FALSE(store.setInt(key, 5));
        EXPECT_EQ(store.getInt(key), 0);
        EXPECT_EQ(store.storedInt(key), 0);
        EXPECT_EQ(readText(settingsFile()), written) << "the file is untouched";
    }
    EXPECT_EQ(countLines(log_, LogLevel::Error), 6);
    // A refused key logs an error but is not counted as a failed write, unlike a save that the
    // disk turns down.
    EXPECT_EQ(store.failedWrites(), 0) << "nothing was written";
    // Text in any script, and control characters, are keys like any other.
    for (const char* key :
         {"\xd1\x83\xd1\x80\xd0\xbe\xd0\xb2\xd0\xb5\xd0\xbd\xd1\x8c", "\xf0\x9f\x90\xad", "tab\there"}) {
        EXPECT_TRUE(store.setInt(key, 4));
    }
    const SettingsStore reopened(folder_, log_);
    EXPECT_EQ(reopened.getInt("\xf0\x9f\x90\xad"), 4);
    EXPECT_EQ(reopened.getInt("tab\there"), 4);
    EXPECT_EQ(reopened.getInt("level"), 2);
}

// One broken settings.json and what must come of it. readBack is 4 where the text is a sound
// object with one bad entry, and 0 where nothing in it can be used.
struct DamagedCase {
    const char* name;
    const char* text;
    const char* complaint;  // what the single warning must mention
    int readBack;           // what "level" reads as
    bool keptAside;         // whether settings.json.damaged must hold the original bytes
};

// Takes WithParamInterface, not TestWithParam, because SettingsStoreTest already brings in
// ::testing::Test and a second copy of that base would be ambiguous.
class DamagedSettingsTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsTest, WarnsOnceReadsWhatIsSoundAndTheNextWriteRepairsTheFile) {
    const DamagedCase& damaged = GetParam();
    fs::create_directories(folder_);
    writeText(settingsFile(), damaged.text);

    SettingsStore store(folder_, log_);
    EXPECT_EQ(countLines(log_, LogLevel::Warning), 1);
    EXPECT_TRUE(anyLineMentions(log_, LogLevel::Warning, settingsFile().string()));
    EXPECT_TRUE(anyLineMentions(log_, LogLevel::Warning, damaged.complaint));
    EXPECT_EQ(store.getInt("level"), damaged.readBack);
    EXPECT_EQ(store.getInt("name"), 0);

    // Saving one key rewrites the file with the sound values as well, so level must still read the
    // same after reopening.
    ASSERT_TRUE(store.setInt("stars", 5));
    if (damaged.keptAside) {
        EXPECT_EQ(readText(folder_ / "settings.json.damaged"), damaged.text);
    }

    Log reopenLog;
    reopenLog.setEcho(false);
    SettingsStore reopened(folder_, reopenLog);
    // front() is evaluated only when the expectation fails, that is, when there is a line to show.
    EXPECT_TRUE(reopenLog.lines().empty()) << Log::format(reopenLog.lines().front());
    EXPECT_EQ(reopened.getInt("stars"), 5);
    EXPECT_EQ(reopened.getInt("level"), damaged.readBack);
}

// A bad entry costs only itself, but text that does not parse, is no object or nests too deep
// costs everything. 4294967296 is 2^32 and would wrap to 0 in 32 bits, just what an absent key
// reads, so the warning proves it was noticed. 1e400 is past the largest double, about 1.8e308,
// and fails the whole parse.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsTest,
    ::testing::Values(DamagedCase{"NotJson", "{\"level\": 4", "not valid JSON", 0, true},
                      DamagedCase{"Empty", "", "not valid JSON", 0, true},
                      DamagedCase{"Array", "[1, 2]", "array", 0, true},
                      DamagedCase{"StringValue", "{\"level\": 4, \"name\": \"pip\"}", "\"name\"", 4, true},
                      DamagedCase{"OutOfRange", "{\"level\": 4, \"name\": 4294967296}", "\"name\"", 4, true},
                      DamagedCase{"Fraction", "{\"level\": 4, \"name\": 1.5}", "\"name\"", 4, true},
                      DamagedCase{"TooLargeForADouble", "{\"level\": 4, \"x\": 1e400}", "number overflow", 0,
                                  true},
                      DamagedCase{"NestedTooDeep",
                                  "{\"level\": 4, \"x\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                                  "[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
                                  "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
                                  "nest more than 64 deep", 0, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SettingsStoreTest, AWriteThatCannotReachTheDiskFailsSoftlyAndKeepsTheValue) {
    SettingsStore store(root_.unwritableFolder(), log_);
    EXPECT_FALSE(store.setInt("level", 6));
    EXPECT_EQ(store.getInt("level"), 6);
    EXPECT_EQ(store.storedInt("level"), 0) << "nothing reached the file";
    EXPECT_EQ(store.failedWrites(), 1);
    EXPECT_EQ(countLines(log_, LogLevel::Error), 1);
    EXPECT_TRUE(anyLineMentions(log_, LogLevel::Error, store.file().string()));
    // There is a single error line, so it must hold both the path and the system's reason.
    EXPECT_TRUE(anyLineMentions(log_, LogLevel::Error, "Not a directory"));
}

// What stands where settings.json should be but cannot be read is never waited on, and never lost.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadReadsAsEmptyWithoutWaitingAndIsNotLost) {
    fs::create_directories(folder_);
    // The padding alone is as long as the limit, so the JSON around it pushes the file over. The
    // text is otherwise valid with level 4; reading 0 below shows that its size alone ruled it
    // out.
    const std::string oversized =
        "{\"level\": 4, \"padding\": \"" + std::string(SettingsStore::kMaxSettingsBytes, 'x') + "\"}";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* complaint;
        /// What settings.json.damaged holds after the first write; empty when nothing is kept.
        std::string keptAside;
    };
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends,
    // so a plain read would hang. Neither leaves bytes to keep, while the oversized file must
    // survive in full.
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(settingsFile().c_str(), 0600), 0); }, "not a regular file", ""},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", settingsFile()); },
         "not a regular file", ""},
        {"a file larger than a settings file can be", [&] { writeText(settingsFile(), oversized); },
         "larger than 1048576 bytes", oversized},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        test.make();
        Log log;
        log.setEcho(false);
        SettingsStore store(folder_, log);
        EXPECT_EQ(countLines(log, LogLevel::Warning), 1);
        EXPECT_TRUE(anyLineMentions(log, LogLevel::Warning, test.complaint));
        EXPECT_EQ(store.getInt("level"), 0);

        ASSERT_TRUE(store.setInt("level", 2));
        // symlink_status does not follow links, so this fails if the save wrote through the link
        // instead of replacing it.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(settingsFile())));
        EXPECT_EQ(SettingsStore(folder_, log).getInt("level"), 2);
        if (test.keptAside.empty()) {
            EXPECT_FALSE(fs::exists(folder_ / "settings.json.damaged"));
        } else {
            EXPECT_EQ(readText(folder_ / "settings.json.damaged"), test.keptAside);
        }
    }
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReplacedFailsSoftlyAndLeavesNoTemporaryFile) {
    // settings.json being a non-empty folder makes the final rename fail after the temporary file exists.
    fs::create_directories(settingsFile() / "inside");
    SettingsStore store(folder_, log_);
    EXPECT_FALSE(store.setInt("level", 1));
    EXPECT_EQ(store.getInt("level"), 1);
    EXPECT_TRUE(anyLineMentions(log_, LogLevel::Error, settingsFile().string()));
    for (const auto& entry : fs::directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().filename(), "settings.json") << "left behind: " << entry.path();
    }
}

// A child writes ever larger levels, each with its wallet in the same save, as fast as it can and is killed
// mid-stream; whatever instant the kill lands on, the file must still parse and hold one of the pairs the
// child wrote: a kill during a win's save loses neither the level nor the coins.
TEST_F(SettingsStoreTest, AProcessKilledWhileWritingLeavesAWholeFile) {
    // A fresh seed each run, so the kills land somewhere new; a failure names it, to be put here in
    // place of random_device to replay the same delays.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "kill delays seeded with " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    // The last level read back; each child starts from the next one, so progress can be told from
    // an old file.
    int lastRead = 0;

    for (int round = 0; round < 12; ++round) {
        // The child sends one byte after its first save. Without that signal the kill could come
        // before any save, and the round would have nothing new to read.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves this block by SIGKILL or _exit and never returns into the test; both
        // skip destructors, so its copies of the fixture's objects are not torn down.
        if (child == 0) {
            ::close(ready[0]);
            Log childLog;
            childLog.setEcho(false);
            SettingsStore store(folder_, childLog);
            for (int value = lastRead + 1;; ++value) {
                // Coins are 7 times the level, so a mix of two saves shows: level 5 with the coins
                // of level 4 would be 28, not 35.
                if (!store.setInts({{"level", value}, {"coins", 7 * value}})) {
                    ::_exit(1);
                }
                if (value == lastRead + 1) {
                    const char byte = 1;
                    if (::write(ready[1], &byte, 1) != 1) {
                        ::_exit(1);
                    }
                }
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent's own write end must be closed by now: then a child that dies early gives end
        // of file, and read returns 0, where an open end would block for good.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer failed before its first write";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is dead before the folder is read, and leaves no zombie.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own in round " << round;

        Log readLog;
        readLog.setEcho(false);
        SettingsStore store(folder_, readLog);
        ASSERT_TRUE(readLog.lines().empty())
            << "round " << round << ": " << Log::format(readLog.lines().front());
        const int level = store.getInt("level");
        // At least lastRead + 1 was saved before the byte came: after reading 40, the next round
        // must find 41 or more.
        EXPECT_GT(level, lastRead) << "round " << round;
        EXPECT_EQ(store.getInt("coins"), 7 * level) << "round " << round << ": the pair was saved together";
        lastRead = level;
        // The fresh store sweeps away what the killed writer had half written.
        for (const auto& entry : fs::directory_iterator(folder_)) {
            EXPECT_EQ(entry.path().filename(), "settings.json") << "left behind: " << entry.path();
        }
    }
}

}  // namespace
}  // namespace scurry
