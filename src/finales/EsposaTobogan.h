#pragma once

#include <string>
#include <vector>

#include "core/ClavesGuardadas.h"
#include "platform/scene/Component.h"
#include "platform/track/PathFollower.h"
#include "platform/view/Animator.h"

// The partner who rides the slide on her own path once the runner has thrown himself down.
class EsposaTobogan : public Component {
  public:
    void Awake() override;
    void OnEnable() override;

    void TirarseTobogan();
    void Apagar();
    void ActualizarEsposa();

    std::vector<Ref<GameObject>> esposa;

  private:
    Routine Retraso(float delay);
    GameObject* Actual() const;

    Ref<PathFollower> _followerEsposa;
    Ref<Animator> _animatorEsposa;
    std::string skinsSeleccionada = Clave::Skin;
};
