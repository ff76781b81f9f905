#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/canvas/Rect.h"
#include "render/UiBuilder.h"

class Engine;
class GameObject;
class SceneIndex;

// What a player sees of a bill taken: it leaves the runner's hands for the money counter, and the
// counter pops when it lands. The count itself is the game's and keeps its own timing; this is
// only the picture, told by the game's event and drawn over the UI.
class MoneyFlight {
  public:
    static constexpr const char* kTaken = "Dinero.dineroRecogido";
    static constexpr double kFlySeconds = 0.45;
    static constexpr double kPopSeconds = 0.3;
    static constexpr float kPopGrowth = 0.35f;

    // Every game event as it is raised.
    void Hear(std::string_view event);
    // Once for every frame the game plays, drawn or not.
    void Observe(const Engine& engine);

    // The counter to pop this frame, and by how much: the element that holds the coin.
    UiPop Pop(const std::vector<GameObject*>& drawn, const SceneIndex& index) const;
    void AddOverlay(const UiBuilder& ui, const std::vector<GameObject*>& drawn,
                    const SceneIndex& index, std::vector<UiVertex>& out) const;

  private:
    struct Flight {
        double at;
        // Where the bill hung on the 1080x1920 frame when the runner met it.
        glm::vec2 from;
    };

    // Where a flight lands: the counter's coin, or the frame's top right corner without one.
    static glm::vec2 Target(const std::vector<GameObject*>& drawn, const SceneIndex& index);
    glm::vec2 Where(const Flight& flight, glm::vec2 target) const;

    double now_ = 0.0;
    int scene_ = -1;
    int heard_ = 0;
    std::vector<Flight> flights_;
};
