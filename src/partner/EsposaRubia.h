/*
 * Has its own pose key and passes false, so a skin change logs nothing here.
 */
#pragma once

#include "partner/EsposaCargada.h"

// The blonde partner.
class EsposaRubia : public EsposaCargada {
  public:
    EsposaRubia() : EsposaCargada("poseActual1", false) {}

    void CambioDePoseRubia() { CambiarPose(); }

  private:
    void EscucharSeleccion() override;
};
