#pragma once

#include <optional>
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"

// A pose-flow rival couple: sets off a moment after the race start, falls at the same
// obstacles as the player and is put back at the point the obstacle's layer names, wins the
// race by touching the finish first, and stops where it is once the player has finished.
class Enemigos : public Component {
  public:
    static inline GameEvent<bool> llegoAlaMeta{"Enemigos.llegoAlaMeta"};

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;
    // The finish, the layer that turns the collider back on and the obstacles that knock it down.
    bool HearsTrigger(int otherLayer, const std::string& otherTag) const override;

    void LlamarFollower();
    void DejarDeCorrer();
    void ApagarFollower();
    void Follower(bool seguir, float retraso);

    // Where a rival knocked down by each obstacle layer is put back, as a fraction of the track;
    // none for a layer that does not knock it down.
    static std::optional<double> ReinicioDe(int capa);
    float delay() const { return _delay; }
    bool respawned() const { return _respawned; }

    bool terminoCarrera = false;
    Ref<GameObject> esposa;
    Ref<GameObject> esposaArriba;
    Ref<GameObject> esposo;

  private:
    Routine DelayCorrer(bool seguir, float retraso);
    Routine DelayReaparecer(int idObstaculo, float retraso);
    void Celebrar();
    void Golpe(int capa);

    Ref<PathFollower> _enemigosFollower;
    Ref<Animator> _animEnemigo;
    Ref<Animator> _animEsposArriba;
    float _delay = 0.0f;
    bool _respawned = false;
    Ref<BoxCollider> _colliderEnemigo;
    // Counts the hits, so a routine decided before the latest one can tell it is stale.
    int _golpes = 0;
};
