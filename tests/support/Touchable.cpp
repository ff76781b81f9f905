/*
 * Builds an object with the given layer, tag and place, and returns its new box collider, which
 * lives in the engine's scene.
 */
#include "support/Touchable.h"

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

Collider& Touchable(Engine& engine, int layer, const std::string& tag, const glm::vec3& at) {
    GameObject* object = engine.CreateObject("contacto");
    object->layer = layer;
    object->tag = tag;
    object->transform.localPosition = at;
    return *object->AddComponent<BoxCollider>();
}
