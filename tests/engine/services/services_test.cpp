/*
 * Checks the on-machine analytics and attribution services by what they leave behind: answers, log
 * lines and JSON lines in their record files. The fixture's tests build each service over a data
 * folder and the fixture's log, then read the record back as text, so key order and spacing count
 * as well as values. Token rules are tested alone first and then through start, which must refuse
 * a bad token without quoting it. The last test shows that a lost record changes neither answers
 * nor counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/attribution_service.h"
#include "engine/services/local_analytics.h"
#include "engine/services/local_attribution.h"
#include "tests/support/log_lines.h"
#include "tests/support/temp_folder.h"

namespace scurry {
namespace {

using test_support::anyLineMentions;
using test_support::countLines;

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, so a record that was never written fails a
// comparison instead of stopping the test.
std::vector<std::string> readLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = root_.path() / "data";  // not there yet: the first record must create it
        log_.setEcho(false);
    }

    test_support::TempFolder root_;
    fs::path folder_;
    Log log_;
};

TEST(AttributionTokenTest, AcceptsExactlyTwelveLowerCaseLettersAndDigits) {
    struct Case {
        std::string token;
        bool valid;
    };
    // The bad tokens with one wrong character are still 12 bytes long, so their length cannot be
    // what fails them. The explicit 12 keeps the trailing NUL; without it the string would end at
    // 11 characters and repeat the too-short case.
    const Case cases[] = {
        {"abcd1234wxyz", true},
        {"000000000000", true},
        {"zzzzzzzzzzzz", true},
        {"abcd1234wxy", false},
        {"abcd1234wxyz0", false},
        {"abcD1234wxyz", false},
        {"abcd-234wxyz", false},
        {"abcd 234wxyz", false},
        {"abcd1234wxy\xe9", false},
        {std::string("abcd1234wxy\0", 12), false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidAppToken(c.token), c.valid)
            << '"' << c.token << "\" (" << c.token.size() << " chars)";
    }
}

TEST_F(ServicesTest, AnalyticsRecordsEveryStartRequest) {
    LocalAnalytics analytics(folder_, log_);
    analytics.startRequest();
    analytics.startRequest();

    EXPECT_EQ(analytics.startRequests(), 2);
    EXPECT_EQ(log_.count("analytics: start request"), 2);
    // Each line carries the running count, and the first line still says 1 after the second
    // request: records are appended, not rewritten.
    EXPECT_EQ(readLines(folder_ / "analytics.jsonl"),
              (std::vector<std::string>{
                  R"({"kept":"on this machine only; nothing is sent","request":"start","count":1})",
                  R"({"kept":"on this machine only; nothing is sent","request":"start","count":2})"}));
}

TEST_F(ServicesTest, AttributionStartsOnceAndRecordsItsConfigWithoutTheToken) {
    const std::string token = "abcd1234wxyz";
    AttributionConfig config;
    config.appToken = token;
    config.environment = AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = AttributionLogLevel::Warn;
    config.sendInBackground = true;

    LocalAttribution attribution(folder_, log_);
    EXPECT_FALSE(attribution.started());
    EXPECT_TRUE(attribution.start(config));
    EXPECT_TRUE(attribution.started());
    EXPECT_TRUE(
        log_.contains("attribution: started on this machine only, nothing is sent (as configured: "
                      "production, log level warn, background sending on)"));

    // A second start answers true as well but adds no record: the file compared below still holds
    // one line.
    EXPECT_TRUE(attribution.start(config));
    EXPECT_TRUE(attribution.started());
    EXPECT_EQ(log_.count("attribution: already started"), 1);

    EXPECT_EQ(readLines(folder_ / "attribution.jsonl"),
              std::vector<std::string>{R"({"kept":"on this machine only; nothing is sent",)"
                                       R"("request":"start","environment":"production","log_level":"warn",)"
                                       R"("send_in_background":true,"allow_suppress_log_level":true,)"
                                       R"("app_token":"********wxyz"})"});
    // The record masks the first 8 of the token's 12 characters and keeps the last 4; the same 8,
    // abcd1234, must not reach the log.
    EXPECT_FALSE(anyLineMentions(log_, token.substr(0, 8)));
    EXPECT_EQ(countLines(log_, LogLevel::Error), 0);
}

TEST_F(ServicesTest, AttributionWithAnInvalidTokenDoesNotStartAndKeepsTheTokenOutOfTheLog) {
    AttributionConfig config;
    config.appToken = "Secret-Token-Typo";
    LocalAttribution attribution(folder_, log_);

    EXPECT_FALSE(attribution.start(config));
    EXPECT_FALSE(attribution.started());
    ASSERT_EQ(countLines(log_, LogLevel::Error), 1);
    EXPECT_TRUE(anyLineMentions(log_, "12 lower-case ASCII letters and digits"));
    // The message tells the token's length, 6 + 1 + 5 + 1 + 4 = 17, in place of its text.
    EXPECT_TRUE(anyLineMentions(log_, "17 characters"));
    EXPECT_FALSE(anyLineMentions(log_, "Secret"));
    EXPECT_FALSE(anyLineMentions(log_, "Typo"));
    // Refusal comes before any writing, so not even an empty record file appears.
    EXPECT_FALSE(fs::exists(attribution.recordFile()));

    // A rejected start is not the one start: a corrected config still gets through.
    config.appToken = "abcd1234wxyz";
    EXPECT_TRUE(attribution.start(config));
    EXPECT_EQ(readLines(attribution.recordFile()).size(), 1u);
}

TEST_F(ServicesTest, AnalyticsAndAttributionLogAnUnwritableDataFolderAndStillAnswer) {
    const fs::path folder = root_.unwritableFolder();
    LocalAnalytics analytics(folder, log_);
    LocalAttribution attribution(folder, log_);
    AttributionConfig config;
    config.appToken = "abcd1234wxyz";

    analytics.startRequest();
    analytics.startRequest();
    // The record is lost here, yet start still answers true and the service counts as started.
    EXPECT_TRUE(attribution.start(config));

    EXPECT_EQ(analytics.startRequests(), 2);
    EXPECT_EQ(log_.count("analytics: start request"), 2);
    EXPECT_TRUE(attribution.started());
    EXPECT_EQ(countLines(log_, LogLevel::Error), 3);  // one per record that could not be written
    EXPECT_TRUE(anyLineMentions(log_, analytics.recordFile().string()));
    EXPECT_TRUE(anyLineMentions(log_, attribution.recordFile().string()));
}

}  // namespace
}  // namespace scurry
