#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/contact.h"
#include "engine/core/ref.h"

namespace scurry {

class Engine;
class Log;
class Scene;
class SceneObject;
class Transform;

/// Base of every behaviour attached to a scene object.
///
/// Lifecycle, in the order the engine calls the hooks (each at most once unless it says "every"):
/// - awake: when the component is created, once its object is active in the hierarchy. A scene or
///   template file sets every field and reference of every object it holds before any awake runs.
/// - start: before the component's first update, in the frame after it became able to run (created
///   and enabled on an active object); components created during start are started in the same pass.
/// - update: every frame while enabled on an active object, in creation order.
/// - lateUpdate: every frame after all updates and the routines of the frame.
/// - onContactBegin / onTriggerEnter: after the physics step that made the contact; destroying an
///   object inside them takes effect at the end of the frame.
/// A destroyed object's components get no further calls.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    Log& log() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, on an active object that is not destroyed: the component runs.
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    /// The component's type as level files name it, e.g. "GameManager".
    std::string typeName() const;

    template <class T>
    T* getComponent() const;

    /// Logs a warning, once per component and key, prefixed with the object's path: how the game
    /// reports an unset reference or a failed lookup before it gives up on the step that needed it.
    void warnOnce(std::string_view key, std::string_view message);
    /// The target of `ref`, or nullptr after warning once that `field` is not set.
    template <class T>
    T* require(const Ref<T>& ref, std::string_view field);
    /// `found`, or nullptr after warning once that `what` was not found.
    template <class T>
    T* require(T* found, std::string_view what);

    std::shared_ptr<const LifeToken> lifeToken() const { return token_; }

    // Hooks, called by the engine only. The base update and late update note that the type has none,
    // so that the scene's passes skip the component from then on without looking at its object.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() { hasUpdate_ = false; }
    virtual void lateUpdate() { hasLateUpdate_ = false; }
    virtual void onContactBegin(const Contact& /*contact*/) {}
    virtual void onTriggerEnter(const TriggerEntry& /*entry*/) {}

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
    std::set<std::string, std::less<>> warned_;
};

}  // namespace scurry

#include "engine/core/scene_object.h"

namespace scurry {

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T>
T* Component::require(const Ref<T>& ref, std::string_view field) {
    if (T* target = ref.get()) {
        return target;
    }
    warnOnce(field, typeName() + "." + std::string(field) + " is not set");
    return nullptr;
}

template <class T>
T* Component::require(T* found, std::string_view what) {
    if (found) {
        return found;
    }
    warnOnce(what, typeName() + ": " + std::string(what) + " not found");
    return nullptr;
}

}  // namespace scurry
