/*
 * Builds live objects from a description that has already been read and checked, in two passes
 * over the same list. The first pass creates the objects and components and records them under
 * their file indices; the second applies the stored field values, passing that record along so
 * that references can become pointers to the new copies. References by scene path are looked up by
 * name at that point. One that finds nothing does not stop the copy: it is noted, and logged once
 * both passes are done.
 */
#include "engine/assets/instantiate.h"

#include "engine/assets/scene_description.h"

#include "engine/core/engine.h"

namespace scurry {

namespace {

/// Hands out the copies being made, for the references that the file's values point with.
class MadeObjects final : public LiveObjects {
public:
    explicit MadeObjects(const Scene& scene) : scene_(scene) {}

    // Entry i is the copy of the description's object i, and components[i][c] the copy of its
    // component c. Decoded references carry these indices, so both lists must be filled in file
    // order without gaps.
    std::vector<SceneObject*> objects;
    std::vector<std::vector<Component*>> components;
    /// Scene references that found nothing, in the order they were asked for.
    mutable std::vector<std::string> missing;

    // The index is used as it comes, so the -1 that stands for "none" has to be handled before
    // calling, as the component codec's resolve does.
    SceneObject* object(int index) const override { return objects[static_cast<std::size_t>(index)]; }
    Component* component(int object, int index) const override {
        return components[static_cast<std::size_t>(object)][static_cast<std::size_t>(index)];
    }
    SceneObject* sceneObject(std::string_view path) const override {
        if (SceneObject* found = walk(path)) {
            return found;
        }
        missing.emplace_back("no object \"" + std::string(path) + "\"");
        return nullptr;
    }
    Component* sceneComponent(std::string_view path, std::string_view typeName,
                              FieldContext::IsA isA) const override {
        SceneObject* object = sceneObject(path);
        if (!object) {
            return nullptr;
        }
        for (const auto& component : object->components()) {
            if ((typeName.empty() || component->typeName() == typeName) && isA(*component)) {
                return component.get();
            }
        }
        missing.emplace_back("no fitting " + std::string(typeName.empty() ? "component" : typeName) +
                             " on \"" + std::string(path) + "\"");
        return nullptr;
    }

private:
    /// Down the path from the first root of its first name, one child name at a time.
    SceneObject* walk(std::string_view path) const {
        // Without a slash the whole path is the root's name and the inner loop never runs. For
        // "Canvas/Panel/Row" the slashes are at 6 and 12, so the steps are "Canvas", then "Panel"
        // (5 characters from 7), then "Row", the rest.
        const std::size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (const auto& root : scene_.objects()) {
            // The scene's list also holds objects that have a parent, and these cannot start a
            // path. When several roots share the name, one whose children do not match is passed
            // over and the next is tried.
            if (root->isDestroyed() || root->transform().parent() || root->name() != rootName) {
                continue;
            }
            Transform* at = &root->transform();
            for (std::size_t start = slash; at && start != std::string_view::npos;) {
                const std::size_t end = path.find('/', start + 1);
                at = at->findChild(
                    path.substr(start + 1, end == std::string_view::npos ? end : end - start - 1));
                start = end;
            }
            if (at && !at->object().isDestroyed()) {
                return &at->object();
            }
        }
        return nullptr;
    }

    const Scene& scene_;
};

void applyPose(Transform& transform, const ObjectDescription& object) {
    transform.setLocalPosition(object.position);
    transform.setLocalEulerAngles(object.rotation);
    transform.setLocalScale(object.scale);
}

}  // namespace

SceneObject* instantiate(const SceneDescription& description, Scene& scene, Transform* parent) {
    Scene::BuildScope building(scene);
    MadeObjects copies(scene);

    // Objects first, parents before children, so that every reference has a target to point at.
    for (const ObjectDescription& object : description.objects) {
        // The parent's copy is looked up by index, so a parent must stand earlier in the file than
        // its children.
        Transform* under = object.parent < 0
                               ? parent
                               : &copies.objects[static_cast<std::size_t>(object.parent)]->transform();
        SceneObject& made = scene.createObject(object.name, under);
        made.setTag(object.tag);
        made.setLayer(object.layer);
        made.setActive(object.active);
        applyPose(made.transform(), object);
        copies.objects.push_back(&made);
        // An object without components still gets an empty row, which keeps the rows in step with
        // the objects.
        auto& madeComponents = copies.components.emplace_back();
        for (const ComponentDescription& component : object.components) {
            madeComponents.push_back(&made.addComponent(component.type->make()));
        }
    }
    // This waits for the first pass to finish because a field may refer to an object further down
    // the file: object 0 can point at object 3.
    for (std::size_t i = 0; i < description.objects.size(); ++i) {
        const ObjectDescription& object = description.objects[i];
        for (std::size_t c = 0; c < object.components.size(); ++c) {
            const ComponentDescription& component = object.components[c];
            Component& live = *copies.components[i][c];
            for (const FieldSetting& setting : component.fields) {
                setting.binding->apply(live, setting.value, copies);
            }
            live.setEnabled(component.enabled);
        }
    }
    for (const std::string& problem : copies.missing) {
        scene.engine().log().warning(description.file + ": " + problem +
                                     " in the scene for a {\"scene\": path} reference; it reads as unset");
    }
    if (description.roots.empty()) {
        return nullptr;
    }
    SceneObject* root = copies.objects[static_cast<std::size_t>(description.roots.front())];
    // The mark goes on the first root only. ResourceStore::nestingProblem reads it from there to
    // see which templates a new copy would sit inside.
    if (description.kind == SceneFileKind::Template) {
        root->setTemplateName(description.name);
    }
    return root;
}

}  // namespace scurry
