/*
 * Resolves reference texts: object ids in the current scope, templates through the library.
 */
#include "platform/scene/LoadContext.h"

#include "platform/scene/IdScope.h"
#include "platform/scene/TemplateLibrary.h"

std::string LoadContext::ResolveObject(const std::string& reference, GameObject*& out) const {
    // A lone "#" is refused here too, so the id below is not empty.
    if (reference.size() < 2 || reference[0] != '#') {
        return "expected a reference \"#id\", got \"" + reference + "\"";
    }
    const std::string id = reference.substr(1);
    // The builder must have set scope before this runs; out stays untouched when the id is
    // missing.
    auto it = scope->ids.find(id);
    if (it == scope->ids.end()) return "no object with id '" + id + "'";
    out = it->second;
    return {};
}

std::string LoadContext::ResolveTemplate(const std::string& reference, TemplateRef& out) const {
    if (reference.size() < 2 || reference[0] != '@') {
        return "expected a template \"@Name\", got \"" + reference + "\"";
    }
    std::string error;
    out = templates_.Load(reference.substr(1), error);
    if (out == nullptr) return error;
    return {};
}
