#include "partner/EsposaCargada.h"

#include <algorithm>

#include "core/ClavesGuardadas.h"
#include "flow/CheckBoton.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Debug.h"
#include "platform/store/Prefs.h"
#include "player/JugadorPrueba.h"
#include "player/MovJugadorPrueba.h"

int EsposaCargada::PoseGuardada() const {
    const int pose = Prefs::GetInt(_poseActual, 0);
    // A stored index the level has no pose object for reads as the first pose (the store is
    // left as it is).
    return pose >= 0 && pose < static_cast<int>(poses.size()) ? pose : 0;
}

int EsposaCargada::UltimaPose() const {
    // The highest selectable pose, never beyond the pose objects the level gives.
    const int stored = Prefs::GetInt(_posesDesbloqueadas, Clave::PosesPorDefecto);
    return std::clamp(stored, 0, static_cast<int>(poses.size()) - 1);
}

void EsposaCargada::Awake() {
    const int pose = PoseGuardada();
    poses[static_cast<std::size_t>(pose)]->SetActive(true);
    esposaActual_ = poses[static_cast<std::size_t>(pose)];
    InicializarCampos();
}

void EsposaCargada::OnEnable() {
    Listen(JugadorPrueba::golpeObstaculo, &EsposaCargada::ActivarRagDoll);
    Listen(MovJugadorPrueba::seTiraPorElTobogan, &EsposaCargada::TirarseTobogan);
    EscucharSeleccion();
    Listen(MovJugadorPrueba::onLlegoPiscina, &EsposaCargada::Apagar);
    Listen(CheckBoton::onSeleccionSkin, &EsposaCargada::InicializarDespuesDelCambio);
}

void EsposaCargada::InicializarCampos() {
    _jointEsposa = gameObject().GetComponent<FixedJoint>();
    // While the partner is down the joint holds nothing; keep the body she goes back to, or a
    // pose or skin change in that moment would leave her with nowhere to re-attach.
    if (Rigidbody* unido = _jointEsposa->connectedBody.get()) _unionEsposa = unido;
    _rigidbodyEsposa = gameObject().GetComponent<Rigidbody>();
    _animatorEsposa = esposaActual_->GetComponentInChildren<Animator>();
    if (auto* cuerpo = esposaActual_->GetComponent<Rigidbody>()) {
        cuerpo->isKinematic = true;
        cuerpo->useGravity = true;
    }
}

void EsposaCargada::ActivarRagDoll() {
    _choque = true;
    _jointEsposa->SetConnectedBody(nullptr);
    _rigidbodyEsposa->isKinematic = false;  // a free body now; gravity as the scene set it
    if (Animator* animator = _animatorEsposa.get()) animator->SetEnabled(false);
    StartRoutine(Retraso(2.0f));
}

Routine EsposaCargada::Retraso(float retraso) {
    co_await Wait(retraso);
    if (auto* cuerpo = esposaActual_ ? esposaActual_->GetComponent<Rigidbody>() : nullptr) {
        cuerpo->isKinematic = true;
        cuerpo->useGravity = true;
    }
    if (Rigidbody* unido = _unionEsposa.get()) {
        // Placed in world terms, so it sits on the attachment body wherever the partner hangs
        // in the hierarchy.
        const Transform& apoyo = unido->transform();
        transform().SetRotation(apoyo.rotation());
        transform().SetPosition(apoyo.position());
        _jointEsposa->SetConnectedBody(unido);
    }
    if (Animator* animator = _animatorEsposa.get()) animator->SetEnabled(true);
    _choque = false;
}

void EsposaCargada::MostrarPose(int pose, bool guardar) {
    const int ultima = UltimaPose();
    for (int i = 0; i <= ultima; ++i) {
        GameObject* objeto = poses[static_cast<std::size_t>(i)].get();
        if (i == pose) {
            objeto->SetActive(true);
            esposaActual_ = objeto;
            if (guardar) Prefs::SetInt(_poseActual, pose);
        } else {
            objeto->SetActive(false);
        }
    }
    InicializarCampos();
}

void EsposaCargada::CambiarPose() {
    const int pose = PoseGuardada();
    Debug::Log("Pose: " + std::to_string(pose));
    const int siguiente = pose + 1 <= UltimaPose() ? pose + 1 : 0;
    MostrarPose(siguiente, true);
}

void EsposaCargada::InicializarDespuesDelCambio() {
    const int pose = PoseGuardada();
    if (registraCambio_) Debug::Log("Pose cambio: " + std::to_string(pose));
    MostrarPose(pose, true);
}

void EsposaCargada::TirarseTobogan() {
    if (GameObject* actual = esposaActual_.get()) actual->SetActive(false);
}

void EsposaCargada::Apagar() {
    gameObject().SetActive(false);
}
