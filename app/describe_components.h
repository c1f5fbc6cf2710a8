#pragma once

#include <string>

namespace scurry {

/// Prints the level-format page's table of every section of the game's components, each between
/// its marks; with `page`, rewrites that page's marked tables instead. Returns the exit code: 0, or
/// 1 when the page cannot be read or written or does not match the registry's sections.
int describeComponents(const std::string& page);

}  // namespace scurry
