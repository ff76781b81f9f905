#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldCodec.h"

namespace type_builder {

template <typename V>
struct IsVector : std::false_type {};
template <typename V>
struct IsVector<std::vector<V>> : std::true_type {};

template <typename V>
bool IsPositive(const V& value) {
    if constexpr (std::is_arithmetic_v<V>) {
        return value > 0;
    } else if constexpr (IsVector<V>::value) {
        for (const auto& element : value) {
            if (!IsPositive(element)) return false;
        }
        return true;
    } else {
        return true;
    }
}

template <typename A>
constexpr ArgKind KindOf() {
    if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
    if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
    if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
    if constexpr (std::is_same_v<A, std::string>) return ArgKind::String;
}

}  // namespace type_builder

// The registration of one component type for level files:
//
//   const bool registered = RegisterComponent<Martillo>("Martillo", [](auto& type) {
//       type.Required("velocidad", &Martillo::velocidad).Positive();
//       type.Operation("Levantar", &Martillo::Levantar);
//   });
template <typename T>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <typename V>
    TypeBuilder& Required(const char* name, V T::*member) {
        return AddField(name, member, true);
    }
    template <typename V>
    TypeBuilder& Optional(const char* name, V T::*member) {
        return AddField(name, member, false);
    }
    // Applies to the field added last.
    TypeBuilder& MinLength(std::size_t length) {
        type_.fields.back().minLength = length;
        return *this;
    }
    TypeBuilder& Positive() {
        type_.fields.back().positive = true;
        return *this;
    }

    TypeBuilder& Operation(const char* name, void (T::*method)()) {
        type_.operations.push_back({name, ArgKind::None, [method](Component& c, const WiredArg&) {
                                        (static_cast<T&>(c).*method)();
                                    }});
        return *this;
    }
    template <typename A>
    TypeBuilder& Operation(const char* name, void (T::*method)(A)) {
        using Arg = std::decay_t<A>;
        type_.operations.push_back(
            {name, type_builder::KindOf<Arg>(), [method](Component& c, const WiredArg& arg) {
                 (static_cast<T&>(c).*method)(std::get<Arg>(arg));
             }});
        return *this;
    }

  private:
    template <typename V>
    TypeBuilder& AddField(const char* name, V T::*member, bool required) {
        FieldSpec spec;
        spec.name = name;
        spec.required = required;
        spec.read = [member](Component& c, const nlohmann::json& j, LoadContext& context,
                             const FieldSpec& self) -> std::string {
            V value{};
            std::string error = FieldCodec<V>::Read(j, context, value);
            if (!error.empty()) return error;
            if constexpr (type_builder::IsVector<V>::value) {
                if (value.size() < self.minLength) {
                    return "needs at least " + std::to_string(self.minLength) + " elements, has " +
                           std::to_string(value.size());
                }
            }
            if (self.positive && !type_builder::IsPositive(value)) {
                return "must be positive, got " + j.dump();
            }
            static_cast<T&>(c).*member = std::move(value);
            return {};
        };
        type_.fields.push_back(std::move(spec));
        return *this;
    }

    ComponentType& type_;
};

template <typename T, typename Describe>
bool RegisterComponent(const char* name, Describe describe) {
    ComponentType type;
    type.name = name;
    type.type = typeid(T);
    type.create = [] { return std::make_unique<T>(); };
    type.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    TypeBuilder<T> builder(type);
    describe(builder);
    ComponentRegistry::Add(std::move(type));
    return true;
}
