#pragma once

#include <typeindex>
#include <unordered_map>

namespace scurry {

/// The services an engine was given (settings store, resource store, analytics, ...), found by type.
/// The engine's core knows none of them; whoever builds the engine provides them, and components look
/// them up. The registry does not own them.
class ServiceRegistry {
public:
    template <class T>
    void provide(T& service) {
        services_[std::type_index(typeid(T))] = &service;
    }
    template <class T>
    void withdraw() {
        services_.erase(std::type_index(typeid(T)));
    }
    /// The service of type T, or nullptr when none was provided.
    template <class T>
    T* find() const {
        auto found = services_.find(std::type_index(typeid(T)));
        return found == services_.end() ? nullptr : static_cast<T*>(found->second);
    }

private:
    std::unordered_map<std::type_index, void*> services_;
};

}  // namespace scurry
