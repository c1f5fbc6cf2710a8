/*
 * Parses JSON text and words its failures for people, with a line and column where one can be
 * found. Parsing first scans the raw text for excessive nesting, then hands it to the library and
 * turns the exceptions it throws into a problem string. Library messages may quote bytes from the
 * input, so they pass through the same escaping that callers can use on their own text. One UTF-8
 * decoder serves both the validity check and that escaping.
 */
#include "engine/core/json_text.h"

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

/// Where the text first opens a list or an object deeper than the limit, if it does. Brackets inside
/// strings do not count.
std::optional<std::size_t> tooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash skips the next byte too, so an escaped quote does not end the string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The count rises before the test, so 64 open levels pass and the bracket opening the
            // 65th is reported.
            if (++depth > kMaxJsonDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

/// The library's message without its "[json.exception.out_of_range.406] " tag.
std::string withoutTag(std::string_view what) {
    // A message without a tag is kept whole.
    const auto tagEnd = what.find("] ");
    return std::string(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
}

/// A parse error's reason alone: its message opens "parse error at line 1, column 2: ", and the
/// position is given from the text instead.
std::string parseReason(std::string_view what) {
    const std::string message = withoutTag(what);
    // The first colon and space ends the position; later ones belong to the reason and stay.
    const auto colon = message.find(": ");
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

/// The length of the valid UTF-8 sequence starting at `i`, or 0.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    // Bytes go through unsigned char, since a plain char may be negative and would fail the range
    // tests below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // ASCII bytes, stray continuation bytes, and C0 and C1 all fall through to 0, so callers must
    // deal with ASCII themselves.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text is never read past.
    // Only the second byte has the narrowed range: E0 80 is refused because 80 is below A0.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

// Scalars are named with their value, lists with their size, and objects by kind alone.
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
            // The replace handler substitutes invalid UTF-8; the default one would throw while an
            // error is being described.
            std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
            // The quotes count towards the 40 bytes. A longer string keeps its first 37, opening
            // quote included, then gets dots and a closing quote.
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
    // Checked on the raw text, so a value nested too deep is never built.
    if (const auto deep = tooDeep(text)) {
        problem = "not valid JSON at " + positionOf(text, *deep) + ": lists and objects nest more than " +
                  std::to_string(kMaxJsonDepth) + " deep";
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& failure) {
        // The library counts bytes from 1 and positionOf takes an offset from 0. For {"a" 1} it
        // stops at byte 6, giving offset 5 and column 6.
        problem = "not valid JSON at " + positionOf(text, failure.byte - 1) + ": " +
                  printableText(parseReason(failure.what()));
    } catch (const Json::out_of_range& failure) {
        // "number overflow parsing '1e400'": the library gives no position, so the number is looked for.
        const std::string what = failure.what();
        // The first and last quotes enclose the number as it was written, 1e400 in the example. If
        // the quotes or the number cannot be found, the message goes out without a position.
        const auto open = what.find('\'');
        const auto close = what.rfind('\'');
        std::string where;
        if (open != std::string::npos && close > open) {
            const auto at = text.find(std::string_view(what).substr(open + 1, close - open - 1));
            where = at == std::string_view::npos ? "" : " at " + positionOf(text, at);
        }
        problem = "not valid JSON" + where + ": " + printableText(withoutTag(what)) +
                  " (numbers must fit in a double, about ±1.8e308)";
    } catch (const Json::exception& failure) {
        problem = "not valid JSON: " + printableText(withoutTag(failure.what()));
    }
    return std::nullopt;
}

// Steps over whole sequences, so a continuation byte is accepted only as part of one. Empty text
// is valid.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        } else if (const std::size_t length = utf8Length(text, i); length > 0) {
            i += length;
        } else {
            return false;
        }
    }
    return true;
}

std::string printableText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            // A backslash is printable and stays single, so the result cannot be reliably turned
            // back into the original bytes.
            result += text[i++];
        } else if (const std::size_t length = byte >= 0x80 ? utf8Length(text, i) : 0; length > 0) {
            result.append(text.substr(i, length));
            i += length;
        } else {
            // Only one byte is consumed here, so decoding resumes at the very next one. A newline
            // becomes \x0A, and a lone FF becomes \xFF.
            result += "\\x";
            result += kHex[byte >> 4];
            result += kHex[byte & 0xF];
            ++i;
        }
    }
    return result;
}

}  // namespace scurry
