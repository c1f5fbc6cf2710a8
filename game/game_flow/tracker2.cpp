/*
 * Builds an attribution configuration from the component's token and fixed settings, then hands it
 * to the attribution service when the component starts.
 */
#include "game/game_flow/tracker2.h"

#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "engine/services/attribution_service.h"

namespace scurry::game {

void tracker2::registerType(ComponentRegistry& registry) {
    registry.add<tracker2>("tracker2", "Game flow")
        .field("appToken", &tracker2::appToken,
               "the attribution app token: 12 lower-case letters and digits");
}

void tracker2::start() {
    InitTracker(appToken);
}

void tracker2::InitTracker(const std::string& trackerAppToken) {
    auto* service = require(engine().services().find<AttributionService>(), "the attribution service");
    // Returning here, before createObject, means a missing service leaves no "Attribution" object
    // in the scene.
    if (!service) {
        return;
    }
    AttributionConfig config;
    config.appToken = trackerAppToken;
    // Fixed in code, unlike the token: the level scene cannot choose another environment.
    config.environment = AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = AttributionLogLevel::Info;
    config.sendInBackground = true;
    // The service keeps its own object in the scene.
    scene().createObject("Attribution");
    service->start(config);
}

}  // namespace scurry::game
