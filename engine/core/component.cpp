/*
 * Reaches the rest of the engine through the object a component is attached to: transform and
 * scene come from object_, the engine from the scene, and the log from the engine. object_ starts
 * out null, so a constructor cannot use these paths.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace scurry {

Transform& Component::transform() const {
    return object_->transform();
}

Scene& Component::scene() const {
    return object_->scene();
}

Engine& Component::engine() const {
    return object_->scene().engine();
}

Log& Component::log() const {
    return engine().log();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        scene().noteStructureChange();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !object_->isDestroyed() && object_->activeInHierarchy();
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it is released with free. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Level files name types without their namespace.
    auto lastColon = name.rfind("::");
    return lastColon == std::string::npos ? name : name.substr(lastColon + 2);
}

void Component::warnOnce(std::string_view key, std::string_view message) {
    if (warned_.contains(key)) {
        return;
    }
    // The key alone decides: a later warning under the same key is dropped even if its message
    // differs.
    warned_.emplace(key);
    log().warning(object_->path() + ": " + std::string(message));
}

}  // namespace scurry
