#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

// The main-flow selection buttons. They select nothing themselves: the owners of the models
// hear the events, and the start gate hears that this tap was a button.
class CheckBoton : public Component {
  public:
    static inline GameEvent<> botonPresionado{"CheckBoton.botonPresionado"};
    static inline GameEvent<> onSeleccionEsposa{"CheckBoton.onSeleccionEsposa"};
    static inline GameEvent<> onSeleccionSkin{"CheckBoton.onSeleccionSkin"};
    static inline GameEvent<> onSeleccionEsposaRubia{"CheckBoton.onSeleccionEsposaRubia"};
    static inline GameEvent<> onSeleccionEsposaPeloNegro{"CheckBoton.onSeleccionEsposaPeloNegro"};

    void CambiarPoseEsposa();
    void CambiarSkin();
};
