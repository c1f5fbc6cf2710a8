#pragma once

#include <string_view>

namespace scurry {
class Component;
class SceneObject;
struct TemplateRef;
}  // namespace scurry

namespace scurry::game {

/// A new copy of `prefab` in the scene of `owner`, at the template's own pose and without a parent; or
/// nullptr after `owner` has warned once that `what` ("the marker") could not be made.
SceneObject* copyOf(Component& owner, const TemplateRef& prefab, std::string_view what);

}  // namespace scurry::game
