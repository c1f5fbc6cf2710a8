/*
 * Holds an object's active, layer and destroyed flags and its components. Changing the layer,
 * switching activation or adding a component advances the scene's structure version, which makes
 * every kept active-in-hierarchy answer in that scene stale. Switching on then asks the scene to
 * wake components, while marking as destroyed only sets flags down the tree.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace scurry {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), sceneStructure_(&scene.structureVersion_), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
    scene_.noteStructureChange();
}

bool SceneObject::findActiveInHierarchy() const {
    const Transform* parent = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->object().activeInHierarchy());
    activeCheckedAt_ = *sceneStructure_;
    return activeInHierarchy_;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    scene_.noteStructureChange();
    // The version must move first, or this would return the answer kept from before the switch.
    // Under an inactive ancestor nothing wakes yet.
    if (active && activeInHierarchy()) {
        scene_.wakePending();
    }
}

void SceneObject::destroy() {
    scene_.destroy(*this);
}

std::string SceneObject::path() const {
    std::string result = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) {
        result = t->object().name() + "/" + result;
    }
    return result;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
    component->object_ = this;
    // Taken before the move, which leaves `component` empty.
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_.noteStructureChange();
    scene_.componentAdded(attached);
    return attached;
}

void SceneObject::markDestroyed() {
    destroyed_ = true;
    for (Transform* child : transform_.children()) {
        child->object().markDestroyed();
    }
}

void SceneObject::clearLifeTokens() {
    token_->alive = false;
    for (auto& component : components_) {
        component->token_->alive = false;
    }
}

}  // namespace scurry
