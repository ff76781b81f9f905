#pragma once

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

class MovimientoJugador;

// The runner of a bonus level: whatever it touches is the finish.
class finalbonus : public Component {
  public:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    // 0: the couple as it runs; 1 and 2: what is shown instead at the finish.
    std::vector<Ref<GameObject>> _modelos;

  private:
    Ref<MovimientoJugador> _scriptMovimiento;
};
