#pragma once

#include <string>
#include <vector>

namespace scurry {

class ResourceStore;

/// Reads, through `resources`, every template that the scene `scene` and the level or yard template
/// `level` can make as they play: the templates their components' fields name, those their component
/// types make of their own accord (the aim's "Fire Projectile"), and in turn every template that
/// those can make. Play reads a template only when it first makes one; read now, a template that is
/// refused shows among the store's failures() before anything plays.
void readTemplatesMadeInPlay(ResourceStore& resources, const std::string& scene, const std::string& level);

}  // namespace scurry
