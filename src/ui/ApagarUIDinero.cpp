#include "ui/ApagarUIDinero.h"

#include "core/SumarDinero.h"
#include "core/ValoresEstaticos.h"
#include "finales/Piscina.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/store/Prefs.h"

void ApagarUIDinero::OnEnable() {
    Listen(Piscina::terminoNivel, &ApagarUIDinero::Apagar);
}

void ApagarUIDinero::Apagar() {
    // A level ends once: its money must not be banked twice if the end is heard again.
    if (!_sumado) {
        _sumado = true;
        Prefs::SetInt(dineroPrefName, SumarDinero(Prefs::GetInt(dineroPrefName, 0),
                                                  ValoresEstaticos::DineroEnElNivel));
    }
    gameObject().SetActive(false);
}

namespace {

const bool registeredApagarUIDinero =
    RegisterComponent<ApagarUIDinero>("ApagarUIDinero", [](auto&) {});

}  // namespace
