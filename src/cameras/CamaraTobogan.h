#pragma once

#include "cameras/CamaraDeUnEvento.h"
#include "player/MovJugadorPrueba.h"

// The slide camera.
class CamaraTobogan : public CamaraDeUnEvento<MovJugadorPrueba::seTiraPorElTobogan, 10> {};
