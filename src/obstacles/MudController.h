#pragma once

#include <string>

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// Shows the mud particles while the object is in mud: on for 2 s after the last "Mud" contact.
class MudController : public Component {
  public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    // Only the mud.
    bool HearsTrigger(int otherLayer, const std::string& otherTag) const override;

    Ref<GameObject> mudParticle;
    // Seconds left before the particles hide; 0 while not counting.
    float lifeCont = 0.0f;
};
