#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/IdScope.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Template.h"

class Component;
class GameObject;
class TemplateLibrary;
struct ComponentType;

// Assembles the objects of a scene file or of a template copy: creates every object and
// component first, then sets the fields (so references can name any object of the file), and
// refuses the whole file with one message that names where the first fault is. Nothing here
// runs a lifecycle call; the engine does that once the objects are adopted.
class SceneBuilder {
  public:
    // Far above the largest level (about 150 objects with its templates' copies), far below
    // what runs a phone out of memory.
    static constexpr std::size_t kMaxObjects = 100000;

    // A top-level key of a scene file other than "objects" (tracks, the layer matrix) is read
    // by the service that registered it, before the objects are built.
    using SectionReader = std::function<std::string(const nlohmann::json&, LoadContext&)>;
    static void RegisterSection(const std::string& key, SectionReader reader);

    // The copy a template's check built as the template was loaded, with the builder that made
    // it: the scene that placed the template takes it as its copy instead of building another.
    struct FirstCopy {
        std::unique_ptr<SceneBuilder> builder;
        std::vector<std::unique_ptr<GameObject>> objects;
    };

    SceneBuilder(SceneServices& engine, TemplateLibrary& templates);

    // Empty text on success; `out` then holds every object in scene order.
    std::string BuildSceneText(const std::string& text, const std::string& file,
                               std::vector<std::unique_ptr<GameObject>>& out);
    // out[0] is the copy's root.
    std::string BuildCopy(const Template& source, std::vector<std::unique_ptr<GameObject>>& out);

  private:
    std::string BuildScene(const nlohmann::json& scene, const std::string& file,
                           std::vector<std::unique_ptr<GameObject>>& out);

    struct PendingField {
        Component* component;
        const ComponentType* type;
        std::string name;
        // Within the file or template being built, which outlives the build.
        const nlohmann::json* value;
        const IdScope* scope;
        std::string object;
    };

    std::string BuildObject(const nlohmann::json& desc, IdScope& scope, GameObject* parent,
                            GameObject*& made);
    std::string BuildPlain(const nlohmann::json& desc, IdScope& scope, GameObject* parent,
                           GameObject*& made);
    std::string BuildPlaced(const nlohmann::json& desc, IdScope& scope, GameObject* parent,
                            GameObject*& made);
    std::string TakeCopy(FirstCopy& copy, IdScope& inner, GameObject* parent, GameObject*& made);
    std::string TooManyObjects() const;
    // Object keys shared by plain objects and overrides of placed ones; on a placed copy the
    // listed components merge into the template's own.
    std::string ApplyObjectKeys(const nlohmann::json& desc, const IdScope& scope,
                                GameObject& object, const std::vector<std::string>& extraKeys,
                                bool mergeComponents);
    std::string AddComponents(const nlohmann::json& list, const IdScope& scope, GameObject& object,
                              bool mergeIntoExisting);
    std::string SetFields();
    std::string Where(const IdScope& scope, const std::string& object,
                      const std::string& component = {}, const std::string& field = {}) const;
    static std::string Label(const GameObject& object, const nlohmann::json& desc);

    SceneServices& engine_;
    TemplateLibrary& templates_;
    LoadContext context_;
    std::deque<IdScope> scopes_;
    std::vector<PendingField> pending_;
    std::vector<std::unique_ptr<GameObject>>* out_ = nullptr;
    std::map<const GameObject*, std::string> labels_;
    std::map<const GameObject*, std::string> files_;
    // The fields given somewhere (by a template or by the file placing it), which SetFields
    // checks every required one against.
    std::set<std::pair<const Component*, std::string>> given_;
};
