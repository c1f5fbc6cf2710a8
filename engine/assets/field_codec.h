#pragma once

// How each type of component field reads its value from a scene or template file. A file's values
// are decoded once, when the file is read and checked; instantiating the file then only hands the
// decoded values to the new components, and cannot fail.
//
//   bool, int, float, string      true, 3, 0.5, "text"
//   Vec2, Vec3, Vec4              [x, y], [x, y, z], [r, g, b, a]
//   Ref<SceneObject>              "Level1/Rooms/Cat" (a path in the same file) or null
//   Ref<SomeComponent>            {"object": "Level1/Hamster", "component": "PlayerController"}
//                                 ("component" may be left out: the first that fits) or null
//   TemplateRef                   "Fire Projectile" (a template in the resource store)
//   SoundRef                      "coin" (a sound in the assets' sounds/ folder)
//   std::vector<T>                [value, value, ...]
//   LayerMask                     ["Obstacle", 9] (layers by name or number) or 768 (the bits)
//
// A codec is a FieldCodec<T> specialisation with
//   static bool read(const Json&, T& out, const FieldContext&, std::string& error);
//   static std::string kind();             how the level-format page names what the field holds
//   static std::string show(const T&);     a value as that page writes a default
// A codec whose value points into the file being read (an object or a component) decodes to
// `Decoded` (indices in the file) with `decode`, and turns it into the live value with `resolve`.

#include <climits>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/field_context.h"
#include "engine/assets/operation_ref.h"
#include "engine/assets/sound_ref.h"
#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/json_text.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace scurry {

template <class T, class Enable = void>
struct FieldCodec;

/// A number as the level-format page writes it: the shortest text that reads back the same float.
std::string showNumber(float value);
/// "\"text\"", with JSON's escapes.
std::string showText(const std::string& text);

template <>
struct FieldCodec<bool> {
    static bool read(const Json& value, bool& out, const FieldContext&, std::string& error) {
        if (!value.is_boolean()) {
            error = "expected true or false, got " + describeJson(value);
            return false;
        }
        out = value.get<bool>();
        return true;
    }
    static std::string kind() { return "true/false"; }
    static std::string show(bool value) { return value ? "true" : "false"; }
};

template <>
struct FieldCodec<int> {
    static bool read(const Json& value, int& out, const FieldContext&, std::string& error) {
        if (!value.is_number_integer()) {
            error = "expected a whole number, got " + describeJson(value);
            return false;
        }
        // Unsigned numbers past the signed 64-bit range read as the largest one, which is out of range too.
        const std::int64_t wide = value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX
                                      ? INT64_MAX
                                      : value.get<std::int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            error = "number " + value.dump() + " does not fit in 32 bits";
            return false;
        }
        out = static_cast<int>(wide);
        return true;
    }
    static std::string kind() { return "whole number"; }
    static std::string show(int value) { return std::to_string(value); }
};

/// The largest magnitude a number field takes. No distance, speed, mass or time in a level comes near
/// it; past it a float no longer holds the centimetres rooms are built in, and bodies that large or
/// that fast break the physics.
inline constexpr double kLargestFieldNumber = 1.0e6;

/// Reads a number within ±kLargestFieldNumber.
bool readNumber(const Json& value, float& out, std::string& error);

template <>
struct FieldCodec<float> {
    static bool read(const Json& value, float& out, const FieldContext&, std::string& error) {
        return readNumber(value, out, error);
    }
    static std::string kind() { return "number"; }
    static std::string show(float value) { return showNumber(value); }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const Json& value, std::string& out, const FieldContext&, std::string& error) {
        if (!value.is_string()) {
            error = "expected a string, got " + describeJson(value);
            return false;
        }
        out = value.get<std::string>();
        return true;
    }
    static std::string kind() { return "text"; }
    static std::string show(const std::string& value) { return showText(value); }
};

/// Reads [a, b, ...] of exactly `count` numbers into `out`.
bool readNumbers(const Json& value, float* out, int count, std::string& error);
/// "[a, b, ...]" of `count` numbers.
std::string showNumbers(const float* values, int count);

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static bool read(const Json& value, glm::vec<N, float, glm::defaultp>& out, const FieldContext&,
                     std::string& error) {
        return readNumbers(value, &out[0], N, error);
    }
    static std::string kind() {
        // Four numbers are a colour wherever files use them.
        return N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[r, g, b, a]";
    }
    static std::string show(const glm::vec<N, float, glm::defaultp>& value) {
        return showNumbers(&value[0], N);
    }
};

/// A layer by number (0 to 31) or by a name the table knows.
bool readLayer(const Json& value, const LayerTable& layers, int& out, std::string& error);

template <>
struct FieldCodec<LayerMask> {
    static bool read(const Json& value, LayerMask& out, const FieldContext& context, std::string& error);
    static std::string kind() { return "layer mask"; }
    static std::string show(LayerMask mask);
};

template <>
struct FieldCodec<TemplateRef> {
    static bool read(const Json& value, TemplateRef& out, const FieldContext& context, std::string& error);
    static std::string kind() { return "template"; }
    static std::string show(const TemplateRef& value) {
        return value.empty() ? "none" : showText(value.name);
    }
};

