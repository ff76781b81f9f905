#pragma once

#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"
#include "platform/scene/Template.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"

class MovJugadorPrueba;

// The main-flow runner's reaction to the course: knocked down by obstacles, put back at a
// checkpoint two seconds later, camera-change points along the way, and stopped for good when
// a rival has won.
class JugadorPrueba : public Component {
  public:
    static inline GameEvent<> golpeObstaculo{"JugadorPrueba.golpeObstaculo"};
    static inline GameEvent<> cambiarCamara{"JugadorPrueba.cambiarCamara"};
    static inline GameEvent<> volverAcamara{"JugadorPrueba.volverAcamara"};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    // Only the obstacles that knock the runner down.
    bool HearsTrigger(int otherLayer, const std::string& otherTag) const override;
    void OnCollisionEnter(Collision& collision) override;

    void Respawn(int idObstaculo, const std::string& idPosObstaculo, float delay);
    void ResetBoton(float delay);
    void PerdioLaCarrera(bool perdio);

    bool checkChoque() const { return _checkChoque; }

    Ref<GameObject> esposa;
    Ref<GameObject> poseEsposa;
    std::vector<float> obstaculos;
    bool nivelConCambioCamara = false;
    std::vector<float> trigerCambioCamara;
    bool camaraCambiada = false;
    bool perdioLaCarrera = false;
    int index = 0;

  private:
    void Derribar(TemplateRef efecto, int capa, const std::string& etiqueta);
    Routine Retraso(int idObstaculo, std::string idPos, float delay);
    Routine Retraso(float delay);

    bool _checkChoque = false;
    Ref<Animator> _animatorJugador;
    Ref<PathFollower> _followerJugador;
    Ref<MovJugadorPrueba> _movimiento;
};
