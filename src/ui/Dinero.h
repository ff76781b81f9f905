#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameEvent.h"

// A money pickup on the course: the runner takes it, and only the runner.
class Dinero : public Component {
  public:
    static inline GameEvent<int> dineroRecogido{"Dinero.dineroRecogido"};

    // The most a level may make one pickup worth.
    static constexpr int kValorMaximo = 1000000;

    void OnTriggerEnter(Collider& other) override;

    int valor = 0;
};
