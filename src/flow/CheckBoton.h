#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class CheckBoton : public Component {
  public:
    static inline GameEvent<> botonPresionado{"CheckBoton.botonPresionado"};
    static inline GameEvent<> onSeleccionEsposa{"CheckBoton.onSeleccionEsposa"};
    static inline GameEvent<> onSeleccionSkin{"CheckBoton.onSeleccionSkin"};
    static inline GameEvent<> onSeleccionEsposaRubia{"CheckBoton.onSeleccionEsposaRubia"};
    static inline GameEvent<> onSeleccionEsposaPeloNegro{"CheckBoton.onSeleccionEsposaPeloNegro"};
};
