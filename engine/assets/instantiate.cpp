#include "engine/assets/instantiate.h"

#include "engine/assets/description_context.h"

#include "engine/core/engine.h"

namespace scurry {

namespace {

/// Resolves references as the check did, then hands out the copies being made.
class InstanceContext final : public DescriptionContext {
public:
    explicit InstanceContext(const SceneDescription& description) : DescriptionContext(description, {}) {}

    std::vector<SceneObject*> objects;
    std::vector<std::vector<Component*>> components;

    // Template fields were checked when the file was read; the game loads them when it needs them.
    bool hasTemplate(std::string_view /*name*/) const override { return true; }
    SceneObject* liveObject(int object) const override { return objects[static_cast<std::size_t>(object)]; }
    Component* liveComponent(int object, int component) const override {
        return components[static_cast<std::size_t>(object)][static_cast<std::size_t>(component)];
    }
};

void applyPose(Transform& transform, const ObjectDescription& object) {
    transform.setLocalPosition(object.position);
    transform.setLocalEulerAngles(object.rotation);
    transform.setLocalScale(object.scale);
}

}  // namespace

SceneObject* instantiate(const SceneDescription& description, Scene& scene, Transform* parent) {
    Scene::BuildScope building(scene);
    InstanceContext context(description);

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
                if (it.key() == kEnabledKey) {
                    live.setEnabled(it.value().get<bool>());
                    continue;
                }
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
