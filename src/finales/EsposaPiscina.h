#pragma once

#include <string>
#include <vector>

#include "core/ClavesGuardadas.h"
#include "platform/scene/Component.h"

// Shows the pool partner of the selected skin when the runner reaches the pool.
class EsposaPiscina : public Component {
  public:
    void Start() override;
    void OnEnable() override;

    void ActualizarEsposa();
    void PrenderEsposa();

    std::vector<Ref<GameObject>> esposa;

  private:
    std::string skinsSeleccionada = Clave::Skin;
    Ref<GameObject> _esposaActual;
};
