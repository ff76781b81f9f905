#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/WiredCall.h"

class Component;
class GameObject;
class LoadContext;

// One field a level file may set on a component.
struct FieldRule {
    std::string name;
    bool required = false;
    std::size_t minLength = 0;        // arrays only
    bool positive = false;            // numbers (and arrays of numbers) that must be > 0
    bool nonNegative = false;         // numbers (and arrays of numbers) that must be >= 0
    std::optional<long long> atMost;  // numbers (and arrays of numbers) above it are refused
    // Reads the value into the component; returns an error text, or empty when all is well.
    std::function<std::string(Component&, const nlohmann::json&, LoadContext&, const FieldRule&)>
        read;
};

enum class ArgKind { None, Int, Float, Bool, String };

// One operation a level file may wire to a button, a track trigger or another call site.
struct OperationRule {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const WiredArg&)> call;
};

// Another component a type takes from its own object (or its children) when it is created;
// the loader refuses a level that lacks it instead of letting the game trip over it later.
struct Requirement {
    std::string what;  // "a PathFollower on its object"
    std::function<bool(const GameObject&)> met;
};

// A component type as level files know it: its name, how to make one, its fields and its
// wired operations.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldRule> fields;
    std::vector<OperationRule> operations;
    std::vector<Requirement> requirements;

    const FieldRule* FindField(const std::string& field) const;
    const OperationRule* FindOperation(const std::string& operation) const;
};
