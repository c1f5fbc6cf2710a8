#pragma once

#include <filesystem>

#include "engine/core/log.h"
#include "engine/services/attribution_service.h"
#include "engine/services/json_lines_file.h"

namespace scurry {

/// The attribution service of builds without a remote one: records the start and its configuration as a
/// log line and as a line in `attribution.jsonl` in the data folder. The app token appears in neither
/// except for its last 4 characters.
class LocalAttribution final : public AttributionService {
public:
    /// Records to `folder`/attribution.jsonl. `log` must outlive the service.
    LocalAttribution(std::filesystem::path folder, Log& log);

    /// See AttributionService::start. A record that cannot be written is logged as an error; the service
    /// still starts.
    bool start(const AttributionConfig& config) override;

    bool started() const override { return started_; }

    /// The record file.
    const std::filesystem::path& recordFile() const { return records_.path(); }

private:
    Log& log_;
    JsonLinesFile records_;
    bool started_ = false;
};

}  // namespace scurry
