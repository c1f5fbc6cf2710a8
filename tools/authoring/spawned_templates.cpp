#include "tools/authoring/spawned_templates.h"

#include <any>
#include <memory>
#include <set>

#include "engine/assets/resource_store.h"
#include "engine/assets/template_ref.h"

namespace scurry {

namespace {

/// The templates the file's components can make: named by their fields, or made by their types.
std::vector<std::string> templatesNamedBy(const SceneDescription& file) {
    std::vector<std::string> names;
    for (const ObjectDescription& object : file.objects) {
        for (const ComponentDescription& component : object.components) {
            for (const FieldSetting& field : component.fields) {
                if (const auto* named = std::any_cast<TemplateRef>(&field.value); named && !named->empty()) {
                    names.push_back(named->name);
                }
            }
            if (component.type) {
                const auto& made = component.type->madeTemplates();
                names.insert(names.end(), made.begin(), made.end());
            }
        }
    }
    return names;
}

}  // namespace

void readTemplatesMadeInPlay(ResourceStore& resources, const std::string& scene, const std::string& level) {
    std::vector<std::string> waiting;
    std::vector<LoadError> ignored;
    // The scene was read when the session loaded it; a scene that could not be read makes nothing.
    if (const auto file = resources.loadScene(scene, ignored)) {
        waiting = templatesNamedBy(*file);
    }
    waiting.push_back(level);
    std::set<std::string> seen;
    while (!waiting.empty()) {
        const std::string name = std::move(waiting.back());
        waiting.pop_back();
        if (!seen.insert(name).second) {
            continue;
        }
        if (const auto file = resources.loadTemplate(name)) {
            const std::vector<std::string> more = templatesNamedBy(*file);
            waiting.insert(waiting.end(), more.begin(), more.end());
        }
    }
}

}  // namespace scurry
