/*
 * Describes a component class for level files: its JSON fields with their limits, what its object
 * must carry, and the methods a level may call. RegisterComponent fills a ComponentType through a
 * TypeBuilder and then hands it to ComponentRegistry. Member pointers are captured in lambdas, so
 * the stored rules work on a plain Component without naming T. A limit applies to the newest
 * field, so it must come after its own Required or Optional and before the next one.
 */
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <glm/fwd.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/FieldCodec.h"

namespace type_builder {

// The general templates answer no and the specializations answer yes, which lets AllNumbers choose
// its branch at compile time.
template <typename V>
struct IsVector : std::false_type {};
template <typename V>
struct IsVector<std::vector<V>> : std::true_type {};

template <typename V>
struct IsGlmVector : std::false_type {};
template <glm::length_t L, typename V, glm::qualifier Q>
struct IsGlmVector<glm::vec<L, V, Q>> : std::true_type {};

// Whether every number in the value (one, or an array of them) passes the test.
template <typename V, typename Test>
bool AllNumbers(const V& value, Test test) {
    // bool is an arithmetic type too, so it is caught first; otherwise false would fail Positive.
    if constexpr (std::is_same_v<V, bool>) {
        return true;
    } else if constexpr (std::is_arithmetic_v<V>) {
        return test(value);
    } else if constexpr (IsVector<V>::value) {
        // An empty vector passes, since length is checked separately. The recursion also covers
        // vectors of vectors and of glm vectors.
        for (const auto& element : value) {
            if (!AllNumbers(element, test)) return false;
        }
        return true;
    } else if constexpr (IsGlmVector<V>::value) {
        for (glm::length_t i = 0; i < value.length(); ++i) {
            if (!test(value[i])) return false;
        }
        return true;
    } else {
        // Text and other types without numbers pass, so a number limit on such a field has no
        // effect.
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
//   const bool registeredMartillo = RegisterComponent<Martillo>("Martillo", [](auto& type) {
//       type.Required("velocidad", &Martillo::velocidad).Positive();
//       type.Operation("Levantar", &Martillo::Levantar);
//   });
template <typename T>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // Fields and operations may be declared on a base class of T.
    template <typename V, typename Owner>
    TypeBuilder& Required(const char* name, V Owner::*member) {
        return AddField(name, member, true);
    }
    template <typename V, typename Owner>
    TypeBuilder& Optional(const char* name, V Owner::*member) {
        return AddField(name, member, false);
    }
    // Applies to the field added last.
    TypeBuilder& MinLength(std::size_t length) {
        // Only vector fields look at this; AddField compiles the length check out for other types.
        // Like the other limits, it needs a field to be there already.
        type_.fields.back().minLength = length;
        return *this;
    }
    TypeBuilder& Positive() {
        type_.fields.back().positive = true;
        return *this;
    }
    TypeBuilder& NonNegative() {
        type_.fields.back().nonNegative = true;
        return *this;
    }
    TypeBuilder& AtMost(long long limit) {
        // The limit itself is allowed: AtMost(5) accepts 5 and rejects 5.5 in a float field.
        type_.fields.back().atMost = limit;
        return *this;
    }

    // The object must carry a C (on itself, or for InChildren anywhere below it too).
    template <typename C>
    TypeBuilder& RequiresOnObject(const char* name) {
        // The name only goes into the text and is not checked against C; the test itself uses the
        // template argument.
        type_.requirements.push_back(
            {std::string("a ") + name + " on its object",
             [](const GameObject& o) { return o.GetComponent<C>() != nullptr; }});
        return *this;
    }
    template <typename C>
    TypeBuilder& RequiresInChildren(const char* name) {
        type_.requirements.push_back(
            {std::string("a ") + name + " on its object or a child",
             [](const GameObject& o) { return o.GetComponentInChildren<C>() != nullptr; }});
        return *this;
    }

    template <typename Owner>
    TypeBuilder& Operation(const char* name, void (Owner::*method)()) {
        static_assert(std::is_base_of_v<Owner, T>);
        // The static_cast is not checked at run time, so the component passed in must really be a
        // T.
        type_.operations.push_back({name, ArgKind::None, [method](Component& c, const WiredArg&) {
                                        (static_cast<T&>(c).*method)();
                                    }});
        return *this;
    }
    template <typename A, typename Owner>
    TypeBuilder& Operation(const char* name, void (Owner::*method)(A)) {
        static_assert(std::is_base_of_v<Owner, T>);
        using Arg = std::decay_t<A>;
        // decay_t lets a method take const std::string& while the argument is looked up as
        // std::string. std::get throws if the WiredArg holds another type, even an int for a
        // float, so the argument must match the recorded kind exactly.
        type_.operations.push_back(
            {name, type_builder::KindOf<Arg>(), [method](Component& c, const WiredArg& arg) {
                 (static_cast<T&>(c).*method)(std::get<Arg>(arg));
             }});
        return *this;
    }

  private:
    template <typename V, typename Owner>
    TypeBuilder& AddField(const char* name, V Owner::*member, bool required) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldRule rule;
        rule.name = name;
        rule.required = required;
        // The rule comes in as self instead of being captured, because limits such as Positive are
        // set after this lambda is made and the local rule is moved away. An empty result means
        // success; otherwise the first failed check gives the message.
        rule.read = [member](Component& c, const nlohmann::json& j, LoadContext& context,
                             const FieldRule& self) -> std::string {
            V value{};
            std::string error = FieldCodec<V>::Read(j, context, value);
            if (!error.empty()) return error;
            // With MinLength(2), a list of one gives "needs at least 2 elements, has 1".
            if constexpr (type_builder::IsVector<V>::value) {
                if (value.size() < self.minLength) {
                    return "needs at least " + std::to_string(self.minLength) + " elements, has " +
                           std::to_string(value.size());
                }
            }
            // One bad number rejects the whole value: (1, 0, 2) fails because of its 0. NaN fails
            // as well, since comparing it yields false.
            if (self.positive && !type_builder::AllNumbers(value, [](auto v) { return v > 0; })) {
                return "must be positive, got " + field_text::Got(j);
            }
            if (self.nonNegative &&
                !type_builder::AllNumbers(value, [](auto v) { return v >= 0; })) {
                return "must not be negative, got " + field_text::Got(j);
            }
            if (self.atMost &&
                !type_builder::AllNumbers(value, [&](auto v) { return v <= *self.atMost; })) {
                return "must be at most " + std::to_string(*self.atMost) + ", got " +
                       field_text::Got(j);
            }
            // Assigned only after every check, so a rejected value leaves the member as it was.
            static_cast<T&>(c).*member = std::move(value);
            return {};
        };
        type_.fields.push_back(std::move(rule));
        return *this;
    }

    // Not owned: the ComponentType must outlive the builder.
    ComponentType& type_;
};

template <typename T, typename Describe>
bool RegisterComponent(const char* name, Describe describe) {
    ComponentType type;
    type.name = name;
    type.type = typeid(T);
    type.create = []() -> std::unique_ptr<Component> { return Component::Create<T>(); };
    // The dynamic_cast also accepts classes derived from T.
    type.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    TypeBuilder<T> builder(type);
    // Must run before Add, which is given the type by move while the builder still refers to the
    // local one.
    describe(builder);
    ComponentRegistry::Add(std::move(type));
    // The constant result lets a registration serve as the initializer of a variable.
    return true;
}
