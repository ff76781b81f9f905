#pragma once

// Process-wide integers: they start at 0 with the application (and with every new engine, so
// each test starts clean), survive scene loads, and are never saved.
class ValoresEstaticos {
  public:
    ValoresEstaticos() = delete;

    static inline int NivelesPasados = 0;
    static inline int ProgresoDesbloqueo = 0;
    static inline int TipoDeCarga = 0;
    static inline int CantidadDinero = 0;
    static inline int CantidadDineroAnterior = 0;
    static inline int CargasDesbloqueadas = 0;
    static inline int progresoTween = 0;
    static inline int DineroEnElNivel = 0;

    static void Reset();
};
