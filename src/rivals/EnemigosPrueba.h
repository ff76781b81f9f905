#pragma once

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"

// A main-flow rival couple: sets off a moment after the race start, is knocked down by the
// same obstacles as the player, and wins the race if it reaches `final` before the player
// reaches the slide trigger.
class EnemigosPrueba : public Component {
  public:
    static inline GameEvent<bool> llegoAlaMeta{"EnemigosPrueba.llegoAlaMeta"};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    // Only the obstacles that knock it down.
    bool HearsTrigger(int otherLayer, const std::string& otherTag) const override;

    void LlamarFollower();
    void DejarCarrera();
    void DejarDeCorrer();
    void ApagarFollower();
    void Follower(bool seguir, float retraso);

    float delay() const { return _delay; }
    bool checkChoque() const { return _checkChoque; }

    bool terminoCarrera = false;
    bool jugadorGano = false;
    Ref<GameObject> esposa;
    Ref<GameObject> esposaArriba;
    Ref<GameObject> esposo;
    std::vector<float> obstaculos;
    float final = 0.0f;

  private:
    Routine DelayCorrer(bool seguir, float retraso);
    Routine DelayReaparecer(int idObstaculo, std::string idPos, float retraso);
    void Celebrar();

    Ref<PathFollower> _enemigosFollower;
    Ref<Animator> _animEnemigo;
    Ref<Animator> _animEsposArriba;
    float _delay = 0.0f;
    bool _checkChoque = false;
    Ref<BoxCollider> _colliderEnemigo;
    // When the start routine was scheduled: a hit or a finish after that voids it.
    int _golpes = 0;
};
