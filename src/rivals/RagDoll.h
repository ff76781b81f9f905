#pragma once

#include "platform/scene/Component.h"
#include "platform/view/Animator.h"

// Lets the body go limp: its animation is switched off after a random 1 to 4 s.
class RagDoll : public Component {
  public:
    void Awake() override;
    void Start() override;
    void Update() override;

    float time = 0.0f;
    float counter = 0.0f;

  private:
    Ref<Animator> _anim;
};
