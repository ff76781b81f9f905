#include "platform/canvas/CanvasSystem.h"

#include <algorithm>

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace {

bool Drawn(const GameObject& object) {
    return object.activeSelf() && !object.IsMarkedForDestroy();
}

bool Drawn(const Canvas& canvas) {
    return canvas.isActiveAndEnabled() && !canvas.gameObject().IsMarkedForDestroy();
}

// A button takes a tap when it is live, on a live canvas, and its rectangle holds the point.
bool Takes(const Button& button, glm::vec2 point) {
    const GameObject& object = button.gameObject();
    if (!button.isActiveAndEnabled() || !button.interactable || object.IsMarkedForDestroy()) {
        return false;
    }
    const Canvas* canvas = Canvas::Of(object);
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return canvas != nullptr && canvas->isActiveAndEnabled() && rect != nullptr &&
           rect->ScreenRect().Contains(point);
}

}  // namespace

void CanvasSystem::AddTree(GameObject& object) const {
    kept_.push_back(&object);
    for (GameObject* child : object.children()) {
        const bool drawn = Drawn(*child);
        // A nested canvas is listed, and its state kept, as a canvas of its own.
        if (drawn && child->GetComponent<Canvas>() != nullptr) continue;
        seen_.push_back({child, drawn});
        if (drawn) AddTree(*child);
    }
}

bool CanvasSystem::KeptListHolds(std::uint64_t layout) const {
    if (layout != listedLayout_) return false;
    // A sortOrder is a plain field, set without telling anyone.
    for (const ListedCanvas& listed : keptCanvases_) {
        if (listed.canvas->sortOrder != listed.sortOrder) return false;
    }
    // Nothing was switched on or off or marked for destroying since the states last held.
    const std::uint64_t switches = GameObject::switches();
    if (switches == checkedSwitches_) return true;
    for (const ListedCanvas& listed : keptCanvases_) {
        if (Drawn(*listed.canvas) != listed.drawn) return false;
    }
    for (const SeenObject& seen : seen_) {
        if (Drawn(*seen.object) != seen.drawn) return false;
    }
    checkedSwitches_ = switches;
    return true;
}

const std::vector<GameObject*>& CanvasSystem::CollectDrawn(const Objects& objects,
                                                           std::uint64_t layout) const {
    if (!KeptListHolds(layout)) {
        if (layout != listedLayout_) {
            listed_.clear();
            for (const auto& object : objects) {
                if (Canvas* canvas = object->GetComponent<Canvas>()) listed_.push_back(canvas);
            }
            listedLayout_ = layout;
        }
        keptCanvases_.clear();
        canvases_.clear();
        // Each goes in after those of its sortOrder met before, so equals keep scene order.
        const auto lower = [](const Canvas* a, const Canvas* b) {
            return a->sortOrder < b->sortOrder;
        };
        for (Canvas* canvas : listed_) {
            const bool drawn = Drawn(*canvas);
            keptCanvases_.push_back({canvas, canvas->sortOrder, drawn});
            if (drawn) {
                canvases_.insert(
                    std::upper_bound(canvases_.begin(), canvases_.end(), canvas, lower), canvas);
            }
        }
        kept_.clear();
        seen_.clear();
        for (Canvas* canvas : canvases_)
            AddTree(canvas->gameObject());
        checkedSwitches_ = GameObject::switches();
        static std::uint64_t versions = 0;
        drawnVersion_ = ++versions;
    }
    return kept_;
}

Button* CanvasSystem::FrontmostButtonAt(const Objects& objects, std::uint64_t layout,
                                        glm::vec2 point) {
    const std::vector<GameObject*>& drawn = CollectDrawn(objects, layout);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Button* button = (*it)->GetComponent<Button>();
        if (button != nullptr && Takes(*button, point)) return button;
    }
    return nullptr;
}

void CanvasSystem::Release() {
    if (Button* button = pressed_.get()) button->pressed_ = false;
    pressed_ = nullptr;
}

void CanvasSystem::UpdateButtons(const Input& input, const Objects& objects, std::uint64_t layout) {
    if (input.down()) {
        Release();
        pressed_ = FrontmostButtonAt(objects, layout, input.position());
    } else if (input.up()) {
        Button* button = pressed_.get();
        Release();
        // Only over the button it began on, with no other button in front of it by now.
        if (button != nullptr && FrontmostButtonAt(objects, layout, input.position()) == button) {
            button->onClick.Invoke();
        }
        return;
    }
    if (Button* button = pressed_.get()) button->pressed_ = Takes(*button, input.position());
}

void CanvasSystem::Clear() {
    pressed_ = nullptr;
}
