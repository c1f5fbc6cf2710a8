/*
 * Keeps the component types by name and layers extra checks onto their fields' decoders. The
 * methods that change a field act on the one added last, so addField must come before them; on a
 * type without fields, `fields_.back()` is undefined. A method that adds a check moves the current
 * `decode` into a new closure that calls it, so checks nest and the one added last is entered
 * first. The same calls extend the field's meaning, in call order, so the written tables state the
 * rules that decoding enforces.
 */
#include "engine/assets/component_registry.h"

#include <algorithm>
#include <typeinfo>

namespace scurry {

// The first call constructs the instance, even through a const type, and later calls return that
// same one.
const Component& ComponentType::prototype() const {
    if (!prototype_) {
        prototype_ = make_();
    }
    return *prototype_;
}

// The pointer leads into `fields_`, so a later addField may invalidate it. Of two fields with one
// name, the first added is found.
const FieldBinding* ComponentType::findField(std::string_view name) const {
    auto found =
        std::find_if(fields_.begin(), fields_.end(), [&](const FieldBinding& f) { return f.name == name; });
    return found == fields_.end() ? nullptr : &*found;
}

const std::function<void(Component&)>* ComponentType::findOperation(std::string_view name) const {
    auto found = std::find_if(operations_.begin(), operations_.end(),
                              [&](const auto& operation) { return operation->name == name; });
    return found == operations_.end() ? nullptr : &(*found)->call;
}

void ComponentType::addField(FieldBinding binding) {
    fields_.push_back(std::move(binding));
}

void ComponentType::limitLastField(double lowest, double highest) {
    FieldBinding& field = fields_.back();
    const std::string range =
        "from " + showNumber(static_cast<float>(lowest)) + " to " + showNumber(static_cast<float>(highest));
    // Bounds 0 and 20 turn the meaning "steps" into "steps; from 0 to 20"; an empty meaning
    // becomes the range alone.
    field.meaning += (field.meaning.empty() ? "" : "; ") + range;
    field.decode = [inner = std::move(field.decode), lowest, highest, range](
                       const Json& value, const FieldContext& context, DecodedValue& out,
                       std::string& error) {
        const auto outside = [&](const Json& number) {
            // Both bounds are allowed values. Anything but a number counts as not outside, so that
            // the inner decoder reports the wrong type in its own words.
            return number.is_number() && !(number.get<double>() >= lowest && number.get<double>() <= highest);
        };
        if (outside(value)) {
            error = "expected a number " + range + ", got " + describeJson(value);
            return false;
        }
        // The numbers of a list (a range's ends) keep to the same bounds.
        for (std::size_t i = 0; value.is_array() && i < value.size(); ++i) {
            // With bounds 0 and 20, [5, 25] passes item 0 and fails with "item 1: expected a
            // number from 0 to 20, got ...".
            if (outside(value[i])) {
                error = "item " + std::to_string(i) + ": expected a number " + range + ", got " +
                        describeJson(value[i]);
                return false;
            }
        }
        return inner(value, context, out, error);
    };
}

void ComponentType::setLastFieldUnit(std::string unit) {
    fields_.back().unit = std::move(unit);
}

void ComponentType::markLastFieldUnread() {
    fields_.back().unread = true;
}

void ComponentType::requireLastFieldNonEmpty() {
    FieldBinding& field = fields_.back();
    field.required = true;
    field.meaning += std::string(field.meaning.empty() ? "" : "; ") + "required, with at least one entry";
    field.decode = [inner = std::move(field.decode)](const Json& value, const FieldContext& context,
                                                     DecodedValue& out, std::string& error) {
        // A value that is no list goes on to the inner decoder, which words that error.
        if (value.is_array() && value.empty()) {
            error = "expected at least one entry, got []";
            return false;
        }
        return inner(value, context, out, error);
    };
}

void ComponentType::requireLastField(std::string problem) {
    FieldBinding& field = fields_.back();
    field.required = true;
    // Copied here because the capture below moves `problem` away.
    field.whenMissing = problem;
    field.meaning += std::string(field.meaning.empty() ? "" : "; ") + "required";
    field.decode = [inner = std::move(field.decode), problem = std::move(problem)](
                       const Json& value, const FieldContext& context, DecodedValue& out,
                       std::string& error) {
        if (value.is_null()) {
            error = "null: " + problem;
            return false;
        }
        return inner(value, context, out, error);
    };
}

void ComponentType::refuseOwnObjectForLastField(std::string problem) {
    FieldBinding& field = fields_.back();
    field.meaning += std::string(field.meaning.empty() ? "" : "; ") + "of another object";
    field.decode = [inner = std::move(field.decode), problem = std::move(problem)](
                       const Json& value, const FieldContext& context, DecodedValue& out,
                       std::string& error) {
        // The inner decoder must run first, since the check reads the object index from the
        // decoded `out`. After a refusal `out` is already filled, so callers must go by the
        // result.
        if (!inner(value, context, out, error)) {
            return false;
        }
        int named = -1;
        if (const auto* component = std::any_cast<ComponentIndex>(&out)) {
            named = component->object;
        } else if (const auto* object = std::any_cast<ObjectTarget>(&out)) {
            named = object->index;
        }
        // A null reference leaves `named` at -1, and so does a decoded value of another type; the
        // first test keeps that from matching a context whose reading object is also -1. While
        // object 3 is read, a reference to object 3 is refused and one to object 4 passes.
        if (named >= 0 && named == context.readingObject()) {
            error = problem;
            return false;
        }
        return true;
    };
}

void ComponentType::addOperation(OperationBinding binding) {
    operations_.push_back(std::make_unique<OperationBinding>(std::move(binding)));
}

void ComponentRegistry::insert(std::string name, std::unique_ptr<ComponentType> type) {
    if (auto old = types_.find(name); old != types_.end()) {
        // The old pointer has to leave the list before the assignment below destroys its type. A
        // name registered again therefore moves to the end of the order, and pointers to its
        // former type dangle.
        std::erase(inOrder_, old->second.get());
    }
    inOrder_.push_back(type.get());
    types_[std::move(name)] = std::move(type);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto found = types_.find(name);
    return found == types_.end() ? nullptr : found->second.get();
}

// Matches the exact class, so a component derived from a registered type is not found under its
// base. If two names share a class, the alphabetically first wins, as the map is walked by name.
// The search may construct prototypes on the way.
const ComponentType* ComponentRegistry::typeOf(const Component& component) const {
    for (const auto& [name, type] : types_) {
        const Component& prototype = type->prototype();
        if (typeid(prototype) == typeid(component)) {
            return type.get();
        }
    }
    return nullptr;
}

}  // namespace scurry
