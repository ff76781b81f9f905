#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/Object.h"

class Button;
class Canvas;
class GameObject;
class Input;

// The UI's buttons and draw order. In step 4, after Update, a press over a button makes it the
// pressed one and a release over that same button fires its wired call; the touch is left for
// the rest of the game to see as well.
class CanvasSystem {
  public:
    using Objects = std::vector<std::unique_ptr<GameObject>>;

    // The scene's objects in scene order with the engine's layout, and this frame's touch.
    void UpdateButtons(const Input& input, const Objects& objects, std::uint64_t layout);
    // A scene load forgets the press.
    void Clear();

    // What the UI draws, back to front: for each enabled canvas by sortOrder (scene order among
    // equals), its object and active descendants, each parent before its children, leaving a
    // nested canvas and what is below it to draw as a canvas of its own. Taps go to the
    // frontmost button. The canvases of the scene are looked for again only when `layout` (the
    // engine's) has changed, and the list is made again only when that has or when one of the
    // objects it was made from was switched on or off, marked for destroying, or a canvas
    // changed its sortOrder.
    // The list is the system's own, good until the next call.
    const std::vector<GameObject*>& CollectDrawn(const Objects& objects,
                                                 std::uint64_t layout) const;
    // Changes whenever what CollectDrawn lists may have, and never takes a value another canvas
    // system of the process had: while it stays, the last list holds the same objects, with the
    // same parents and components, in the same order. None is 0.
    std::uint64_t drawnVersion() const { return drawnVersion_; }

  private:
    // A canvas and an object the list was made from, as they were then.
    struct ListedCanvas {
        const Canvas* canvas;
        int sortOrder;
        bool drawn;
    };
    struct SeenObject {
        const GameObject* object;
        bool drawn;
    };

    Button* FrontmostButtonAt(const Objects& objects, std::uint64_t layout, glm::vec2 point);
    void Release();
    bool KeptListHolds(std::uint64_t layout) const;
    void AddTree(GameObject& object) const;

    Ref<Button> pressed_;
    // Kept between calls so that a press allocates nothing once the UI has been seen.
    mutable std::vector<Canvas*> canvases_;
    // Every canvas of the scene in scene order, whatever its state, as of `listedLayout_`.
    mutable std::vector<Canvas*> listed_;
    mutable std::uint64_t listedLayout_ = 0;
    // The last list made, as of `listedLayout_`, and the states it was made from.
    mutable std::vector<GameObject*> kept_;
    mutable std::vector<ListedCanvas> keptCanvases_;
    mutable std::vector<SeenObject> seen_;
    // GameObject::switches() when the states above were last found to hold.
    mutable std::uint64_t checkedSwitches_ = 0;
    mutable std::uint64_t drawnVersion_ = 0;
};
