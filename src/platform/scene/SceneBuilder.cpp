/*
 * Turns the JSON of a scene or template into objects in two passes. The first goes down the tree
 * through BuildObject, creates objects and components, records ids and queues the component fields
 * in pending_. SetFields is the second: it reads the queued values once the ids are known, so a
 * "#id" may name an object further down the file, and then checks requirements and required
 * fields. The passes share out_, scopes_, labels_, files_ and given_. The first fault ends the
 * build and comes back as a text, with the objects made so far still in the caller's list.
 */
#include "platform/scene/SceneBuilder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/JsonNumber.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/ParsedFiles.h"
#include "platform/scene/TemplateLibrary.h"

namespace {

// Created at first use, so a registration made during static initialisation finds the map ready.
std::map<std::string, SceneBuilder::SectionReader>& Sections() {
    static std::map<std::string, SceneBuilder::SectionReader> sections;
    return sections;
}

// ApplyObjectKeys accepts these on any object, but leaves "id" and "children" to its callers.
const std::vector<std::string> kPlainKeys = {"id",         "name",     "layer",    "tag",
                                             "active",     "position", "rotation", "scale",
                                             "components", "children"};
const std::vector<std::string> kPlacedKeys = {"template", "overrides"};

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// One number fills all three parts, so 2 becomes (2, 2, 2). Position and rotation are read here as
// well and take the same short form.
std::string ReadVec3(const nlohmann::json& j, glm::vec3& out) {
    if (j.is_number()) {  // a uniform scale
        float value = 0.0f;
        std::string error = JsonNumber::ReadReal(j, value);
        if (error.empty()) out = glm::vec3(value);
        return error;
    }
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number()) {
        return "expected an array of 3 numbers, got " + JsonReader::Shown(j);
    }
    // A number too large for a float stops the loop with the earlier parts already written; the
    // callers do not use the vector after an error.
    for (int i = 0; i < 3; ++i) {
        std::string error = JsonNumber::ReadReal(j[i], out[i]);
        if (!error.empty()) return error;
    }
    return {};
}

}  // namespace

// A second reader for the same key replaces the first.
void SceneBuilder::RegisterSection(const std::string& key, SectionReader reader) {
    Sections()[key] = std::move(reader);
}

SceneBuilder::SceneBuilder(SceneServices& engine, TemplateLibrary& templates)
    : engine_(engine), templates_(templates), context_(engine, templates) {}

// Empty parts are left out. With file "a.json", object "'Door' (#d1)", component "Mover" and field
// "speed" the result is: a.json: object 'Door' (#d1), component Mover, field 'speed'.
std::string SceneBuilder::Where(const IdScope& scope, const std::string& object,
                                const std::string& component, const std::string& field) const {
    std::string where = scope.file;
    if (!object.empty()) where += ": object " + object;
    if (!component.empty()) where += ", component " + component;
    if (!field.empty()) where += ", field '" + field + "'";
    return where;
}

std::string SceneBuilder::Label(const GameObject& object, const nlohmann::json& desc) {
    std::string label = "'" + object.name + "'";
    if (desc.is_object() && desc.contains("id") && desc["id"].is_string()) {
        label += " (#" + desc["id"].get<std::string>() + ")";
    }
    return label;
}

std::string SceneBuilder::BuildSceneText(const std::string& text, const std::string& file,
                                         std::vector<std::unique_ptr<GameObject>>& out) {
    // Holds the tree for the whole build, because pending_ points at values inside it until
    // SetFields has run.
    std::shared_ptr<const nlohmann::json> scene;
    if (std::string error = ParsedFiles::Parse(file, text, scene); !error.empty()) {
        return file + ": " + error;
    }
    return BuildScene(*scene, file, out);
}

