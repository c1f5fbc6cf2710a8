#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace scurry {

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), routines_(engine.time(), engine.log()) {}

Scene::~Scene() {
    // Routines go first because destroying their frames may run destructors that still use the
    // objects. Clearing every life token before any object is freed makes outside references read
    // as empty during the teardown.
    routines_.clear();
    for (auto& object : objects_) {
        object->clearLifeTokens();
    }
    components_.clear();
    objects_.clear();
}

SceneObject& Scene::createObject(std::string name, Transform* parent) {
    // Each object has its own allocation, so the returned reference survives growth of the list.
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    if (parent) {
        object.transform().setParent(parent, false);
    }
    return object;
}

void Scene::destroy(SceneObject& object) {
    object.markDestroyed();
    hasDestroyed_ = true;
    noteStructureChange();
}

// When several objects share the name, the earliest in the list that qualifies wins.
SceneObject* Scene::find(std::string_view name, bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->name() == name && !object->isDestroyed() &&
            (includeInactive || object->activeInHierarchy())) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::componentAdded(Component& component) {
    components_.push_back(&component);
    toWake_.push_back(&component);
    // While `building_` is above zero, components only queue up; a later wakePending call wakes
    // them.
    if (building_ == 0) {
        wakePending();
    }
}

void Scene::wakePending() {
    // An awake may build objects, whose components join the list: the outer pass takes them too.
    if (waking_) {
        return;
    }
    waking_ = true;
    // Indexed, with the size read anew each turn, because an awake may append to the list.
    // Components of inactive objects stay queued for a later call.
    for (std::size_t i = 0; i < toWake_.size(); ++i) {
        Component* component = toWake_[i];
        if (!component || component->object().isDestroyed() || !component->object().activeInHierarchy()) {
            continue;
        }
        // Emptying the slot, rather than erasing it, keeps the indices steady and ensures one
        // awake per component.
        toWake_[i] = nullptr;
        component->awoken_ = true;
        toStart_.push_back(component);
        readying_ = component;
        component->awake();
        readying_ = nullptr;
    }
    std::erase(toWake_, nullptr);
    waking_ = false;
}

// Waking does not look at `enabled_`, but this does: a disabled component is awoken, yet its start
// waits until it is enabled.
bool Scene::canRun(const Component& component) {
    return component.enabled_ && component.awoken_ && !component.object().isDestroyed() &&
           component.object().activeInHierarchy();
}

void Scene::startPending() {
    // A start may create objects whose components must also start before their first update, or enable
    // one met earlier in the pass: go round until a pass starts nothing.
    bool startedAny = true;
    // Say A is disabled and B, after it, enables A in its start: the first pass skips A and starts
    // B, the second starts A, and the third starts nothing and ends the loop.
    while (startedAny) {
        startedAny = false;
        for (std::size_t i = 0; i < toStart_.size(); ++i) {
            Component* component = toStart_[i];
            if (!component || !canRun(*component)) {
                continue;
            }
            toStart_[i] = nullptr;
            component->started_ = true;
            readying_ = component;
            component->start();
            readying_ = nullptr;
            startedAny = true;
        }
    }
    std::erase(toStart_, nullptr);
}

template <class Hook>
void Scene::runStarted(bool Component::*has, Hook hook) {
    // Components made during this pass wait for the next frame.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        // Checked at each component's turn, so one disabled or destroyed by an earlier hook in the
        // same pass is skipped.
        if (component->started_ && component->*has && canRun(*component)) {
            hook(*component);
        }
    }
}

void Scene::update() {
    runStarted(&Component::hasUpdate_, [](Component& component) { component.update(); });
}

void Scene::lateUpdate() {
    runStarted(&Component::hasLateUpdate_, [](Component& component) { component.lateUpdate(); });
}

void Scene::removeDestroyed() {
    if (!hasDestroyed_) {
        return;
    }
    hasDestroyed_ = false;
    for (auto& object : objects_) {
        if (object->isDestroyed()) {
            // Also takes any child moved under it after it was marked.
            object->markDestroyed();
        }
    }
    // Routines of destroyed objects go first, while everything they may touch still exists.
    routines_.removeEnded();
    // Tokens are cleared and parent links cut while all the objects still exist; freeing begins
    // only with the last erase.
    for (auto& object : objects_) {
        if (object->isDestroyed()) {
            object->clearLifeTokens();
            object->transform().setParent(nullptr, false);
        }
    }
    auto destroyed = [](Component* c) { return c->object().isDestroyed(); };
    // The test reads each component's object, so these lists must be filtered before `objects_`
    // frees anything.
    std::erase_if(components_, destroyed);
    std::erase_if(toWake_, destroyed);
    std::erase_if(toStart_, destroyed);
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->isDestroyed(); });
}

}  // namespace scurry
