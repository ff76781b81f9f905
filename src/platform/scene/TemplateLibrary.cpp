/*
 * Turns a template name into a parsed, checked tree and remembers the outcome, good or bad, by
 * name. A new name is read and parsed, then a SceneBuilder makes a trial copy of it. That build
 * can come back into Load for other templates, so loading_ and nesting_ describe the whole chain
 * of calls in progress, not just one.
 */
#include "platform/scene/TemplateLibrary.h"

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/ParsedFiles.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TextFile.h"

namespace {

// Template names come from level files; keep them to plain names so a level cannot make us
// open a file outside assets/.
bool IsPlainName(const std::string& name) {
    // Neither '.' nor '/' passes the loop, so "../x" stops at its first character.
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string TemplateLibrary::NestedTooDeep(const std::string& file) {
    return file + ": nested deeper than " + std::to_string(kMaxNesting) +
           " objects, counting the templates placed in each other";
}

TemplateRef TemplateLibrary::Load(const std::string& name, std::string& error,
                                  SceneBuilder::FirstCopy* first) {
    // A hit here leaves `first` untouched: only the call that does the checking fills it.
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
    // A failure sticks for the library's lifetime; the file is not read again.
    if (auto it = failed_.find(name); it != failed_.end()) {
        error = it->second;
        return nullptr;
    }
    if (!IsPlainName(name)) {
        error = "bad template name '" + name + "' (letters, digits, '_' and '-' only)";
        return nullptr;
    }
    // If A places B and B places A, the inner request for A ends here. It isn't stored in failed_,
    // as the outer call for A records its own result.
    if (loading_.count(name) != 0) {
        error = "template '" + name + "' contains itself";
        return nullptr;
    }
    const std::filesystem::path path = folder_ / (name + ".json");
    const std::string file = "assets/" + name + ".json";
    std::string text;
    if (std::string problem = TextFile::Read(path, text); !problem.empty()) {
        error = problem == TextFile::kMissing ? "missing template '" + name + "' (" + file + ")"
                                              : file + ": " + problem;
        failed_[name] = error;
        return nullptr;
    }
    std::shared_ptr<const nlohmann::json> parsed;
    if (std::string problem = ParsedFiles::Parse(path.string(), text, parsed); !problem.empty()) {
        error = file + ": " + problem;
        failed_[name] = error;
        return nullptr;
    }
    if (!parsed->is_object()) {
        error = file + ": not a template (expected one JSON object)";
        failed_[name] = error;
        return nullptr;
    }
    auto made = std::make_unique<Template>();
    made->name = name;
    made->file = file;
    made->root = std::move(parsed);

    loading_.insert(name);
    std::string problem;
    {
        // A template named by a field of the one being checked is loaded inside this check.
        Nesting deeper(*this);
        SceneBuilder::FirstCopy scratch;
        SceneBuilder::FirstCopy& copy = first != nullptr ? *first : scratch;
        copy.builder = std::make_unique<SceneBuilder>(engine_, *this);
        // Level 100 still builds; level 101 is refused before BuildCopy can recurse further.
        problem =
            deeper.TooDeep() ? NestedTooDeep(file) : copy.builder->BuildCopy(*made, copy.objects);
        if (!problem.empty()) copy = SceneBuilder::FirstCopy{};
    }
    loading_.erase(name);
    if (!problem.empty()) {
        error = problem;
        failed_[name] = error;
        return nullptr;
    }
    // Moving the unique_ptr leaves the Template at the same address, so this pointer stays valid.
    TemplateRef ref = made.get();
    loaded_[name] = std::move(made);
    return ref;
}
