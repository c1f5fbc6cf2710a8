#pragma once

// What every reader of the game's JSON files (scenes, templates, input scripts) says about the text.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace scurry {

using Json = nlohmann::json;

/// "a number", "the string \"wide\"", ...: how an error names what a JSON value is.
std::string describeJson(const Json& value);

/// The JSON in `text`, or nothing with `problem` set to "not valid JSON at line L, column C: WHY".
std::optional<Json> parseJson(std::string_view text, std::string& problem);

}  // namespace scurry
