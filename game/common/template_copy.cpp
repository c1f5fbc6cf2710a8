/*
 * Makes scene copies of templates through the resource store. A missing store leaves the copy
 * null, so that case and a failed copy both end in the last check, whose message names the
 * template.
 */
#include "game/common/template_copy.h"

#include <string>

#include "engine/assets/resource_store.h"
#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace scurry::game {

SceneObject* copyOf(Component& owner, const TemplateRef& prefab, std::string_view what) {
    auto* resources = owner.require(owner.engine().services().find<ResourceStore>(), "the resource store");
    SceneObject* copy = resources ? resources->instantiateTemplate(prefab.name, owner.scene()) : nullptr;
    return owner.require(copy, std::string(what) + " template \"" + prefab.name + "\"");
}

}  // namespace scurry::game
