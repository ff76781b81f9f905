#include "ui/UIFinal.h"

#include "core/ValoresEstaticos.h"
#include "finales/Piscina.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/services/Debug.h"
#include "platform/store/Prefs.h"

namespace {

// The pool's last shot plays before the panel comes up, and the panel is read before the bar.
constexpr float kEsperaPanel = 3.0f;
constexpr double kEsperaSlider = 2.0;
constexpr int kPasoProgreso = 20;
constexpr int kProgresoLleno = 100;
// Two carry types beyond the first are all the bar unlocks: with both, it is no longer shown.
constexpr int kUltimaCargaConBarra = 1;

}  // namespace

void UIFinal::OnEnable() {
    Listen(Piscina::terminoNivel, &UIFinal::PrenderPanel);
}

void UIFinal::Start() {
    seLleno = false;
}

void UIFinal::PrenderPanel() {
    StartRoutine(Delay(kEsperaPanel));
}

Routine UIFinal::Delay(float delay) {
    co_await Wait(delay);
    panel->SetActive(true);
    Invoke(&UIFinal::MostrarSlider, kEsperaSlider);
}

void UIFinal::MostrarSlider() {
    ValoresEstaticos::ProgresoDesbloqueo += kPasoProgreso;
    if (ValoresEstaticos::ProgresoDesbloqueo >= kProgresoLleno) {
        seLleno = true;
        ValoresEstaticos::ProgresoDesbloqueo = 0;
    }
    tablaPos->SetActive(false);
    DineroImg->SetActive(false);
    DIneroTxt->SetActive(false);
    Next->SetActive(true);
    if (Prefs::GetInt(cargasDesPrefName, 0) > kUltimaCargaConBarra) return;

    // The bar animates as it is switched on.
    Slider->SetActive(true);
    SliderOL->SetActive(true);
    Debug::Log(seLleno);
    if (seLleno) {
        Debug::Log("entro aca");
        seLleno = false;
        ClaimNow->SetActive(true);
    }
}

namespace {

const bool registeredUIFinal = RegisterComponent<UIFinal>("UIFinal", [](auto& type) {
    type.Required("panel", &UIFinal::panel);
    type.Required("tablaPos", &UIFinal::tablaPos);
    type.Required("SliderOL", &UIFinal::SliderOL);
    type.Required("Slider", &UIFinal::Slider);
    type.Required("Next", &UIFinal::Next);
    type.Required("DineroImg", &UIFinal::DineroImg);
    type.Required("DIneroTxt", &UIFinal::DIneroTxt);
    type.Required("ClaimNow", &UIFinal::ClaimNow);
});

}  // namespace