std::string SceneBuilder::BuildScene(const nlohmann::json& scene, const std::string& file,
                                     std::vector<std::unique_ptr<GameObject>>& out) {
    out_ = &out;
    // References to a scope are held through the recursion and pointers to it in pending_, so
    // scopes_ must keep its elements in place while it grows.
    IdScope& scope = scopes_.emplace_back();
    scope.file = file;
    if (!scene.is_object()) return file + ": a scene file is one JSON object";
    if (!scene.contains("objects") || !scene["objects"].is_array()) {
        return file + ": needs an array \"objects\"";
    }
    // Set here for the section readers; SetFields sets it again for each field.
    context_.scope = &scope;
    for (const auto& [key, value] : scene.items()) {
        if (key == "objects") continue;
        auto section = Sections().find(key);
        if (section == Sections().end()) return file + ": unknown key '" + key + "'";
        // Sections are read before the objects are built, so the scope holds no ids yet and a
        // reader cannot resolve a "#id".
        std::string error = section->second(value, context_);
        if (!error.empty()) return file + ": '" + key + "': " + error;
    }
    for (const auto& desc : scene["objects"]) {
        GameObject* made = nullptr;
        std::string error = BuildObject(desc, scope, nullptr, made);
        if (!error.empty()) return error;
    }
    return SetFields();
}

// The template's own scope is the builder's first, and its root is the first object appended.
// TakeCopy relies on both when it moves such a copy into another build.
std::string SceneBuilder::BuildCopy(const Template& source,
                                    std::vector<std::unique_ptr<GameObject>>& out) {
    out_ = &out;
    IdScope& scope = scopes_.emplace_back();
    scope.file = source.file;
    GameObject* made = nullptr;
    std::string error = BuildObject(*source.root, scope, nullptr, made);
    if (!error.empty()) return error;
    return SetFields();
}

std::string SceneBuilder::BuildObject(const nlohmann::json& desc, IdScope& scope,
                                      GameObject* parent, GameObject*& made) {
    if (!desc.is_object())
        return scope.file + ": an object must be a JSON object, got " + JsonReader::Shown(desc);
    // The guard lives until this call returns, so it spans the recursion into children and placed
    // templates. TooDeep ends the build with an error instead of letting it recurse further.
    TemplateLibrary::Nesting deeper(templates_);
    if (deeper.TooDeep()) return TemplateLibrary::NestedTooDeep(scope.file);
    if (desc.contains("template")) return BuildPlaced(desc, scope, parent, made);
    return BuildPlain(desc, scope, parent, made);
}

std::string SceneBuilder::BuildPlain(const nlohmann::json& desc, IdScope& scope, GameObject* parent,
                                     GameObject*& made) {
    // One object is about to be added, so a list already at the limit is refused; TakeCopy adds
    // several at once and compares their sum instead.
    if (out_->size() >= kMaxObjects) return TooManyObjects();
    out_->push_back(std::make_unique<GameObject>(engine_));
    made = out_->back().get();
    // The keys read below are local values, so there is no world position to keep. Joining an
    // inactive parent changes the effective state, but the object is not built yet and
    // PropagateActivation returns at once.
    if (parent != nullptr) made->SetParent(parent, false);
    // Kept for the checks at the end of SetFields, which have no scope at hand to name the file
    // from.
    files_[made] = scope.file;
    std::string error = ApplyObjectKeys(desc, scope, *made, {}, false);
    if (!error.empty()) return error;
    // Comes after ApplyObjectKeys, which fills the label that the errors below name the object
    // with.
    if (desc.contains("id")) {
        if (!desc["id"].is_string() || desc["id"].get<std::string>().empty()) {
            return Where(scope, labels_[made]) + ": 'id' must be a non-empty text";
        }
        const std::string id = desc["id"].get<std::string>();
        if (!scope.ids.emplace(id, made).second) {
            return Where(scope, labels_[made]) + ": id '" + id + "' is used twice";
        }
    }
    if (desc.contains("children")) {
        if (!desc["children"].is_array()) {
            return Where(scope, labels_[made]) + ": 'children' must be an array";
        }
        // Children share the scope of their parent, so an id must be unique in the whole file and
        // not just among siblings.
        for (const auto& child : desc["children"]) {
            GameObject* childMade = nullptr;
            error = BuildObject(child, scope, made, childMade);
            if (!error.empty()) return error;
        }
    }
    return {};
}

