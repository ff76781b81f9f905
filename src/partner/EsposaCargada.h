#pragma once

#include <string>
#include <vector>

#include "core/ClavesGuardadas.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/view/Animator.h"

// The partner carried on the main-flow runner's back. The three partner variants behave alike
// and differ only in the key of their pose, the selection event they hear and one log line,
// which each variant gives here.
class EsposaCargada : public Component {
  public:
    void Awake() override;
    void OnEnable() override;

    std::vector<Ref<GameObject>> poses;

    GameObject* esposaActual() const { return esposaActual_.get(); }
    bool choque() const { return _choque; }
    Rigidbody* unionEsposa() const { return _unionEsposa.get(); }

  protected:
    EsposaCargada(std::string clavePose, bool registraCambio)
        : _poseActual(std::move(clavePose)), registraCambio_(registraCambio) {}

    // The variant's own pose-selection event.
    virtual void EscucharSeleccion() = 0;
    void CambiarPose();

    void ActivarRagDoll();
    void TirarseTobogan();
    void Apagar();
    void InicializarDespuesDelCambio();

  private:
    void InicializarCampos();
    Routine Retraso(float retraso);
    int PoseGuardada() const;
    int UltimaPose() const;
    void MostrarPose(int pose, bool guardar);

    Ref<Rigidbody> _unionEsposa;
    Ref<FixedJoint> _jointEsposa;
    Ref<Rigidbody> _rigidbodyEsposa;
    Ref<Animator> _animatorEsposa;
    Ref<GameObject> esposaActual_;
    bool _choque = false;
    std::string _posesDesbloqueadas = Clave::Poses;
    std::string _poseActual;
    bool registraCambio_;
};
