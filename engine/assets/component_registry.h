#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/field_codec.h"

namespace scurry {

/// A field's value as a file gave it, decoded and checked: what the field's codec keeps between
/// reading the file and instantiating it.
using DecodedValue = std::any;

/// One settable field of a component type: its name in files, what it means, and how to read it.
struct FieldBinding {
    std::string name;
    /// What the value is, as the level-format page names it ("number", "[x, y, z]", "object").
    std::string kind;
    /// What it means, for level authors; its unit and whether the game reads it are apart.
    std::string meaning;
    /// What its numbers are measured in ("m/s", "degrees", "count"), as the level-format page lists
    /// the units; empty for a field that holds no numbers.
    std::string unit{};
    /// Files may give it and the game never reads it: it is there so that the levels' files load.
    bool unread = false;
    /// Checks a file's value and decodes it; false with `error` set when it does not fit.
    std::function<bool(const Json&, const FieldContext&, DecodedValue&, std::string&)> decode;
    /// Writes a decoded value into a new component; references resolve through `live`. Cannot fail.
    std::function<void(Component&, const DecodedValue&, const LiveObjects& live)> apply;
    /// The component's value of the field as the level-format page writes it.
    std::function<std::string(const Component&)> show;
    /// A file that names the component must give the field.
    bool required = false;
    /// What is wrong when a required field is left out; empty for the loader's own words.
    std::string whenMissing{};
};

/// A component that another component needs on its own object: what fits, and what is wrong without.
struct Companion {
    bool (*isA)(const Component&) = nullptr;
    std::string problem;
};

/// What is wrong with a component's values taken together: the field to name and the problem.
struct FieldProblem {
    std::string field;
    std::string problem;
};

/// A check of a component made with a file's values (and the defaults of the fields the file leaves
/// out; references unset): a problem refuses the file.
using ValuesCheck = std::function<std::optional<FieldProblem>(const Component&)>;

/// An operation that a user-interface control may call on a component by name.
struct OperationBinding {
    std::string name;
    std::string meaning;
    std::function<void(Component&)> call;
};

/// A component type as files know it: its name, how to make one, its field table and the operations a
/// user-interface control may call on it by name.
class ComponentType {
public:
    ComponentType(std::string name, std::string section, std::function<std::unique_ptr<Component>()> make)
        : name_(std::move(name)), section_(std::move(section)), make_(std::move(make)) {}

    const std::string& name() const { return name_; }
    /// The heading of the level-format page that lists it ("Physics").
    const std::string& section() const { return section_; }
    /// What it does, for a type whose fields do not say it.
    const std::string& summary() const { return summary_; }
    void setSummary(std::string summary) { summary_ = std::move(summary); }
    std::unique_ptr<Component> make() const { return make_(); }
    /// An instance that never joins a scene, for asking what the type derives from and its defaults.
    const Component& prototype() const;

    const FieldBinding* findField(std::string_view name) const;
    const std::vector<FieldBinding>& fields() const { return fields_; }
    /// The operation of this name, or nullptr.
    const std::function<void(Component&)>* findOperation(std::string_view name) const;
    const std::vector<std::unique_ptr<OperationBinding>>& operations() const { return operations_; }

