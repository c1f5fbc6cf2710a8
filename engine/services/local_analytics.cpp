/*
 * Each start request raises an in-memory counter, then goes to the log and a JSON-lines file.
 */
#include "engine/services/local_analytics.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace scurry {

LocalAnalytics::LocalAnalytics(std::filesystem::path folder, Log& log)
    : log_(log), records_(std::move(folder) / "analytics.jsonl", log) {}

void LocalAnalytics::startRequest() {
    ++startRequests_;
    log_.info("analytics: start request");
    nlohmann::ordered_json record;
    record["kept"] = kKeptLocally;
    record["request"] = "start";
    record["count"] = startRequests_;
    // Without an indent, dump() gives the single line append needs; append logs its own failures.
    records_.append(record.dump());
}

}  // namespace scurry
