#include "engine/assets/component_registry.h"

#include <algorithm>
#include <typeinfo>

namespace scurry {

const Component& ComponentType::prototype() const {
    if (!prototype_) {
        prototype_ = make_();
    }
    return *prototype_;
}

const FieldBinding* ComponentType::findField(std::string_view name) const {
    auto found =
        std::find_if(fields_.begin(), fields_.end(), [&](const FieldBinding& f) { return f.name == name; });
    return found == fields_.end() ? nullptr : &*found;
}

const std::function<void(Component&)>* ComponentType::findOperation(std::string_view name) const {
    auto found = operations_.find(name);
    return found == operations_.end() ? nullptr : &found->second;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto found = types_.find(name);
    return found == types_.end() ? nullptr : found->second.get();
}

const ComponentType* ComponentRegistry::typeOf(const Component& component) const {
    for (const auto& [name, type] : types_) {
        if (typeid(type->prototype()) == typeid(component)) {
            return type.get();
        }
    }
    return nullptr;
}

}  // namespace scurry
