#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"

// A background character riding its own path seated; it trips, rolls or leaves by contact.
class NPC : public Component {
  public:
    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    Ref<Animator> _animNPC;
    Ref<PathFollower> _npcFollower;
};
