/*
 * On enabling, reads the stored carry count, has BotonClaimNow work out the count after a claim
 * and gives that to the Animator, if there is one.
 */
#include "ui/VistaCarga.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/view/Animator.h"
#include "ui/BotonClaimNow.h"

void VistaCarga::OnEnable() {
    if (auto* animator = gameObject().GetComponent<Animator>()) {
        animator->SetInteger(
            "carga", BotonClaimNow::CargasTrasReclamar(Prefs::GetInt(cargasDesPrefName, 0)));
    }
}

namespace {

const bool registeredVistaCarga = RegisterComponent<VistaCarga>("VistaCarga", [](auto&) {});

}  // namespace
