/*
 * Sends the partner of the current skin down the slide after the runner and hides her once he
 * reaches the pool. The three events drive it: the slide event starts a timed routine that shows
 * her, sets her path follower and switches her animations, while a skin change swaps the cached
 * animator.
 */
#include "finales/EsposaTobogan.h"

#include "partner/SkinActual.h"
#include "partner/SkinsEsposas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "player/MovJugadorPrueba.h"

GameObject* EsposaTobogan::Actual() const {
    return esposa[static_cast<std::size_t>(SkinActual(skinsSeleccionada))].get();
}

void EsposaTobogan::Awake() {
    _followerEsposa = gameObject().GetComponent<PathFollower>();
    ActualizarEsposa();
}

void EsposaTobogan::OnEnable() {
    Listen(MovJugadorPrueba::seTiraPorElTobogan, &EsposaTobogan::TirarseTobogan);
    Listen(MovJugadorPrueba::onLlegoPiscina, &EsposaTobogan::Apagar);
    Listen(SkinsEsposas::skinActualizada, &EsposaTobogan::ActualizarEsposa);
}

void EsposaTobogan::TirarseTobogan() {
    StartRoutine(Retraso(0.5f));
}

// With the 0.5 passed by TirarseTobogan, she appears at 0.3 s, slides at 0.5 s and falls at 2.5 s,
// because the last wait is four times the delay.
Routine EsposaTobogan::Retraso(float delay) {
    co_await Wait(0.3);
    Actual()->SetActive(true);
    // Follows only while the component is on: a switched-off slide partner is shown but stays.
    _followerEsposa->SetFollow(enabled());
    co_await Wait(0.2);
    if (Animator* animator = _animatorEsposa.get()) animator->SetBool("Slide", true);
    co_await Wait(delay * 4.0);
    if (Animator* animator = _animatorEsposa.get()) animator->SetBool("Caer", true);
}

void EsposaTobogan::Apagar() {
    Actual()->SetActive(false);
}

void EsposaTobogan::ActualizarEsposa() {
    // Cached per model, so it must be refreshed whenever the skin changes.
    _animatorEsposa = Actual()->GetComponent<Animator>();
}

namespace {

const bool registeredEsposaTobogan =
    RegisterComponent<EsposaTobogan>("EsposaTobogan", [](auto& type) {
        type.template RequiresOnObject<PathFollower>("PathFollower");
        type.Required("esposa", &EsposaTobogan::esposa).MinLength(3);
    });

}  // namespace
