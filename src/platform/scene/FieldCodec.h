#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/JsonNumber.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Template.h"
#include "platform/scene/WiredCall.h"

// How a level file's JSON value becomes a field of a given type. Each Read returns an error
// text (what is wrong, without the where) or empty. Services add their own types (tracks,
// presets ...) by specialising FieldCodec.
template <typename V, typename = void>
struct FieldCodec;

namespace field_text {

inline std::string Got(const nlohmann::json& value) {
    return value.dump();
}

}  // namespace field_text

template <>
struct FieldCodec<bool> {
    static std::string Read(const nlohmann::json& j, LoadContext&, bool& out) {
        if (!j.is_boolean()) return "expected true or false, got " + field_text::Got(j);
        out = j.get<bool>();
        return {};
    }
};

template <>
struct FieldCodec<int> {
    static std::string Read(const nlohmann::json& j, LoadContext&, int& out) {
        return JsonNumber::ReadInt(j, out);
    }
};

template <typename V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static std::string Read(const nlohmann::json& j, LoadContext&, V& out) {
        return JsonNumber::ReadReal(j, out);
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Read(const nlohmann::json& j, LoadContext&, std::string& out) {
        if (!j.is_string()) return "expected a text, got " + field_text::Got(j);
        out = j.get<std::string>();
        return {};
    }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static std::string Read(const nlohmann::json& j, LoadContext&, glm::vec<N, float>& out) {
        if (!j.is_array() || j.size() != N) {
            return "expected an array of " + std::to_string(N) + " numbers, got " +
                   field_text::Got(j);
        }
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) return "expected numbers, got " + field_text::Got(j);
            std::string error = JsonNumber::ReadReal(j[i], out[i]);
            if (!error.empty()) return error;
        }
        return {};
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, TemplateRef& out) {
        if (!j.is_string()) return "expected a template \"@Name\", got " + field_text::Got(j);
        return context.ResolveTemplate(j.get<std::string>(), out);
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, Ref<GameObject>& out) {
        if (!j.is_string()) return "expected a reference \"#id\", got " + field_text::Got(j);
        GameObject* object = nullptr;
        std::string error = context.ResolveObject(j.get<std::string>(), object);
        if (error.empty()) out = object;
        return error;
    }
};

// A component reference names the object that carries it; the first component of the field's
// type on that object is taken.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, Ref<T>& out) {
        if (!j.is_string()) return "expected a reference \"#id\", got " + field_text::Got(j);
        GameObject* object = nullptr;
        std::string error = context.ResolveObject(j.get<std::string>(), object);
        if (!error.empty()) return error;
        T* component = object->GetComponent<T>();
        if (component == nullptr) {
            return "object " + j.get<std::string>() + " has no " +
                   ComponentRegistry::NameOf(typeid(T));
        }
        out = component;
        return {};
    }
};

template <>
struct FieldCodec<WiredCall> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, WiredCall& out);
};

template <typename V>
struct FieldCodec<std::vector<V>> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, std::vector<V>& out) {
        if (!j.is_array()) return "expected an array, got " + field_text::Got(j);
        std::vector<V> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            std::string error = FieldCodec<V>::Read(j[i], context, values[i]);
            if (!error.empty()) return "element " + std::to_string(i) + ": " + error;
        }
        out = std::move(values);
        return {};
    }
};
