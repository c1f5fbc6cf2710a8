#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace scurry {

class Engine;

/// One loaded scene: its objects in creation order, its components in creation order (the order
/// updates run in) and its routines. Destroying the scene ends every routine first, then clears
/// every reference to its objects and components, then frees them.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    RoutineScheduler& routines() { return routines_; }
    /// The layer names and the layer-collision matrix the scene file gave.
    LayerTable& layers() { return layers_; }
    const LayerTable& layers() const { return layers_; }

    /// Counts changes that decide which colliders take part in physics and how they are shaped:
    /// activation, destruction, re-parenting, layers, new or switched components, collider settings.
    /// The physics world rebuilds its bodies when it has moved on.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void noteStructureChange() { ++structureVersion_; }

    /// A new, active object at the origin, under `parent` or at the root.
    SceneObject& createObject(std::string name, Transform* parent = nullptr);
    /// Marks `object` and its descendants; they are removed at the end of the frame.
    void destroy(SceneObject& object);

    /// The first active object with this name, in creation order; with `includeInactive`, the first
    /// one that is not destroyed.
    SceneObject* find(std::string_view name, bool includeInactive = false) const;
    /// The first component of type T, in creation order, on an active object that is not destroyed.
    template <class T>
    T* findObjectOfType() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    /// While a scope is open, new components are not woken; when the last one closes, every component
    /// made meanwhile on an active object wakes, in creation order. Files use this so that every field
    /// and reference is set before the first awake.
    class BuildScope {
    public:
        explicit BuildScope(Scene& scene) : scene_(scene) { ++scene_.building_; }
        ~BuildScope() {
            if (--scene_.building_ == 0) {
                scene_.wakePending();
            }
        }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // Frame phases, called by the engine in the order of the frame loop.
    void startPending();
    void update();
    void lateUpdate();
    /// Removes the objects destroyed during the frame.
    void removeDestroyed();

    /// Wakes components whose objects are active and that have not been woken yet.
    void wakePending();
    /// The component whose awake or start is running, if one is: what objects made now are made for.
    /// Both run for new components in the same pass, so a component that copies what holds it there
    /// would do so without end.
    const Component* readying() const { return readying_; }

private:
    friend class SceneObject;
    void componentAdded(Component& component);
    static bool canRun(const Component& component);
    /// Calls `hook` on every started component that can run and whose flag `has` is still set.
    template <class Hook>
    void runStarted(bool Component::*has, Hook hook);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    /// Made but not yet woken: the object is inactive, or the scene is being built.
    std::vector<Component*> toWake_;
    /// Woken but not yet started: new, disabled, or on an object made inactive since.
    std::vector<Component*> toStart_;
    LayerTable layers_;
    std::uint64_t structureVersion_ = 0;
    int building_ = 0;
    bool waking_ = false;
    const Component* readying_ = nullptr;
    bool hasDestroyed_ = false;
    // Declared last: destroyed first, so no routine outlives the objects it refers to.
    RoutineScheduler routines_;
};

template <class T>
T* Scene::findObjectOfType() const {
    for (Component* component : components_) {
        auto* typed = dynamic_cast<T*>(component);
        if (typed && !component->object().isDestroyed() && component->object().activeInHierarchy()) {
            return typed;
        }
    }
    return nullptr;
}

}  // namespace scurry
