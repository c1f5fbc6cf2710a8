#pragma once

#include "engine/assets/template_ref.h"
#include "engine/core/component.h"

namespace scurry {

class ComponentRegistry;

/// Builds a copy of a template under its own object when it wakes: how a level places a piece of
/// furniture or gives a character its model without repeating the template's objects.
class TemplateInstance : public Component {
public:
    TemplateRef templateName;

    void awake() override;
    /// The copy made, or nullptr before waking or when the template could not be had.
    SceneObject* instance() const { return instance_.get(); }

    static void registerType(ComponentRegistry& registry);

private:
    Ref<SceneObject> instance_;
};

}  // namespace scurry
