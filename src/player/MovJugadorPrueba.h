#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

class MovJugadorPrueba : public Component {
  public:
    static inline GameEvent<> inciarCarrera{"MovJugadorPrueba.inciarCarrera"};
    static inline GameEvent<> seTiraPorElTobogan{"MovJugadorPrueba.seTiraPorElTobogan"};
    static inline GameEvent<> salioDelTobogan{"MovJugadorPrueba.salioDelTobogan"};
    static inline GameEvent<> onLlegoPiscina{"MovJugadorPrueba.onLlegoPiscina"};
};
