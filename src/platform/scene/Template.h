#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

// A reusable object tree from assets/ (hit effects, projectiles, characters, parts of levels).
// Templates are checked when they are loaded, so copying one cannot fail.
struct Template {
    std::string name;
    std::string file;
    // Shared so that holding a template does not need the JSON library's full type.
    std::shared_ptr<const nlohmann::json> root;
};

// What a template-valued field holds: none when the template is missing.
using TemplateRef = const Template*;
