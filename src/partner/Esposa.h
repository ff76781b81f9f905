/*
 * Gives the shared partner behaviour its own pose key and turns on its skin-change log line.
 */
#pragma once

#include "partner/EsposaCargada.h"

// The brown-haired partner.
class Esposa : public EsposaCargada {
  public:
    Esposa() : EsposaCargada("poseActual", true) {}

    void CambioDePose() { CambiarPose(); }

  private:
    void EscucharSeleccion() override;
};
