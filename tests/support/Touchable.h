#pragma once

#include <string>

#include <glm/vec3.hpp>

class Collider;
class Engine;

// Something on the course a handler is told it touched: an object on a contact layer, with a
// tag, and a collider, placed away from everything so that physics itself never reports it.
Collider& Touchable(Engine& engine, int layer, const std::string& tag = {},
                    const glm::vec3& at = {30.0f, 0.0f, 0.0f});