std::string SceneBuilder::TooManyObjects() const {
    // The file to blame is the scene or template this builder builds, not the one whose object
    // happened to be the last straw.
    return scopes_.front().file + ": more than " + std::to_string(kMaxObjects) +
           " objects in one scene or copy";
}

std::string SceneBuilder::BuildPlaced(const nlohmann::json& desc, IdScope& scope,
                                      GameObject* parent, GameObject*& made) {
    if (!desc["template"].is_string()) {
        return scope.file + ": 'template' must be a template name, got " +
               JsonReader::Shown(desc["template"]);
    }
    const std::string name = desc["template"].get<std::string>();
    std::string error;
    SceneBuilder::FirstCopy first;
    TemplateRef source = templates_.Load(name, error, &first);
    if (source == nullptr) return scope.file + ": " + error;

    // A scope of its own for this copy: two copies of one template can both hold an object "lamp"
    // without a clash.
    IdScope& inner = scopes_.emplace_back();
    inner.file = source->file;
    // Load may hand over a copy that is already built; its objects are then moved in, otherwise
    // the template's tree is built here. Either way made is the copy's root and inner.ids holds
    // its ids.
    error = first.builder != nullptr ? TakeCopy(first, inner, parent, made)
                                     : BuildObject(*source->root, inner, parent, made);
    if (!error.empty()) return error;

    // The placing file's own values go on top of the template's.
    error = ApplyObjectKeys(desc, scope, *made, kPlacedKeys, true);
    if (!error.empty()) return error;
    if (desc.contains("overrides")) {
        const auto& overrides = desc["overrides"];
        if (!overrides.is_object()) {
            return Where(scope, labels_[made]) + ": 'overrides' must map inner ids to values";
        }
        for (const auto& [innerId, values] : overrides.items()) {
            // The key is looked up among the copy's ids, while the values below are read in the
            // placing file's scope, so a "#id" inside them names an object of that file. A key
            // such as "lamp.bulb" reaches into a copy nested in the template.
            auto it = inner.ids.find(innerId);
            if (it == inner.ids.end()) {
                return Where(scope, labels_[made]) + ": 'overrides': template '" + name +
                       "' has no object with id '" + innerId + "'";
            }
            // ApplyObjectKeys knows both keys but does nothing with them, so without this check
            // they would be dropped silently.
            if (!values.is_object() || values.contains("id") || values.contains("children")) {
                return Where(scope, labels_[made]) + ": 'overrides' of '" + innerId +
                       "' must be an object of fields (no id, no children)";
            }
            error = ApplyObjectKeys(values, scope, *it->second, {}, true);
            if (!error.empty()) return error;
        }
    }
    // Without an id the copy's inner objects stay out of the placing file's scope and cannot be
    // named from it.
    if (desc.contains("id")) {
        if (!desc["id"].is_string() || desc["id"].get<std::string>().empty()) {
            return Where(scope, labels_[made]) + ": 'id' must be a non-empty text";
        }
        const std::string id = desc["id"].get<std::string>();
        if (!scope.ids.emplace(id, made).second) {
            return Where(scope, labels_[made]) + ": id '" + id + "' is used twice";
        }
        // The copy's inner objects can be named from the placing file as "#id.innerId"; an
        // object of the file with such an id would be unreachable, in either order.
        for (const auto& [innerId, object] : inner.ids) {
            // Ids of nested copies already carry their prefix, so they grow by one part per level:
            // "lamp.bulb" inside a copy with id "door" becomes "door.lamp.bulb".
            if (!scope.ids.emplace(id + "." + innerId, object).second) {
                return Where(scope, labels_[made]) + ": id '" + id + "." + innerId +
                       "' is used twice (by an object of the file and by the object '" + innerId +
                       "' of this copy)";
            }
        }
    }
    if (desc.contains("children")) {
        if (!desc["children"].is_array()) {
            return Where(scope, labels_[made]) + ": 'children' must be an array";
        }
        // These are added after the template's own children and belong to the placing file's
        // scope, not to the copy's.
        for (const auto& child : desc["children"]) {
            GameObject* childMade = nullptr;
            error = BuildObject(child, scope, made, childMade);
            if (!error.empty()) return error;
        }
    }
    return {};
}

