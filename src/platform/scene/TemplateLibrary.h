#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/scene/Template.h"

class Engine;

// The templates of assets/, loaded by name on first use and checked by building a throwaway
// copy, so that every later copy of them builds.
class TemplateLibrary {
  public:
    TemplateLibrary(Engine& engine, std::filesystem::path folder)
        : engine_(engine), folder_(std::move(folder)) {}

    // None (with the reason in `error`) when the template is missing or broken.
    TemplateRef Load(const std::string& name, std::string& error);

  private:
    Engine& engine_;
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<Template>> loaded_;
    std::map<std::string, std::string> failed_;
    std::set<std::string> loading_;
};
