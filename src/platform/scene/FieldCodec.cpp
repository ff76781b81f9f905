#include "platform/scene/FieldCodec.h"

#include "platform/scene/JsonNumber.h"

namespace {

std::string ReadArg(const nlohmann::json& j, ArgKind kind, WiredArg& out) {
    switch (kind) {
        case ArgKind::None:
            return "the operation takes no argument";
        case ArgKind::Int: {
            if (!j.is_number_integer()) return "expected an integer argument, got " + j.dump();
            int value = 0;
            std::string error = JsonNumber::ReadInt(j, value);
            if (error.empty()) out = value;
            return error;
        }
        case ArgKind::Float: {
            if (!j.is_number()) return "expected a number argument, got " + j.dump();
            float value = 0.0f;
            std::string error = JsonNumber::ReadReal(j, value);
            if (error.empty()) out = value;
            return error;
        }
        case ArgKind::Bool:
            if (!j.is_boolean()) return "expected a true/false argument, got " + j.dump();
            out = j.get<bool>();
            return {};
        case ArgKind::String:
            if (!j.is_string()) return "expected a text argument, got " + j.dump();
            out = j.get<std::string>();
            return {};
    }
    return "unknown argument kind";
}

}  // namespace

std::string FieldCodec<WiredCall>::Read(const nlohmann::json& j, LoadContext& context,
                                        WiredCall& out) {
    const nlohmann::json* target = &j;
    const nlohmann::json* arg = nullptr;
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key != "call" && key != "arg") return "unknown key '" + key + "' in a wired call";
        }
        if (!j.contains("call")) return "a wired call needs \"call\"";
        target = &j["call"];
        if (j.contains("arg")) arg = &j["arg"];
    }
    if (!target->is_string()) {
        return "expected a wired call \"#id/Component.Operation\", got " + j.dump();
    }
    const std::string text = target->get<std::string>();
    const auto slash = text.find('/');
    const auto dot = text.find('.', slash == std::string::npos ? 0 : slash);
    if (slash == std::string::npos || dot == std::string::npos) {
        return "expected a wired call \"#id/Component.Operation\", got \"" + text + "\"";
    }
    GameObject* object = nullptr;
    std::string error = context.ResolveObject(text.substr(0, slash), object);
    if (!error.empty()) return error;
    const std::string typeName = text.substr(slash + 1, dot - slash - 1);
    const std::string operationName = text.substr(dot + 1);
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (type == nullptr) return "unknown component type '" + typeName + "'";
    const OperationRule* operation = type->FindOperation(operationName);
    if (operation == nullptr) {
        return typeName + " has no wired operation '" + operationName + "'";
    }
    Component* component = nullptr;
    for (const auto& candidate : object->components()) {
        if (type->isInstance(*candidate)) {
            component = candidate.get();
            break;
        }
    }
    if (component == nullptr) return "object " + text.substr(0, slash) + " has no " + typeName;
    WiredArg value;
    if (arg != nullptr) {
        error = ReadArg(*arg, operation->arg, value);
        if (!error.empty()) return error;
    } else if (operation->arg != ArgKind::None) {
        return typeName + "." + operationName + " needs an argument (\"arg\")";
    }
    out = WiredCall(component, operation, std::move(value));
    return {};
}
