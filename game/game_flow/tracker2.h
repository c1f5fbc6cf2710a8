#pragma once

#include <string>

#include "engine/core/component.h"

namespace scurry {
class ComponentRegistry;
}

namespace scurry::game {

/// Starts the install-attribution service before its first frame, with the app token set on it in the
/// level scene (12 characters, lower-case letters and digits). A bad token is reported by the service,
/// which then does not start; the game goes on either way.
class tracker2 : public Component {
public:
    /// The attribution app token: a setting of this component, not of the code.
    std::string appToken;

    static void registerType(ComponentRegistry& registry);

    void start() override;
    void InitTracker(const std::string& trackerAppToken);
};

}  // namespace scurry::game
