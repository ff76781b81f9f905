/*
 * Keeps the hierarchy and the effective active state of objects in step. SetActive and SetParent
 * compare activeInHierarchy before and after their change, and a difference sends
 * PropagateActivation down the subtree, which refreshes an object's own components before it goes
 * on to the children.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

GameObject::GameObject(SceneServices& engine, std::string name)
    : name(std::move(name)), engine_(engine) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (!object->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent both readings are false, so the flag is stored and counted but no
    // walk starts.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    ++switches_;
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    if (!built_) return;
    // A component switched off here may switch others on or off; copies keep the walks valid.
    const std::size_t count = components_.size();
    // Components added during the walk lie past count; AddComponent has already refreshed them.
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        components_[i]->Refresh();
    }
    const std::vector<GameObject*> children = children_;
    for (GameObject* child : children) {
        // A child whose own flag is off stays inactive either way.
        if (child->activeSelf_ && child->parent_ == this) child->PropagateActivation(nowActive);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Read while the old parent still applies, and written back below under the new one. Scale is
    // not kept.
    const glm::vec3 worldPosition = transform.position();
    const glm::quat worldRotation = transform.rotation();
    const bool wasActive = activeInHierarchy();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    engine_.Reparented();
    if (worldPositionStays) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* added = component.get();
    added->gameObject_ = this;
    components_.push_back(std::move(component));
    engine_.ComponentAdded();
    // Refreshed last, once the component knows its object and is in the list.
    added->Refresh();
    return added;
}
