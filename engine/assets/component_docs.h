#pragma once

// The level-format page's tables of component fields, written from the registry so that each field
// is described once, where it is registered.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"

namespace scurry {

/// Marks where a section's table starts in the page; the table runs to kComponentTableEnd.
inline constexpr std::string_view kComponentTableStart = "<!-- component table: ";
inline constexpr std::string_view kComponentTableEnd = "<!-- end of component table -->";

/// How a table's meaning cell starts for a field the game does not read.
inline constexpr std::string_view kUnreadMark = "*not read by the game*";

/// The markdown table of every type registered under `section`: type, field, kind, unit, meaning
/// (default).
std::string componentTable(const ComponentRegistry& registry, std::string_view section);

/// Every section of the registry, in the order their first types were registered.
std::vector<std::string> componentSections(const ComponentRegistry& registry);

/// `page` with each marked table written anew from the registry. `problems` gets one line for each
/// section the page has no table for, each table naming a section the registry does not know, and
/// each table left without its end mark.
std::string refreshComponentTables(std::string_view page, const ComponentRegistry& registry,
                                   std::vector<std::string>& problems);

}  // namespace scurry
