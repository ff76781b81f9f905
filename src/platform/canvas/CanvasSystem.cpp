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

void AddTree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.children()) {
        if (Drawn(*child) && child->GetComponent<Canvas>() == nullptr) AddTree(*child, out);
    }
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

void CanvasSystem::CollectDrawn(const Objects& objects, std::uint64_t layout,
                                std::vector<GameObject*>& out) const {
    if (layout != listedLayout_) {
        listed_.clear();
        for (const auto& object : objects) {
            if (Canvas* canvas = object->GetComponent<Canvas>()) listed_.push_back(canvas);
        }
        listedLayout_ = layout;
    }
    out.clear();
    canvases_.clear();
    for (Canvas* canvas : listed_) {
        if (canvas->isActiveAndEnabled() && !canvas->gameObject().IsMarkedForDestroy())
            canvases_.push_back(canvas);
    }
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* canvas : canvases_)
        AddTree(canvas->gameObject(), out);
}

Button* CanvasSystem::FrontmostButtonAt(const Objects& objects, std::uint64_t layout,
                                        glm::vec2 point) {
    CollectDrawn(objects, layout, drawn_);
    for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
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
