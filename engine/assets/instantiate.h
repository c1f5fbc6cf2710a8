#pragma once

#include "engine/assets/scene_description.h"
#include "engine/core/scene.h"

namespace scurry {

/// Creates a copy of every object of `description` in `scene`, with its components and field values.
/// References inside the description point at the new copies. Roots go under `parent` (nullptr: the
/// scene's root), at the pose the file gives them. Every field is set before any awake runs.
/// Returns the first root's copy (for a template, marked with the template's name), or nullptr for an
/// empty description.
SceneObject* instantiate(const SceneDescription& description, Scene& scene, Transform* parent = nullptr);

}  // namespace scurry
