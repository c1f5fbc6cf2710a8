#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/field_codec.h"

namespace scurry {

/// One settable field of a component type: its name in files and how to read it.
struct FieldBinding {
    std::string name;
    /// Checks a value without a component to write to.
    std::function<bool(const Json&, const FieldContext&, std::string&)> check;
    /// Reads a value into the component.
    std::function<bool(Component&, const Json&, const FieldContext&, std::string&)> apply;
};

/// A component type as files know it: its name, how to make one, its field table and the operations a
/// user-interface control may call on it by name.
class ComponentType {
public:
    ComponentType(std::string name, std::function<std::unique_ptr<Component>()> make)
        : name_(std::move(name)), make_(std::move(make)) {}

    const std::string& name() const { return name_; }
    std::unique_ptr<Component> make() const { return make_(); }
    /// An instance that never joins a scene, for asking what the type derives from.
    const Component& prototype() const;

    const FieldBinding* findField(std::string_view name) const;
    const std::vector<FieldBinding>& fields() const { return fields_; }
    /// The operation of this name, or nullptr.
    const std::function<void(Component&)>* findOperation(std::string_view name) const;

    void addField(FieldBinding binding) { fields_.push_back(std::move(binding)); }
    void addOperation(std::string name, std::function<void(Component&)> operation) {
        operations_.emplace(std::move(name), std::move(operation));
    }

private:
    std::string name_;
    std::function<std::unique_ptr<Component>()> make_;
    std::vector<FieldBinding> fields_;
    std::map<std::string, std::function<void(Component&)>, std::less<>> operations_;
    mutable std::unique_ptr<Component> prototype_;
};

/// Fluent registration of one type: registry.add<GameManager>("GameManager").field(...).operation(...).
template <class C>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    /// `member` may belong to a base class of C (a collider's centre, say).
    template <class T, class Owner>
    ComponentTypeBuilder& field(std::string name, T Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>, "the field belongs to the component type");
        type_.addField(FieldBinding{std::move(name),
                                    [](const Json& value, const FieldContext& context, std::string& error) {
                                        T scratch{};
                                        return FieldCodec<T>::read(value, scratch, context, error);
                                    },
                                    [member](Component& component, const Json& value,
                                             const FieldContext& context, std::string& error) {
                                        return FieldCodec<T>::read(value, static_cast<C&>(component).*member,
                                                                   context, error);
                                    }});
        return *this;
    }

    ComponentTypeBuilder& operation(std::string name, void (C::*method)()) {
        type_.addOperation(std::move(name),
                           [method](Component& component) { (static_cast<C&>(component).*method)(); });
        return *this;
    }

private:
    ComponentType& type_;
};

/// Every component type that scene and template files may name.
class ComponentRegistry {
public:
    template <class C>
    ComponentTypeBuilder<C> add(std::string name) {
        static_assert(std::is_base_of_v<Component, C> && std::is_default_constructible_v<C>,
                      "file-made components derive from Component and have a default constructor");
        auto type = std::make_unique<ComponentType>(name, [] { return std::make_unique<C>(); });
        ComponentType& added = *type;
        types_[std::move(name)] = std::move(type);
        return ComponentTypeBuilder<C>(added);
    }

    const ComponentType* find(std::string_view name) const;
    /// The registered type whose prototype has the same dynamic type as `component`.
    const ComponentType* typeOf(const Component& component) const;

private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

}  // namespace scurry
