#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/field_codec.h"

namespace scurry {

template <class E>
using EnumName = std::pair<std::string_view, E>;

/// Reads an enumeration written by name ("Center"); the error lists the names it knows.
template <class E>
bool readEnumName(const Json& value, E& out, std::span<const EnumName<E>> names, std::string& error) {
    if (value.is_string()) {
        const std::string& given = value.get_ref<const std::string&>();
        for (const auto& [name, item] : names) {
            if (name == given) {
                out = item;
                return true;
            }
        }
    }
    error = "expected one of";
    const char* separator = " ";
    for (const auto& entry : names) {
        error += separator + ("\"" + std::string(entry.first) + "\"");
        separator = ", ";
    }
    error += ", got " + describeJson(value);
    return false;
}

/// The codec of an enumeration that files write by name:
///   inline constexpr std::array<EnumName<TextAlign>, 3> kTextAligns{{{"Left", TextAlign::Left}, ...}};
///   template <> struct FieldCodec<TextAlign> : EnumCodec<TextAlign, kTextAligns> {};
template <class E, const auto& kNames>
struct EnumCodec {
    static bool read(const Json& value, E& out, const FieldContext& /*context*/, std::string& error) {
        return readEnumName<E>(value, out, kNames, error);
    }
    /// "`Left`, `Center` or `Right`".
    static std::string kind() {
        std::string text;
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            text += (i == 0                   ? ""
                     : i + 1 == kNames.size() ? " or "
                                              : ", ") +
                    ("`" + std::string(kNames[i].first) + "`");
        }
        return text;
    }
    static std::string show(E value) {
        for (const auto& [name, item] : kNames) {
            if (item == value) {
                return "`" + std::string(name) + "`";
            }
        }
        return "none";
    }
};

}  // namespace scurry
