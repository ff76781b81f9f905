#pragma once

#include <glm/glm.hpp>

// The level-file fields every collider type shares: "isTrigger" and "center".
template <typename T, typename Type>
void AddColliderFields(Type& type) {
    type.template Optional<bool>("isTrigger", &T::isTrigger);
    type.template Optional<glm::vec3>("center", &T::center);
}
