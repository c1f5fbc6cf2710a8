#pragma once

// How each type of component field reads its value from a scene or template file. A reader checks
// the JSON value and, when it fits, writes it; the same reader serves both the check of a whole file
// (writing into a scratch value) and the instantiation (writing into the component).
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

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/field_context.h"
#include "engine/assets/json_text.h"
#include "engine/assets/operation_ref.h"
#include "engine/assets/sound_ref.h"
#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace scurry {

template <class T, class Enable = void>
struct FieldCodec;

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
};

template <>
struct FieldCodec<float> {
    static bool read(const Json& value, float& out, const FieldContext&, std::string& error) {
        if (!value.is_number()) {
            error = "expected a number, got " + describeJson(value);
            return false;
        }
        out = value.get<float>();
        return true;
    }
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
};

/// Reads [a, b, ...] of exactly `count` numbers into `out`.
bool readNumbers(const Json& value, float* out, int count, std::string& error);

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static bool read(const Json& value, glm::vec<N, float, glm::defaultp>& out, const FieldContext&,
                     std::string& error) {
        return readNumbers(value, &out[0], N, error);
    }
};

/// A layer by number (0 to 31) or by a name the table knows.
bool readLayer(const Json& value, const LayerTable& layers, int& out, std::string& error);

template <>
struct FieldCodec<LayerMask> {
    static bool read(const Json& value, LayerMask& out, const FieldContext& context, std::string& error);
};

template <>
struct FieldCodec<TemplateRef> {
    static bool read(const Json& value, TemplateRef& out, const FieldContext& context, std::string& error);
};

template <>
struct FieldCodec<SoundRef> {
    static bool read(const Json& value, SoundRef& out, const FieldContext& context, std::string& error);
};

template <>
struct FieldCodec<OperationRef> {
    static bool read(const Json& value, OperationRef& out, const FieldContext& context, std::string& error);
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static bool read(const Json& value, Ref<SceneObject>& out, const FieldContext& context,
                     std::string& error);
};

/// The part of a component reference that does not depend on the component's type: the object and
/// component indices it names, or -1 for null.
bool readComponentReference(const Json& value, FieldContext::IsA isA, const FieldContext& context,
                            int& object, int& component, std::string& error);

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool isA(const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }

    static bool read(const Json& value, Ref<T>& out, const FieldContext& context, std::string& error) {
        int object = -1;
        int component = -1;
        if (!readComponentReference(value, &isA, context, object, component, error)) {
            return false;
        }
        out = object < 0 ? Ref<T>() : Ref<T>(dynamic_cast<T*>(context.liveComponent(object, component)));
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(const Json& value, std::vector<T>& out, const FieldContext& context,
                     std::string& error) {
        if (!value.is_array()) {
            error = "expected a list, got " + describeJson(value);
            return false;
        }
        std::vector<T> items(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            T item{};
            if (!FieldCodec<T>::read(value[i], item, context, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
            items[i] = std::move(item);
        }
        out = std::move(items);
        return true;
    }
};

}  // namespace scurry
