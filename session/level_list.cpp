/*
 * Tells levels, yards and parts apart by name alone, and lists the playable ones of an assets
 * folder. The listing puts the stem of each .json entry through the same choice, so the two agree
 * on what is played.
 */
#include "session/level_list.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "game/game_flow/level_choice.h"

namespace scurry {

namespace {

/// The level number of "Level<n>", or 0 for any other name (or one too long to be a number).
int levelNumber(const std::string& name) {
    const std::string_view digits = game::levelDigits(name);
    // Seven digits or more give 0, so std::stoi sees at most 999999, which an int holds.
    return digits.empty() || digits.size() > 6 ? 0 : std::stoi(std::string(digits));
}

bool isYard(const std::string& name) {
    constexpr std::string_view kSuffix = " Yard";
    // The strict comparison wants a character before the suffix: " Yard" alone is a part.
    return name.size() > kSuffix.size() &&
           name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

}  // namespace

TemplateKind templateKind(const std::string& name) {
    if (levelNumber(name) > 0) {
        return TemplateKind::Level;
    }
    return isYard(name) ? TemplateKind::Yard : TemplateKind::Part;
}

std::vector<std::string> levelsAndYards(const std::filesystem::path& assets) {
    std::vector<std::string> levels;
    std::vector<std::string> yards;
    std::error_code failed;
    // The error code overloads throw nothing: a missing folder gives an empty list.
    for (std::filesystem::directory_iterator entry(assets / "templates", failed), end;
         !failed && entry != end; entry.increment(failed)) {
        if (entry->path().extension() != ".json") {
            continue;
        }
        const std::string name = entry->path().stem().string();
        const TemplateKind kind = templateKind(name);
        if (kind == TemplateKind::Level) {
            levels.push_back(name);
        } else if (kind == TemplateKind::Yard) {
            yards.push_back(name);
        }
    }
    // Compared as numbers, so Level10 comes after Level2; as text it would come before.
    std::sort(levels.begin(), levels.end(),
              [](const std::string& a, const std::string& b) { return levelNumber(a) < levelNumber(b); });
    std::sort(yards.begin(), yards.end());
    levels.insert(levels.end(), yards.begin(), yards.end());
    return levels;
}

}  // namespace scurry
