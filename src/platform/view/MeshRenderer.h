#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/view/Color.h"
#include "platform/view/MeshShape.h"

// What draws an object: a primitive of `size`, in the object's frame, in one colour. Switching
// the component off hides the object and touches nothing else (its collider stays).
class MeshRenderer : public Component {
  public:
    MeshShape shape = MeshShape::Box;
    Color color;
    glm::vec3 size{1.0f};
};
