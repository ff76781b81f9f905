#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/scene/SceneBuilder.h"
#include "platform/scene/Template.h"

class SceneServices;

// The templates of assets/, loaded by name on first use and checked by building a copy, so that
// every later copy of them builds.
class TemplateLibrary {
  public:
    // Objects nest at most this deep, counting across the templates they place and the templates
    // loaded on the way: within one file the JSON reader caps nesting, but a chain of templates
    // each placing the next would otherwise run the stack out.
    static constexpr int kMaxNesting = 100;

    // One level deeper while it lives.
    class Nesting {
      public:
        explicit Nesting(TemplateLibrary& library) : library_(library) { ++library_.nesting_; }
        ~Nesting() { --library_.nesting_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        bool TooDeep() const { return library_.nesting_ > kMaxNesting; }

      private:
        TemplateLibrary& library_;
    };

    TemplateLibrary(SceneServices& engine, std::filesystem::path folder)
        : engine_(engine), folder_(std::move(folder)) {}

    // None (with the reason in `error`) when the template is missing or broken. The first load
    // checks the template by building a copy of it; with `first`, that copy is handed over there
    // rather than thrown away.
    TemplateRef Load(const std::string& name, std::string& error,
                     SceneBuilder::FirstCopy* first = nullptr);
    // The refusal of a file whose objects sit past kMaxNesting.
    static std::string NestedTooDeep(const std::string& file);

  private:
    SceneServices& engine_;
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<Template>> loaded_;
    std::map<std::string, std::string> failed_;
    std::set<std::string> loading_;
    int nesting_ = 0;
};
