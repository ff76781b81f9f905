#pragma once

#include "cameras/CamaraDeUnEvento.h"
#include "finales/Piscina.h"

// The pool camera, live once the couple rises in the pool.
class CamaraPiscina : public CamaraDeUnEvento<Piscina::cambiarCamara, 14> {};
