#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/view/MeshRenderer.h"

// The pendulum ball: it vanishes when the player touches it and comes back a moment later, so a
// knocked-down couple is not hit again at once. Only its renderer is switched; the collider stays.
class BolaPendulo : public Component {
  public:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    Routine Retraso(bool estado, float delay);

    Ref<MeshRenderer> _renderer;
};
