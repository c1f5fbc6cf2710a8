#pragma once

#include <string>
#include <string_view>

#include "engine/core/layers.h"

namespace scurry {

class Component;
class ComponentType;
class SceneObject;

/// What a field reader may ask about the file it reads from. Paths name objects of the same file
/// ("Level1/Rooms/Cat").
class FieldContext {
public:
    using IsA = bool (*)(const Component&);

    virtual ~FieldContext() = default;
    /// The index of the object at `path`, or -1 with `error` set.
    virtual int findObject(std::string_view path, std::string& error) const = 0;
    /// The index, on object `object`, of the first component named `typeName` (any type when empty)
    /// that passes `isA`; -1 with `error` set when there is none.
    virtual int findComponent(int object, std::string_view typeName, IsA isA, std::string& error) const = 0;
    /// Whether the resource store holds a template of this name.
    virtual bool hasTemplate(std::string_view name) const = 0;
    /// Whether the assets hold a sound of this name. Readers that were told nothing about sounds
    /// take every name on trust.
    virtual bool hasSound(std::string_view /*name*/) const { return true; }
    /// The layer names that layer fields and masks may use.
    virtual const LayerTable& layers() const = 0;
    /// The type of component `component` on object `object`, or nullptr when not known.
    virtual const ComponentType* componentType(int /*object*/, int /*component*/) const { return nullptr; }
    /// The index of the object whose component is being read, or -1 when not known.
    virtual int readingObject() const { return -1; }
};

/// The objects and components made from a file, by their indices in it, for the references among
/// them to point at.
class LiveObjects {
public:
    virtual ~LiveObjects() = default;
    virtual SceneObject* object(int index) const = 0;
    virtual Component* component(int object, int index) const = 0;
    /// The scene's object at `path` ("Canvas/Health Row"), or nullptr (reported by the maker).
    virtual SceneObject* sceneObject(std::string_view path) const = 0;
    /// The first component on the scene's object at `path` that fits `isA` (and is of type `typeName`
    /// when one is given), or nullptr (reported by the maker).
    virtual Component* sceneComponent(std::string_view path, std::string_view typeName,
                                      FieldContext::IsA isA) const = 0;
};

}  // namespace scurry
