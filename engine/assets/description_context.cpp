/*
 * Resolves the paths, component types and asset names in a file against its description, before
 * any live object exists. The constructor indexes the objects by path, and the lookups return
 * positions in the description's lists, or -1 with the error set. The description is held by
 * reference, so it must outlive this object, and its objects must keep their order and paths.
 */
#include "engine/assets/description_context.h"

namespace scurry {

DescriptionContext::DescriptionContext(const SceneDescription& description,
                                       std::function<bool(std::string_view)> templateExists,
                                       std::function<bool(std::string_view)> soundExists)
    : description_(description),
      templateExists_(std::move(templateExists)),
      soundExists_(std::move(soundExists)) {
    for (std::size_t i = 0; i < description.objects.size(); ++i) {
        // Objects sharing a path are all kept, so that findObject can refuse the path as ambiguous
        // instead of picking one.
        byPath_[description.objects[i].path].push_back(static_cast<int>(i));
    }
}

int DescriptionContext::findObject(std::string_view path, std::string& error) const {
    auto found = byPath_.find(path);
    if (found == byPath_.end()) {
        error = "no object at \"" + std::string(path) + "\" in this file";
        return -1;
    }
    if (found->second.size() > 1) {
        error = "\"" + std::string(path) + "\" names " + std::to_string(found->second.size()) +
                " objects; give them different names";
        return -1;
    }
    return found->second.front();
}

// The object index is not checked, so it must come from findObject. An empty type name accepts the
// first component that fits.
int DescriptionContext::findComponent(int object, std::string_view typeName, IsA isA,
                                      std::string& error) const {
    const ObjectDescription& target = description_.objects[static_cast<std::size_t>(object)];
    bool namedButUnfit = false;
    for (std::size_t i = 0; i < target.components.size(); ++i) {
        const ComponentType* type = target.components[i].type;
        // Entries without a type are skipped but still counted, so the index returned matches the
        // description's own list.
        if (!type || (!typeName.empty() && type->name() != typeName)) {
            continue;
        }
        // The prototype stands in for the component, which has not been made yet.
        if (isA(type->prototype())) {
            return static_cast<int>(i);
        }
        namedButUnfit = true;
    }
    if (namedButUnfit) {
        error = "the " + std::string(typeName) + " on \"" + target.path + "\" is not what this field holds";
    } else {
        error = typeName.empty() ? "no fitting component on \"" + target.path + "\""
                                 : "no " + std::string(typeName) + " on \"" + target.path + "\"";
    }
    return -1;
}

const ComponentType* DescriptionContext::componentType(int object, int component) const {
    const ObjectDescription& target = description_.objects[static_cast<std::size_t>(object)];
    return target.components[static_cast<std::size_t>(component)].type;
}

bool DescriptionContext::hasTemplate(std::string_view name) const {
    // With no function given, every template is refused, whereas hasSound accepts every sound.
    return templateExists_ && templateExists_(name);
}

bool DescriptionContext::hasSound(std::string_view name) const {
    return !soundExists_ || soundExists_(name);
}

}  // namespace scurry
