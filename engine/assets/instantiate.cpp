#include "engine/assets/instantiate.h"

#include "engine/core/engine.h"

namespace scurry {

namespace {

/// Resolves references to the copies being made. The paths were checked when the file was read, so
/// a lookup that fails here can only mean the description was changed since.
class InstanceContext final : public FieldContext {
public:
    InstanceContext(const SceneDescription& description, std::function<bool(std::string_view)> templateExists)
        : description_(description), templateExists_(std::move(templateExists)) {}

    std::vector<SceneObject*> objects;
    std::vector<std::vector<Component*>> components;

    int findObject(std::string_view path, std::string& error) const override {
        for (std::size_t i = 0; i < description_.objects.size(); ++i) {
            if (description_.objects[i].path == path) {
                return static_cast<int>(i);
            }
        }
        error = "no object at \"" + std::string(path) + "\"";
        return -1;
    }

    int findComponent(int object, std::string_view typeName, IsA isA, std::string& error) const override {
        const auto& list = description_.objects[static_cast<std::size_t>(object)].components;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].type && (typeName.empty() || list[i].type->name() == typeName) &&
                isA(list[i].type->prototype())) {
                return static_cast<int>(i);
            }
        }
        error = "no fitting component";
        return -1;
    }

    bool hasTemplate(std::string_view name) const override {
        return !templateExists_ || templateExists_(name);
    }

    SceneObject* liveObject(int object) const override { return objects[static_cast<std::size_t>(object)]; }
    Component* liveComponent(int object, int component) const override {
        return components[static_cast<std::size_t>(object)][static_cast<std::size_t>(component)];
    }

private:
    const SceneDescription& description_;
    std::function<bool(std::string_view)> templateExists_;
};

void applyPose(Transform& transform, const ObjectDescription& object) {
    transform.setLocalPosition(object.position);
    transform.setLocalEulerAngles(object.rotation);
    transform.setLocalScale(object.scale);
}

}  // namespace

SceneObject* instantiate(const SceneDescription& description, Scene& scene, Transform* parent,
                         std::function<bool(std::string_view)> templateExists) {
    Scene::BuildScope building(scene);
    InstanceContext context(description, std::move(templateExists));

    // Objects first, parents before children, so that every reference has a target to point at.
    for (const ObjectDescription& object : description.objects) {
        Transform* under = object.parent < 0
                               ? parent
                               : &context.objects[static_cast<std::size_t>(object.parent)]->transform();
        SceneObject& made = scene.createObject(object.name, under);
        made.setTag(object.tag);
        made.setLayer(object.layer);
        made.setActive(object.active);
        applyPose(made.transform(), object);
        context.objects.push_back(&made);
        auto& madeComponents = context.components.emplace_back();
        for (const ComponentDescription& component : object.components) {
            madeComponents.push_back(&made.addComponent(component.type->make()));
        }
    }
    for (std::size_t i = 0; i < description.objects.size(); ++i) {
        const ObjectDescription& object = description.objects[i];
        for (std::size_t c = 0; c < object.components.size(); ++c) {
            const ComponentDescription& component = object.components[c];
            Component& live = *context.components[i][c];
            for (auto it = component.fields.begin(); it != component.fields.end(); ++it) {
                std::string error;
                const FieldBinding* binding = component.type->findField(it.key());
                if (!binding || !binding->apply(live, it.value(), context, error)) {
                    scene.engine().log().error(description.file + ": " + object.path + ": " +
                                               component.type->name() + "." + it.key() + ": " +
                                               (binding ? error : "unknown field"));
                }
            }
        }
    }
    if (description.roots.empty()) {
        return nullptr;
    }
    SceneObject* root = context.objects[static_cast<std::size_t>(description.roots.front())];
    if (description.kind == SceneFileKind::Template) {
        root->setTemplateName(description.name);
    }
    return root;
}

}  // namespace scurry
