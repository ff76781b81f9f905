#pragma once

#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LiveCopies.h"
#include "platform/scene/Template.h"

// The cannon: from the moment it is enabled, fires a projectile sideways every `delay` seconds.
// Clean-up volumes or the projectile template remove the projectiles; should they fail, the
// oldest beyond `maximoDeCopias` is removed, so the shots never pile up without bound.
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
    int maximoDeCopias = 64;

    int balasVivas() const { return balas_.Count(); }

  private:
    Routine Loop();
    void Disparar();

    LiveCopies balas_;
};
