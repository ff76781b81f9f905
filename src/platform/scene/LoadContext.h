#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/scene/Template.h"

class Engine;
class GameObject;
class TemplateLibrary;

// The ids visible to the values of one file: a level's, or one placed copy of a template's.
struct IdScope {
    std::string file;
    std::map<std::string, GameObject*> ids;
};

// What a field reader needs while a scene or a copy is assembled: where it is (for errors),
// the ids it may name and the templates it may load.
class LoadContext {
  public:
    LoadContext(Engine& engine, TemplateLibrary& templates)
        : engine_(engine), templates_(templates) {}

    Engine& engine() const { return engine_; }

    // Finds "#id" (the leading '#' included) in the current scope; empty text on success.
    std::string ResolveObject(const std::string& reference, GameObject*& out) const;
    // Finds "@Name"; empty text on success.
    std::string ResolveTemplate(const std::string& reference, TemplateRef& out) const;

    const IdScope* scope = nullptr;
    // "file: object 'name' (#id), component T, field 'f'".
    std::string file;
    std::string object;
    std::string component;
    std::string field;
    std::string Where() const;

  private:
    Engine& engine_;
    TemplateLibrary& templates_;
};
