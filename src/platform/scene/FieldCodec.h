#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Template.h"
#include "platform/scene/WiredCall.h"

// How a level file's JSON value becomes a field of a given type. Each Read returns an error
// text (what is wrong, without the where) or empty. Services add their own types (tracks,
// presets ...) by specialising FieldCodec. Every codec that looks into a value is written in a
// .cpp, so that only the loader's own sources compile the JSON library; the templates here
// reach values through the few functions below.
template <typename V, typename = void>
struct FieldCodec;

namespace field_text {

// The value as the level file wrote it, for error texts.
std::string Got(const nlohmann::json& value);
// False when the value is not a text.
bool ReadText(const nlohmann::json& value, std::string& out);
// Reads every element of an array in order; the first error, with the element's index, stops it.
std::string ReadElements(const nlohmann::json& value,
                         const std::function<std::string(const nlohmann::json&)>& read);
// Reads every member of an object ("an object of `what`") in file order; the first error stops it.
std::string ReadMembers(
    const nlohmann::json& value, const char* what,
    const std::function<std::string(const std::string&, const nlohmann::json&)>& read);
// An array of exactly `count` numbers.
std::string ReadFloats(const nlohmann::json& value, float* out, int count);
// "#id" resolved in the current scope; `reference` keeps the text for later errors.
std::string ReadObject(const nlohmann::json& value, LoadContext& context, GameObject*& out,
                       std::string& reference);

}  // namespace field_text

template <>
struct FieldCodec<bool> {
    static std::string Read(const nlohmann::json& j, LoadContext&, bool& out);
};

template <>
struct FieldCodec<int> {
    static std::string Read(const nlohmann::json& j, LoadContext&, int& out);
};

template <>
struct FieldCodec<float> {
    static std::string Read(const nlohmann::json& j, LoadContext&, float& out);
};

template <>
struct FieldCodec<double> {
    static std::string Read(const nlohmann::json& j, LoadContext&, double& out);
};

template <>
struct FieldCodec<std::string> {
    static std::string Read(const nlohmann::json& j, LoadContext&, std::string& out);
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static std::string Read(const nlohmann::json& j, LoadContext&, glm::vec<N, float>& out) {
        return field_text::ReadFloats(j, &out[0], N);
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, TemplateRef& out);
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, Ref<GameObject>& out);
};

// A component reference names the object that carries it; the first component of the field's
// type on that object is taken.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string Read(const nlohmann::json& j, LoadContext& context, Ref<T>& out) {
        GameObject* object = nullptr;
        std::string reference;
        std::string error = field_text::ReadObject(j, context, object, reference);
        if (!error.empty()) return error;
        T* component = object->GetComponent<T>();
        if (component == nullptr) {
            return "object " + reference + " has no " + ComponentRegistry::NameOf(typeid(T));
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
        std::vector<V> values;
        std::string error = field_text::ReadElements(j, [&](const nlohmann::json& element) {
            V value{};
            std::string read = FieldCodec<V>::Read(element, context, value);
            values.push_back(std::move(value));
            return read;
        });
        if (error.empty()) out = std::move(values);
        return error;
    }
};
