#pragma once

#include <string>

#include "platform/scene/SceneServices.h"
#include "platform/scene/Template.h"

class GameObject;
struct IdScope;
class TemplateLibrary;

// What a field reader needs while a scene or a copy is assembled: the ids it may name and the
// templates it may load. Where a fault is, the builder says itself.
class LoadContext {
  public:
    LoadContext(SceneServices& engine, TemplateLibrary& templates)
        : engine_(engine), templates_(templates) {}

    SceneServices& engine() const { return engine_; }

    // Finds "#id" (the leading '#' included) in the current scope; empty text on success.
    std::string ResolveObject(const std::string& reference, GameObject*& out) const;
    // Finds "@Name"; empty text on success.
    std::string ResolveTemplate(const std::string& reference, TemplateRef& out) const;

    const IdScope* scope = nullptr;

  private:
    SceneServices& engine_;
    TemplateLibrary& templates_;
};
