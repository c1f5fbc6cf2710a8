#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace scurry::game {

/// The template a run asked to play in place of the stored level (`scurry --level NAME`): a level or
/// a yard. Whoever builds the session provides it; without it, or with an empty name, the level
/// loader plays the stored level.
struct LevelChoice {
    std::string templateName;
};

/// The digits of a numbered level's template name ("2" for "Level2"); empty for any other name (a
/// yard's, say).
inline std::string_view levelDigits(std::string_view templateName) {
    constexpr std::string_view kPrefix = "Level";
    if (!templateName.starts_with(kPrefix) || templateName.size() == kPrefix.size()) {
        return {};
    }
    const std::string_view digits = templateName.substr(kPrefix.size());
    const bool numbered =
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    return numbered ? digits : std::string_view();
}

}  // namespace scurry::game
