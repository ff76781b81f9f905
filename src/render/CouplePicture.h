#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/canvas/Rect.h"
#include "render/ShapeInstance.h"

class GameObject;
class SceneIndex;

// A card of the UI that shows the couple as the race draws them: an element whose Image names the
// picture "pareja" and that holds two capsule MeshRenderers (the runner, then the partner, sized
// and coloured as on the course) shows the runner with the partner carried the way its Animator's
// int "carga" says (0 piggyback, 1 on the shoulders, 2 across them), turning a little so that the
// way she rides reads. The element's Image is the card behind them.
class CouplePicture {
  public:
    static constexpr const char* kSprite = "pareja";

    struct Card {
        // On the 1080x1920 frame.
        Rect rect;
        glm::vec3 eye{0.0f};
        glm::mat4 viewProj{1.0f};
        ShapeLists shapes;
    };

    // The UI the frame draws, back to front, and the canvas system's version of that list.
    void Collect(const std::vector<GameObject*>& drawn, const SceneIndex& index, double time,
                 std::uint64_t drawnVersion);
    std::vector<Card>& cards() { return cards_; }

  private:
    std::vector<Card> cards_;
    // The elements of the list that hold two bodies or more, a picture, a layout and the names
    // a figure is dressed by: looked for again only when the list is another.
    std::vector<const GameObject*> holders_;
    std::uint64_t listedVersion_ = 0;
};
