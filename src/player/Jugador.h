#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"

class MovimientoJugador;

// The pose-flow runner's reaction to the course, decided by the contact layer alone: the
// finish settles the money and the race, bills count, and every obstacle layer knocks the
// couple down and puts them back two seconds later at the point of the course that layer names.
class Jugador : public Component {
  public:
    static inline GameEvent<> llegoMeta{"Jugador.llegoMeta"};

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

    // Where an obstacle layer puts the couple back, as a fraction of the track; none for a layer
    // that does not knock it down.
    static std::optional<double> ReaparicionEn(int capa);
    void PerdioLaCarrera(bool perdio);
    void CambiarEsposa();
    void Respawnear(int idObstaculo, float retraso);

    bool perdioLaCarrera = false;
    int tipoDeCargaActual = 0;
    int billetesRecogidos = 0;
    // 0: the couple as it runs; 1 and 2: what is shown instead on a win.
    std::vector<Ref<GameObject>> _modelos;
    // One carried partner model per carry type.
    std::vector<Ref<GameObject>> esposa;

  private:
    Routine Delay(int idObstaculo, float retraso);
    void LlegarALaMeta(GameObject& meta);
    void Derribar(int capa);
    void MostrarEsposa(int tipo);
    int TipoValido(int tipo) const;

    Ref<PathFollower> _jugadorFollower;
    Ref<MovimientoJugador> _scriptMovimiento;
    Ref<Animator> _animJugador;
    Ref<Animator> _animEsposa;
    Ref<Collider> _colliderJugador;
    std::string tipoCargaPrefName;
    std::string dineroPrefName;
};
