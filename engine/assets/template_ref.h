#pragma once

#include <string>

namespace scurry {

/// A component field that names a template in the resource store ("Fire Projectile").
/// Files are checked for the template's existence; it is loaded when the game asks for it.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

}  // namespace scurry
