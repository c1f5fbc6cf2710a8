/*
 * Puts JSON values and parse failures into words for error messages. A parser exception ends in
 * parseJson, which turns it into an empty result and a message with a line and column.
 */
#include "engine/assets/json_text.h"

namespace scurry {

namespace {

std::string positionOf(std::string_view text, std::size_t byte) {
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string describeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "the number " + value.dump();
        case Json::value_t::string: {
            std::string text = value.dump();
            // The dump includes its quotes, so a cut text needs a closing one: 60 bytes become the
            // first 37 and `..."`.
            return "the string " + (text.size() > 40 ? text.substr(0, 37) + "...\"" : text);
        }
        case Json::value_t::array:
            return "a list of " + std::to_string(value.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

std::optional<Json> parseJson(std::string_view text, std::string& problem) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& failure) {
        // nlohmann's message starts "[json.exception.parse_error.101] parse error at line 1, column 2: ".
        const std::string what = failure.what();
        // If the message has another shape, no colon is found and the whole of it is kept.
        const auto colon = what.find(": ", what.find("parse error"));
        const std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
        // The parser counts bytes from 1, positionOf from 0.
        problem = "not valid JSON at " + positionOf(text, failure.byte - 1) + ": " + detail;
        return std::nullopt;
    }
}

}  // namespace scurry
