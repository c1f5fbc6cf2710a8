#pragma once

// A primitive drawn in one colour, for scenes that tests build in code.

#include <string>

#include "engine/core/scene.h"
#include "engine/render/render_components.h"

namespace scurry::test_support {

inline SceneObject& drawnShape(Scene& scene, std::string name, Primitive primitive, Vec3 position,
                               Vec4 color) {
    SceneObject& made = scene.createObject(std::move(name));
    made.transform().setPosition(position);
    made.addComponent<MeshFilter>().setPrimitive(primitive);
    made.addComponent<MeshRenderer>().material().color = color;
    return made;
}

}  // namespace scurry::test_support