// The copy was built from the template alone, as this builder would build it here, and already
// has its fields; it joins this build as if built in place.
std::string SceneBuilder::TakeCopy(FirstCopy& copy, IdScope& inner, GameObject* parent,
                                   GameObject*& made) {
    // Checked before anything moves, so a refused copy is still whole.
    if (out_->size() + copy.objects.size() > kMaxObjects) return TooManyObjects();
    SceneBuilder& from = *copy.builder;
    // The root is the first object of the copy, so the list must not be empty.
    made = copy.objects.front().get();
    if (parent != nullptr) made->SetParent(parent, false);
    // The first scope is enough: ids of copies nested under an id are already in it under their
    // dotted names.
    inner.ids = std::move(from.scopes_.front().ids);
    // The entries are keyed by object or component address, and moving the owning pointers does
    // not change those. given_ has to come along, or SetFields would report required fields that
    // the template did set as missing.
    labels_.merge(from.labels_);
    files_.merge(from.files_);
    given_.merge(from.given_);
    for (auto& object : copy.objects)
        out_->push_back(std::move(object));
    copy.objects.clear();
    return {};
}

std::string SceneBuilder::ApplyObjectKeys(const nlohmann::json& desc, const IdScope& scope,
                                          GameObject& object,
                                          const std::vector<std::string>& extraKeys,
                                          bool mergeComponents) {
    // Read before the other keys because the label is made from the name. A newly made object has
    // no label yet at this error, so Where leaves the object part out.
    if (desc.contains("name")) {
        if (!desc["name"].is_string()) {
            return Where(scope, labels_[&object]) + ": 'name' must be a text";
        }
        object.name = desc["name"].get<std::string>();
    }
    labels_[&object] = Label(object, desc);
    const std::string& label = labels_[&object];
    // Unknown keys are refused before the remaining values are applied, so a misspelt key is
    // reported and not ignored. Keys that are absent leave the object's present value, which is
    // how a placing file changes part of a template.
    for (const auto& [key, value] : desc.items()) {
        if (!Contains(kPlainKeys, key) && !Contains(extraKeys, key)) {
            return Where(scope, label) + ": unknown key '" + key + "'";
        }
    }
    if (desc.contains("layer")) {
        const auto& layer = desc["layer"];
        int value = -1;
        // ReadInt's own text is dropped: a wrong type, an integer too large for int and a value
        // such as 32 all get the one message below.
        if (!JsonNumber::ReadInt(layer, value).empty() || value < 0 || value > 31) {
            return Where(scope, label) + ": 'layer' must be an integer 0..31, got " +
                   JsonReader::Shown(layer);
        }
        object.layer = value;
    }
    if (desc.contains("tag")) {
        if (!desc["tag"].is_string()) return Where(scope, label) + ": 'tag' must be a text";
        object.tag = desc["tag"].get<std::string>();
    }
    if (desc.contains("active")) {
        if (!desc["active"].is_boolean())
            return Where(scope, label) + ": 'active' must be true or false";
        // Written directly and not through SetActive, so no lifecycle walk starts and switches()
        // does not move while the object is being assembled.
        object.activeSelf_ = desc["active"].get<bool>();
    }
    glm::vec3 v;
    if (desc.contains("position")) {
        std::string error = ReadVec3(desc["position"], v);
        if (!error.empty()) return Where(scope, label) + ": 'position': " + error;
        object.transform.localPosition = v;
    }
    if (desc.contains("rotation")) {
        std::string error = ReadVec3(desc["rotation"], v);
        if (!error.empty()) return Where(scope, label) + ": 'rotation': " + error;
        object.transform.SetLocalEulerAngles(v);
    }
    if (desc.contains("scale")) {
        std::string error = ReadVec3(desc["scale"], v);
        if (!error.empty()) return Where(scope, label) + ": 'scale': " + error;
        object.transform.localScale = v;
    }
    if (desc.contains("components")) {
        return AddComponents(desc["components"], scope, object, mergeComponents);
    }
    return {};
}

