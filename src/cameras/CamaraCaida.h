#pragma once

#include "cameras/CamaraDeUnEvento.h"
#include "player/MovJugadorPrueba.h"

// The camera that watches the fall from the end of the slide.
class CamaraCaida : public CamaraDeUnEvento<MovJugadorPrueba::salioDelTobogan, 11> {};
