/*
 * Asks the current engine's template library for a template and logs the reason when it comes back
 * as none.
 */
#include "platform/scene/Resources.h"
#include "platform/scene/TemplateLibrary.h"

#include "platform/scene/Engine.h"
#include "platform/services/Debug.h"

TemplateRef Resources::Load(const std::string& name) {
    std::string error;
    TemplateRef found = Engine::Current().templates().Load(name, error);
    if (found == nullptr) Debug::Log("resource '" + name + "' not loaded: " + error);
    return found;
}
