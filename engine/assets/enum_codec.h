#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/field_codec.h"

namespace scurry {

/// Reads an enumeration written by name ("Center"); the error lists the names it knows.
template <class E>
bool readEnumName(const Json& value, E& out, std::initializer_list<std::pair<std::string_view, E>> names,
                  std::string& error) {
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

}  // namespace scurry
