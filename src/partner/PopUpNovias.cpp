#include "partner/PopUpNovias.h"

#include "partner/SkinActual.h"
#include "partner/SkinsEsposas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Random.h"
#include "platform/tween/Tweens.h"
#include "player/JugadorPrueba.h"

namespace {

// The first picture of each skin's group of four: skin 1's group is the last four pictures.
constexpr int kPrimeraImagen[3] = {0, 8, 4};

}  // namespace

void PopUpNovias::Start() {
    ActualizarEsposa();
}

void PopUpNovias::OnEnable() {
    Listen(JugadorPrueba::golpeObstaculo, &PopUpNovias::PopUps);
    Listen(SkinsEsposas::skinActualizada, &PopUpNovias::ActualizarEsposa);
}

void PopUpNovias::ActualizarEsposa() {
    _esposaActual = SkinActual(skinsSeleccionada);
}

void PopUpNovias::PopUps() {
    const int primera = kPrimeraImagen[_esposaActual];
    index = Random::Range(primera, primera + 4);
    TweenPopUp();
}

void PopUpNovias::TweenPopUp() {
    Tweens::Scale(&popups[static_cast<std::size_t>(index)]->gameObject(), glm::vec3(1.0f), 0.2f)
        .Ease(Ease::OutBack)
        .OnComplete([this] { Achicar(); });
}

void PopUpNovias::Achicar() {
    // The picture is the one `index` names now, when the growing has finished.
    Tweens::Scale(&popups[static_cast<std::size_t>(index)]->gameObject(), glm::vec3(0.0f), 0.1f)
        .Delay(2.0f);
}

namespace {

const bool registeredPopUpNovias = RegisterComponent<PopUpNovias>(
    "PopUpNovias", [](auto& type) { type.Required("popups", &PopUpNovias::popups).MinLength(12); });

}  // namespace
