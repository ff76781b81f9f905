#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/view/ParticleSystem.h"

// A mud splash that plays when the player touches its volume, and never by itself.
class SalpicaduraDeLodo : public Component {
  public:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    // Plays the splash once more after `delay` seconds, for animation events.
    void Salpicar(float delay);

    Ref<ParticleSystem> Salpicadura;

  private:
    Routine Delay(float delay);

    Ref<ParticleSystem> _controllerSalpicadura;
};
