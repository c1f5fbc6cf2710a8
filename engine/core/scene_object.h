#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace scurry {

class Component;
class Scene;

/// A thing in a scene: a name, a tag, a layer, an active flag, a transform and components.
/// Objects are made and owned by their scene (Scene::createObject); destroying one marks it and its
/// descendants, and the scene removes them at the end of the frame.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// One of 32 layers, 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active: only then do its components run. Kept until the scene's
    /// structure version moves on, which every activation and re-parenting does.
    bool activeInHierarchy() const {
        return activeCheckedAt_ == *sceneStructure_ ? activeInHierarchy_ : findActiveInHierarchy();
    }
    /// Shows or hides the object. Components that become active for the first time are woken.
    void setActive(bool active);

    /// Marked for removal; it takes no further part in the frame.
    bool isDestroyed() const { return destroyed_; }
    void destroy();

    /// "Root/Child/Object": how a level author finds the object in the scene tree.
    std::string path() const;
    /// The template this object is the root of an instance of; empty otherwise.
    const std::string& templateName() const { return templateName_; }
    void setTemplateName(std::string name) { templateName_ = std::move(name); }

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    /// Attaches a component made elsewhere (by a file's component factory).
    Component& addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// Components of type T on this object and on its active descendants, in hierarchy order
    /// (depth first, the object itself first, children in order). An inactive object and its
    /// subtree are left out unless `includeInactive`.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    /// The first component of type T on this object or the nearest ancestor that has one.
    template <class T>
    T* getComponentInParent() const;

    std::shared_ptr<const LifeToken> lifeToken() const { return token_; }

private:
    friend class Scene;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const;
    void markDestroyed();
    void clearLifeTokens();
    bool findActiveInHierarchy() const;

    Scene& scene_;
    /// The scene's structure version, read on every activeInHierarchy().
    const std::uint64_t* sceneStructure_;
    Transform transform_{*this};
    std::string name_;
    std::string tag_ = "Untagged";
    std::string templateName_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    mutable bool activeInHierarchy_ = true;
    /// The scene's structure version activeInHierarchy_ was worked out at; none yet.
    mutable std::uint64_t activeCheckedAt_ = ~std::uint64_t{0};
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

}  // namespace scurry

#include "engine/core/component.h"

namespace scurry {

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf_) {
        return;
    }
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
        }
    }
    for (const Transform* child : transform_.children()) {
        child->object().collectInChildren(out, includeInactive);
    }
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (includeInactive || activeInHierarchy()) {
        collectInChildren(found, includeInactive);
    }
    return found;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    auto found = getComponentsInChildren<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->object().getComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace scurry