std::string SceneBuilder::AddComponents(const nlohmann::json& list, const IdScope& scope,
                                        GameObject& object, bool mergeIntoExisting) {
    const std::string& label = labels_[&object];
    if (!list.is_array()) return Where(scope, label) + ": 'components' must be an array";
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            return Where(scope, label) + ": each component needs a \"type\", got " +
                   JsonReader::Shown(entry);
        }
        const std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (type == nullptr) {
            return Where(scope, label) + ": unknown component type '" + typeName + "'";
        }
        Component* component = nullptr;
        // On a placed copy an entry changes the first component that matches its type, and a type
        // the copy lacks is added. In a plain object an entry makes a new component, so naming a
        // type twice gives two.
        if (mergeIntoExisting) {
            for (const auto& existing : object.components()) {
                if (type->isInstance(*existing)) {
                    component = existing.get();
                    break;
                }
            }
        }
        if (component == nullptr) {
            // Stored directly and not through AddComponent, which would refresh the component
            // before its fields are set.
            object.components_.push_back(type->create());
            component = object.components_.back().get();
            component->gameObject_ = &object;
        }
        for (const auto& [field, value] : entry.items()) {
            if (field == "type") continue;
            if (field == "enabled") {
                if (!value.is_boolean()) {
                    return Where(scope, label, typeName, field) + ": expected true or false";
                }
                // Needs no reference to be resolved, so it is set at once and not queued.
                component->enabled_ = value.get<bool>();
                continue;
            }
            // Checked while queuing, so SetFields can use the rule it looks up again without
            // testing for null.
            if (type->FindField(field) == nullptr) {
                return Where(scope, label, typeName, field) + ": unknown field";
            }
            // A template's values are queued or already set before those of the placing file. With
            // speed 2 in the template and 5 in the placing file, the 5 is read last. The pointers
            // kept here need the JSON tree and the scope to stay in place until SetFields has run.
            pending_.push_back({component, type, field, &value, &scope, label});
        }
    }
    return {};
}

std::string SceneBuilder::SetFields() {
    // Every required field must be given somewhere (by the template or by the placing file).
    for (const PendingField& field : pending_) {
        const FieldRule* rule = field.type->FindField(field.name);
        // The scope belongs to the file that wrote the value, so the same "#lamp" in two copies of
        // a template leads to two different objects.
        context_.scope = field.scope;
        std::string error = rule->read(*field.component, *field.value, context_, *rule);
        if (!error.empty()) {
            return Where(*field.scope, field.object, field.type->name, field.name) + ": " + error;
        }
        // A field given by both template and placing file is recorded once; it is enough that one
        // of them names it.
        given_.emplace(field.component, field.name);
    }
    // Runs after the whole queue, when components are complete, so a requirement can be met by a
    // component listed later or added by the placing file.
    for (const auto& object : *out_) {
        for (const auto& owned : object->components()) {
            const Component& component = *owned;
            // The lookup goes by the component's actual class, since typeid on a reference to a
            // polymorphic object gives its dynamic type.
            const ComponentType* type = ComponentRegistry::Find(typeid(component));
            if (type == nullptr) continue;
            for (const Requirement& requirement : type->requirements) {
                if (!requirement.met(*object)) {
                    // Names the file that created the object: for an object from a template that
                    // is the template's file, even when a level placed it.
                    return files_[object.get()] + ": object " + labels_[object.get()] +
                           ", component " + type->name + ": needs " + requirement.what;
                }
            }
            for (const FieldRule& rule : type->fields) {
                // Looks for the pair of this very component and the field name, so a value given
                // to another component of the same type does not count.
                if (rule.required && !given_.count({&component, rule.name})) {
                    return files_[object.get()] + ": object " + labels_[object.get()] +
                           ", component " + type->name + ", field '" + rule.name +
                           "': required field missing";
                }
            }
        }
    }
    return {};
}
