#pragma once

#include <filesystem>

#include "engine/core/log.h"
#include "engine/services/analytics_service.h"
#include "engine/services/json_lines_file.h"

namespace scurry {

/// The analytics service of builds without a remote one: records every request as a log line and as a
/// line in `analytics.jsonl` in the data folder.
class LocalAnalytics final : public AnalyticsService {
public:
    /// Records to `folder`/analytics.jsonl. `log` must outlive the service.
    LocalAnalytics(std::filesystem::path folder, Log& log);

    /// Logs "analytics: start request" and appends {"request":"start","count":N}, N counting this
    /// instance's requests from 1. A record that cannot be written is logged as an error and the request
    /// still counts.
    void startRequest() override;

    /// How many start requests this instance received.
    int startRequests() const { return startRequests_; }

    /// The record file.
    const std::filesystem::path& recordFile() const { return records_.path(); }

private:
    Log& log_;
    JsonLinesFile records_;
    int startRequests_ = 0;
};

}  // namespace scurry
