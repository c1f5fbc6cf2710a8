#pragma once

#include <string>

namespace scurry::game {

/// The template a run asked to play in place of the stored level (`scurry --level NAME`): a level or
/// a yard. Whoever builds the session provides it; without it, or with an empty name, the level
/// loader plays the stored level.
struct LevelChoice {
    std::string templateName;
};

}  // namespace scurry::game
