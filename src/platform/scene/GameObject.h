#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneServices.h"
#include "platform/scene/Transform.h"

// A scene object: name, contact layer, tag, active flag, place in the hierarchy, transform and
// components. The engine owns every object of the scene; objects are freed only at the end of a
// frame.
class GameObject final : public Object {
  public:
    explicit GameObject(SceneServices& engine, std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    int layer = 0;
    std::string tag;
    Transform transform{*this};

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs the lifecycle calls of every component whose effective state changes before it
    // returns (Awake and OnEnable on activation, OnDisable on deactivation).
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(Component::Create<T>()));
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = As<T>(component.get())) return match;
        }
        return nullptr;
    }
    // Searches this object, then its children depth first in order, inactive ones included.
    template <typename T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (const GameObject* child : children_) {
            if (T* found = child->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* match = As<T>(component.get())) out.push_back(match);
        }
        for (const GameObject* child : children_)
            child->GetComponentsInChildren(out);
    }

    bool IsMarkedForDestroy() const { return markedForDestroy_; }
    // Changes whenever an object of any engine of the process is switched on or off or marked
    // for destroying, or a component starts or stops taking part (isActiveAndEnabled): what
    // reads only those states keeps what it read while this and the engine's layout stay.
    static std::uint64_t switches() { return switches_; }
    SceneServices& engine() const { return engine_; }
    // The object's place in the scene's list (file order, then copies in creation order), kept
    // by the engine so that every system orders by the same number.
    int sceneOrder() const { return sceneOrder_; }

  private:
    friend class Engine;
    friend class SceneBuilder;
    friend class Component;

    // Lifecycle calls for this object and its descendants after their hierarchy state changed.
    void PropagateActivation(bool nowActive);

    // What dynamic_cast says; a final type has no subclasses, so its exact type says the same
    // for much less (the UI looks its parts up every frame). Names that differ in their first
    // letter are never one type's: most misses end there, before the names are compared whole.
    template <typename T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T>) {
            const std::type_info& type = typeid(*component);
            if (type.name()[0] != typeid(T).name()[0]) return nullptr;
            return type == typeid(T) ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    static inline std::uint64_t switches_ = 0;

    SceneServices& engine_;
    bool activeSelf_ = true;
    // Built objects take part in the lifecycle; while a scene or copy is being assembled they
    // wait until every reference is resolved.
    bool built_ = false;
    bool markedForDestroy_ = false;
    int sceneOrder_ = 0;
    // How many of the components are known to do nothing in Update (FixedUpdate). Components
    // are only ever added, so when it reaches their number the frame loop passes the object by.
    std::size_t quietUpdates_ = 0;
    std::size_t quietFixedUpdates_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};
