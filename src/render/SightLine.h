#pragma once

#include <array>
#include <cstddef>

#include <glm/glm.hpp>

class Engine;
class GameObject;

// What must never hide the one the camera looks at. Anything standing across the lines from
// the eye to points spread over that couple (feet to the partner's head, side to side), or so close
// to the eye that the near plane would cut it, is drawn see-through instead: a blade that sweeps
// past the lens, a rival who runs up beside it.
class SightLine {
  public:
    // How much of its colour a shape keeps when it stands in the way.
    static constexpr float kSeeThrough = 0.3f;

    // From the live camera's view and its look-at target; without a target only the eye counts.
    void Aim(const Engine& engine);

    // 1 for a box (world matrix, size) out of the way, kSeeThrough for one in the way.
    float Opacity(const glm::mat4& model, const glm::vec3& size) const;
    // The same, for a box whose Reach is known. Most boxes are far from every line: a sphere round
    // them says so without a matrix inverse, and a sphere round the lines says it for the boxes
    // far from all of them at once (with room for rounding, so that it never decides otherwise
    // than the lines one by one).
    float Opacity(const glm::mat4& model, const glm::vec3& size, float reach) const {
        const glm::vec3 centre(model[3]);
        const float apart = glm::distance(centre, lines_) - linesRadius_;
        if (apart > reach + kRounding * (1.0f + apart + linesRadius_)) return 1.0f;
        return Across(model, size, reach);
    }
    // How far from its centre a box can stand in the way, whatever the camera does.
    static float Reach(const glm::mat4& model, const glm::vec3& size);
    // The target and what hangs from it (the partner on its back) are what is looked at.
    bool IsTarget(const GameObject& object) const;

  private:
    static constexpr float kRounding = 1e-3f;
    static constexpr std::size_t kMarks = 12;

    // Opacity for a box not yet known to be out of the way.
    float Across(const glm::mat4& model, const glm::vec3& size, float reach) const;
    // The same for a box of any matrix, line by line.
    float AcrossAny(const glm::mat4& model, const glm::vec3& size, float reach) const;

    glm::vec3 eye_{0.0f};
    std::array<glm::vec3, kMarks> marks_{};
    // The way from the eye to each mark by coordinate, and one over its squared length (0 for a
    // mark at the eye).
    struct Ways {
        std::array<float, kMarks> x{};
        std::array<float, kMarks> y{};
        std::array<float, kMarks> z{};
        std::array<float, kMarks> shrink{};
    };
    Ways ways_;
    // A sphere holding every line.
    glm::vec3 lines_{0.0f};
    float linesRadius_ = 0.0f;
    const GameObject* target_ = nullptr;
};
