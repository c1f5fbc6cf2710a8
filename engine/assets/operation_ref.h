#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace scurry {

/// A component field that names an operation of another component in the same file, for a control
/// to call: {"object": "Game Manager", "component": "GameManager", "operation": "StartButton"}.
/// Files are checked for the operation's existence on that component type.
struct OperationRef {
    Ref<Component> target;
    /// The registered operation; the registry outlives every scene.
    const std::function<void(Component&)>* operation = nullptr;
    std::string name;

    bool empty() const { return operation == nullptr; }
    /// Calls the operation. False when nothing is bound or the target has gone.
    bool invoke() const {
        Component* component = target.get();
        if (!component || !operation) {
            return false;
        }
        (*operation)(*component);
        return true;
    }
};

}  // namespace scurry
