#pragma once

// What every reader of the game's JSON files (scenes, templates, input scripts, settings) says about
// the text, and the limits every such file keeps to.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace scurry {

using Json = nlohmann::json;

/// Lists and objects nest at most this deep. The deepest shipped file nests 14; the limit keeps every
/// reader's recursion, and the copies of a value, far from the end of the stack.
inline constexpr int kMaxJsonDepth = 64;

/// "a number", "the string \"wide\"", ...: how an error names what a JSON value is.
std::string describeJson(const Json& value);

/// The JSON in `text`, or nothing with `problem` set to "not valid JSON at line L, column C: WHY". Text
/// nested deeper than kMaxJsonDepth, and numbers too large for a double, are refused the same way.
std::optional<Json> parseJson(std::string_view text, std::string& problem);

/// Whether `text` is valid UTF-8 (shortest forms, no surrogates, nothing past U+10FFFF): what a JSON
/// file can hold as it is.
bool isUtf8(std::string_view text);

/// `text` safe to print and to put in a JSON report: valid UTF-8 is kept, any other byte and any control
/// character is written as \xNN.
std::string printableText(std::string_view text);

}  // namespace scurry
