#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Transform.h"
#include "render/SameBits.h"

// Where an object stood in its parent's frame when last looked at.
struct LocalPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{0.0f};

    // Whether the transform stands there still, bit for bit, if `known`; if not, it is taken
    // where it stands now.
    bool Follow(const Transform& transform, bool known) {
        if (known && SameBits(position, transform.localPosition) &&
            SameBits(rotation, transform.localRotation) && SameBits(scale, transform.localScale)) {
            return true;
        }
        position = transform.localPosition;
        rotation = transform.localRotation;
        scale = transform.localScale;
        return false;
    }
};
