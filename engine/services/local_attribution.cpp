#include "engine/services/local_attribution.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace scurry {

namespace {

/// Enough of the token to tell which one was used, without writing it out.
std::string maskedToken(std::string_view token) {
    constexpr size_t kShown = 4;
    const size_t hidden = token.size() > kShown ? token.size() - kShown : token.size();
    return std::string(hidden, '*') + std::string(token.substr(hidden));
}

}  // namespace

LocalAttribution::LocalAttribution(std::filesystem::path folder, Log& log)
    : log_(log), records_(std::move(folder) / "attribution.jsonl", log) {}

bool LocalAttribution::start(const AttributionConfig& config) {
    if (started_) {
        log_.info("attribution: already started");
        return true;
    }
    if (!isValidAppToken(config.appToken)) {
        // The length only: a mistyped token is still close enough to the real one to be kept out of logs.
        log_.error("attribution: not started: the app token (" + std::to_string(config.appToken.size()) +
                   " characters) is not valid; a token is exactly 12 lower-case ASCII letters and digits");
        return false;
    }

    started_ = true;
    log_.info("attribution: started on this machine only, nothing is sent (as configured: " +
              std::string(toString(config.environment)) + ", log level " +
              std::string(toString(config.logLevel)) + ", background sending " +
              (config.sendInBackground ? "on" : "off") + ")");
    nlohmann::ordered_json record;
    record["kept"] = kKeptLocally;
    record["request"] = "start";
    record["environment"] = toString(config.environment);
    record["log_level"] = toString(config.logLevel);
    record["send_in_background"] = config.sendInBackground;
    record["allow_suppress_log_level"] = config.allowSuppressLogLevel;
    record["app_token"] = maskedToken(config.appToken);
    records_.append(record.dump());
    return true;
}

}  // namespace scurry
