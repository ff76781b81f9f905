#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

// The cannon: from the moment it is enabled, fires a projectile sideways every `delay` seconds.
// It never removes its projectiles; clean-up volumes or the projectile template do.
class LanzarBala : public Component {
  public:
    void OnEnable() override;

    // Starts one more firing loop, for animation events.
    void DispararBala();

    Ref<GameObject> spawnBala;
    TemplateRef balaTemplate = nullptr;
    float delay = 3.0f;
    // 1 fires along +X; any other value along -X.
    int direccion = 0;
    Ref<GameObject> bala;
    Ref<Rigidbody> balaRB;

  private:
    Routine Loop();
    void Disparar();
};
