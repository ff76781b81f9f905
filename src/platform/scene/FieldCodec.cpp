/*
 * Turns JSON values into typed C++ values and reports bad input as text. The readers return an
 * empty string on success and a message otherwise, except ReadText, which returns a bool so that
 * its caller can word the error. The field_text helpers hold the shape checks that the FieldCodec
 * specialisations share, while number conversion goes to JsonNumber and references are resolved
 * through the LoadContext. The codec for WiredCall combines these: it resolves an object, finds a
 * component type and operation in ComponentRegistry, and reads an argument of the kind that
 * operation declares.
 */
#include "platform/scene/FieldCodec.h"

#include <nlohmann/json.hpp>

#include "platform/scene/ComponentType.h"
#include "platform/scene/JsonNumber.h"
#include "platform/scene/JsonReader.h"

namespace {

// Assigns out only on success, so a refused argument leaves the caller's value as it was. The kind
// comes from the operation, not from the JSON: 3 is accepted for Int and for Float, while 3.0 is
// refused for Int because the parser stores it as a floating-point number.
std::string ReadArg(const nlohmann::json& j, ArgKind kind, WiredArg& out) {
    switch (kind) {
        case ArgKind::None:
            // Reached when an argument is written for an operation that declares none; it is
            // refused rather than ignored.
            return "the operation takes no argument";
        case ArgKind::Int: {
            if (!j.is_number_integer())
                return "expected an integer argument, got " + JsonReader::Shown(j);
            int value = 0;
            std::string error = JsonNumber::ReadInt(j, value);
            if (error.empty()) out = value;
            return error;
        }
        case ArgKind::Float: {
            if (!j.is_number()) return "expected a number argument, got " + JsonReader::Shown(j);
            float value = 0.0f;
            std::string error = JsonNumber::ReadReal(j, value);
            if (error.empty()) out = value;
            return error;
        }
        case ArgKind::Bool:
            if (!j.is_boolean())
                return "expected a true/false argument, got " + JsonReader::Shown(j);
            out = j.get<bool>();
            return {};
        case ArgKind::String:
            if (!j.is_string()) return "expected a text argument, got " + JsonReader::Shown(j);
            out = j.get<std::string>();
            return {};
    }
    // Reached only if kind holds a value that no case above names.
    return "unknown argument kind";
}

}  // namespace

std::string field_text::Got(const nlohmann::json& value) {
    return JsonReader::Shown(value);
}