template <>
struct FieldCodec<SoundRef> {
    static bool read(const Json& value, SoundRef& out, const FieldContext& context, std::string& error);
    static std::string kind() { return "sound"; }
    static std::string show(const SoundRef& value) { return value.empty() ? "none" : showText(value.name); }
};

template <>
struct FieldCodec<OperationRef> {
    /// The component it names, by its indices in the file, and the operation found on its type.
    struct Decoded {
        int object = -1;
        int component = -1;
        const std::function<void(Component&)>* operation = nullptr;
        std::string name;
    };
    static bool decode(const Json& value, Decoded& out, const FieldContext& context, std::string& error);
    static void resolve(const Decoded& decoded, OperationRef& out, const LiveObjects& live);
    static std::string kind() { return "operation"; }
    static std::string show(const OperationRef& value) { return value.empty() ? "none" : value.name; }
};

/// Where an object reference points: an object of the same file, or an object of the scene that the
/// copy joins, found by its path when the copy is made (`{"scene": "Canvas/Health Row"}`), so that a
/// level template can name the level scene's own interface.
struct ObjectTarget {
    /// The object's index in the file; -1 for none.
    int index = -1;
    /// The path in the scene; empty for none.
    std::string scenePath;
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    using Decoded = ObjectTarget;
    static bool decode(const Json& value, ObjectTarget& out, const FieldContext& context, std::string& error);
    static void resolve(const ObjectTarget& target, Ref<SceneObject>& out, const LiveObjects& live);
    static std::string kind() { return "object"; }
    static std::string show(const Ref<SceneObject>& value) { return value ? "set" : "none"; }
};

/// A component named by its object's index in the file and its index on that object; -1 for null. Or,
/// with a scene path, the first component that fits on that object of the scene the copy joins.
struct ComponentIndex {
    int object = -1;
    int component = -1;
    std::string scenePath;
    /// With a scene path: the type the file named; empty for any that fits.
    std::string typeName;
};

/// The part of a component reference that does not depend on the component's type. `{"scene": path}`
/// is taken only where `sceneAllowed`.
bool readComponentReference(const Json& value, FieldContext::IsA isA, const FieldContext& context,
                            ComponentIndex& out, std::string& error, bool sceneAllowed = true);

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    using Decoded = ComponentIndex;
    static bool isA(const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }

    static bool decode(const Json& value, ComponentIndex& out, const FieldContext& context,
                       std::string& error) {
        return readComponentReference(value, &isA, context, out, error);
    }
    static void resolve(const ComponentIndex& index, Ref<T>& out, const LiveObjects& live) {
        if (!index.scenePath.empty()) {
            out = Ref<T>(dynamic_cast<T*>(live.sceneComponent(index.scenePath, index.typeName, &isA)));
        } else {
            out = index.object < 0 ? Ref<T>()
                                   : Ref<T>(dynamic_cast<T*>(live.component(index.object, index.component)));
        }
    }
    static std::string kind() { return "component"; }
    static std::string show(const Ref<T>& value) { return value ? "set" : "none"; }
};

/// Whether a codec keeps something other than the value itself between reading and instantiating.
template <class Codec>
concept DecodesApart = requires {
    typename Codec::Decoded;
};

template <class T>
struct DecodedType {
    using type = T;
};
template <class T>
requires DecodesApart<FieldCodec<T>>
struct DecodedType<T> {
    using type = typename FieldCodec<T>::Decoded;
};
/// What a file's value for a field of type T is kept as between reading and instantiating.
template <class T>
using DecodedOf = typename DecodedType<T>::type;

template <class T>
bool decodeField(const Json& value, DecodedOf<T>& out, const FieldContext& context, std::string& error) {
    if constexpr (DecodesApart<FieldCodec<T>>) {
        return FieldCodec<T>::decode(value, out, context, error);
    } else {
        return FieldCodec<T>::read(value, out, context, error);
    }
}

template <class T>
void resolveField(const DecodedOf<T>& decoded, T& out, const LiveObjects& live) {
    if constexpr (DecodesApart<FieldCodec<T>>) {
        FieldCodec<T>::resolve(decoded, out, live);
    } else {
        out = decoded;
    }
}

template <class T>
struct FieldCodec<std::vector<T>> {
    using Decoded = std::vector<DecodedOf<T>>;

    static bool decode(const Json& value, Decoded& out, const FieldContext& context, std::string& error) {
        if (!value.is_array()) {
            error = "expected a list, got " + describeJson(value);
            return false;
        }
        Decoded items(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!decodeField<T>(value[i], items[i], context, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        out = std::move(items);
        return true;
    }
    static void resolve(const Decoded& decoded, std::vector<T>& out, const LiveObjects& live) {
        std::vector<T> items(decoded.size());
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            resolveField<T>(decoded[i], items[i], live);
        }
        out = std::move(items);
    }
    static std::string kind() { return "list of " + FieldCodec<T>::kind(); }
    static std::string show(const std::vector<T>& value) {
        if (value.empty()) {
            return "none";
        }
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            text += (i ? ", " : "") + FieldCodec<T>::show(value[i]);
        }
        return text + "]";
    }
};

}  // namespace scurry
