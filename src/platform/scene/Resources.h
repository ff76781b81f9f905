#pragma once

#include <string>

#include "platform/scene/Template.h"

// Templates of assets/ by name. None when the template is missing or broken (the reason is
// logged); the caller decides what that means.
class Resources {
  public:
    static TemplateRef Load(const std::string& name);
};