bool field_text::ReadText(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

// Stops at the first element that read refuses and puts its zero-based index before the message,
// so a failure on the second entry starts with "element 1: ". An empty array succeeds without
// calling read.
std::string field_text::ReadElements(
    const nlohmann::json& value, const std::function<std::string(const nlohmann::json&)>& read) {
    if (!value.is_array()) return "expected an array, got " + Got(value);
    for (std::size_t i = 0; i < value.size(); ++i) {
        std::string error = read(value[i]);
        if (!error.empty()) return "element " + std::to_string(i) + ": " + error;
    }
    return {};
}

std::string field_text::ReadMembers(
    const nlohmann::json& value, const char* what,
    const std::function<std::string(const std::string&, const nlohmann::json&)>& read) {
    if (!value.is_object()) {
        return "expected an object of " + std::string(what) + ", got " + Got(value);
    }
    // The JSON library keeps object members sorted by key, so with several bad members the first
    // one reported is first by name, not by position in the text. The message is passed on
    // unchanged; read receives the name and can include it.
    for (const auto& [name, member] : value.items()) {
        std::string error = read(name, member);
        if (!error.empty()) return error;
    }
    return {};
}

// The caller must provide room for count floats. Values are written as they are read, so [1, 2,
// "x"] with count 3 fails after out[0] and out[1] have already changed.
std::string field_text::ReadFloats(const nlohmann::json& value, float* out, int count) {
    if (!value.is_array() || value.size() != static_cast<std::size_t>(count)) {
        return "expected an array of " + std::to_string(count) + " numbers, got " + Got(value);
    }
    for (int i = 0; i < count; ++i) {
        if (!value[i].is_number()) return "expected numbers, got " + Got(value);
        std::string error = JsonNumber::ReadReal(value[i], out[i]);
        if (!error.empty()) return error;
    }
    return {};
}

// Fills reference before resolving it, so the caller has the written text even when the lookup
// fails.
std::string field_text::ReadObject(const nlohmann::json& value, LoadContext& context,
                                   GameObject*& out, std::string& reference) {
    if (!ReadText(value, reference)) return "expected a reference \"#id\", got " + Got(value);
    return context.ResolveObject(reference, out);
}

std::string FieldCodec<bool>::Read(const nlohmann::json& j, LoadContext&, bool& out) {
    if (!j.is_boolean()) return "expected true or false, got " + field_text::Got(j);
    out = j.get<bool>();
    return {};
}

std::string FieldCodec<int>::Read(const nlohmann::json& j, LoadContext&, int& out) {
    return JsonNumber::ReadInt(j, out);
}

std::string FieldCodec<float>::Read(const nlohmann::json& j, LoadContext&, float& out) {
    return JsonNumber::ReadReal(j, out);
}

std::string FieldCodec<double>::Read(const nlohmann::json& j, LoadContext&, double& out) {
    return JsonNumber::ReadReal(j, out);
}

std::string FieldCodec<std::string>::Read(const nlohmann::json& j, LoadContext&, std::string& out) {
    if (!field_text::ReadText(j, out)) return "expected a text, got " + field_text::Got(j);
    return {};
}

std::string FieldCodec<TemplateRef>::Read(const nlohmann::json& j, LoadContext& context,
                                          TemplateRef& out) {
    std::string reference;
    if (!field_text::ReadText(j, reference)) {
        return "expected a template \"@Name\", got " + field_text::Got(j);
    }
    return context.ResolveTemplate(reference, out);
}

std::string FieldCodec<Ref<GameObject>>::Read(const nlohmann::json& j, LoadContext& context,
                                              Ref<GameObject>& out) {
    // Resolving into a local pointer keeps out unchanged on an error.
    GameObject* object = nullptr;
    std::string reference;
    std::string error = field_text::ReadObject(j, context, object, reference);
    if (error.empty()) out = object;
    return error;
}

// Accepts either a plain string or an object with "call" and an optional "arg". out is assigned
// only at the very end, so any refusal leaves the previous call in place.
std::string FieldCodec<WiredCall>::Read(const nlohmann::json& j, LoadContext& context,
                                        WiredCall& out) {
    const nlohmann::json* target = &j;
    const nlohmann::json* arg = nullptr;
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key != "call" && key != "arg") return "unknown key '" + key + "' in a wired call";
        }
        // This check must come before the lookup below, since indexing a const JSON object with an
        // absent key is undefined.
        if (!j.contains("call")) return "a wired call needs \"call\"";
        target = &j["call"];
        if (j.contains("arg")) arg = &j["arg"];
    }
    if (!target->is_string()) {
        return "expected a wired call \"#id/Component.Operation\", got " + JsonReader::Shown(j);
    }
    const std::string text = target->get<std::string>();
    const auto slash = text.find('/');
    // The search starts at the slash so that a dot inside the id is not taken for the separator:
    // in "#a.b/Door.Open" the slash is at 4 and the dot at 9, which gives "#a.b", "Door" (4
    // characters from 5) and "Open".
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
    // The first component that passes isInstance is taken, so when an object has several matches,
    // the later ones cannot be reached by a wired call.
    Component* component = nullptr;
    for (const auto& candidate : object->components()) {
        if (type->isInstance(*candidate)) {
            component = candidate.get();
            break;
        }
    }
    if (component == nullptr) return "object " + text.substr(0, slash) + " has no " + typeName;
    // Stays default-constructed when the operation takes no argument.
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
