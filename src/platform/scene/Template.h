#pragma once

#include <string>

#include <nlohmann/json.hpp>

// A reusable object tree from assets/ (hit effects, projectiles, characters, parts of levels).
// Templates are checked when they are loaded, so copying one cannot fail.
struct Template {
    std::string name;
    std::string file;
    nlohmann::json root;
};

// What a template-valued field holds: none when the template is missing.
using TemplateRef = const Template*;
