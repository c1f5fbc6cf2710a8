/*
 * Gives each token a fresh engine and attribution service, runs two frames with the token on a
 * tracker2, and checks whether attribution started. The service is provided before the component
 * is added, so it is there from the component's first frame. Only the first token starts it.
 */
#include "game/game_flow/tracker2.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/services/local_attribution.h"
#include "tests/support/log_lines.h"
#include "tests/support/temp_folder.h"

namespace scurry::game {
namespace {

struct TokenCase {
    const char* token;
    bool starts;
};

TEST(Tracker2, StartsAttributionWithItsTokenAndRefusesABadOneWithoutStoppingTheGame) {
    const TokenCase cases[] = {
        {"scurry7k2m9q", true}, {"Scurry7k2m9q", false}, {"", false}, {"short", false}};
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.token);
        test_support::TempFolder data;
        Engine engine(1, false);
        LocalAttribution attribution(data.path(), engine.log());
        engine.services().provide<AttributionService>(attribution);
        Scene& scene = engine.createEmptyScene("Game");
        scene.createObject("Tracker").addComponent<tracker2>().appToken = c.token;
        engine.frame(1 / 60.0f);
        engine.frame(1 / 60.0f);
        EXPECT_EQ(attribution.started(), c.starts);
        EXPECT_NE(scene.find("Attribution"), nullptr) << "the service's own object is made either way";
        // The empty token is left out because every line contains the empty string, so a search
        // for it would prove nothing.
        if (!c.starts && *c.token) {
            EXPECT_FALSE(test_support::anyLineMentions(engine.log(), c.token)) << "the token is never logged";
        }
    }
}

}  // namespace
}  // namespace scurry::game
