/*
 * Keeps its pose under a separate key, so changing it leaves the other variants' poses alone.
 */
#pragma once

#include "partner/EsposaCargada.h"

// The black-haired partner.
class EsposaPeloNegro : public EsposaCargada {
  public:
    EsposaPeloNegro() : EsposaCargada("poseActual2", true) {}

    void CambioDePosePeloNegro() { CambiarPose(); }

  private:
    void EscucharSeleccion() override;
};
