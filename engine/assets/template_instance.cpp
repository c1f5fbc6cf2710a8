/*
 * Copies the named template under the component's own object as it wakes, using the ResourceStore
 * found among the engine's services; an empty name does nothing.
 */
#include "engine/assets/template_instance.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/resource_store.h"
#include "engine/core/engine.h"

namespace scurry {

void TemplateInstance::awake() {
    auto* resources = require(engine().services().find<ResourceStore>(), "the resource store");
    if (!resources || templateName.empty()) {
        return;
    }
    // A refused or absent template comes back as nullptr, which leaves instance_ empty and leads
    // to the warning below.
    instance_ = Ref<SceneObject>(resources->instantiateTemplate(templateName.name, scene(), &transform()));
    if (!instance_) {
        warnOnce("template", "template \"" + templateName.name + "\" could not be made");
    }
}

void TemplateInstance::registerType(ComponentRegistry& registry) {
    registry.add<TemplateInstance>("TemplateInstance", "Templates")
        .field("template", &TemplateInstance::templateName,
               "made under this object when it wakes, at the template's own pose relative to it");
}

}  // namespace scurry
