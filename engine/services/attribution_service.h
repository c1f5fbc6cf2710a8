#pragma once

#include <string>
#include <string_view>

namespace scurry {

/// Which of the attribution service's back ends the install is reported to.
enum class AttributionEnvironment { Sandbox, Production };

/// How much the attribution service logs, from the most to the least.
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

/// What the start-up component hands the attribution service.
struct AttributionConfig {
    /// The game's app token; see isValidAppToken.
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    /// Whether AttributionLogLevel::Suppress may be used at all.
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    /// Whether the service keeps sending while the game is in the background.
    bool sendInBackground = false;
};

/// App tokens are exactly 12 characters, lower-case ASCII letters and digits.
constexpr bool isValidAppToken(std::string_view token) {
    if (token.size() != 12) {
        return false;
    }
    for (const char c : token) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

/// "sandbox" or "production".
constexpr std::string_view toString(AttributionEnvironment environment) {
    switch (environment) {
        case AttributionEnvironment::Sandbox:
            return "sandbox";
        case AttributionEnvironment::Production:
            return "production";
    }
    return "unknown";
}

/// "verbose", "debug", "info", "warn", "error", "assert" or "suppress".
constexpr std::string_view toString(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Assert:
            return "assert";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    return "unknown";
}

/// The install-attribution service, configured and started once by the game's start-up component. The game
/// uses no answer from it beyond whether it started.
class AttributionService {
public:
    virtual ~AttributionService() = default;

    /// Starts the service with `config`. An invalid app token is reported (one error line that says what a
    /// token must be, never the token itself) and the service is not started: returns false. A start while
    /// already started changes nothing and returns true.
    virtual bool start(const AttributionConfig& config) = 0;

    /// Whether a start has succeeded.
    virtual bool started() const = 0;
};

}  // namespace scurry
