/*
 * Finds an element's canvas by walking up its parents, and registers the component.
 */
#include "platform/canvas/Canvas.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"

Canvas* Canvas::Of(const GameObject& element) {
    // Starts at the element itself, so an object with a canvas belongs to that one and not to one
    // above.
    for (const GameObject* object = &element; object != nullptr; object = object->parent()) {
        if (Canvas* canvas = object->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

namespace {

const bool registeredCanvas = RegisterComponent<Canvas>(
    "Canvas", [](auto& type) { type.Optional("sortOrder", &Canvas::sortOrder); });

}  // namespace
