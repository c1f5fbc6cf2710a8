/*
 * Gives tests two components, Door and Knob, and a registry that knows both under the group
 * "Doors". doorRegistry ties the field names used in files to the members, with the meanings and
 * units the documentation tables print. When a Door awakes it records what its references led to,
 * so a test can tell whether they were linked before awake ran.
 */
#pragma once

// Small components that use every kind of field a file can set.

#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/sound_ref.h"
#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace scurry::testing_doors {

class Knob : public Component {
public:
    float turn = 0.0f;
    // Counts calls rather than setting a flag, so a second awake shows as 2.
    int awakeCount = 0;
    void awake() override { ++awakeCount; }
};

// The initial values below are also the defaults printed in the component tables, so changing one
// changes the rows component_docs_test.cpp expects.
class Door : public Component {
public:
    bool open = false;
    int hinges = 0;
    float width = 0.0f;
    std::string label;
    Vec3 axis{0.0f};
    Ref<SceneObject> frame;
    Ref<Knob> knob;
    std::vector<Ref<SceneObject>> panels;
    TemplateRef spare;
    LayerMask sees;
    SoundRef creak;

    int awakeCount = 0;
    /// What awake saw through its references.
    float knobTurnAtAwake = -1.0f;
    // Stays null both before awake and when `frame` is empty; awakeCount tells the two apart.
    SceneObject* frameAtAwake = nullptr;
    void awake() override {
        ++awakeCount;
        // An empty `knob` gives -1, while a linked knob still at its default gives 0.
        knobTurnAtAwake = knob ? knob->turn : -1.0f;
        frameAtAwake = frame.get();
    }
};

// Builds a new registry on each call, so a test may add to its own. `unit` and `unread` apply to
// the field named just before them.
inline ComponentRegistry doorRegistry() {
    ComponentRegistry registry;
    registry.add<Door>("Door", "Doors")
        .field("open", &Door::open, "swung open")
        .field("hinges", &Door::hinges, "how many")
        .unit("count")
        .field("width", &Door::width, "across")
        .unit("m")
        .field("label", &Door::label, "painted on it")
        .field("axis", &Door::axis, "what it turns about")
        .field("frame", &Door::frame, "the frame it hangs in")
        .field("knob", &Door::knob, "its knob")
        .field("panels", &Door::panels, "its panels")
        .field("spare", &Door::spare, "a door to swap in")
        .unread()
        .field("sees", &Door::sees, "layers it sees")
        .field("creak", &Door::creak, "the sound it makes");
    registry.add<Knob>("Knob", "Doors").field("turn", &Knob::turn, "how far it is turned").unit("degrees");
    return registry;
}

}  // namespace scurry::testing_doors
