#pragma once

namespace scurry {

/// The analytics service the game reports to. The game tells it a level started on every level load and
/// uses no answer from it, so implementations must tolerate any number of start requests.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    /// Sends a start request. Never throws; failures are logged by the implementation.
    virtual void startRequest() = 0;
};

}  // namespace scurry