    void addField(FieldBinding binding);
    /// Refuses values of the field added last outside [lowest, highest], naming the range, and says so
    /// in its meaning. A list's numbers (a range's two ends) are held to the same bounds.
    void limitLastField(double lowest, double highest);
    /// Says what the numbers of the field added last are measured in.
    void setLastFieldUnit(std::string unit);
    /// Marks the field added last as one the game does not read.
    void markLastFieldUnread();
    /// Makes the list field added last required, with at least one entry, and says so in its meaning.
    void requireLastFieldNonEmpty();
    /// Makes the field added last required and refuses null for it, with `problem` in both cases, and
    /// says so in its meaning.
    void requireLastField(std::string problem);
    /// Refuses a reference of the field added last that names the component's own object (or a
    /// component on it), with `problem`, and says so in its meaning.
    void refuseOwnObjectForLastField(std::string problem);
    /// Components of this type need one that fits `companion` on their object.
    void addCompanion(Companion companion) { companions_.push_back(std::move(companion)); }
    const std::vector<Companion>& companions() const { return companions_; }
    void addValuesCheck(ValuesCheck check) { valuesChecks_.push_back(std::move(check)); }
    const std::vector<ValuesCheck>& valuesChecks() const { return valuesChecks_; }
    void addOperation(OperationBinding binding);
    /// The templates the component makes as it plays that no field of it names.
    const std::vector<std::string>& madeTemplates() const { return madeTemplates_; }
    void addMadeTemplate(std::string name) { madeTemplates_.push_back(std::move(name)); }

private:
    std::string name_;
    std::string section_;
    std::string summary_;
    std::function<std::unique_ptr<Component>()> make_;
    std::vector<FieldBinding> fields_;
    std::vector<Companion> companions_;
    std::vector<ValuesCheck> valuesChecks_;
    std::vector<std::string> madeTemplates_;
    /// Held apart so that the calls stay where decoded operation references point.
    std::vector<std::unique_ptr<OperationBinding>> operations_;
    mutable std::unique_ptr<Component> prototype_;
};

/// Fluent registration of one type:
///   registry.add<CatControl>("CatControl", "Enemies")
///       .field("walkSpeed", &CatControl::walkSpeed, "speed while searching").unit("m/s")
///       .field("lineRenderer", &CatControl::lineRenderer, "a `LineRenderer`").unread()
///       .operation("StartButton", &GameManager::StartButton, "starts play");
template <class C>
class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}

    /// `member` may belong to a base class of C (a collider's centre, say).
    template <class T, class Owner>
    ComponentTypeBuilder& field(std::string name, T Owner::*member, std::string meaning) {
        static_assert(std::is_base_of_v<Owner, C>, "the field belongs to the component type");
        return bind<T>(
            std::move(name),
            std::move(meaning), [member](auto& component) -> auto& { return asC(component).*member; });
    }

    /// A field of a settings struct that the component holds (`Rigidbody::settings_.mass`).
    template <class T, class S, class Owner>
    ComponentTypeBuilder& field(std::string name, S Owner::*settings, T S::*member, std::string meaning) {
        static_assert(std::is_base_of_v<Owner, C>, "the settings belong to the component type");
        return bind<T>(
            std::move(name), std::move(meaning),
            [ settings, member ](auto& component) -> auto& { return (asC(component).*settings).*member; });
    }

    /// Says what the numbers of the field declared just before are measured in, one of the units the
    /// level-format page lists: `.field("walkSpeed", ...).unit("m/s")`.
    ComponentTypeBuilder& unit(std::string name) {
        type_.setLastFieldUnit(std::move(name));
        return *this;
    }

    /// Marks the field declared just before as one that files may give and the game never reads, so
    /// that the page says so: `.field("restartButton", ...).unread()`.
    ComponentTypeBuilder& unread() {
        type_.markLastFieldUnread();
        return *this;
    }

    /// Bounds the number field declared just before, for a value whose cost grows with it (rays per
    /// degree, bisection steps): `.field("edgeResolveIterations", ...).within(0, 20)`. Bounds the
    /// numbers of a list field each.
    ComponentTypeBuilder& within(double lowest, double highest) {
        type_.limitLastField(lowest, highest);
        return *this;
    }

    /// Makes the list field declared just before required and never empty, for a component that cannot
    /// work without an entry: `.field("Targets", ...).nonEmpty()`.
    ComponentTypeBuilder& nonEmpty() {
        type_.requireLastFieldNonEmpty();
        return *this;
    }

    /// Makes the field declared just before required and never null, for a component that cannot work
    /// without it; `problem` says what is wrong otherwise:
    /// `.field("connectedBody", ...).required("names no body")`.
    ComponentTypeBuilder& required(std::string problem) {
        type_.requireLastField(std::move(problem));
        return *this;
    }

    /// Refuses a reference of the field declared just before that names the component's own object or
    /// a component on it: `.field("connectedBody", ...).elsewhere("names a body of its own")`.
    ComponentTypeBuilder& elsewhere(std::string problem) {
        type_.refuseOwnObjectForLastField(std::move(problem));
        return *this;
    }

    /// A file refuses this component on an object without a T: `.needs<Rigidbody>("needs a Rigidbody")`.
    template <class T>
    ComponentTypeBuilder& needs(std::string problem) {
        type_.addCompanion(Companion{
            [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
            std::move(problem)});
        return *this;
    }

    /// Refuses a file whose values for the component do not fit together (a count and the list it
    /// counts, say): `check` gets a component made with them, the defaults of the fields left out and
    /// its references unset, and names the field and the problem, or returns nothing.
    ComponentTypeBuilder& checks(std::function<std::optional<FieldProblem>(const C&)> check) {
        type_.addValuesCheck(
            [check = std::move(check)](const Component& component) { return check(asC(component)); });
        return *this;
    }

    ComponentTypeBuilder& operation(std::string name, void (C::*method)(), std::string meaning) {
        type_.addOperation(
            OperationBinding{std::move(name), std::move(meaning),
                             [method](Component& component) { (static_cast<C&>(component).*method)(); }});
        return *this;
    }

    ComponentTypeBuilder& summary(std::string text) {
        type_.setSummary(std::move(text));
        return *this;
    }

    /// Names a template that the component makes as it plays other than through its fields, so that
    /// a level's check reads it before play does: `.makes("Fire Projectile")`.
    ComponentTypeBuilder& makes(std::string templateName) {
        type_.addMadeTemplate(std::move(templateName));
        return *this;
    }

private:
    static C& asC(Component& component) { return static_cast<C&>(component); }
    static const C& asC(const Component& component) { return static_cast<const C&>(component); }

    /// `access` gives the field in a component, const or not.
    template <class T, class Access>
    ComponentTypeBuilder& bind(std::string name, std::string meaning, Access access) {
        type_.addField(FieldBinding{
            .name = std::move(name),
            .kind = FieldCodec<T>::kind(),
            .meaning = std::move(meaning),
            .decode =
                [](const Json& value, const FieldContext& context, DecodedValue& out, std::string& error) {
                    DecodedOf<T> decoded{};
                    if (!decodeField<T>(value, decoded, context, error)) {
                        return false;
                    }
                    out = std::move(decoded);
                    return true;
                },
            .apply =
                [access](Component& component, const DecodedValue& value, const LiveObjects& live) {
                    resolveField<T>(std::any_cast<const DecodedOf<T>&>(value), access(component), live);
                },
            .show = [access](const Component& component) { return FieldCodec<T>::show(access(component)); }});
        return *this;
    }

    ComponentType& type_;
};

/// Every component type that scene and template files may name.
class ComponentRegistry {
public:
    /// `section` is the heading of the level-format page under which the type's table is written.
    template <class C>
    ComponentTypeBuilder<C> add(std::string name, std::string section) {
        static_assert(std::is_base_of_v<Component, C> && std::is_default_constructible_v<C>,
                      "file-made components derive from Component and have a default constructor");
        auto type =
            std::make_unique<ComponentType>(name, std::move(section), [] { return std::make_unique<C>(); });
        ComponentType& added = *type;
        insert(std::move(name), std::move(type));
        return ComponentTypeBuilder<C>(added);
    }

    const ComponentType* find(std::string_view name) const;
    /// The registered type whose prototype has the same dynamic type as `component`.
    const ComponentType* typeOf(const Component& component) const;
    /// Every type, in the order they were registered.
    const std::vector<const ComponentType*>& types() const { return inOrder_; }

private:
    void insert(std::string name, std::unique_ptr<ComponentType> type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
    std::vector<const ComponentType*> inOrder_;
};

}  // namespace scurry
